#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Kinds/AlphaColor.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleFormatters.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleValidator.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"
#include "Utils/Model/VParam/Kinds/RawBufferParam.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

using Bytes = std::vector<unsigned char>;

class CountingListener : public VParamListener {
public:
    void paramChanged(VParam&) override { ++count; }
    int count = 0;
};

// Registers a counting listener for the life of the fixture object.
class Listening {
public:
    explicit Listening(const VParam& param) : m_param(param) { m_param.addVParamListener(listener); }
    ~Listening() { m_param.removeVParamListener(listener); }
    int count() const { return listener.count; }
    CountingListener listener;

private:
    const VParam& m_param;
};

const RawBufferParamInfo& rawInfo() {
    static const RawBufferParamInfo info(300, 0, 0, u"Raw", false, false);
    return info;
}

TEST(RawBufferParam, HexTextBothWays) {
    RawBufferParam param(rawInfo(), Bytes{0x01, 0xAB});
    EXPECT_EQ(param.toString(), u"01AB");
    struct Case {
        const char16_t* text;
        Bytes bytes;
    };
    const Case cases[] = {{u"01ab", {0x01, 0xAB}}, {u"01AB", {0x01, 0xAB}}, {u"01A", {0x01}}, {u"", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("input \"" + toUtf8(c.text) + '"');
        (void)param.fromString(c.text);
        EXPECT_EQ(param.getBytes(), c.bytes);
    }
}

TEST(RawBufferParam, UnreadableTextIsRefusedAndValueKept) {
    RawBufferParam param(rawInfo(), Bytes{0x01, 0xAB});
    Listening listening(param);
    EXPECT_THROW(param.fromString(u"0G"), FormatException);
    EXPECT_EQ(param.getBytes(), (Bytes{0x01, 0xAB}));
    EXPECT_EQ(listening.count(), 0);
}

TEST(RawBufferParam, EveryChangeNotifiesOnce) {
    RawBufferParam param(rawInfo(), Bytes{0x01});
    Listening listening(param);
    param.setBytes(Bytes{0x01});
    EXPECT_EQ(listening.count(), 0);
    param.setBytes(Bytes{0x02});
    EXPECT_EQ(listening.count(), 1);
    EXPECT_TRUE(param.fromString(u"0304"));
    EXPECT_EQ(listening.count(), 2);
    EXPECT_FALSE(param.fromString(u"0304"));
    EXPECT_EQ(listening.count(), 2);
    EXPECT_TRUE(param.clear());
    EXPECT_EQ(listening.count(), 3);
    EXPECT_TRUE(param.isEmpty());
    EXPECT_FALSE(param.clear());
    EXPECT_EQ(listening.count(), 3);
}

TEST(RawBufferParam, OrderIsUnsignedLexicographicPrefixFirst) {
    const RawBufferParam a(rawInfo(), Bytes{0x01, 0x02});
    const RawBufferParam b(rawInfo(), Bytes{0x01, 0x02, 0x00});
    const RawBufferParam c(rawInfo(), Bytes{0x01, 0xFF});
    const RawBufferParam d(rawInfo(), Bytes{0x02});
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(c < d);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == *a.clone());
}

TEST(Key128BitParam, TextUnitsBecomeBytesAndValidatorIsUpperHex) {
    static const Key128BitParamInfo info(301, 0, 0, u"Key", false, false);
    const Key128BitParam fromText(info, u"ABCDEFGH");
    ASSERT_EQ(fromText.getBytes().size(), 16U);
    EXPECT_EQ(fromText.getBytes()[0], 'A');
    EXPECT_EQ(fromText.getBytes()[1], 0);
    const Key128Bit key = fromText.getKey();
    EXPECT_EQ(key.getData()[14], 'H');
    auto validator = info.createValidator();
    ASSERT_NE(validator, nullptr);
    std::uint32_t c = u'b';
    EXPECT_TRUE(validator->isInputCharAcceptable(c, 0, u"", 0));
    EXPECT_EQ(c, static_cast<std::uint32_t>(u'B'));
    c = u'g';
    EXPECT_FALSE(validator->isInputCharAcceptable(c, 0, u"", 0));
    EXPECT_TRUE(info.createParam()->isEmpty());
}

