#include "Platform/Dispatch/ProcessExit.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace orv::dispatch {

ProcessExit::ProcessExit(pid_t pid)
    : m_pid(pid), m_fd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {
    if (m_fd < 0) {
        throw std::system_error(errno, std::generic_category(), "pidfd_open");
    }
}

ProcessExit::~ProcessExit() { ::close(m_fd); }

bool ProcessExit::hasExited() const {
    pollfd fd{m_fd, POLLIN, 0};
    return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
}

}  // namespace orv::dispatch
