#pragma once
// Vector and matrix indexed from 1, as the solver's formulas are written.
// Resizing to the size already held keeps the values.

#include <utility>
#include <vector>

namespace murvane {

template <class T>
class OneBasedVector {
public:
    int size() const { return static_cast<int>(m_data.size()); }
    void resize(int n) {
        if (n != size()) m_data.assign(n > 0 ? n : 0, T{});
    }
    void fill(T value) { m_data.assign(m_data.size(), value); }
    T& operator[](int i) { return m_data[i - 1]; }
    const T& operator[](int i) const { return m_data[i - 1]; }

private:
    std::vector<T> m_data;
};

class OneBasedMatrix {
public:
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    void resize(int rows, int cols) {
        if (rows == m_rows && cols == m_cols) return;
        m_rows = rows > 0 ? rows : 0;
        m_cols = cols > 0 ? cols : 0;
        m_data.assign(static_cast<std::size_t>(m_rows) * m_cols, 0.0);
    }
    void fill(double value) { m_data.assign(m_data.size(), value); }
    double& operator()(int i, int j) { return m_data[static_cast<std::size_t>(i - 1) * m_cols + (j - 1)]; }
    double operator()(int i, int j) const { return m_data[static_cast<std::size_t>(i - 1) * m_cols + (j - 1)]; }
    void swapRows(int i, int k) {
        for (int j = 1; j <= m_cols; ++j) std::swap((*this)(i, j), (*this)(k, j));
    }

private:
    int m_rows = 0, m_cols = 0;
    std::vector<double> m_data;
};

}  // namespace murvane
