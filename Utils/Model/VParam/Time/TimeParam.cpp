#include "Utils/Model/VParam/Time/TimeParam.h"

#include <algorithm>
#include <limits>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Formatters/TimeDateFormatterSingleton.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

std::unique_ptr<TimeType> checkedTime(std::unique_ptr<TimeType> time) {
    if (!time) {
        VAssertDoAssertion(u"TimeParam::TimeParam", __LINE__, "pTime != NULL");
        return std::make_unique<TimeType>();
    }
    return time;
}

const DDMMYYYYHHMMSSFormatter& formatter() {
    return TimeDateFormatterSingleton::getReference().getDateFormatter();
}

}  // namespace

TimeParam::TimeParam(const TimeParamInfo& info, std::int64_t seconds)
    : TimeParam(info, std::make_unique<TimeType>(seconds)) {}

TimeParam::TimeParam(const TimeParamInfo& info, const TimeType& time)
    : TimeParam(info, time.clone()) {}

TimeParam::TimeParam(const TimeParamInfo& info, const DateOnlyParam& date, const TimeOfDayParam& timeOfDay)
    : TimeParam(info, std::make_unique<TimeType>(date.getValue().getDateInSeconds() +
                                                 (timeOfDay.isEmpty() ? 0 : timeOfDay.getValue()))) {}

TimeParam::TimeParam(const TimeParamInfo& info, std::unique_ptr<TimeType> time)
    : TimeHolderOwner(checkedTime(std::move(time))), TObjParam<TimeType, TimeHolder&>(info, *m_pHolder) {}

TimeParam::TimeParam(const TimeParam& other)
    : TimeHolderOwner(other.getTime().clone()), TObjParam<TimeType, TimeHolder&>(other, *m_pHolder) {}

bool TimeParam::notifyIf(bool changed) {
    if (changed) {
        notifyListenersOfChange();
    }
    return changed;
}

bool TimeParam::setValue(const TimeType& time, bool notify) {
    validateValue(time);
    if (getTime() == time && !isEmpty()) {
        return false;
    }
    m_pHolder->setValue(time);
    if (notify) {
        notifyListenersOfChange();
    }
    return true;
}

TimeParam& TimeParam::operator=(const TimeType& time) {
    setTime(time);
    return *this;
}

TimeParam& TimeParam::operator=(const TimeParam& other) {
    if (this != &other) {
        setTime(other.getTime());
    }
    return *this;
}

bool TimeParam::setDate(const DateOnlyType& date) {
    return notifyIf(m_pHolder->get().setDate(date));
}

bool TimeParam::setTimeOnly(int secondsOfDay) {
    return notifyIf(m_pHolder->get().setTimeOnly(secondsOfDay));
}

bool TimeParam::setDateAndTime(int year, int month, int day, int hour, int minute, int second) {
    return notifyIf(m_pHolder->get().setDateAndTime(year, month, day, hour, minute, second));
}

TimeParam& TimeParam::operator+=(std::int64_t seconds) {
    if (!isEmpty()) {
        m_pHolder->get() += seconds;
        notifyListenersOfChange();
    }
    return *this;
}

TimeParam& TimeParam::operator-=(std::int64_t seconds) {
    if (!isEmpty()) {
        m_pHolder->get() -= seconds;
        notifyListenersOfChange();
    }
    return *this;
}

TimeParam& TimeParam::operator+=(const DurationParam& duration) {
    return *this += static_cast<std::int64_t>(duration.getValueOrDefault(0));
}

TimeParam& TimeParam::operator-=(const DurationParam& duration) {
    return *this -= static_cast<std::int64_t>(duration.getValueOrDefault(0));
}

std::unique_ptr<DurationParam> TimeParam::getDifference(const TimeParam& other) const {
    const std::int64_t difference = getDifferenceInSeconds(other.getTime());
    const auto seconds = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        difference, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return std::make_unique<DurationParam>(DurationParam::getUnassociatedDurationParamInfo(), seconds);
}

std::int64_t TimeParam::getDifferenceInSeconds(const TimeType& time) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(getTime().getSeconds(), time.getSeconds(), &difference)) {
        return time.getSeconds() < 0 ? std::numeric_limits<std::int64_t>::max()
                                     : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

bool TimeParam::clear() {
    if (isEmpty()) {
        return false;
    }
    m_pHolder->get().clear();
    notifyListenersOfChange();
    return true;
}

bool TimeParam::resetToInitialValue() {
    return setTime(static_cast<const TimeParamInfo&>(getVParamInfo()).getInitalTime());
}

bool TimeParam::fromString(const char16_t* text) {
    m_pHolder->setValue(timeTypeFromString(text));
    m_pHolder->get().setDaylightSavingOffsetInMinutes(0);
    notifyListenersOfChange();
    return true;
}

InternationalString TimeParam::toString() const {
    return stringFromTimeType(getTime());
}

int TimeParam::getMaxFieldLength() const {
    return formatter().getMaxFieldLength();
}

std::unique_ptr<VParam> TimeParam::clone() const {
    return std::make_unique<TimeParam>(*this);
}

void TimeParam::accept(VParamVisitor& visitor) {
    visitor.visit(*this, &VParamVisitor::visitTimeParam);
}

TimeType TimeParam::timeTypeFromString(const char16_t* text) {
    return TimeType(formatter().fromString(text));
}

InternationalString TimeParam::stringFromTimeType(const TimeType& time) {
    return formatter().toString(time);
}

const TimeParamInfo& TimeParam::getUnassociatedTimeParamInfo() {
    static const TimeParamInfo info(18, TimeType(0), 0, 0, nullptr, false, false);
    return info;
}