TEST(AlphaColor, PackingOpacityAndOrder) {
    EXPECT_EQ(static_cast<std::int32_t>(AlphaColor(0).getCombined()), -16777216);
    EXPECT_EQ(static_cast<std::int32_t>(AlphaColor(0x0000FF).getCombined()), -16776961);
    const AlphaColor transparentRed = AlphaColor::fromCombined(255);
    EXPECT_EQ(transparentRed.getColor(), 0xFFU);
    EXPECT_EQ(transparentRed.getAlpha(), 0);
    EXPECT_EQ(AlphaColor(0, 128).getOpacityPercent(), 50);
    EXPECT_EQ(AlphaColor(0, 255).getOpacityPercent(), 100);
    EXPECT_EQ(AlphaColor(0, 1).getOpacityPercent(), 0);
    AlphaColor c;
    c.setOpacityPercent(50);
    EXPECT_EQ(c.getAlpha(), 128);
    c.setOpacityPercent(1);
    EXPECT_EQ(c.getAlpha(), 3);
    c.setOpacityPercent(200);
    EXPECT_EQ(c.getAlpha(), 255);
    EXPECT_NE(AlphaColor(5, 10), AlphaColor(5, 20));
    EXPECT_TRUE(AlphaColor(5, 10) < AlphaColor(5, 20));
    EXPECT_TRUE(AlphaColor(1, 255) < AlphaColor(2, 0));
}

class DoubleParamTest : public ::testing::Test {
protected:
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
    DoubleParamInfo m_info{310, 5.0, 0, 0, u"Threshold", false, false, 0.0, 10.0};
};

TEST_F(DoubleParamTest, RangeCheckUsesTheFormattersTolerance) {
    DoubleParam param(m_info, 5.0);
    EXPECT_TRUE(param.setValue(10.0004, true));
    EXPECT_DOUBLE_EQ(param.getValue(), 10.0004);  // stored unchanged, not clipped
    EXPECT_THROW(param.setValue(10.0006, true), DoubleRangeException);
    EXPECT_DOUBLE_EQ(param.getValue(), 10.0004);
    EXPECT_FALSE(param.isValid(std::nan("")));

    const DoubleParamInfo coarse(311, 0.0, 0, 0, nullptr, false, false, 0.0, 10.0, &DoubleFormatter0);
    EXPECT_TRUE(DoubleParam(coarse, 0.0).isValid(10.4));
}

TEST_F(DoubleParamTest, BadInitialValueIsClipped) {
    EXPECT_DOUBLE_EQ(DoubleParam(m_info, std::nan("")).getValue(), 0.0);
    EXPECT_DOUBLE_EQ(DoubleParam(m_info, 42.0).getValue(), 10.0);
}

TEST_F(DoubleParamTest, TextsOfTheDefaultFormatter) {
    EXPECT_EQ(DoubleParam::stringFromDouble(-0.0001), u"0.000");
    EXPECT_EQ(DoubleParam::stringFromDouble(2), u"2.000");
    EXPECT_EQ(DoubleFormatter1.toString(2.25), u"2.2");
    EXPECT_EQ(DoubleFormatter2.toString(2), u"2.00");
    EXPECT_EQ(DoubleFormatter3.toString(2), DoubleFormatter::DoubleFormatterDefault.toString(2));
    EXPECT_DOUBLE_EQ(DoubleParam::doubleFromString(nullptr), 0.0);
    EXPECT_DOUBLE_EQ(DoubleParam::doubleFromString(u""), 0.0);
    EXPECT_DOUBLE_EQ(DoubleParam::doubleFromString(u"12abc"), 12.0);
    EXPECT_THROW(DoubleParam::doubleFromString(u"abc"), FormatException);
}

TEST_F(DoubleParamTest, EqualityIsTolerantAndEmptinessCounts) {
    DoubleParam a(m_info, 1.0);
    const DoubleParam b(m_info, 1.00001);
    const DoubleParam c(m_info, 1.00002);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a == 1.00001);
    DoubleParam empty(m_info, 1.0);
    empty.clear();
    EXPECT_FALSE(a == empty);
    a.clear();
    EXPECT_TRUE(a == empty);
}

