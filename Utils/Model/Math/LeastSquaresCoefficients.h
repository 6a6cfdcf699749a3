#pragma once

// The straight line y = intercept + slope * x fitted to data points, with the coefficient
// of determination R².
class LeastSquaresCoefficients {
public:
    LeastSquaresCoefficients() = default;
    // `determined` is false when the points fix no line (fewer than two, or all at one x).
    LeastSquaresCoefficients(double intercept, double slope, double r2, bool determined = true)
        : m_intercept(intercept), m_slope(slope), m_r2(r2), m_determined(determined) {}

    double getIntercept() const { return m_intercept; }
    double getSlope() const { return m_slope; }
    double getR2() const { return m_r2; }

    // True when R² is exactly 0 (a default-made result, or points without any linear trend).
    bool isEmpty() const { return m_r2 == 0.0; }
    // Not empty, and the points determined a line. A fit of points that all share one y
    // has an R² that is not a number and is valid: it is the horizontal line.
    bool isValid() const { return !isEmpty() && m_determined; }

private:
    double m_intercept = 0.0;
    double m_slope = 0.0;
    double m_r2 = 0.0;
    bool m_determined = false;
};
