#include "Utils/Model/Math/LinearLeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Points = std::vector<std::pair<double, double>>;

}  // namespace

TEST(LinearLeastSquaresTest, FitsAPerfectLine) {
    const auto fit = LinearLeastSquares::calculateLeastSquaresFit({{0, 1}, {1, 3}, {2, 5}});
    EXPECT_DOUBLE_EQ(fit.getIntercept(), 1.0);
    EXPECT_DOUBLE_EQ(fit.getSlope(), 2.0);
    EXPECT_DOUBLE_EQ(fit.getR2(), 1.0);
    EXPECT_TRUE(fit.isValid());
}

TEST(LinearLeastSquaresTest, NoTrendIsEmptyAndNotValid) {
    const auto fit = LinearLeastSquares::calculateLeastSquaresFit({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_DOUBLE_EQ(fit.getSlope(), 0.0);
    EXPECT_DOUBLE_EQ(fit.getIntercept(), 1.0 / 3.0);
    EXPECT_EQ(fit.getR2(), 0.0);
    EXPECT_TRUE(fit.isEmpty());
    EXPECT_FALSE(fit.isValid());
}

TEST(LinearLeastSquaresTest, AllYEqualIsTheValidHorizontalLine) {
    const auto fit = LinearLeastSquares::calculateLeastSquaresFit({{0, 4}, {1, 4}, {5, 4}});
    EXPECT_DOUBLE_EQ(fit.getSlope(), 0.0);
    EXPECT_DOUBLE_EQ(fit.getIntercept(), 4.0);
    EXPECT_TRUE(std::isnan(fit.getR2()));
    EXPECT_FALSE(fit.isEmpty());
    EXPECT_TRUE(fit.isValid());
}

TEST(LinearLeastSquaresTest, PointsThatFixNoLineAreNeverValid) {
    const std::vector<Points> degenerate = {
        {},                               // no point
        {{3, 7}},                         // one point
        {{2, 1}, {2, 5}, {2, 9}},         // all x equal
        {{0.1, 1}, {0.1, 2}, {0.1, 4}},  // all x equal, sums that do not cancel exactly
    };
    for (const auto& points : degenerate) {
        SCOPED_TRACE("points " + testing::PrintToString(points));
        const auto fit = LinearLeastSquares::calculateLeastSquaresFit(points);
        EXPECT_FALSE(fit.isValid());
    }
    const auto none = LinearLeastSquares::calculateLeastSquaresFit({});
    EXPECT_TRUE(std::isnan(none.getIntercept()));
    EXPECT_TRUE(std::isnan(none.getSlope()));
    EXPECT_TRUE(LeastSquaresCoefficients().isEmpty());
    EXPECT_FALSE(LeastSquaresCoefficients().isValid());
}

TEST(LinearLeastSquaresTest, AccumulatorMeansAndClear) {
    LinearLeastSquares accumulator;
    EXPECT_TRUE(accumulator.isEmpty());
    EXPECT_TRUE(std::isnan(accumulator.getMeanX()));
    accumulator.addDataPoint(1, 10);
    accumulator.addDataPoint(3, 20);
    EXPECT_EQ(accumulator.getCentroid(), std::make_pair(2.0, 15.0));
    const LinearLeastSquares copy = accumulator;
    EXPECT_DOUBLE_EQ(copy.getLeastSquaresFit().getSlope(), 5.0);
    accumulator.clear();
    EXPECT_TRUE(accumulator.isEmpty());
    accumulator.addDataPoint(1, 1);
    EXPECT_FALSE(accumulator.getLeastSquaresFit().isValid()) << "clear forgets the earlier x values";
}