TEST_F(DoubleParamTest, FromStringNotifiesOnlyRealChanges) {
    DoubleParam param(m_info, 5.0);
    Listening listening(param);
    EXPECT_TRUE(param.fromString(u"6.5"));
    EXPECT_EQ(listening.count(), 1);
    EXPECT_FALSE(param.fromString(u"6.5"));
    EXPECT_EQ(listening.count(), 1);
    EXPECT_THROW(param.fromString(u"11"), DoubleRangeException);
    EXPECT_DOUBLE_EQ(param.getValue(), 6.5);
    EXPECT_TRUE(param.resetToInitialValue());
    EXPECT_EQ(listening.count(), 2);
}

TEST_F(DoubleParamTest, SchemaDump) {
    const DoubleParamInfo info(312, 0.25, 0, 0, nullptr, false, false, 0.0, 1000000.0);
    const InternationalString dump = info.serializeToXML(129);
    EXPECT_EQ(dump.find(u"\t<Param Type=\"Double\" "), 0U);
    EXPECT_NE(dump.find(u"\n\t\t<Min>0</Min>\n\t\t<Max>1e+06</Max>\n\t\t<InitialValue>0.25</InitialValue>\n\t</Param>\n"),
              InternationalString::npos);
    EXPECT_EQ(info.serializeToXML(-1).substr(info.serializeToXML(-1).size() - 8), u"::Double");
}

TEST(DoubleValidator, SeparatorOnceAndDecimalsLimited) {
    const ScopedLocaleSource locale(std::make_shared<FixedLocaleSource>());
    const DoubleValidator validator(false, 2);
    std::uint32_t digit = u'4';
    EXPECT_FALSE(validator.isInputCharAcceptable(digit, 0, u"1.23", 4));
    EXPECT_TRUE(validator.isInputCharAcceptable(digit, 0, u"1.23", 0));
    std::uint32_t point = u'.';
    EXPECT_FALSE(validator.isInputCharAcceptable(point, 0, u"1.23", 1));
    EXPECT_TRUE(validator.isInputCharAcceptable(point, 0, u"123", 1));
    std::uint32_t minus = u'-';
    EXPECT_FALSE(validator.isInputCharAcceptable(minus, 0, u"", 0));
    EXPECT_TRUE(DoubleValidator(true, 2).isInputCharAcceptable(minus, 0, u"", 0));
    const DoubleValidator defaults;  // negatives and ten decimals
    EXPECT_EQ(defaults.getDecimalPlaces(), 10);
    EXPECT_TRUE(defaults.isInputCharAcceptable(minus, 0, u"", 0));
    EXPECT_TRUE(defaults.isInputCharAcceptable(digit, 0, u"1.234567890", 10));
    EXPECT_FALSE(defaults.isInputCharAcceptable(digit, 0, u"1.2345678901", 12));
}

TEST(DoubleValidator, FollowsTheInjectedLocale) {
    auto commaLocale = std::make_shared<FixedLocaleSource>();
    commaLocale->set(LocaleItem::DecimalSeparator, u",");
    const ScopedLocaleSource locale(commaLocale);
    const DoubleValidator validator(false, 2);
    std::uint32_t comma = u',';
    EXPECT_TRUE(validator.isInputCharAcceptable(comma, 0, u"12", 2));
    std::uint32_t point = u'.';
    EXPECT_FALSE(validator.isInputCharAcceptable(point, 0, u"12", 2));
    // The formatter reads and writes with the same separator.
    EXPECT_EQ(DoubleFormatter(2).toString(1.5), u"1,50");
    EXPECT_DOUBLE_EQ(DoubleFormatter(2).fromString(u"1,5"), 1.5);
}

}  // namespace

namespace {

TEST(DoubleParamInfoValidator, NegativeSignOnlyForNegativeMinimum) {
    const ScopedLocaleSource locale(std::make_shared<FixedLocaleSource>());
    const DoubleParamInfo positive(313, 1.0, 0, 0, nullptr, false, false, 0.0, 10.0);
    const DoubleParamInfo signedRange(314, 1.0, 0, 0, nullptr, false, false, -10.0, 10.0);
    std::uint32_t minus = u'-';
    EXPECT_FALSE(positive.createValidator()->isInputCharAcceptable(minus, 0, u"", 0));
    EXPECT_TRUE(signedRange.createValidator()->isInputCharAcceptable(minus, 0, u"", 0));
    std::uint32_t digit = u'5';
    EXPECT_FALSE(positive.createValidator()->isInputCharAcceptable(digit, 0, u"1.234", 5));  // three decimals
}

}  // namespace
