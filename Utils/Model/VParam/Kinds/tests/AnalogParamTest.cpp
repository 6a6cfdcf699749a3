#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/Math/DataPoint.h"
#include "Utils/Model/CoreUtils/SingletonManager.h"
#include "Utils/Model/Services/StubAppSettingsManager.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Units/UnitsFormatter.h"
#include "Utils/Model/Units/UnitsManager.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/AnalogParam.h"
#include "Utils/Model/VParam/Kinds/AnalogParamInfo.h"
#include "Utils/Model/VParam/Kinds/ParamValueVisitors.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

// The units manager reads the current system of units from the settings.
class AnalogParamTest : public ::testing::Test {
protected:
    AnalogParamTest() {
        m_settings->addSettingsClass(VParamKey(42011));
        AppModelServices::setAppSettingsManager(m_settings);
    }
    ~AnalogParamTest() override {
        SingletonManager::cleanup();
        AppModelServices::setAppSettingsManager(nullptr);
    }

    ScopedStringTable m_core{makeEnglishCoreStringTable()};
    ScopedStringTable m_texts{std::make_shared<MapStringTable>(MapStringTable{{9301, u"No reading"}})};
    ScopedLocaleSource m_locale{std::make_shared<FixedLocaleSource>()};
    std::shared_ptr<StubAppSettingsManager> m_settings = std::make_shared<StubAppSettingsManager>();
};

TEST_F(AnalogParamTest, ValuesAreRoundedToTheScaling) {
    const ScaledDimension tenths(Temperature, 1);
    const AnalogParamInfo info(900, 0.0, tenths, 0, 0, u"Temperature", false, false, -100.0, 100.0);
    ASSERT_EQ(info.getScaling(), 10);
    AnalogParam param(info, 2.25);
    EXPECT_DOUBLE_EQ(param.getValue(), 2.3);
    param = -2.25;
    EXPECT_DOUBLE_EQ(param.getValue(), -2.3);
    EXPECT_TRUE(param == -2.25);  // compared after the same rounding

    EXPECT_DOUBLE_EQ(AnalogParam::roundToScaling(1.234, 100), 1.23);
    EXPECT_DOUBLE_EQ(AnalogParam::roundToScaling(1.236, 100), 1.24);
    EXPECT_DOUBLE_EQ(AnalogParam::roundToScaling(-1.236, 100), -1.24);
    EXPECT_DOUBLE_EQ(AnalogParam::roundToScaling(2.25, 1), 2.25);
    EXPECT_DOUBLE_EQ(AnalogParam::roundToScaling(3e300, 100), 3e300);  // nothing left to round
}

TEST_F(AnalogParamTest, TextCarriesTheUnit) {
    const ScaledDimension tenths(Temperature, 1);
    const AnalogParamInfo info(901, 21.5, tenths, 0, 0, u"Temperature", false, false, -100.0, 100.0);
    const auto made = info.createParam();
    const auto& units = UnitsManager::getReference();
    InternationalString expected = units.getFormatter(tenths).toString(21.5);
    if (units.getStringId(tenths) != 0) {
        expected += u" " + loadStringFromResourceId(static_cast<std::int32_t>(units.getStringId(tenths)));
    }
    EXPECT_EQ(made->toString(), expected);
    EXPECT_EQ(AnalogParam::stringFromAnalogValue(21.5, tenths), expected);
    (void)made->clear();
    EXPECT_EQ(made->toString(), u"");

    const DoubleFormatter twoDecimals(2);
    const AnalogParamInfo plain(902, 1.5, ScaledDimension(DimensionLess, 0), 0, 0, u"Ratio", false, false, 0.0, 10.0,
                                &twoDecimals);
    EXPECT_EQ(plain.createParam()->toString(), u"1.50");  // the double text, no unit
    EXPECT_EQ(&plain.getFormatter(), &twoDecimals);
}

TEST_F(AnalogParamTest, FlooredValuesStayAtOrAboveZero) {
    const ScaledDimension tenths(Temperature, 1);
    const FlooredAnalogParamInfo captioned(903, 1.0, tenths, 0, 0, u"Flow", false, false, nullptr, 9301);
    const auto made = captioned.createParam();
    auto& param = dynamic_cast<FlooredAnalogParam&>(*made);
    param = -0.5;
    EXPECT_DOUBLE_EQ(param.getValue(), 0.0);
    (void)param.clear();
    EXPECT_EQ(param.toString(), u"No reading");
    const FlooredAnalogParamInfo plain(904, 1.0, tenths, 0, 0, u"Flow", false, false, nullptr, 0);
    const auto other = plain.createParam();
    (void)other->clear();
    EXPECT_EQ(other->toString(), u"");

    ScopedLogCapture asserts(getAssertionLogger());
    const FlooredAnalogParamInfo negative(905, -1.0, tenths, 0, 0, u"Flow", false, false, nullptr, 0);
    EXPECT_FALSE(asserts.getMessages().empty());
    EXPECT_DOUBLE_EQ(negative.getInitialValue(), -1.0);
}

