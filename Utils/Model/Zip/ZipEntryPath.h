#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Rules that keep names from an archive, which is untrusted input, inside the folder they
// are unpacked into. Both separators count, since archives made on Windows may use "\".
namespace ZipEntryPath {

// The last component of an entry name ("a/b/c.txt" gives "c.txt", "a/b/" gives "b").
std::string bareFileName(std::string_view name);

// A component that names a file inside its folder: not empty, not "." or "..", no
// separator and no NUL.
bool isSafeComponent(std::string_view component);

// The entry name as a relative path, or nothing when it is absolute (a leading separator
// or a drive letter) or has a ".." component. Empty and "." components are dropped.
std::optional<std::filesystem::path> safeRelativePath(std::string_view name);

// True when path is root or lies below it (both canonical).
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace ZipEntryPath
