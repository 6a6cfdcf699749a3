#include "Utils/Model/Math/LinearLeastSquares.h"

void LinearLeastSquares::addDataPoint(double x, double y) {
    if (m_count == 0) {
        m_firstX = x;
    } else if (x != m_firstX) {
        m_xVaries = true;
    }
    m_sumX += x;
    m_sumY += y;
    m_sumXX += x * x;
    m_sumYY += y * y;
    m_sumXY += x * y;
    ++m_count;
}

void LinearLeastSquares::clear() { *this = LinearLeastSquares(); }

double LinearLeastSquares::getMeanX() const { return m_sumX / static_cast<double>(m_count); }

double LinearLeastSquares::getMeanY() const { return m_sumY / static_cast<double>(m_count); }

LeastSquaresCoefficients LinearLeastSquares::getLeastSquaresFit() const {
    const double n = static_cast<double>(m_count);
    const double determinant = n * m_sumXX - m_sumX * m_sumX;
    const double covariance = n * m_sumXY - m_sumX * m_sumY;
    const double intercept = (m_sumY * m_sumXX - m_sumX * m_sumXY) / determinant;
    const double slope = covariance / determinant;
    const double r2 = covariance * covariance / (determinant * (n * m_sumYY - m_sumY * m_sumY));
    return LeastSquaresCoefficients(intercept, slope, r2, m_xVaries);
}

LeastSquaresCoefficients LinearLeastSquares::calculateLeastSquaresFit(const std::vector<std::pair<double, double>>& points) {
    LinearLeastSquares accumulator;
    for (const auto& [x, y] : points) {
        accumulator.addDataPoint(x, y);
    }
    return accumulator.getLeastSquaresFit();
}
