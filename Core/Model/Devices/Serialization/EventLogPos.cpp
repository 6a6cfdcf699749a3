#include "Core/Model/Devices/Serialization/EventLogPos.h"

#include "Core/Model/Devices/ParamObjs/EventLogIterator.h"
#include "Utils/Model/Base/VAssert.h"

EventLogPos::EventLogPos(std::unique_ptr<EventLogIterator> iterator) : m_pIt(std::move(iterator)) {}

EventLogPos::EventLogPos(const EventLogPos& other)
    : m_pIt(other.m_pIt != nullptr ? other.m_pIt->clone() : nullptr) {}

EventLogPos::EventLogPos(EventLogPos&& other) noexcept = default;

EventLogPos& EventLogPos::operator=(const EventLogPos& other) {
    if (this != &other) {
        m_pIt = other.m_pIt != nullptr ? other.m_pIt->clone() : nullptr;
    }
    return *this;
}

EventLogPos& EventLogPos::operator=(EventLogPos&& other) noexcept = default;

EventLogPos::~EventLogPos() = default;

void EventLogPos::reset() {
    m_pIt.reset();
}

EventLogIterator* EventLogPos::operator->() {
    return checked();
}

const EventLogIterator* EventLogPos::operator->() const {
    return checked();
}

EventLogIterator* EventLogPos::checked() const {
    if (m_pIt != nullptr) {
        return m_pIt.get();
    }
    VAssertDoAssertion(u"EventLogPos::operator->", __LINE__, "m_pIt != NULL");
    // Fresh on every broken call, so what one caller did to it never shows in the next.
    thread_local std::unique_ptr<EventLogIterator> standIn;
    standIn = std::make_unique<EventLogIterator>();
    return standIn.get();
}

bool EventLogPos::operator==(const EventLogPos& other) const {
    if (m_pIt == nullptr || other.m_pIt == nullptr) {
        return m_pIt == nullptr && other.m_pIt == nullptr;
    }
    return *m_pIt == *other.m_pIt;
}

bool EventLogPos::operator<(const EventLogPos& other) const {
    if (m_pIt == nullptr || other.m_pIt == nullptr) {
        return m_pIt == nullptr && other.m_pIt != nullptr;
    }
    return *m_pIt < *other.m_pIt;
}
