#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Impl = MessagePackerImpl;

StringParam text(const char16_t* value) {
    return StringParam(StringParam::getUnassociatedStringParamInfo(), value, 0);
}

TEST(MessagePackerConverters, IntegersOutsideTheirFieldAreRefusedNotTruncated) {
    struct Case {
        std::int32_t value;
        int size;
        const char* typeName;
        std::optional<std::int32_t> sent;
    };
    const Case cases[] = {
        {70000, 2, "unsigned short", std::nullopt}, {65535, 2, "unsigned short", 65535},
        {-1, 1, "UCHAR", std::nullopt},              {-128, 1, "char", -128},
        {128, 1, "char", std::nullopt},              {-1, 4, "unsigned int", -1},
    };
    for (const Case& c : cases) {
        const IntegerParam param(IntegerParam::getUnassociatedIntegerParamInfo(), c.value);
        EXPECT_EQ(Impl::intFromData(param, c.size, c.typeName), c.sent) << c.value << " as " << c.typeName;
    }
    const BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), true);
    EXPECT_EQ(Impl::intFromData(flag, 1, "unsigned char"), 1);
}

TEST(MessagePackerConverters, WrongKindsAreReportedAndRefused) {
    const IntegerParam number(IntegerParam::getUnassociatedIntegerParamInfo(), 3);
    const StringParam name = text(u"x");
    std::array<std::uint16_t, 4> wide{};
    std::array<std::uint8_t, 1> bits{};
    AssertionCapture assertions;
    EXPECT_EQ(Impl::enumFromData(number, 1, "unsigned char"), std::nullopt);
    EXPECT_EQ(Impl::boolFromData(name), std::nullopt);
    EXPECT_FALSE(Impl::charArrayFromData(number, wide));
    EXPECT_EQ(Impl::stringFromData(number), std::nullopt);
    EXPECT_FALSE(Impl::bitFieldFromData(number, bits, 1, false));
    EXPECT_EQ(Impl::vfixedFromData(number, 10), std::nullopt);
    EXPECT_EQ(Impl::vpinFromData(number), std::nullopt);
    EXPECT_EQ(assertions.count(), 7U);

    IntegerParam target(IntegerParam::getUnassociatedIntegerParamInfo(), 3);
    EXPECT_FALSE(Impl::dataFromBool(target, true));
    EXPECT_FALSE(Impl::dataFromString(target, u"1"));
    EXPECT_FALSE(Impl::dataFromVPin(target, 0x1234));
    EXPECT_EQ(target.getValue(), 3);
}

TEST(MessagePackerConverters, IntegerAndBoolStoreIntoTheirParameters) {
    IntegerParam number(IntegerParam::getUnassociatedIntegerParamInfo(), 0);
    BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), false);
    EXPECT_TRUE(Impl::dataFromInt(number, -42));
    EXPECT_EQ(number.getValue(), -42);
    EXPECT_TRUE(Impl::dataFromBool(flag, true));
    EXPECT_EQ(Impl::boolFromData(flag), true);
}

TEST(MessagePackerConverters, WideCharArrayAdmitsTextsUpToHalfItsBytesAndReadsBackTheSame) {
    // A 21-byte field holds 10 units.
    std::array<std::uint16_t, 21 / 2> field{};
    field.fill(0xAAAA);
    ASSERT_TRUE(Impl::charArrayFromData(text(u"Zone \u00e9"), field));
    const std::array<std::uint16_t, 10> expected{u'Z', u'o', u'n', u'e', u' ', 0xE9, 0, 0, 0, 0};
    EXPECT_EQ(field, expected);

    StringParam back = text(u"");
    ASSERT_TRUE(Impl::dataFromWideCharArray(back, field));
    EXPECT_EQ(back.getValue(), InternationalString(u"Zone \u00e9"));

    // Ten units fill the field without a terminator and still read back whole.
    ASSERT_TRUE(Impl::charArrayFromData(text(u"0123456789"), field));
    ASSERT_TRUE(Impl::dataFromWideCharArray(back, field));
    EXPECT_EQ(back.getValue(), InternationalString(u"0123456789"));

    const std::array<std::uint16_t, 10> before = field;
    try {
        Impl::charArrayFromData(text(u"0123456789A"), field);
        FAIL() << "an 11-unit text went into a 10-unit field";
    } catch (const StringRangeException&) {
    }
    EXPECT_EQ(field, before);
}

