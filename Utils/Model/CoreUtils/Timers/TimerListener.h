#pragma once

#include <atomic>

// The call-back interface of the timer manager. Destroying a listener cancels every timer
// it still has and waits for a call-back to it that is running on another thread.
//
// A listener that can be destroyed on a thread other than the one that delivers its
// call-backs should call stopTimers() first thing in its own destructor: the base
// destructor runs only after the derived part is gone.
class TimerListener {
public:
    virtual ~TimerListener();

    // One of this listener's timers became due: the id the add operation returned and the
    // user pointer given to it.
    virtual void timerExpired(int timerId, void* userData) = 0;

    bool isDead() const { return m_dead.load(std::memory_order_acquire); }

protected:
    TimerListener() = default;
    TimerListener(const TimerListener& other) : m_dead(other.isDead()) {}
    TimerListener& operator=(const TimerListener& other) {
        m_dead.store(other.isDead(), std::memory_order_release);
        return *this;
    }

    // Marks the listener dead (no timer is added for it any more), cancels its timers and
    // waits for a call-back to it in flight on another thread.
    void stopTimers();

private:
    std::atomic<bool> m_dead{false};
};
