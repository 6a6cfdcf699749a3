#pragma once

#include <cstdint>
#include <string>

// Changes to the names, folders and permissions of the file system. Each returns false
// on failure, with errno telling why.
namespace orv::posix {

// Removes a name that is not a folder (a symbolic link goes, not what it names).
bool removeFile(const std::string& path);
// Gives a file a new name, replacing whatever held that name.
bool renameReplacing(const std::string& from, const std::string& to);
// Gives a file a new name only when nothing holds it yet (EEXIST otherwise); the check
// and the renaming are one step.
bool renameNoReplace(const std::string& from, const std::string& to);

// Creates one folder with the permissions less the umask; EEXIST when the name is taken.
bool makeDirectory(const std::string& path, std::uint32_t permissions);
// Removes a folder that holds nothing.
bool removeEmptyDirectory(const std::string& path);
bool changeCurrentDirectory(const std::string& path);

bool changePermissions(const std::string& path, std::uint32_t permissions);
// Through a descriptor: the file changed is the file that was checked.
bool changePermissionsOf(int fd, std::uint32_t permissions);

// Whether this process may write to the file or folder (its real user asks, as access()).
bool mayWrite(const std::string& path);

// Makes the folder's entries (a file created, renamed or removed in it) durable.
bool syncFolder(const std::string& folder);

}  // namespace orv::posix
