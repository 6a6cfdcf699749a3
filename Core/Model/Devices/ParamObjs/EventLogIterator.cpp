#include "Core/Model/Devices/ParamObjs/EventLogIterator.h"

#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Utils/Model/Base/TimeType.h"

EventLogIterator::EventLogIterator() = default;

EventLogIterator::EventLogIterator(const EventLogIterator& other)
    : m_pTimeStamp(other.m_pTimeStamp != nullptr ? other.m_pTimeStamp->clone() : nullptr) {}

EventLogIterator& EventLogIterator::operator=(const EventLogIterator& other) {
    if (other.m_pTimeStamp == nullptr) {
        clearTimeStamp();
    } else if (m_pTimeStamp == nullptr) {
        m_pTimeStamp = other.m_pTimeStamp->clone();
    } else {
        *m_pTimeStamp = *other.m_pTimeStamp;
    }
    return *this;
}

EventLogIterator::~EventLogIterator() = default;

std::unique_ptr<EventLogIterator> EventLogIterator::clone() const {
    return std::make_unique<EventLogIterator>(*this);
}

void EventLogIterator::setToMax() {
    if (m_pTimeStamp == nullptr) {
        m_pTimeStamp = std::make_unique<TimeType>(MaxSeconds);
    } else {
        *m_pTimeStamp = TimeType(MaxSeconds);
    }
}

bool EventLogIterator::isMax() const {
    return m_pTimeStamp != nullptr && m_pTimeStamp->getSeconds() >= MaxSeconds;
}

void EventLogIterator::setToMin() {
    clearTimeStamp();
}

bool EventLogIterator::isMin() const {
    return m_pTimeStamp == nullptr || m_pTimeStamp->isEmpty();
}

void EventLogIterator::updateFromEvent(const VEvent& event) {
    updateFromTimeStamp(event.getTimeStamp());
}

void EventLogIterator::updateFromTimeStamp(const TimeType& timeStamp) {
    setTimeStamp(timeStamp);
}

bool EventLogIterator::increment() {
    return !isMax() && primitiveIncrement();
}

bool EventLogIterator::primitiveIncrement() {
    if (EventLogIterator::isEmpty()) {
        return false;
    }
    *m_pTimeStamp += 1;
    return true;
}

void EventLogIterator::decrement() {
    if (!EventLogIterator::isEmpty()) {
        *m_pTimeStamp -= 1;
    }
}

bool EventLogIterator::isEmpty() const {
    return m_pTimeStamp == nullptr || m_pTimeStamp->isEmpty();
}

void EventLogIterator::clear() {
    clearTimeStamp();
}

bool EventLogIterator::operator==(const EventLogIterator& other) const {
    if (this == &other) {
        return true;
    }
    if (m_pTimeStamp != nullptr && other.m_pTimeStamp != nullptr) {
        return *m_pTimeStamp == *other.m_pTimeStamp;
    }
    return m_pTimeStamp == nullptr && other.m_pTimeStamp == nullptr;
}

bool EventLogIterator::operator==(const VEvent& event) const {
    return m_pTimeStamp != nullptr && *m_pTimeStamp == event.getTimeStamp();
}

bool EventLogIterator::operator<(const EventLogIterator& other) const {
    if (this == &other) {
        return false;
    }
    if (m_pTimeStamp != nullptr && other.m_pTimeStamp != nullptr) {
        return *m_pTimeStamp < *other.m_pTimeStamp;
    }
    return m_pTimeStamp == nullptr && other.m_pTimeStamp != nullptr;
}

bool EventLogIterator::operator<(const VEvent& event) const {
    return m_pTimeStamp == nullptr || *m_pTimeStamp < event.getTimeStamp();
}

void EventLogIterator::setTimeStamp(const TimeType& timeStamp) {
    m_pTimeStamp = timeStamp.clone();
}

void EventLogIterator::clearTimeStamp() {
    if (m_pTimeStamp != nullptr) {
        m_pTimeStamp->clear();
    }
}
