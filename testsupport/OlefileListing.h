#pragma once

#include <filesystem>
#include <string>

namespace orv::test {

// Runs the independent compound-file reader (python3-olefile from Debian) over a file and
// gives one line per element, sorted by path: "path size crc32" for a stream,
// "path storage" for a storage; otherwise what the reader wrote on failing.
std::string listWithOlefile(const std::filesystem::path& file);

}  // namespace orv::test
