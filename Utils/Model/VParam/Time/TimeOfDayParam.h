#pragma once

#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"

class TimeType;

// A time of day in seconds after midnight, typed with the locale's morning and afternoon
// markers where the locale has them.
class TimeOfDayParam : public BaseDurationParam {
public:
    TimeOfDayParam(const TimeOfDayParamInfo& info, std::int32_t seconds);
    // The time of day of the stamp's wall clock (empty for an empty stamp).
    TimeOfDayParam(const TimeOfDayParamInfo& info, const TimeType& time);
    TimeOfDayParam(const TimeOfDayParamInfo& info, int hours, int minutes, int seconds);
    TimeOfDayParam(const TimeOfDayParam&) = default;
    TimeOfDayParam& operator=(const TimeOfDayParam&) = default;
    using BaseDurationParam::operator=;

    // The hours are taken modulo 24 (into 0..23).
    bool setTime(int hours, int minutes, int seconds) override;
    using BaseDurationParam::setTime;
    // An empty stamp clears the parameter; otherwise its wall clock's time of day.
    bool setTime(const TimeType& time);

    std::unique_ptr<VParam> clone() const override;
    using BaseDurationParam::accept;
    void accept(VParamVisitor& visitor) override;

    // The text of a time of day with all three fields.
    static InternationalString timeOfDayStringFromSeconds(std::int32_t seconds);

    static const TimeOfDayParamInfo& getUnassociatedTimeOfDayParamInfo();
    static const TimeOfDayParamInfo& getUnassociatedTimeOfDayParamInfoHourMinFields();

protected:
    // Drops the pieces that are no numbers, noting a morning or afternoon marker among
    // them; hours are taken modulo 24 and moved by the marker.
    FieldList buildFieldList(const Pieces& pieces, bool negative) const override;
};
