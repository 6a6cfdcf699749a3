#include "Platform/Posix/DiskSpace.h"

#include <sys/statvfs.h>

namespace orv::posix {

std::optional<std::uint64_t> availableDiskSpace(const std::string& path) {
    struct statvfs disk {};
    if (::statvfs(path.c_str(), &disk) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(disk.f_bavail) * static_cast<std::uint64_t>(disk.f_frsize);
}

}  // namespace orv::posix
