#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/RangeExceptions.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"
#include "Utils/Model/VParam/tests/TestParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class RangeExceptionFixture : public ::testing::Test {
protected:
    static TestIntInfo named(std::uint16_t id, const char16_t* name) {
        TestIntInfo info(id, 0);
        info.setName(name);
        return info;
    }

    ScopedStringTable english{makeEnglishCoreStringTable()};
    const IntegerFormatter& integers = IntegerFormatter::DefaultFormatter;
};

InternationalString messageOf(const BaseException& exception) { return exception.getMessageAsString(); }

}  // namespace

TEST_F(RangeExceptionFixture, IntegerMessagesNameTheParameter) {
    const TestIntInfo delay = named(1, u"Delay");
    EXPECT_EQ(messageOf(IntegerRangeException(&delay, integers, 0, 60, 75)), u"Delay:  (75) is not within range [0, 60]");
    EXPECT_EQ(messageOf(IntegerRangeException(nullptr, integers, 0, 60, 75)),
              u"Unknown:  (75) is not within range [0, 60]");
    const TestIntInfo unnamed(300, 0);
    const IntegerRangeException exception(&unnamed, integers, 0, 10, 11);
    EXPECT_EQ(messageOf(exception), u"[300]:  (11) is not within range [0, 10]");
    EXPECT_EQ(exception.getParamInfo(), &unnamed);
    EXPECT_EQ(InternationalString(exception.getExceptionName()), u"IntegerRangeException");
    EXPECT_EQ(messageOf(IntegerRangeException(&delay, integers, 0, 60, InternationalString(u"99999999999"))),
              u"Delay:  (99999999999) is not within range [0, 60]");

    const auto extra = std::make_shared<MapStringTable>(MapStringTable{{5000, u"Port"}, {5001, u""}});
    const ScopedStringTable withExtra(extra);
    EXPECT_EQ(messageOf(IntegerRangeException(&delay, integers, 5000, 1, 2, 3)),
              u"Port: Delay:  (3) is not within range [1, 2]");
    EXPECT_EQ(messageOf(IntegerRangeException(&delay, integers, 5001, 1, 2, 3)),
              u"Delay:  (3) is not within range [1, 2]");
    AssertionCapture asserts;
    EXPECT_EQ(messageOf(IntegerRangeException(&delay, integers, 5002, 1, 2, 3)),
              u"Delay:  (3) is not within range [1, 2]");
    EXPECT_THAT(asserts.reports(),
                ElementsAre("IntegerRangeException::IntegerRangeException|Assertion Failed [result == TRUE]"));
}

TEST_F(RangeExceptionFixture, UnsignedAndDoubleMessages) {
    const TestIntInfo flow = named(2, u"Flow");
    EXPECT_EQ(messageOf(UnsignedIntegerRangeException(&flow, 0, 4294967294u, 4294967295u)),
              u"Flow:  (4294967295) is not within range [0, 4294967294]");
    EXPECT_EQ(messageOf(UnsignedIntegerRangeException(nullptr, 1, 2, InternationalString(u"x"))),
              u"Unknown:  (x) is not within range [1, 2]");
    const DoubleFormatter twoPlaces(2);
    EXPECT_EQ(messageOf(DoubleRangeException(&flow, twoPlaces, 0.5, 1.5, 2.25)),
              u"Flow:  (2.25) is not within range [0.50, 1.50]");
}

