#include "Core/Model/Devices/Serialization/PrimitiveSerialization.h"

#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RangeCase {
    std::int32_t value;
    int size;
    const char* typeName;
    bool fits;
};

TEST(PrimitiveSerializationTest, IntegerRangeFollowsSizeAndSignedness) {
    const RangeCase cases[] = {
        {255, 1, "unsigned char", true},      {256, 1, "unsigned char", false},
        {-1, 1, "unsigned char", false},      {-128, 1, "char", true},
        {128, 1, "char", false},              {-129, 1, "char", false},
        {-1, 2, "unsigned short", false},     {65535, 2, "unsigned short", true},
        {-32768, 2, "short", true},           {32768, 2, "short", false},
        {0xFFFFFF, 3, "Unsigned", true},      {0x1000000, 3, "Unsigned", false},
        {std::numeric_limits<std::int32_t>::min(), 4, "int", true},
        {-1, 4, "unsigned int", true},        {0, 5, "int", false},
        {0, 0, "int", false},                 {0, -1, "int", false},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(PrimitiveSerialization::checkIntegerInRange(c.value, c.size, c.typeName), c.fits)
            << c.value << " in " << c.size << " bytes of " << c.typeName;
    }
}

TEST(PrimitiveSerializationTest, IntFromParamReturnsTheWholeValueAndLogsOneThatDoesNotFit) {
    ScopedLogCapture capture(VLogger::getLogger(u"Devices"), VLogger::Trace);
    const IntegerParam wide(IntegerParam::getUnassociatedIntegerParamInfo(), 300);
    EXPECT_EQ(PrimitiveSerialization::intFromParam(wide, 1, "unsigned char"), 300);
    ASSERT_EQ(capture.getLines().size(), 1U);
    EXPECT_NE(capture.getLines()[0].message.find(u"(300) larger than serialization field"), InternationalString::npos);

    EXPECT_EQ(PrimitiveSerialization::intFromParam(wide, 2, "short"), 300);
    EXPECT_EQ(capture.getLines().size(), 1U);
}

TEST(PrimitiveSerializationTest, IntFromParamReadsEveryIntegerLikeKind) {
    IntegerParam empty(IntegerParam::getUnassociatedIntegerParamInfo(), 7);
    empty.clear();
    EXPECT_EQ(PrimitiveSerialization::intFromParam(empty, 4, "int"), 0);

    const BoolParam on(BoolParam::getUnassociatedBoolParamInfo(), true);
    EXPECT_EQ(PrimitiveSerialization::intFromParam(on, 1, "unsigned char"), 1);

    const DurationParam duration(DurationParam::getUnassociatedDurationParamInfo(), 90);
    EXPECT_EQ(PrimitiveSerialization::intFromParam(duration, 4, "int"), 90);

    // A kind that carries no integer gives 0 (and a report).
    const StringParam text(StringParam::getUnassociatedStringParamInfo(), u"12", 0);
    EXPECT_EQ(PrimitiveSerialization::intFromParam(text, 4, "int"), 0);
}

TEST(PrimitiveSerializationTest, ParamFromIntStoresIntoIntegerLikeKindsOnly) {
    DoubleParam number(DoubleParam::getUnassociatedDoubleParamInfo(), 0.0);
    EXPECT_TRUE(PrimitiveSerialization::paramFromInt(5, number));
    EXPECT_EQ(number.getValue(), 5.0);

    BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), false);
    EXPECT_TRUE(PrimitiveSerialization::paramFromInt(2, flag));
    EXPECT_TRUE(flag.getValue());

    StringParam text(StringParam::getUnassociatedStringParamInfo(), u"keep", 0);
    EXPECT_FALSE(PrimitiveSerialization::paramFromInt(5, text));
    EXPECT_EQ(text.getValue(), u"keep");
}

