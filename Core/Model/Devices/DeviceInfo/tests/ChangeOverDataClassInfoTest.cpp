#include "Core/Model/Devices/DeviceInfo/ChangeOverDataClassInfo.h"
#include "Core/Model/Devices/ParamObjs/ChangeOverData.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/VParam/Time/TimeOfDayParamInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeOverDataClassInfoTest, TheHolidayListAndTheWorkingDaysFollowTheFamilysLimits) {
    struct Case {
        int maxHolidays;
        bool withWorkingDays;
        std::int32_t leastHolidays;
    };
    for (const Case c : {Case{1, false, 1}, Case{8, true, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.maxHolidays);
        ChangeOverDataClassInfo info(c.maxHolidays, c.withWorkingDays);
        info.setup();
        EXPECT_EQ(info.getId(), ChangeOverDataClassInfo::ClassId);
        EXPECT_EQ(info.getMaxHolidayCount(), c.maxHolidays);
        const auto& holidays = dynamic_cast<const ArrayParamInfo&>(*info.getParamInfoById(32018));
        EXPECT_EQ(holidays.getInitialSize(), c.leastHolidays);
        EXPECT_EQ(holidays.getMinSize(), c.leastHolidays);
        EXPECT_EQ(holidays.getMaxSize(), c.maxHolidays);
        const AbstractParamInfo* workingDays = info.getParamInfoById(32019);
        EXPECT_EQ(workingDays != nullptr, c.withWorkingDays);
        if (workingDays != nullptr) {
            const auto& days = dynamic_cast<const EnumParamInfo&>(*workingDays);
            EXPECT_EQ(days.getInitialValue(), 62) << "Monday to Friday";
            EXPECT_EQ(&days.getMapper(), &ChangeOverDataClassInfo::getWorkDaysMapper());
        }
    }
}

TEST(ChangeOverDataClassInfoTest, DayAndNightStartAtSevenAndNineteenAndTheOverrideIsHidden) {
    ChangeOverDataClassInfo info(4, true);
    info.setup();
    const auto& day = dynamic_cast<const TimeOfDayParamInfo&>(*info.getParamInfoById(511));
    const auto& night = dynamic_cast<const TimeOfDayParamInfo&>(*info.getParamInfoById(512));
    EXPECT_EQ(day.getInitialValue(), 25200);
    EXPECT_EQ(night.getInitialValue(), 68400);
    EXPECT_EQ(day.getMax(), 86399);
    const auto& override = dynamic_cast<const BoolParamInfo&>(*info.getParamInfoById(521));
    EXPECT_TRUE(override.isHidden());
    EXPECT_TRUE(override.isConfig());
    EXPECT_FALSE(info.getParamInfoById(513)->isHidden());

    const std::unique_ptr<ParamObject> data = info.createParamObject();
    ASSERT_NE(dynamic_cast<ChangeOverData*>(data.get()), nullptr);
    EXPECT_NE(data->getParam(std::uint16_t{511}), nullptr);
    EXPECT_NE(data->cloneObj(), nullptr);
}

}  // namespace
