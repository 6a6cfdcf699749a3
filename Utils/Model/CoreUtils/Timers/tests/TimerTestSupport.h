#pragma once

#include "Platform/Dispatch/QueueDispatcher.h"
#include "Utils/Model/CoreUtils/Timers/ManualTimerClock.h"
#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Reaches the manager's internals that tests need: ending the single instance and the
// next id to hand out.
class TimerManagerTestAccess {
public:
    static void destroyManager() { TimerManager::destroy(); }
    static void setNextTimerId(int id) {
        TimerManager& manager = TimerManager::getReference();
        std::lock_guard<std::mutex> guard(manager.m_timersMutex);
        manager.m_nextTimerId = id;
    }
};

// Records its call-backs; an optional action runs inside each.
class RecordingListener : public TimerListener {
public:
    ~RecordingListener() override { stopTimers(); }

    void timerExpired(int timerId, void* userData) override {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_ids.push_back(timerId);
            m_userData.push_back(userData);
            m_threads.push_back(std::this_thread::get_id());
        }
        if (onExpired) {
            onExpired(timerId);
        }
    }

    std::vector<int> ids() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_ids;
    }
    std::vector<void*> userData() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_userData;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_threads;
    }

    std::function<void(int)> onExpired;

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_ids;
    std::vector<void*> m_userData;
    std::vector<std::thread::id> m_threads;
};

inline TimerClock::UtcTime utcAt(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    const sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    return time_point_cast<microseconds>(date + hours(hour) + minutes(minute) + seconds(second));
}

// A manager on a hand-moved clock, delivering through a queue dispatcher on the test's
// thread (or on the timer thread when a test chooses so before the first use).
class TimerManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        orv::dispatch::Dispatcher::install(dispatcher);
        TimerManager::setClock(clock);
    }

    void TearDown() override {
        TimerManagerTestAccess::destroyManager();
        TimerManager::setClock(nullptr);
        TimerManager::setUseWindowsMessageQueue(true);
        orv::dispatch::Dispatcher::install(nullptr);
    }

    TimerManager& manager() { return TimerManager::getReference(); }

    // Runs posted work until the condition holds (or fails the test after a few seconds).
    template <class Condition>
    void pumpUntil(Condition condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            dispatcher->processPending();
            if (std::chrono::steady_clock::now() > giveUp) {
                FAIL() << "condition not reached";
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Moves the clock on and waits until the timer thread has handed over `due` timers.
    void advanceUntilDue(std::chrono::microseconds by, std::size_t due) {
        clock->advance(by);
        pumpUntilDue(due);
    }

    void pumpUntilDue(std::size_t due) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (manager().getDueCount() < due) {
            if (std::chrono::steady_clock::now() > giveUp) {
                FAIL() << "timers did not become due";
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Gives the timer thread time to act on a change it should not act on.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

    std::shared_ptr<ManualTimerClock> clock = std::make_shared<ManualTimerClock>(utcAt(2024, 1, 1, 12));
    std::shared_ptr<orv::dispatch::QueueDispatcher> dispatcher = orv::dispatch::QueueDispatcher::createForCurrentThread();
};
