#pragma once

#include "Utils/Model/Math/LeastSquaresCoefficients.h"

#include <cstdint>
#include <utility>
#include <vector>

// Fits a straight line to data points by ordinary least squares. Only running sums are
// kept, so points are added one at a time without being stored.
class LinearLeastSquares {
public:
    void addDataPoint(double x, double y);
    void clear();
    bool isEmpty() const { return m_count == 0; }

    // Sum / n: not a number while empty.
    double getMeanX() const;
    double getMeanY() const;
    std::pair<double, double> getCentroid() const { return {getMeanX(), getMeanY()}; }

    // The coefficients from the sums. Degenerate input gives what the plain divisions give
    // (infinite or not-a-number values); a fit whose points do not determine a line (fewer
    // than two, or all with the same x) is never valid.
    LeastSquaresCoefficients getLeastSquaresFit() const;

    static LeastSquaresCoefficients calculateLeastSquaresFit(const std::vector<std::pair<double, double>>& points);

private:
    double m_sumX = 0.0;
    double m_sumY = 0.0;
    double m_sumXX = 0.0;
    double m_sumYY = 0.0;
    double m_sumXY = 0.0;
    std::uint32_t m_count = 0;
    // Whether two points with different x were seen: the sums alone cannot tell, since
    // rounding rarely leaves the determinant exactly 0 when all x are equal.
    double m_firstX = 0.0;
    bool m_xVaries = false;
};
