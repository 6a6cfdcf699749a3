#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orv::posix {

// The free bytes that an ordinary user may still fill on the file system holding the path
// (the blocks the file system keeps back for the superuser left out); nothing when the file
// system cannot be asked (no such path, say).
std::optional<std::uint64_t> availableDiskSpace(const std::string& path);

}  // namespace orv::posix
