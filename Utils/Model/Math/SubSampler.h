#pragma once

#include "Utils/Model/Math/DataPoint.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Reduces a run of trend points that a trend display draws as one to a single point.
class SubSampler {
public:
    using PointList = std::vector<const DataPoint*>;

    virtual ~SubSampler() = default;

    // The value band (low, high) of a non-empty run.
    virtual std::pair<double, double> getValueBounds(const PointList& points) const = 0;

    // One new point for the run: a copy of a lone point; otherwise the middle of the run's
    // value band (both bounds at least 0) at `time` seconds, with half the band as its range
    // and the type of the last point when that type breaks the line, else 256. An empty run
    // is reported and gives no point.
    std::unique_ptr<DataPoint> subSamplePoints(std::int64_t time, const PointList& points) const;

    // The least and the greatest value of a run; an empty run is reported and gives 0.
    static double minSubSampleData(const PointList& points);
    static double maxSubSampleData(const PointList& points);
};

// The sub-sampler whose band is the full range of the values.
class FullRangeSubSampler : public SubSampler {
public:
    std::pair<double, double> getValueBounds(const PointList& points) const override;
};