TEST_F(AnalogParamTest, SchemaDumpNamesTheDimension) {
    const AnalogParamInfo info(906, 2.5, ScaledDimension(Temperature, 1), 0, 0, u"Temperature", false, false, 0.0,
                               10.0);
    EXPECT_EQ(info.serializeToXML(-1), u"VParamInfo::Double::Analog");
    EXPECT_EQ(info.serializeToXML(0), u"\t<Min>0</Min>\n\t<Max>10</Max>\n\t<InitialValue>2.5</InitialValue>\n"
                                      u"\t<Dimension>Temperature</Dimension>\n\t<Scaling>10</Scaling>\n");
    const FlooredAnalogParamInfo floored(907, 0.0, ScaledDimension(Temperature, 1), 0, 0, u"F", false, false,
                                         nullptr, 0);
    EXPECT_EQ(floored.serializeToXML(-1), u"VParamInfo::Double::Analog::FlooredAnalog");
    EXPECT_EQ(AnalogParamInfo::getDimensionName(FlowRate), InternationalString(u"FlowRate"));
    EXPECT_EQ(AnalogParamInfo::getDimensionName(static_cast<Dimension>(99)), InternationalString(u""));
}

TEST_F(AnalogParamTest, DataPointsTakeTheParameterValue) {
    BoolParam on(BoolParam::getUnassociatedBoolParamInfo(), true);
    IntegerParam negative(IntegerParam::getUnassociatedIntegerParamInfo(), -5);
    DoubleParam half(DoubleParam::getUnassociatedDoubleParamInfo(), 3.5);
    const TimeType when(1000);
    EXPECT_DOUBLE_EQ(makeDataPoint(when, on, 0).getValue(), 1.0);
    EXPECT_DOUBLE_EQ(makeDataPoint(when, negative, 0).getValue(), 0.0);
    EXPECT_DOUBLE_EQ(makeDataPoint(when, half, 2).getValue(), 3.5);
    EXPECT_EQ(makeDataPoint(when, half, 2).getPointType(), 2);

    ScopedLogCapture asserts(getAssertionLogger());
    (void)half.clear();
    EXPECT_DOUBLE_EQ(makeDataPoint(when, half, 0).getValue(), 0.0);
    EXPECT_EQ(asserts.getMessages().size(), 1U);
}

TEST_F(AnalogParamTest, DoubleConversionsBothWays) {
    BoolParam flag(BoolParam::getUnassociatedBoolParamInfo(), true);
    IntegerParam number(IntegerParam::getUnassociatedIntegerParamInfo(), 0);
    const StringParamInfo textInfo(908, 0, 0, nullptr, false, false, 0, 10, nullptr);
    StringParam text(textInfo, u"x", -1);

    DoubleToDataVisitor toParam;
    EXPECT_TRUE(toParam.updateParam(flag, 0.5));
    EXPECT_FALSE(flag.getValue());
    EXPECT_TRUE(toParam.updateParam(flag, 0.51));
    EXPECT_TRUE(flag.getValue());
    EXPECT_TRUE(toParam.updateParam(number, -2.7));
    EXPECT_EQ(number.getValue(), -2);
    EXPECT_FALSE(toParam.updateParam(number, 1e12));  // no 32-bit integer holds it
    EXPECT_EQ(number.getValue(), -2);
    const IntegerParamInfo small(909, 0, 0, 0, nullptr, false, false, 0, 10);
    IntegerParam bounded(small, 0);
    EXPECT_FALSE(toParam.updateParam(bounded, 11.0));  // the range exception is not passed on
    {
        ScopedLogCapture asserts(getAssertionLogger());
        EXPECT_FALSE(toParam.updateParam(text, 1.0));
        EXPECT_EQ(asserts.getMessages().size(), 1U);
    }

    const StringArrayMapper mapper(StringMapper::StringList{u"Off", u"Low", u"High"});
    const EnumParamInfo levels(910, mapper, 0, 0, 0, u"Level", false, false, true);
    EnumParam level(levels, 2);
    DataToDoubleVisitor toDouble;
    double value = 0.0;
    EXPECT_TRUE(toDouble.updateData(level, value));
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_TRUE(toDouble.updateData(flag, value));
    EXPECT_DOUBLE_EQ(value, 1.0);
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_FALSE(toDouble.updateData(text, value));
}

}  // namespace
