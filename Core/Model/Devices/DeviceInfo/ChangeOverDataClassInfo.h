#pragma once

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"

class StringMapper;

// The schema of a device's day/night alarm-level changeover settings: override flag,
// changeover-time flag, day and night start, up to a family's number of holidays and,
// for families that know them, the working days.
class ChangeOverDataClassInfo : public ObjectClassInfo {
public:
    static constexpr std::uint16_t ClassId = 11;
    static constexpr std::uint16_t OverrideParamId = 521;
    static constexpr std::uint16_t ChangeOverTimeEnabledParamId = 513;
    static constexpr std::uint16_t DayStartParamId = 511;
    static constexpr std::uint16_t NightStartParamId = 512;
    static constexpr std::uint16_t HolidaysParamId = 32018;
    static constexpr std::uint16_t WorkingDaysParamId = 32019;

    ChangeOverDataClassInfo(int maxHolidayCount, bool withWorkingDays);

    const char16_t* getSerializationName() const override { return u"ChangeOverData"; }
    std::unique_ptr<ParamObject> createParamObject() const override;
    int getMaxHolidayCount() const { return m_maxHolidayCount; }
    // Names the days of the week as bits, Sunday first.
    static const StringMapper& getWorkDaysMapper();

private:
    int m_maxHolidayCount;
};