TEST(PrimitiveSerializationTest, AnAddressCarriesItsLowestLevelAsTheInteger) {
    const AddressParamInfo info(44, 0, 0, u"Address", false, false);
    AddressType address;
    address.setSubAddress(AddressType::NetworkAddressField, 2);
    address.setSubAddress(AddressType::NodeAddressField, 5);
    AddressParam param(info, address, AddressType::NodeAddressField);
    EXPECT_EQ(PrimitiveSerialization::intFromParam(param, 1, "unsigned char"), 5);

    EXPECT_TRUE(PrimitiveSerialization::paramFromInt(9, param));
    EXPECT_EQ(param.getAddress().getSubAddress(AddressType::NodeAddressField), 9U);
    EXPECT_EQ(param.getAddress().getSubAddress(AddressType::NetworkAddressField), 2U);

    // An empty address has no level to take the value.
    AddressParam empty(info, AddressType(), AddressType::NodeAddressField);
    EXPECT_FALSE(PrimitiveSerialization::paramFromInt(9, empty));
    EXPECT_TRUE(empty.getAddress().isEmpty());
}

TEST(PrimitiveSerializationTest, ParamFromIntTurnsARefusedValueIntoFalse) {
    const IntegerParamInfo small(40, 0, 0, 0, u"Small", false, false, 0, 10);
    IntegerParam param(small, 3);
    EXPECT_FALSE(PrimitiveSerialization::paramFromInt(11, param));
    EXPECT_EQ(param.getValue(), 3);
}

struct FixedCase {
    double value;
    int scale;
    std::optional<VFIXED> raw;
};

TEST(PrimitiveSerializationTest, FixedPointRoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit) {
    const FixedCase cases[] = {
        {2.5, 1, VFIXED{3}},
        {-2.5, 1, VFIXED{-3}},
        {1.25, 1000, VFIXED{1250}},
        {-0.0005, 1000, VFIXED{-1}},
        {12.3456, 1000, VFIXED{12346}},
        {32.767, 1000, VFIXED{32767}},
        {-32.768, 1000, VFIXED{-32768}},
        // These wrapped to other numbers once.
        {32.768, 1000, std::nullopt},
        {-32.769, 1000, std::nullopt},
        {1e300, 1000, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), 1, std::nullopt},
        {std::numeric_limits<double>::infinity(), 1, std::nullopt},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(PrimitiveSerialization::vfixedFromDouble(c.value, c.scale), c.raw) << c.value << " at " << c.scale;
    }
}

TEST(PrimitiveSerializationTest, EveryFixedPointCountReadsBackAsItself) {
    DoubleParam param(DoubleParam::getUnassociatedDoubleParamInfo(), 0.0);
    for (const int scale : {1, 100, 1000, 1000000000}) {
        for (std::int32_t raw = std::numeric_limits<VFIXED>::min(); raw <= std::numeric_limits<VFIXED>::max(); ++raw) {
            ASSERT_TRUE(PrimitiveSerialization::paramFromVFixed(raw, param, scale));
            ASSERT_EQ(PrimitiveSerialization::vfixedFromParam(param, scale), std::optional<VFIXED>(raw))
                << raw << " at " << scale;
        }
    }
}

struct DateCase {
    DateOnlyType date;
    std::optional<VDATE> days;
};

TEST(PrimitiveSerializationTest, DayCountStartsOn1January1990AndRefusesDatesItCannotReach) {
    const DateCase cases[] = {
        {DateOnlyType(1, 1, 1990), VDATE{0}},
        {DateOnlyType(2, 1, 1990), VDATE{1}},
        {DateOnlyType(1, 1, 2000), VDATE{3652}},
        {DateOnlyType(29, 2, 2000), VDATE{3711}},
        {DateOnlyType(), VDATE{0}},
        {DateOnlyType(6, 6, 2169), VDATE{65535}},
        // These wrapped to other dates once.
        {DateOnlyType(7, 6, 2169), std::nullopt},
        {DateOnlyType(31, 12, 1989), std::nullopt},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(PrimitiveSerialization::vdateFromDateOnly(c.date), c.days) << c.date.getDayNumber();
    }
}

