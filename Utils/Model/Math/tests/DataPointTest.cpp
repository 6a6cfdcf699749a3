#include "Utils/Model/Math/DataPoint.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const TimeType kWhen(1000, 60);  // a user-perceived time of 1000 s + 60 min

}  // namespace

TEST(DataPointTest, ValueComesFromTheParameterAndIsNeverNegative) {
    struct Case {
        const char* name;
        std::unique_ptr<VParam> param;
        double value;
    };
    Case cases[] = {
        {"bool true", std::make_unique<BoolParam>(BoolParam::getUnassociatedBoolParamInfo(), true), 1.0},
        {"bool false", std::make_unique<BoolParam>(BoolParam::getUnassociatedBoolParamInfo(), false), 0.0},
        {"integer 42", std::make_unique<IntegerParam>(IntegerParam::getUnassociatedIntegerParamInfo(), 42),
         42.0},
        {"integer -5", std::make_unique<IntegerParam>(IntegerParam::getUnassociatedIntegerParamInfo(), -5),
         0.0},
        {"double 3.5", std::make_unique<DoubleParam>(DoubleParam::getUnassociatedDoubleParamInfo(), 3.5),
         3.5},
        {"double -0.25", std::make_unique<DoubleParam>(DoubleParam::getUnassociatedDoubleParamInfo(), -0.25),
         0.0},
    };
    ScopedLogCapture asserts(getAssertionLogger());
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataPoint point(kWhen, *c.param, 64);
        EXPECT_DOUBLE_EQ(point.getValue(), c.value);
        EXPECT_EQ(point.getPointType(), 64);
        EXPECT_EQ(point.getRange(), 0.0f);
        EXPECT_EQ(point.getTime().getSeconds(), 1000 + 3600);
        EXPECT_EQ(point.getTime().getDaylightSavingOffsetInMinutes(), 0);
    }
    EXPECT_TRUE(asserts.getLines().empty());
}

TEST(DataPointTest, ParameterWithoutANumberIsReportedAndGivesZero) {
    IntegerParam empty(IntegerParam::getUnassociatedIntegerParamInfo(), 7);
    (void)empty.clear();
    const StringParamInfo textInfo(908, 0, 0, nullptr, false, false, 0, 10, nullptr);
    StringParam text(textInfo, u"12", -1);

    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_DOUBLE_EQ(DataPoint(kWhen, empty, 0).getValue(), 0.0);
    EXPECT_DOUBLE_EQ(DataPoint(kWhen, text, 0).getValue(), 0.0);
    const auto lines = asserts.getLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].function, InternationalString(u"DataPoint::DataPoint"));
    EXPECT_EQ(lines[0].message, InternationalString(u"Assertion Failed [!dataType.isEmpty()]"));
    EXPECT_EQ(lines[1].function, InternationalString(u"DataPointVisitor::visitVParam"));
    EXPECT_EQ(lines[1].message, InternationalString(u"Assertion Failed [false]"));
}

TEST(DataPointTest, MarkAsBreakKeepsATypeThatBreaksAlready) {
    struct Case {
        std::uint16_t type;
        std::uint16_t marked;
    };
    const Case cases[] = {{0, 129}, {1, 129}, {256, 129}, {2, 2}, {8, 8}, {32, 32}, {64, 64}, {129, 129}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        DataPoint point(kWhen, 2.5, c.type);
        point.markAsBreak();
        EXPECT_EQ(point.getPointType(), c.marked);
        EXPECT_DOUBLE_EQ(point.getValue(), 2.5);
    }
}