TEST(MessagePackerConverters, NarrowCharArrayCarriesAsciiOnlyAndRefusesWhatDoesNotFit) {
    std::array<char, 6> field{};
    ASSERT_TRUE(Impl::asciiCharArrayFromData(text(u"Hall"), field));
    EXPECT_EQ(field, (std::array<char, 6>{'H', 'a', 'l', 'l', 0, 0}));
    StringParam back = text(u"");
    ASSERT_TRUE(Impl::dataFromCharArray(back, field));
    EXPECT_EQ(back.getValue(), InternationalString(u"Hall"));

    EXPECT_FALSE(Impl::asciiCharArrayFromData(text(u"H\u00e4ll"), field));
    EXPECT_EQ(field[1], 'a');
    EXPECT_THROW(Impl::asciiCharArrayFromData(text(u"Hallway"), field), StringRangeException);

    const std::array<char, 3> highByte{'A', static_cast<char>(0xE4), 'B'};
    EXPECT_FALSE(Impl::dataFromCharArray(back, highByte));
    EXPECT_EQ(back.getValue(), InternationalString(u"Hall"));
}

TEST(MessagePackerConverters, BitFieldsSetAndClearOnlyTheirMask) {
    const BoolParam on(BoolParam::getUnassociatedBoolParamInfo(), true);
    std::array<std::uint8_t, 1> byte{0x01};
    ASSERT_TRUE(Impl::bitFieldFromData(on, byte, 0x04, false));
    EXPECT_EQ(byte[0], 0x05);
    ASSERT_TRUE(Impl::bitFieldFromData(on, byte, 0x04, true));
    EXPECT_EQ(byte[0], 0x01);

    std::array<std::uint8_t, 2> word{0x00, 0x80};
    ASSERT_TRUE(Impl::bitFieldFromData(on, word, 0x0100, false));
    EXPECT_EQ(word, (std::array<std::uint8_t, 2>{0x00, 0x81}));
    BoolParam back(BoolParam::getUnassociatedBoolParamInfo(), false);
    ASSERT_TRUE(Impl::dataFromBitField(back, word, 0x0100, false));
    EXPECT_TRUE(back.getValue());
    ASSERT_TRUE(Impl::dataFromBitField(back, word, 0x0100, true));
    EXPECT_FALSE(back.getValue());

    AssertionCapture assertions;
    EXPECT_FALSE(Impl::bitFieldFromData(on, byte, 0x100, false));
    std::array<std::uint8_t, 3> odd{};
    EXPECT_FALSE(Impl::bitFieldFromData(on, odd, 1, false));
    EXPECT_FALSE(Impl::dataFromBitField(back, odd, 1, false));
    EXPECT_EQ(byte[0], 0x01);
    EXPECT_EQ(assertions.reports(), (std::vector<std::string>{
                                        "MessagePackerImpl::bitFieldFromData|Assertion Failed [bitMask <= UCHAR_MAX]",
                                        "MessagePackerImpl::bitFieldFromData|Assertion Failed [false]",
                                        "MessagePackerImpl::dataFromBitField|Assertion Failed [false]"}));
}

TEST(MessagePackerConverters, FixedPointRoundsHalfAwayFromZeroAndRefusesOverflow) {
    DoubleParam value(DoubleParam::getUnassociatedDoubleParamInfo(), -1.25);
    EXPECT_EQ(Impl::vfixedFromData(value, 10), -13);
    value = 1.25;
    EXPECT_EQ(Impl::vfixedFromData(value, 10), 13);
    value = 4000.0;
    EXPECT_EQ(Impl::vfixedFromData(value, 10), std::nullopt);
    ASSERT_TRUE(Impl::dataFromVFixed(value, -13, 10));
    EXPECT_DOUBLE_EQ(value.getValue(), -1.3);
}

