#include "Utils/Model/VParam/Objects/ObjectClassValueVisitors.h"
#include "Utils/Model/VParam/Objects/tests/TestSchemas.h"

#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

// The file text of a double parameter must bring back the very double that was saved, however
// often a file is saved and loaded again.

namespace {

std::string describe(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "value %.17g, bits 0x%016llx", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

const double kValues[] = {
    1234.567,
    7777777.0,
    0.1,
    1.0 / 3.0,
    -2.5,
    123456789.12345679,
    9007199254740991.0,  // the largest integer every smaller one of which a double holds
    1e22,
    1e-300,
    -0.0,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
};

TEST(DoubleFileTextTest, EveryDoubleReadsBackBitIdentical) {
    for (const double value : kValues) {
        SCOPED_TRACE(describe(value));
        const InternationalString text = ObjectClassSerializerVisitor::doubleToText(value);
        SCOPED_TRACE("text \"" + text.toUtf8() + '"');
        const double read = ObjectClassDeserialisationVisitor::textToDouble(text.c_str());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value));
    }
}

TEST(DoubleFileTextTest, AParameterSavedAndLoadedKeepsItsValueInAnyLocale) {
    auto source = std::make_shared<FixedLocaleSource>();
    source->set(LocaleItem::DecimalSeparator, u",");
    ScopedLocaleSource locale(source);
    TestClassInfo schema(7);
    const auto& info = schema.add(std::make_unique<DoubleParamInfo>(1, 0.5, 0, 0, u"Gain", false, false,
                                                                    std::numeric_limits<double>::lowest(),
                                                                    std::numeric_limits<double>::max()));
    for (const double value : kValues) {
        SCOPED_TRACE(describe(value));
        const std::unique_ptr<VParam> saved = info.createParam();
        dynamic_cast<DoubleParam&>(*saved).setValue(value, false);
        const InternationalString text = schema.serializeParamAsString(*saved);
        SCOPED_TRACE("text \"" + text.toUtf8() + '"');
        // Saved twice over: a value that moved on the first load would move on.
        const std::unique_ptr<VParam> loaded = info.createParam();
        schema.deserializeParamFromString(*loaded, text.c_str());
        EXPECT_EQ(schema.serializeParamAsString(*loaded), text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(dynamic_cast<DoubleParam&>(*loaded).getValue()),
                  std::bit_cast<std::uint64_t>(value));
    }
}

TEST(DoubleFileTextTest, ShortTextsForCommonValues) {
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {{1234.567, u"1234.567"}, {7777777.0, u"7777777"}, {0.5, u"0.5"}, {-2.5, u"-2.5"},
                 {0.00001, u"1e-05"},     {1e22, u"1e+22"},        {0.0, u"0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        EXPECT_EQ(ObjectClassSerializerVisitor::doubleToText(c.value), c.text);
    }
}

TEST(DoubleFileTextTest, TextsOfEarlierSavesStillRead) {
    // Six significant digits, "%g" style: each reads as the double nearest to what it says.
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {{u"1234.57", 1234.57},    {u"7.77778e+06", 7777780.0}, {u"0.333333", 0.333333},
                 {u"1.25e+06", 1250000.0}, {u"1e-05", 0.00001},         {u"-2.5", -2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + InternationalString(c.text).toUtf8() + '"');
        EXPECT_EQ(ObjectClassDeserialisationVisitor::textToDouble(c.text), c.value);
    }
}

TEST(DoubleFileTextTest, TheDisplayKeepsTheFormattersDecimals) {
    ScopedLocaleSource locale(std::make_shared<FixedLocaleSource>());
    const DoubleParamInfo info(1, 0.0, 0, 0, u"Gain", false, false, -1e9, 1e9);
    const std::unique_ptr<VParam> param = info.createParam();
    dynamic_cast<DoubleParam&>(*param).setValue(1234.5678, false);
    EXPECT_EQ(param->toString(), u"1234.568");
}

}  // namespace
