#include "Core/Model/Devices/DeviceInfo/ChangeOverDataClassInfo.h"

#include "Core/Model/Devices/ParamObjs/ChangeOverData.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Enum/BitFieldMapper.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Time/DateRangeParamInfo.h"
#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"

#include <iterator>

namespace {

constexpr int kClassNameId = 655;
constexpr int kOverrideNameId = 325;
constexpr int kChangeOverTimeNameId = 540;
constexpr int kDayStartNameId = 538;
constexpr int kNightStartNameId = 539;
constexpr int kHolidaysNameId = 32048;
constexpr int kWorkingDaysNameId = 32047;

// A setting the user does not see.
constexpr std::uint32_t kHiddenSetting =
    VParamInfo::attributeMask(VParamInfo::ConfigType) | VParamInfo::attributeMask(VParamInfo::HiddenType);
constexpr std::int32_t kDayStart = 7 * 3600;
constexpr std::int32_t kNightStart = 19 * 3600;
constexpr std::int32_t kLastSecondOfDay = 86399;
// Hours and minutes, to the second.
constexpr std::uint32_t kTimeFields = 3;
constexpr std::uint16_t kTimeStep = 1;
constexpr std::int32_t kMondayToFriday = 62;

}  // namespace

ChangeOverDataClassInfo::ChangeOverDataClassInfo(int maxHolidayCount, bool withWorkingDays)
    : ObjectClassInfo(kClassNameId, ClassId), m_maxHolidayCount(maxHolidayCount) {
    OwnedInfoList params;
    params.push_back(std::make_unique<BoolParamInfo>(OverrideParamId, false, kOverrideNameId, 0, u"OverrideChangeover",
                                                     kHiddenSetting));
    params.push_back(std::make_unique<BoolParamInfo>(ChangeOverTimeEnabledParamId, true, kChangeOverTimeNameId, 0,
                                                     u"ChangeoverTimeEnabled", false, false));
    params.push_back(std::make_unique<TimeOfDayParamInfo>(DayStartParamId, kDayStart, kDayStartNameId, 0, u"DayStart",
                                                          kTimeFields, kTimeStep, 0, kLastSecondOfDay, false, false));
    params.push_back(std::make_unique<TimeOfDayParamInfo>(NightStartParamId, kNightStart, kNightStartNameId, 0,
                                                          u"NightStart", kTimeFields, kTimeStep, 0, kLastSecondOfDay,
                                                          false, false));
    // A family with room for a single holiday always has it.
    const std::int32_t leastHolidays = maxHolidayCount == 1 ? 1 : 0;
    params.push_back(std::make_unique<ArrayParamInfo>(
        std::make_unique<DateRangeParamInfo>(HolidaysParamId, kHolidaysNameId, 0, u"Holidays", false, false, false,
                                             true),
        leastHolidays, leastHolidays, maxHolidayCount));
    if (withWorkingDays) {
        params.push_back(std::make_unique<EnumParamInfo>(WorkingDaysParamId, getWorkDaysMapper(), kMondayToFriday,
                                                         kWorkingDaysNameId, 0, u"WorkingDays", false, false, true));
    }
    appendParameters(std::move(params));
}

std::unique_ptr<ParamObject> ChangeOverDataClassInfo::createParamObject() const {
    return std::make_unique<ChangeOverData>(*this);
}

const StringMapper& ChangeOverDataClassInfo::getWorkDaysMapper() {
    static constexpr std::int32_t dayTextIds[] = {534, 528, 529, 530, 531, 532, 533};
    static const BitFieldMapper mapper(dayTextIds, static_cast<std::int32_t>(std::size(dayTextIds)), 0, 0xFFFFFFFFu);
    return mapper;
}
