#include "Platform/Dispatch/SystemClockWatcher.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

namespace orv::dispatch {

SystemClockWatcher::SystemClockWatcher(std::function<void()> onClockSet)
    : m_onClockSet(std::move(onClockSet)),
      m_timerFd(::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK)) {
    if (m_timerFd < 0) {
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    }
    arm();
    m_thread = std::thread([this] { watch(); });
}

SystemClockWatcher::~SystemClockWatcher() {
    m_stop.set();
    m_thread.join();
    ::close(m_timerFd);
}

void SystemClockWatcher::arm() {
    // An expiry that never comes: the timer only exists to be cancelled by a clock set.
    itimerspec spec{};
    spec.it_value.tv_sec = std::numeric_limits<std::time_t>::max() / 2;
    ::timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

void SystemClockWatcher::watch() {
    pollfd fds[2] = {{m_timerFd, POLLIN, 0}, {m_stop.pollDescriptor(), POLLIN, 0}};
    for (;;) {
        const int result = ::poll(fds, 2, -1);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            std::uint64_t expirations = 0;
            const auto read = ::read(m_timerFd, &expirations, sizeof expirations);
            if (read < 0 && errno == ECANCELED) {
                arm();  // a cancelled timer stays cancelled until armed again
                m_onClockSet();
            }
        }
    }
}

}  // namespace orv::dispatch
