#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Formatters/tests/FormatterExceptions.h"

namespace {

const IntegerFormatter& integers() {
    return IntegerFormatter::DefaultFormatter;
}

TEST(IntegerFormatterTest, ReadsTheLeadingNumberOfValidTexts) {
    const struct {
        const char16_t* text;
        int expected;
    } cases[] = {
        {u"12", 12},           {u" -7 ", -7},           {u"", 0},   {u"-", 0},
        {u"1 2", 1},           {u"2147483647", 2147483647}, {u"-2147483648", std::numeric_limits<int>::min()},
        {u"\t\u300042", 42},   {u"5-3", 5},             {u"--5", 0}, {u"000000000000000000017", 17},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(integers().fromString(testCase.text), testCase.expected) << InternationalString(testCase.text);
    }
    EXPECT_EQ(integers().fromString(nullptr), 0);
}

TEST(IntegerFormatterTest, RefusesForeignCharactersAndNumbersBeyond32Bits) {
    for (const char16_t* text : {u"12a", u"+5", u"1.5", u"0x10"}) {
        EXPECT_THROW(integers().fromString(text), ExpectedFormatException) << InternationalString(text);
    }
    for (const char16_t* text : {u"2147483648", u"-2147483649", u"99999999999999999999999999999"}) {
        EXPECT_THROW(integers().fromString(text), ExpectedIntegerRangeException) << InternationalString(text);
    }
}

TEST(IntegerFormatterTest, RangeErrorsNameTheTextAndTheirThrowPoint) {
    const ScopedStringTable texts(makeEnglishCoreStringTable());
    try {
        integers().fromString(u"2147483648");
        FAIL() << "no exception";
    } catch (const IntegerRangeException& error) {
        EXPECT_EQ(error.getMessageAsString(), u"Unknown:  (2147483648) is not within range [-2147483648, 2147483647]");
        EXPECT_EQ(error.getThrowPointAsString(), u"IntegerFormatter: 76");
        EXPECT_EQ(error.getParamInfo(), nullptr);
    }
    try {
        DoubleFormatter().fromString(u"x1");
        FAIL() << "no exception";
    } catch (const FormatException& error) {
        EXPECT_EQ(error.getMessageAsString(), u"Invalid format (x1)");
        EXPECT_EQ(error.getThrowPointAsString(), u"DoubleFormatter: 108");
    }
}

TEST(IntegerFormatterTest, WritesPlainDecimal) {
    EXPECT_EQ(integers().toString(0), u"0");
    EXPECT_EQ(integers().toString(-5), u"-5");
    EXPECT_EQ(integers().toString(1234567), u"1234567");
    EXPECT_EQ(integers().toString(std::numeric_limits<int>::min()), u"-2147483648");
    EXPECT_EQ(integers().getMaxFieldLength(), 11);
    EXPECT_TRUE(IntegerFormatter::isValidIntegerFormat(u""));
    EXPECT_FALSE(IntegerFormatter::isValidIntegerFormat(u"1e3"));
}

TEST(DoubleFormatterTest, HidesTheSignOfANegativeNumberShownAsZero) {
    const DoubleFormatter formatter(2);
    EXPECT_EQ(formatter.toString(-0.001), u"0.00");
    EXPECT_EQ(formatter.toString(-0.5), u"-0.50");
    EXPECT_EQ(formatter.toString(2.0), u"2.00");
    EXPECT_EQ(formatter.toString(-0.0), u"0.00");
    EXPECT_EQ(DoubleFormatter(0).toString(2.5), u"2");
    EXPECT_EQ(DoubleFormatter(0).toString(-0.4), u"0");
    EXPECT_EQ(DoubleFormatter::DoubleFormatterDefault.toString(1.0 / 3.0), u"0.333");
}

TEST(DoubleFormatterTest, ReadsTheLeadingNumberLikeTheCRuntime) {
    const DoubleFormatter formatter(2);
    const struct {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"3.5kg", 3.5}, {u"  -.5", -0.5}, {u"1e3", 1000.0}, {u"1e", 1.0}, {u"7.", 7.0},
        {u"+2", 2.0},    {u"0x10", 16.0},  {u"1e-400", 0.0}, {u"", 0.0},
    };
    for (const auto& testCase : cases) {
        EXPECT_DOUBLE_EQ(formatter.fromString(testCase.text), testCase.expected) << InternationalString(testCase.text);
    }
    EXPECT_EQ(formatter.fromString(nullptr), 0.0);
    EXPECT_TRUE(std::isinf(formatter.fromString(u"1e400")));
    EXPECT_TRUE(std::isinf(formatter.fromString(u"-Infinity")));
    EXPECT_TRUE(std::isnan(formatter.fromString(u"nan")));
    for (const char16_t* text : {u"abc", u".", u"-", u" e5"}) {
        EXPECT_THROW(formatter.fromString(text), ExpectedFormatException) << InternationalString(text);
    }
}

TEST(DoubleFormatterTest, UsesTheLocaleDecimalPoint) {
    auto locale = std::make_shared<FixedLocaleSource>();
    locale->set(LocaleItem::DecimalSeparator, u",");
    const ScopedLocaleSource scoped(locale);
    const DoubleFormatter formatter(3);
    EXPECT_EQ(formatter.toString(1.5), u"1,500");
    EXPECT_EQ(formatter.toString(-0.0001), u"0,000");
    EXPECT_DOUBLE_EQ(formatter.fromString(u"1,25"), 1.25);
    EXPECT_DOUBLE_EQ(formatter.fromString(u"1.25"), 1.0);
}

TEST(DoubleFormatterTest, KeepsEveryRequestedDecimal) {
    EXPECT_EQ(DoubleFormatter(20).toString(0.5), u"0.50000000000000000000");
    EXPECT_EQ(DoubleFormatter(-1).toString(0.5), u"0.500000");
    const InternationalString huge = DoubleFormatter(2).toString(1e300);
    EXPECT_EQ(huge.size(), 301u + 3u);
    EXPECT_EQ(DoubleFormatter(1100).toString(1.0).size(), 1102u);
    EXPECT_EQ(DoubleFormatter(2147483647).toString(1.0).size(), 1102u);
}

TEST(DoubleFormatterTest, DecimalUnitsAndTolerances) {
    EXPECT_EQ(DoubleFormatter::getValueForDecimalPoint(0), 1.0);
    EXPECT_DOUBLE_EQ(DoubleFormatter::getValueForDecimalPoint(3), 0.001);
    EXPECT_DOUBLE_EQ(DoubleFormatter::getValueForDecimalPoint(7), 1e-7);
    EXPECT_DOUBLE_EQ(DoubleFormatter::getValueForDecimalPoint(9), 1e-9);
    EXPECT_EQ(DoubleFormatter::getValueForDecimalPoint(-1), 1.0);
    EXPECT_DOUBLE_EQ(DoubleFormatter::getRoundingErrorForDecimalPoint(3), 0.0005);

    DoubleFormatter formatter(3);
    formatter.setDecimalPointCount(1);
    EXPECT_EQ(formatter.getDecimalPointCount(), 1);
    EXPECT_DOUBLE_EQ(formatter.getRoundingError(), 0.0005);
    EXPECT_EQ(formatter.getMaxFieldLength(), 100);
}

}  // namespace
