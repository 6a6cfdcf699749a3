#include "Utils/Model/AppSettings/RelativeTimerService.h"

#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

int TimerManagerTimerService::start(TimerListener& listener, std::int64_t milliseconds) {
    return TimerManager::getReference().addRelativeTimer(listener, milliseconds, nullptr);
}

void TimerManagerTimerService::stop(int timerId) { TimerManager::getReference().removeTimer(timerId); }
