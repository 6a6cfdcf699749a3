#pragma once

#include "Platform/Dispatch/Waitable.h"

#include <atomic>
#include <cstdint>

namespace orv::dispatch {

// A signal between threads: set by one side, waited for by another. An auto-reset event
// releases one waiter and resets itself; a manual-reset event stays set until reset.
class Event : public Waitable {
public:
    enum class ResetMode { Automatic, Manual };

    explicit Event(ResetMode mode = ResetMode::Automatic, bool initiallySet = false);
    ~Event() override;

    void set();
    void reset();
    // Whether the event is set now (without consuming it).
    bool isSet() const;
    // Waits until the event is set (consuming it when it resets itself): true, or false
    // after timeoutMs milliseconds.
    bool wait(std::uint32_t timeoutMs = InfiniteTimeout);

    int pollDescriptor() const override { return m_fd; }
    bool claimSignal() override;

private:
    ResetMode m_mode;
    int m_fd;  // an eventfd whose counter is non-zero while the event is set
    // Counts the sets. The kernel already orders a set before the wake-up it causes; this
    // atomic states that order in C++ terms too, so race detectors see it.
    std::atomic<std::uint64_t> m_sets{0};
};

}  // namespace orv::dispatch
