#include "Utils/Model/Math/SubSampler.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr std::int64_t kTime = 1'700'000'000;

struct PointRun {
    std::vector<DataPoint> points;
    SubSampler::PointList list() const {
        SubSampler::PointList pointers;
        for (const auto& point : points) {
            pointers.push_back(&point);
        }
        return pointers;
    }
};

PointRun runOf(std::initializer_list<double> values, std::uint16_t lastType = 1) {
    PointRun run;
    std::int64_t t = 1000;
    for (double value : values) {
        run.points.emplace_back(TimeType(t++, 60), value, 1);
    }
    run.points.back() = DataPoint(TimeType(t, 60), run.points.back().getValue(), lastType);
    return run;
}

}  // namespace

TEST(SubSamplerTest, RunBecomesTheMiddleOfItsBand) {
    struct Case {
        std::initializer_list<double> values;
        double value;
        float range;
    };
    const Case cases[] = {
        {{2, 5, 3}, 3.5, 1.5f},
        {{-4, -1}, 0.0, 0.0f},  // both bounds below 0 become 0
        {{-2, 6}, 3.0, 3.0f},
        {{7, 7}, 7.0, 0.0f},
    };
    const FullRangeSubSampler sampler;
    for (const auto& c : cases) {
        SCOPED_TRACE("values " + testing::PrintToString(c.values));
        const PointRun run = runOf(c.values);
        const auto point = sampler.subSamplePoints(kTime, run.list());
        ASSERT_NE(point, nullptr);
        EXPECT_DOUBLE_EQ(point->getValue(), c.value);
        EXPECT_FLOAT_EQ(point->getRange(), c.range);
        EXPECT_EQ(point->getPointType(), 256);
        EXPECT_EQ(point->getTime().getSeconds(), kTime);
        EXPECT_EQ(point->getTime().getDaylightSavingOffsetInMinutes(), 0);
    }
}

TEST(SubSamplerTest, BreakTypeOfTheLastPointIsKept) {
    const FullRangeSubSampler sampler;
    for (const std::uint16_t type : {2, 8, 32, 64, 129}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const PointRun run = runOf({1, 2, 3}, type);
        EXPECT_EQ(sampler.subSamplePoints(kTime, run.list())->getPointType(), type);
    }
    PointRun firstBreaks = runOf({1, 2}, 1);
    firstBreaks.points.front() = DataPoint(TimeType(5, 0), 1, 64);
    EXPECT_EQ(sampler.subSamplePoints(kTime, firstBreaks.list())->getPointType(), 256);
    EXPECT_TRUE(sampler.subSamplePoints(0, firstBreaks.list())->getTime().isEmpty());
}

TEST(SubSamplerTest, LonePointIsCopiedAsItIs) {
    DataPoint lone(TimeType(5000, 60), -3, 129);
    lone.setRange(0.5f);
    const FullRangeSubSampler sampler;
    const auto copy = sampler.subSamplePoints(kTime, {&lone});
    EXPECT_DOUBLE_EQ(copy->getValue(), -3);
    EXPECT_EQ(copy->getPointType(), 129);
    EXPECT_FLOAT_EQ(copy->getRange(), 0.5f);
    EXPECT_EQ(copy->getTime().getSeconds(), lone.getTime().getSeconds());
    EXPECT_EQ(copy->getTime().getMilliSeconds(), lone.getTime().getMilliSeconds());
}

TEST(SubSamplerTest, EmptyRunIsReportedAndGivesNoPoint) {
    ScopedLogCapture asserts(getAssertionLogger());
    const FullRangeSubSampler sampler;
    EXPECT_EQ(sampler.subSamplePoints(kTime, {}), nullptr);
    EXPECT_EQ(SubSampler::minSubSampleData({}), 0.0);
    EXPECT_EQ(SubSampler::maxSubSampleData({}), 0.0);
    const auto lines = asserts.getLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].function, InternationalString(u"SubSampler::subSamplePoints"));
    EXPECT_EQ(lines[0].message, InternationalString(u"Assertion Failed [!points.empty()]"));
    EXPECT_EQ(lines[1].function, InternationalString(u"SubSampler::minSubSampleData"));
    EXPECT_EQ(lines[2].function, InternationalString(u"SubSampler::maxSubSampleData"));
}

TEST(DataPointTest, TimeStampIsTheUserPerceivedTime) {
    const DataPoint point(TimeType(1000, 60), 1.5, 3);
    EXPECT_EQ(point.getTime().getSeconds(), 1000 + 3600);
    EXPECT_EQ(point.getTime().getDaylightSavingOffsetInMinutes(), 0);
    EXPECT_EQ(point.getRange(), 0.0f);
    EXPECT_FALSE(DataPoint::doesPointTypeGenerateBreak(256));
    EXPECT_TRUE(DataPoint::doesPointTypeGenerateBreak(129));
}
