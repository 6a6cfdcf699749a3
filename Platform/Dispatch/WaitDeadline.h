#pragma once

#include <chrono>
#include <cstdint>

#include "Platform/Dispatch/Waitable.h"

namespace orv::dispatch {

// The end of a wait given in milliseconds, measured on the steady clock so that a change
// of the system clock neither shortens nor stretches it.
class WaitDeadline {
public:
    explicit WaitDeadline(std::uint32_t timeoutMs)
        : m_infinite(timeoutMs == InfiniteTimeout),
          m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs)) {}

    bool expired() const { return !m_infinite && std::chrono::steady_clock::now() >= m_end; }

    // The time left in the form poll() takes: -1 for ever, else milliseconds rounded up,
    // so that a wait never wakes just before its end and spins.
    int remainingForPoll() const {
        if (m_infinite) {
            return -1;
        }
        const auto left = m_end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            return 0;
        }
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }

private:
    bool m_infinite;
    std::chrono::steady_clock::time_point m_end;
};

}  // namespace orv::dispatch
