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
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    if (folder.empty()) {
        return false;
    }
    // Only the missing levels are made, each at once without write permission for others.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string level = slash == std::string::npos ? folder : folder.substr(0, slash);
        const std::optional<FileStatus> existing = FileStatus::of(level);
        if (!(existing && existing->isDirectory()) && !makeDirectory(level, kNewLevelPermissions) &&
            errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return closeFolderToOthers(folder);
}

}  // namespace orv::posix
