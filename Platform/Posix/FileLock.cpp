#include "Platform/Posix/FileLock.h"

#include <cerrno>
#include <sys/file.h>

namespace orv::posix {

bool tryLockExclusively(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

bool lockExclusively(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace orv::posix
