#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerImpl.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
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

TEST(MessagePackerConverters, WholeStructuresAreNotCarriedEitherWay) {
    IntegerParam number(IntegerParam::getUnassociatedIntegerParamInfo(), 3);
    std::array<std::uint8_t, 4> field{1, 2, 3, 4};
    AssertionCapture assertions;
    Impl::structFromData(number, field);
    EXPECT_EQ(field, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    // True, so that the caller's mistake does not name the parameter as refusing a value.
    EXPECT_TRUE(Impl::dataFromStruct(number, field));
    EXPECT_EQ(number.getValue(), 3);
    EXPECT_EQ(assertions.count(), 2U);
}

TEST(MessagePackerConverters, IntegerAndBoolStoreIntoTheirParameters) {
    IntegerParam number(IntegerParam::getUnassociatedIntegerParamInfo(), 0);
    BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), false);
    EXPECT_TRUE(Impl::dataFromInt(number, -42));
    EXPECT_EQ(number.getValue(), -42);
    EXPECT_TRUE(Impl::dataFromBool(flag, true));
    EXPECT_EQ(Impl::boolFromData(flag), true);
}

TEST(MessagePackerConverters, PlainIntegersAreRangeCheckedAndReportedLikeEveryOtherKind) {
    const IntegerParamInfo levelInfo(9, 0, 0, 0, u"Level", false, false, 0, 100);
    IntegerParam level(levelInfo, 0);
    level.clear();
    EXPECT_EQ(Impl::intFromData(level, 1, "char"), 0);

    AssertionCapture assertions;
    level = 100;
    EXPECT_EQ(Impl::intFromData(level, 1, "char"), 100);
    EXPECT_EQ(assertions.count(), 0U);
    const IntegerParam wide(IntegerParam::getUnassociatedIntegerParamInfo(), 40000);
    EXPECT_EQ(Impl::intFromData(wide, 2, "short"), std::nullopt);
    EXPECT_GT(assertions.count(), 0U);

    // The parameter's own range refuses, and keeps its value.
    EXPECT_FALSE(Impl::dataFromInt(level, 101));
    EXPECT_EQ(level.getValue(), 100);
    // A duration is no plain integer: it takes the general path and its seconds.
    DurationParam delay(DurationParam::getUnassociatedDurationParamInfo(), 90);
    EXPECT_EQ(Impl::intFromData(delay, 2, "unsigned short"), 90);
    EXPECT_TRUE(Impl::dataFromInt(delay, 120));
    EXPECT_EQ(delay.getValue(), 120);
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

namespace {

TEST(MessagePackerVersionTimeConverters, VersionsCarryMajorMinorAndPatch) {
    VersionParam version(VersionParam::getUnassociatedVersionParamInfo(), 3, 7, 1234);
    const v_version raw = MessagePackerImpl::versionFromData(version);
    EXPECT_EQ(raw.versionMajor, 3);
    EXPECT_EQ(raw.versionMinor, 7);
    EXPECT_EQ(raw.versionPatch, 1234);
    VersionType copied;
    ASSERT_TRUE(MessagePackerImpl::versionFromData(version, copied));
    EXPECT_EQ(copied, VersionType(3, 7, 1234));

    ASSERT_TRUE(MessagePackerImpl::dataFromVersion(version, v_version{1, 2, 65535}));
    EXPECT_EQ(version.getVersion(), VersionType(1, 2, 65535));
    ASSERT_TRUE(MessagePackerImpl::dataFromVersion(version, VersionType(4, 5, 6)));
    EXPECT_EQ(version.getVersion(), VersionType(4, 5, 6));

    const IntegerParam notVersion(IntegerParam::getUnassociatedIntegerParamInfo(), 9);
    const v_version none = MessagePackerImpl::versionFromData(notVersion);
    EXPECT_EQ(none.versionMajor + none.versionMinor + none.versionPatch, 0);
}

TEST(MessagePackerVersionTimeConverters, TimesKeepSecondsAndOffsetInWholeMinutes) {
    TimeParam time(TimeParam::getUnassociatedTimeParamInfo(), TimeType(1'700'000'000, 60));
    const std::optional<v_time> raw = MessagePackerImpl::timeFromData(time);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->seconds, 1'700'000'000U);
    EXPECT_EQ(raw->dstOffset, 3600);
    // Seconds before 1970 keep their sign through the 32-bit field.
    time = TimeType(-86400, 0);
    EXPECT_EQ(static_cast<std::int32_t>(MessagePackerImpl::timeFromData(time)->seconds), -86400);
    time = TimeType(1'700'000'000, 60);
    EXPECT_EQ(MessagePackerImpl::timeTypeFromData(time), TimeType(1'700'000'000, 60));

    // 119 seconds of offset are one whole minute.
    ASSERT_TRUE(MessagePackerImpl::dataFromTime(time, v_time{1'000'000, 119}));
    EXPECT_EQ(time.getValue().getSeconds(), 1'000'000);
    EXPECT_EQ(time.getValue().getDaylightSavingOffsetInMinutes(), 1);
    ASSERT_TRUE(MessagePackerImpl::dataFromTime(time, v_time{2'000'000, -119}));
    EXPECT_EQ(time.getValue().getDaylightSavingOffsetInMinutes(), -1);

    ASSERT_TRUE(MessagePackerImpl::dataFromTimeType(time, TimeType(5000, 0)));
    EXPECT_EQ(time.getValue().getSeconds(), 5000);

    DurationParam duration(DurationParam::getUnassociatedDurationParamInfo(), 10);
    AssertionCapture assertions;
    EXPECT_EQ(MessagePackerImpl::timeFromData(duration), std::nullopt);
    EXPECT_FALSE(MessagePackerImpl::dataFromTime(duration, v_time{1, 0}));
    EXPECT_EQ(assertions.count(), 2U);
    EXPECT_EQ(duration.getValue(), 10);
}

TEST(MessagePackerVersionTimeConverters, TextUnitsAndFloatsRoundTrip) {
    StringParam label(StringParam::getUnassociatedStringParamInfo(), u"A\u00e9", 0);
    EXPECT_EQ(MessagePackerImpl::textFromData(label), (std::vector<std::uint16_t>{u'A', 0xE9}));
    ASSERT_TRUE(MessagePackerImpl::dataFromText(label, {u'O', u'K'}));
    EXPECT_EQ(label.getValue(), InternationalString(u"OK"));

    DoubleParam level(DoubleParam::getUnassociatedDoubleParamInfo(), 0.0);
    ASSERT_TRUE(MessagePackerImpl::dataFromFloat(level, 0.5F));
    EXPECT_DOUBLE_EQ(level.getValue(), 0.5);
    // A device value that is no number must not reach the parameter.
    EXPECT_FALSE(MessagePackerImpl::dataFromFloat(level, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(MessagePackerImpl::dataFromFloat(level, std::numeric_limits<float>::infinity()));
    EXPECT_DOUBLE_EQ(level.getValue(), 0.5);
}

}  // namespace

namespace {

class MessagePackerAddressConverters : public ::testing::Test {
protected:
    const AddressParamInfo m_info{44, 0, 0, u"Address", false, false};
    AddressParam m_param{m_info, 0};
};

TEST_F(MessagePackerAddressConverters, AnEmptyAddressIsLevelsSixAndZeros) {
    const std::optional<v_address> raw = MessagePackerImpl::addressFromData(m_param);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->levels, 0x06);
    EXPECT_EQ(raw->level0 + raw->level1 + raw->level2 + raw->level3 + raw->level4, 0);
    ASSERT_TRUE(MessagePackerImpl::dataFromAddress(m_param, *raw));
    EXPECT_TRUE(m_param.isEmpty());
}

TEST_F(MessagePackerAddressConverters, LevelsFromLowestToHighestRoundTrip) {
    AddressType address;
    address.setSubAddress(AddressType::GroupAddressField, 3);
    address.setSubAddress(AddressType::NodeAddressField, 7);
    address.setSubAddress(AddressType::SubNodeAddressField, 2);
    address.setSubAddress(AddressType::DeviceAddressField, 0x1234);
    m_param.setAddress(address);

    const std::optional<v_address> raw = MessagePackerImpl::addressFromData(m_param);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->levels, 0x41);
    EXPECT_EQ(raw->level0, 0);
    EXPECT_EQ(raw->level1, 0x1234);
    EXPECT_EQ(raw->level2, 2);
    EXPECT_EQ(raw->level3, 7);
    EXPECT_EQ(raw->level4, 3);

    AddressParam back(m_info, 0);
    ASSERT_TRUE(MessagePackerImpl::dataFromAddress(back, *raw));
    EXPECT_EQ(back.getAddress(), address);
}

TEST_F(MessagePackerAddressConverters, AddressesTheFieldCannotCarryAreRefused) {
    AddressType wideDevice;
    wideDevice.setSubAddress(AddressType::NodeAddressField, 1);
    wideDevice.setSubAddress(AddressType::DeviceAddressField, 0x12345);
    m_param.setAddress(wideDevice);
    EXPECT_EQ(MessagePackerImpl::addressFromData(m_param), std::nullopt);

    AddressType withNetwork;
    withNetwork.setSubAddress(AddressType::NetworkAddressField, 1);
    withNetwork.setSubAddress(AddressType::NodeAddressField, 1);
    m_param.setAddress(withNetwork);
    EXPECT_EQ(MessagePackerImpl::addressFromData(m_param), std::nullopt);

    v_address fromDevice;
    fromDevice.levels = 0x53;
    EXPECT_FALSE(MessagePackerImpl::dataFromAddress(m_param, fromDevice));
    EXPECT_EQ(m_param.getAddress(), withNetwork);
}

}  // namespace

namespace {

// A packer for the converters that are not static.
class FieldlessPacker : public MessagePackerImpl {
public:
    FieldlessPacker() : MessagePackerImpl(1) {}
    const std::int32_t* getParameters(int& count) const override {
        count = 0;
        return nullptr;
    }

protected:
    void doBuildAndSend(int, SendStream&, const ParamObject&) const override {}
    bool doReceiveAndExtract(RecvStream&, ParamObject&, std::vector<const AbstractParamInfo*>&) const override {
        return true;
    }
};

TEST(MessagePackerEnumConverters, EnumerationsAreRangeCheckedBothWays) {
    const SparseStringMapper mapper(StringMapper::StringList{u"Off", u"Wide"}, {0, 300});
    const EnumParamInfo info(7, mapper, 0, 0, 0, u"Mode", false, false, false);
    EnumParam mode(info, 0);
    EXPECT_EQ(MessagePackerImpl::enumFromData(mode, 1, "unsigned char"), 0);

    const FieldlessPacker packer;
    ASSERT_TRUE(packer.dataFromEnum(mode, 300));
    EXPECT_EQ(mode.getValue(), 300);
    // 300 is a value of the enumeration but not of a one-byte field.
    EXPECT_EQ(MessagePackerImpl::enumFromData(mode, 1, "unsigned char"), std::nullopt);
    EXPECT_EQ(MessagePackerImpl::enumFromData(mode, 2, "unsigned short"), 300);
    // A value the enumeration does not have is refused and the old one kept.
    EXPECT_FALSE(packer.dataFromEnum(mode, 5));
    EXPECT_EQ(mode.getValue(), 300);

    const std::unique_ptr<BaseAddressParam> address = packer.createAddressParam();
    ASSERT_NE(address, nullptr);
    EXPECT_TRUE(address->isEmpty());
}

}  // namespace
