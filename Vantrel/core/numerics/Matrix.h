#pragma once
// A dense matrix of doubles indexed (row, column) from 0, sized when made.

#include <cstddef>
#include <vector>

class Matrix {
public:
    Matrix() = default;
    Matrix(std::size_t rows, std::size_t cols) : m_rows(rows), m_cols(cols), m_values(rows * cols, 0.0) {}
    Matrix(std::size_t rows, std::size_t cols, std::vector<double> rowMajor)
        : m_rows(rows), m_cols(cols), m_values(std::move(rowMajor)) {
        m_values.resize(rows * cols, 0.0);
    }

    std::size_t rows() const { return m_rows; }
    std::size_t cols() const { return m_cols; }
    double& operator()(std::size_t r, std::size_t c) { return m_values[r * m_cols + c]; }
    double operator()(std::size_t r, std::size_t c) const { return m_values[r * m_cols + c]; }

private:
    std::size_t m_rows = 0;
    std::size_t m_cols = 0;
    std::vector<double> m_values;
};
