#include "Utils/Model/AppSettings/SettingsSaveTimer.h"

#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

int TimerManagerSaveTimer::start(TimerListener& listener, std::int64_t milliseconds) {
    return TimerManager::getReference().addRelativeTimer(listener, milliseconds, nullptr);
}

void TimerManagerSaveTimer::stop(int timerId) { TimerManager::getReference().removeTimer(timerId); }
