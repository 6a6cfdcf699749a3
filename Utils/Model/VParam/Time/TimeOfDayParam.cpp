#include "Utils/Model/VParam/Time/TimeOfDayParam.h"

#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

enum class Marker { None, Morning, Afternoon };

}  // namespace

TimeOfDayParam::TimeOfDayParam(const TimeOfDayParamInfo& info, std::int32_t seconds) : BaseDurationParam(info, seconds) {}

TimeOfDayParam::TimeOfDayParam(const TimeOfDayParamInfo& info, const TimeType& time) : BaseDurationParam(info, 0) {
    setTime(time);
}

TimeOfDayParam::TimeOfDayParam(const TimeOfDayParamInfo& info, int hours, int minutes, int seconds)
    : BaseDurationParam(info, 0) {
    setTime(hours, minutes, seconds);
}

bool TimeOfDayParam::setTime(int hours, int minutes, int seconds) {
    return BaseDurationParam::setTime(static_cast<int>(CivilCalendar::floorMod(hours, 24)), minutes, seconds);
}

bool TimeOfDayParam::setTime(const TimeType& time) {
    if (time.isEmpty()) {
        return clear();
    }
    return setValue(static_cast<int>(CivilCalendar::floorMod(time.getUserPerceivedTime(), CivilCalendar::kSecondsPerDay)),
                    true);
}

std::unique_ptr<VParam> TimeOfDayParam::clone() const {
    return std::make_unique<TimeOfDayParam>(*this);
}

void TimeOfDayParam::accept(VParamVisitor& visitor) {
    visitor.visit(*this, &VParamVisitor::visitTimeOfDayParam);
}

InternationalString TimeOfDayParam::timeOfDayStringFromSeconds(std::int32_t seconds) {
    return TimeOfDayParam(getUnassociatedTimeOfDayParamInfo(), seconds).toString();
}

BaseDurationParam::FieldList TimeOfDayParam::buildFieldList(const Pieces& pieces, bool negative) const {
    const InternationalString morning = LocaleInfo::getAMString();
    const InternationalString afternoon = LocaleInfo::getPMString();
    const bool lookAtMarkers = !LocaleInfo::is24HourClockInUse() ||
                               (!morning.empty() && !afternoon.empty() && morning != afternoon);
    Marker marker = Marker::None;
    Pieces numbers;
    for (const InternationalString& piece : pieces) {
        if (piece.empty() || TextScan::isDecimalDigit(piece.front())) {
            numbers.push_back(piece);
            continue;
        }
        if (!lookAtMarkers) {
            continue;
        }
        const std::u16string_view morningPrefix = std::u16string_view(morning).substr(0, piece.size());
        const std::u16string_view afternoonPrefix = std::u16string_view(afternoon).substr(0, piece.size());
        if (TextScan::equalsIgnoringAsciiCase(morningPrefix, afternoonPrefix)) {
            continue;
        }
        if (TextScan::equalsIgnoringAsciiCase(piece, afternoonPrefix)) {
            marker = Marker::Afternoon;
        } else if (TextScan::equalsIgnoringAsciiCase(piece, morningPrefix)) {
            marker = Marker::Morning;
        }
    }
    FieldList fields = readFieldNumbers(numbers, negative, "TimeOfDayParam", 143);
    if (!fields.empty()) {
        std::int64_t& hours = fields.front();
        hours = CivilCalendar::floorMod(hours, 24);
        if (marker == Marker::Morning && hours > 11) {
            hours %= 12;
        } else if (marker == Marker::Afternoon && hours < 12) {
            hours += 12;
        }
    }
    return fields;
}

const TimeOfDayParamInfo& TimeOfDayParam::getUnassociatedTimeOfDayParamInfo() {
    static const TimeOfDayParamInfo info(20, 0, 0, 0, nullptr, 7, 1, 0, 86399, false, false);
    return info;
}

const TimeOfDayParamInfo& TimeOfDayParam::getUnassociatedTimeOfDayParamInfoHourMinFields() {
    static const TimeOfDayParamInfo info(20, 0, 0, 0, nullptr, 3, 1, 0, 86399, false, false);
    return info;
}
