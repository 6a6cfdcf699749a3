#include "Platform/Posix/FileSystem.h"

#include "Platform/Posix/FileCallInterceptor.h"
#include "Platform/Posix/FileOpen.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::posix {

bool removeFile(const std::string& path) {
    return interceptFileCall(FileCall::removeFile, path) == 0 && ::unlink(path.c_str()) == 0;
}

bool renameReplacing(const std::string& from, const std::string& to) {
    return interceptFileCall(FileCall::rename, to) == 0 && ::rename(from.c_str(), to.c_str()) == 0;
}

bool renameNoReplace(const std::string& from, const std::string& to) {
    return interceptFileCall(FileCall::rename, to) == 0 &&
           ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

bool makeDirectory(const std::string& path, std::uint32_t permissions) {
    return interceptFileCall(FileCall::makeDirectory, path) == 0 &&
           ::mkdir(path.c_str(), static_cast<mode_t>(permissions)) == 0;
}

bool removeEmptyDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool changeCurrentDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool changePermissions(const std::string& path, std::uint32_t permissions) {
    return ::chmod(path.c_str(), static_cast<mode_t>(permissions)) == 0;
}

bool changePermissionsOf(int fd, std::uint32_t permissions) {
    return interceptFileCall(FileCall::setPermissions, std::string()) == 0 &&
           ::fchmod(fd, static_cast<mode_t>(permissions)) == 0;
}

bool mayWrite(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool syncFolder(const std::string& folder) {
    if (interceptFileCall(FileCall::syncFolder, folder) != 0) {
        return false;
    }
    FileDescriptor fd = openFolder(folder);
    if (!fd.valid()) {
        return false;
    }
    const bool synced = ::fsync(fd.get()) == 0;
    const int error = errno;
    fd.close();
    errno = error;
    return synced;
}

}  // namespace orv::posix
