#pragma once

#include "Utils/Model/Base/PooledObject.h"

class TimerListener;

// One pending or due timer of the timer manager: its id, its listener (not owned) and the
// listener's opaque user pointer (not owned). Its expiry is kept by the queue that holds
// it. Timers are small objects drawn from the pooled allocator.
class Timer : public PooledObject {
public:
    Timer(int id, TimerListener& listener, void* userData) : m_id(id), m_pListener(&listener), m_userData(userData) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() override = default;

    // Relative timers keep their remaining delay when the system clock is set; exact timers
    // keep their absolute time.
    virtual bool isExact() const { return false; }

    int getId() const { return m_id; }
    void* getUserData() const { return m_userData; }
    TimerListener& getListener() const;

private:
    int m_id;
    TimerListener* m_pListener;
    void* m_userData;
};

class ExactTimer final : public Timer {
public:
    using Timer::Timer;
    bool isExact() const override { return true; }
};
