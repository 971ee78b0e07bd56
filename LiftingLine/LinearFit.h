#pragma once
// Weighted least-squares straight line, accumulated point by point.

namespace murvane {

class LinearFit {
public:
    /// Weight 1/sigma.
    void add(double x, double y, double sigma = 1.0) {
        const double w = 1.0 / sigma;
        m_S += w;
        m_Sx += w * x;
        m_Sy += w * y;
        m_Sxx += w * x * x;
        m_Sxy += w * x * y;
    }
    /// Not finite when all x are equal.
    double slope() const { return (m_S * m_Sxy - m_Sx * m_Sy) / (m_S * m_Sxx - m_Sx * m_Sx); }

private:
    double m_S = 0.0, m_Sx = 0.0, m_Sy = 0.0, m_Sxx = 0.0, m_Sxy = 0.0;
};

}  // namespace murvane
