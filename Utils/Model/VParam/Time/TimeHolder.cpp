#include "Utils/Model/VParam/Time/TimeHolder.h"

#include "Utils/Model/Base/VAssert.h"

TimeHolder::TimeHolder(std::unique_ptr<TimeType> time) : m_time(std::move(time)) {
    if (!m_time) {
        VAssertDoAssertion(u"TimeHolder::TimeHolder", __LINE__, "pTime != NULL");
        m_time = std::make_unique<TimeType>();
    }
}

TimeHolder::TimeHolder(const TimeHolder& other) : m_time(other.m_time->clone()) {}

TimeHolder& TimeHolder::operator=(const TimeHolder& other) {
    return *this = *other.m_time;
}

TimeHolder& TimeHolder::operator=(const TimeType& time) {
    *m_time = time;
    return *this;
}
