#include "Platform/Dispatch/Event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace orv::dispatch {

Event::Event(ResetMode mode, bool initiallySet)
    : m_mode(mode), m_fd(::eventfd(initiallySet ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (m_fd < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

Event::~Event() { ::close(m_fd); }

void Event::set() {
    m_sets.fetch_add(1, std::memory_order_release);
    const std::uint64_t one = 1;
    // The write only fails when the counter is about to overflow, which means "set" anyway.
    [[maybe_unused]] const auto written = ::write(m_fd, &one, sizeof one);
}

void Event::reset() {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(m_fd, &count, sizeof count);
}

bool Event::isSet() const {
    [[maybe_unused]] const auto sets = m_sets.load(std::memory_order_acquire);
    pollfd fd{m_fd, POLLIN, 0};
    return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
}

bool Event::claimSignal() {
    if (m_mode == ResetMode::Manual) {
        return isSet();
    }
    // Reading the whole counter both resets the event and tells whether this waiter was
    // the one to get it: a second waiter reads nothing.
    [[maybe_unused]] const auto sets = m_sets.load(std::memory_order_acquire);
    std::uint64_t count = 0;
    return ::read(m_fd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

bool Event::wait(std::uint32_t timeoutMs) {
    Waitable* self = this;
    return waitForAny(std::span<Waitable* const>(&self, 1), timeoutMs) == 0;
}

}  // namespace orv::dispatch