TEST(MessagePackerConverters, PinDigitsFillFromTheLeastSignificantEnd) {
    struct Case {
        const char16_t* pin;
        std::optional<VPIN> sent;
    };
    const Case cases[] = {
        {u"1234", 0x1234}, {u"12 4", 0x12F4}, {u"42", 0x0042}, {u"", 0},
        // A letter is refused rather than dropped ("12a4" must not become "1204").
        {u"12a4", std::nullopt}, {u"-1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Impl::vpinFromData(text(c.pin)), c.sent) << InternationalString(c.pin).toUtf8();
    }
    EXPECT_THROW(Impl::vpinFromData(text(u"12345")), StringRangeException);
}

TEST(MessagePackerConverters, PinReadsBlanksAndRefusesNonDigits) {
    StringParam pin = text(u"");
    ASSERT_TRUE(Impl::dataFromVPin(pin, 0x12FF));
    EXPECT_EQ(pin.getValue(), InternationalString(u"12  "));
    EXPECT_EQ(Impl::vpinFromData(pin), 0x12FF);
    EXPECT_FALSE(Impl::dataFromVPin(pin, 0x12A4));
    EXPECT_EQ(pin.getValue(), InternationalString(u"12  "));
}

}  // namespace

namespace {

TEST(MessagePackerDateTimeConverters, DaysCountFromTheFirstOfJanuary1990) {
    DateOnlyParam day(DateOnlyParam::getUnassociatedDateOnlyParamInfo(), 5, 5, 2005);
    ASSERT_TRUE(MessagePackerImpl::dataFromVDate(day, 3653));
    EXPECT_EQ(day.getDate(), DateOnlyType(2, 1, 2000));
    EXPECT_EQ(MessagePackerImpl::vdateFromData(day), 3653);
    EXPECT_EQ(MessagePackerImpl::dateFromData(day), DateOnlyType(2, 1, 2000));
    // 0 names 1 January 1990, not an empty date: a parameter whose dates start in 2000
    // refuses it and keeps its date.
    EXPECT_FALSE(MessagePackerImpl::dataFromVDate(day, 0));
    EXPECT_FALSE(day.isEmpty());
    EXPECT_EQ(day.getDate(), DateOnlyType(2, 1, 2000));

    const DateOnlyParam empty(DateOnlyParam::getUnassociatedDateOnlyParamInfo());
    EXPECT_EQ(MessagePackerImpl::vdateFromData(empty), 0);

    ASSERT_TRUE(MessagePackerImpl::dataFromDate(day, DateOnlyType(24, 12, 2026)));
    EXPECT_EQ(day.getDate(), DateOnlyType(24, 12, 2026));
}

TEST(MessagePackerDateTimeConverters, DurationsAndTimesOfDayCountTwoSecondSteps) {
    DurationParam duration(DurationParam::getUnassociatedDurationParamInfo(), 61);
    EXPECT_EQ(MessagePackerImpl::vtimeFromData(duration), 30);
    duration = 200000;
    EXPECT_EQ(MessagePackerImpl::vtimeFromData(duration), std::nullopt);
    ASSERT_TRUE(MessagePackerImpl::dataFromVTime(duration, 45));
    EXPECT_EQ(duration.getValue(), 90);

    TimeParam time(TimeParam::getUnassociatedTimeParamInfo(), TimeType());
    EXPECT_EQ(MessagePackerImpl::vtimeFromData(time), 0);
    ASSERT_TRUE(MessagePackerImpl::dataFromVTime(time, 23400));
    EXPECT_EQ(MessagePackerImpl::vtimeFromData(time), 23400);
    EXPECT_FALSE(MessagePackerImpl::dataFromVTime(time, 43200));
}

TEST(MessagePackerDateTimeConverters, NodeIdsTakeThreeBytesMostSignificantFirst) {
    IntegerParam node(IntegerParam::getUnassociatedIntegerParamInfo(), 0x123456);
    EXPECT_EQ(MessagePackerImpl::nodeIdFromData(node), (VNodeId{0x12, 0x34, 0x56}));
    ASSERT_TRUE(MessagePackerImpl::dataFromNodeId(node, VNodeId{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(node.getValue(), 0xABCDEF);
    for (const std::int32_t outside : {0x1000000, -1}) {
        node = outside;
        EXPECT_EQ(MessagePackerImpl::nodeIdFromData(node), std::nullopt) << outside;
    }
}

}  // namespace
