#pragma once

#include "Platform/Dispatch/Waitable.h"

#include <cstdint>
#include <span>

// Waits for events or process exits while the UI thread goes on running posted work, so a
// worker that hands work to the UI thread cannot deadlock against the wait. On other
// threads it is a plain wait.
class SynchronousWait {
public:
    // The index of the first signalled object (from 0), orv::dispatch::WaitTimeout (258)
    // when the time-out ran out, was 0, or the program is quitting, or
    // orv::dispatch::WaitFailed when the system refused the wait.
    static int wait(orv::dispatch::Waitable& handle, std::uint32_t timeoutMs);
    static int wait(std::span<orv::dispatch::Waitable* const> handles, std::uint32_t timeoutMs);
};