TEST(PrimitiveSerializationTest, DayCountConvertsBackWithCivilArithmetic) {
    DateOnlyType date(5, 5, 2005);
    EXPECT_TRUE(PrimitiveSerialization::convertFromVDateType(0, date, true));
    EXPECT_TRUE(date.isEmpty());
    EXPECT_TRUE(PrimitiveSerialization::convertFromVDateType(0, date, false));
    EXPECT_EQ(date, DateOnlyType(1, 1, 1990));
    EXPECT_TRUE(PrimitiveSerialization::convertFromVDateType(366, date, false));
    EXPECT_EQ(date, DateOnlyType(2, 1, 1991));
    EXPECT_TRUE(PrimitiveSerialization::convertFromVDateType(3711, date, false));
    EXPECT_EQ(date, DateOnlyType(29, 2, 2000));
    EXPECT_TRUE(PrimitiveSerialization::convertFromVDateType(65535, date, false));
    EXPECT_EQ(date, DateOnlyType(6, 6, 2169));

    DateOnlyParam param(DateOnlyParam::getUnassociatedDateOnlyParamInfo());
    EXPECT_TRUE(PrimitiveSerialization::convertFromVDate(3653, param, false));
    EXPECT_EQ(param.getDate(), DateOnlyType(2, 1, 2000));
    // The parameter's own limits still hold: this one starts in 2000.
    EXPECT_FALSE(PrimitiveSerialization::convertFromVDate(1, param, false));
    EXPECT_EQ(param.getDate(), DateOnlyType(2, 1, 2000));
}

TEST(PrimitiveSerializationTest, EveryDayCountReadsBackAsItself) {
    DateOnlyType date;
    for (std::int32_t days = 0; days <= std::numeric_limits<VDATE>::max(); ++days) {
        ASSERT_TRUE(PrimitiveSerialization::convertFromVDateType(static_cast<VDATE>(days), date, false));
        ASSERT_EQ(PrimitiveSerialization::vdateFromDateOnly(date), std::optional<VDATE>(days)) << days;
    }
}

TEST(PrimitiveSerializationTest, TimeOfDayTravelsInTwoSecondSteps) {
    // 13:00:01 on 1 March 2020.
    TimeParam time(TimeParam::getUnassociatedTimeParamInfo(), 1583067601);
    EXPECT_EQ(PrimitiveSerialization::vtimeFromTimeParam(time), 23400);

    EXPECT_TRUE(PrimitiveSerialization::timeParamFromVTime(23400, time));
    EXPECT_EQ(time.getTime().getSeconds(), 1583067600);
    EXPECT_TRUE(PrimitiveSerialization::timeParamFromVTime(PrimitiveSerialization::kLastTimeOfDay, time));
    EXPECT_EQ(time.getTime().getSeconds(), 1583020800 + 86398);

    // Past the day's end is no time of day.
    EXPECT_FALSE(PrimitiveSerialization::timeParamFromVTime(43200, time));
    EXPECT_EQ(time.getTime().getSeconds(), 1583020800 + 86398);
}

TEST(PrimitiveSerializationTest, ATimeOfDayReadsBackUnderADaylightSavingShift) {
    // 13:00:00 UTC on 1 March 2020, shown an hour later on the stamp's wall clock.
    TimeParam time(TimeParam::getUnassociatedTimeParamInfo(), TimeType(1583067600, 60));
    const VTIME count = PrimitiveSerialization::vtimeFromTimeParam(time);
    EXPECT_EQ(count, 14 * 1800);
    ASSERT_TRUE(PrimitiveSerialization::timeParamFromVTime(count, time));
    EXPECT_EQ(PrimitiveSerialization::vtimeFromTimeParam(time), count);
    EXPECT_EQ(time.getTime().getSeconds(), 1583067600);
}

TEST(PrimitiveSerializationTest, DurationsTravelInTwoSecondStepsWithinTheCount) {
    const DurationParamInfo wide(41, 0, 0, 0, u"Wide", false, false, -1000000, 1000000, 7, 1);
    const struct {
        std::int32_t seconds;
        std::optional<VTIME> count;
    } cases[] = {{0, VTIME{0}}, {3, VTIME{1}}, {131071, VTIME{65535}}, {131072, std::nullopt}, {-2, std::nullopt}};
    for (const auto& c : cases) {
        const DurationParam duration(wide, c.seconds);
        EXPECT_EQ(PrimitiveSerialization::vtimeFromDuration(duration), c.count) << c.seconds;
    }
    DurationParam duration(wide, 0);
    EXPECT_TRUE(PrimitiveSerialization::durationParamFromVTime(65535, duration));
    EXPECT_EQ(duration.getValue(), 131070);
}

}  // namespace
