#include "Utils/Model/Math/SubSampler.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

namespace {

constexpr std::uint16_t SubSampledPointType = 256;

bool reportIfEmpty(const SubSampler::PointList& points, const char16_t* function, std::int32_t line) {
    if (points.empty()) {
        VAssertDoAssertion(function, line, "!points.empty()");
        return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<DataPoint> SubSampler::subSamplePoints(std::int64_t time, const PointList& points) const {
    if (reportIfEmpty(points, u"SubSampler::subSamplePoints", __LINE__)) {
        return nullptr;
    }
    if (points.size() == 1) {
        return std::make_unique<DataPoint>(*points.front());
    }
    auto [low, high] = getValueBounds(points);
    // Not-a-number bounds compare false and stay as they are.
    if (low < 0.0) {
        low = 0.0;
    }
    if (high < 0.0) {
        high = 0.0;
    }
    const std::uint16_t lastType = points.back()->getPointType();
    const std::uint16_t type = DataPoint::doesPointTypeGenerateBreak(lastType) ? lastType : SubSampledPointType;
    auto point = std::make_unique<DataPoint>(TimeType(time, 0), (low + high) * 0.5, type);
    if (high > low) {
        point->setRange(static_cast<float>((high - low) * 0.5));
    }
    return point;
}

double SubSampler::minSubSampleData(const PointList& points) {
    if (reportIfEmpty(points, u"SubSampler::minSubSampleData", __LINE__)) {
        return 0.0;
    }
    const auto least = std::min_element(points.begin(), points.end(),
                                        [](const DataPoint* a, const DataPoint* b) { return a->getValue() < b->getValue(); });
    return (*least)->getValue();
}

double SubSampler::maxSubSampleData(const PointList& points) {
    if (reportIfEmpty(points, u"SubSampler::maxSubSampleData", __LINE__)) {
        return 0.0;
    }
    const auto greatest = std::max_element(points.begin(), points.end(),
                                           [](const DataPoint* a, const DataPoint* b) { return a->getValue() < b->getValue(); });
    return (*greatest)->getValue();
}

std::pair<double, double> FullRangeSubSampler::getValueBounds(const PointList& points) const {
    return {minSubSampleData(points), maxSubSampleData(points)};
}
