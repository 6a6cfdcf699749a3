#include "Utils/Model/CoreUtils/Timers/TimerListener.h"

#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

TimerListener::~TimerListener() { stopTimers(); }

void TimerListener::stopTimers() {
    m_dead.store(true, std::memory_order_release);
    TimerManager::removeAllRefs(*this);
}
