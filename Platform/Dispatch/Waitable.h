#pragma once

#include <cstdint>
#include <span>

namespace orv::dispatch {

// Results of the waits, with the values the callers of the waits have always compared
// against: the index of the signalled object counts from 0.
inline constexpr int WaitTimeout = 258;
inline constexpr int WaitFailed = -1;
// A time-out that never ends.
inline constexpr std::uint32_t InfiniteTimeout = 0xFFFFFFFFu;

// Something a thread can wait for: an event, the exit of a process, ... It is seen as a
// file descriptor that polls readable while the object is signalled, so that any event
// loop (the plain queue, Qt's socket notifiers) can watch it next to its own input.
class Waitable {
public:
    Waitable() = default;
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;
    virtual ~Waitable() = default;

    // The descriptor to poll for readability.
    virtual int pollDescriptor() const = 0;

    // Called once the descriptor polled readable: takes the signal for this waiter.
    // Objects that reset themselves consume the signal here and answer false when another
    // waiter took it first; the others just answer true.
    virtual bool claimSignal() = 0;
};

// Waits for the first of the objects to be signalled, without handling any message:
// the index of that object (the lowest when several are), WaitTimeout after timeoutMs
// milliseconds (InfiniteTimeout waits for ever), or WaitFailed when the system refuses
// the wait.
int waitForAny(std::span<Waitable* const> waitables, std::uint32_t timeoutMs);

}  // namespace orv::dispatch