TEST_F(RangeExceptionFixture, StringEnumAndDateMessages) {
    EXPECT_EQ(messageOf(StringRangeException(&static_cast<const TestIntInfo&>(named(3, u"Label")), 1, 4, u"Lobby")),
              u"Label: The length of the current string (Lobby) is not within range [1, 4]");
    const TestIntInfo mode = named(4, u"Mode");
    EXPECT_EQ(messageOf(EnumRangeException(&mode, std::vector<EnumRangeException::Choice>{{0, u"Off"}, {1, u"On"}}, 7)),
              u"Mode: Invalid value (7) Allowed values are:Off(0), On(1)");
    EXPECT_EQ(messageOf(EnumRangeException(nullptr, std::vector<InternationalString>{u"A", u"B", u"C"}, u"D")),
              u"Invalid value (D) Allowed values are:A, B, C");
    EXPECT_EQ(messageOf(EnumRangeException(&mode, std::vector<std::int32_t>{165}, u"x")),
              u"Mode: Invalid value (x) Allowed values are:Value must be defined");
    EXPECT_EQ(messageOf(EnumRangeException(&mode, InternationalString(u"1"), InternationalString(u"5"),
                                           InternationalString(u"9"))),
              u"Mode: Value (9) is not within range [1, 5]");
    const TestIntInfo start = named(5, u"Start");
    EXPECT_EQ(messageOf(DateRangeException(&start, 31, 2, 2023)), u"Start: Invalid date: day 31 month 2 year 2023");
    EXPECT_EQ(messageOf(DateRangeException(nullptr, 30, 2)), u"Invalid date: day 30 month 2");
}

TEST_F(RangeExceptionFixture, EmptyAndDefaultValue) {
    const EmptyRangeException empty;
    EXPECT_EQ(empty.getParamInfo(), nullptr);
    EXPECT_EQ(messageOf(empty), u"Value must be defined");
    EXPECT_EQ(InternationalString(empty.getExceptionName()), u"EmptyRangeException");
    const DefaultValueException defaultValue;
    EXPECT_EQ(messageOf(defaultValue), u"Default value exception ");
    EXPECT_EQ(InternationalString(defaultValue.getExceptionName()), u"DefaultValueException");
}

TEST_F(RangeExceptionFixture, DurationsUseTheInstalledTextForm) {
    const TestIntInfo hold = named(6, u"Hold");
    const DurationException::DurationTextFunction installed = DurationException::getDurationTextFunction();
    DurationException::setDurationTextFunction(nullptr);
    EXPECT_EQ(messageOf(DurationException(&hold, 0, 60, 90)), u"Hold: Value (90) is not within range [0, 60]");
    DurationException::setDurationTextFunction(
        [](const AbstractParamInfo*, std::int64_t seconds) -> InternationalString {
            return seconds == 0 ? InternationalString() : InternationalString::fromAscii(std::to_string(seconds / 60)) + u"m";
        });
    AssertionCapture asserts;
    EXPECT_EQ(messageOf(DurationException(&hold, 0, 600, 900)), u"Hold: Value (15m) is not within range [, 10m]");
    EXPECT_THAT(asserts.reports(),
                ElementsAre("DurationException::getTimeFormatString|Assertion Failed [!timeStr.empty()]"));
    DurationException::setDurationTextFunction(installed);
}

TEST(RangeExceptionTexts, MissingTextsUseFallbacksAndAreReported) {
    const auto broken = std::make_shared<MapStringTable>(MapStringTable{{166, u"%1!s! out of [%2!s!, %3!s!]"}});
    const ScopedStringTable table(broken);  // the only table: every other text is missing
    AssertionCapture asserts;
    TestIntInfo info(1, 0);
    info.setName(u"X");
    const DoubleRangeException doubleRange(&info, DoubleFormatter(1), 0.0, 1.0, 2.0);
    EXPECT_EQ(doubleRange.getMessageAsString(), u"2.0 out of [0.0, 1.0]");
    const EnumRangeException enumRange(&info, InternationalString(u"1"), InternationalString(u"5"),
                                       InternationalString(u"9"));
    EXPECT_EQ(enumRange.getMessageAsString(), u"X: Value (9) is not within range (1, 5)");
    EXPECT_THAT(asserts.reports(), ElementsAre("DoubleRangeException::DoubleRangeException|Assertion Failed "
                                               "[getOccurrenceCount(formatStr, L\"!s!\") == 4]",
                                               "EnumRangeException::EnumRangeException|Assertion Failed [false]"));
}

TEST(FormatExceptionTest, CarriesTheText) {
    const ScopedStringTable english{makeEnglishCoreStringTable()};
    const FormatException exception(u"12x");
    EXPECT_EQ(exception.getMessageAsString(), u"Invalid format (12x)");
    EXPECT_EQ(InternationalString(exception.getExceptionName()), u"FormatException");
    const FormatException copy(exception);
    EXPECT_EQ(copy.getMessageAsString(), u"Invalid format (12x)");
}
