#include "Platform/Posix/PrivateFolder.h"

#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"

#include <cerrno>
#include <optional>

namespace orv::posix {

namespace {

constexpr std::uint32_t kWriteForGroupAndOthers = 022;
// Missing levels are made readable by others (a parent shared with other programs stays
// usable) but never writable by them, even for an instant.
constexpr std::uint32_t kNewLevelPermissions = 0755;

}  // namespace

bool closeFolderToOthers(const std::string& path) {
    const FileDescriptor fd = openFolder(path);
    const std::optional<FileStatus> status = fd.valid() ? FileStatus::ofDescriptor(fd.get()) : std::nullopt;
    if (!status || !status->isDirectory()) {
        return false;
    }
    if ((status->permissions() & kWriteForGroupAndOthers) == 0) {
        return true;
    }
    return status->isOwnedByEffectiveUser() &&
           changePermissionsOf(fd.get(), status->permissions() & ~kWriteForGroupAndOthers);
}

bool makeFolderClosedToOthers(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = slash == std::string::npos ? path : path.substr(0, slash);
        if (!level.empty() && !makeDirectory(level, kNewLevelPermissions) && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return closeFolderToOthers(path);
}

}  // namespace orv::posix
