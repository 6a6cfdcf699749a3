#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"

#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

int TimerManagerTimerService::start(TimerListener& listener, std::int64_t milliseconds) {
    return TimerManager::getReference().addRelativeTimer(listener, milliseconds, nullptr);
}

void TimerManagerTimerService::stop(int timerId) {
    // At program end the timer manager may be gone, and every timer with it: a timer is
    // never stopped by making a new manager.
    if (TimerManager::hasInstance()) {
        TimerManager::getReference().removeTimer(timerId);
    }
}
