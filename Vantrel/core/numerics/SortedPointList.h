#pragma once
// Doubles held in ascending order; a value within 1e-8 above a held one is dropped.

#include <cstdint>
#include <string>
#include <vector>

class SortedPointList {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(m_points.size()); }
    /// The value at a position counted from 1.
    double Item(std::int32_t index) const;
    /// The value held under its text key (the value with at most 15 significant digits).
    double Item(const std::string& key) const;
    void add(double pt);
    /// The members for the error report.
    std::string memberDump() const;

    std::vector<double>::const_iterator begin() const { return m_points.begin(); }
    std::vector<double>::const_iterator end() const { return m_points.end(); }

private:
    std::vector<double> m_points;
};
