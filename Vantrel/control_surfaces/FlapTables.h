#pragma once
// What the flap models share: their tables by deflection at a few flap-chord ratios,
// blended linearly in the chord ratio, and the sign rule of the drag slope.

#include "core/numerics/TableLookup1D.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace flaps {

inline constexpr double kPi = 3.14159265358979;
/// The tables are stated in degrees; this is the factor they are converted with.
inline constexpr double kDegree = 0.017453292519943278;

/// -1 for a negative deflection, +1 otherwise (0 counts as positive).
inline double dsign(double delta) { return delta < 0.0 ? -1.0 : 1.0; }

/// Degrees to a table's breakpoints, the first staying an exact 0.
std::vector<double> deflectionsInRadians(std::initializer_list<double> degrees);

/// How a chord ratio equal to a table's ratio is placed: strict puts it in the interval
/// above it, inclusive in the one below. The blend is continuous either way.
enum class RatioEdge { Strict, Inclusive };

/// N tables by |delta|, one per ascending chord ratio; never extrapolated in either.
template <std::size_t N>
class ChordRatioTables {
public:
    ChordRatioTables(const std::array<double, N>& ratios, RatioEdge edge, const std::vector<double>& deflections,
                     const std::array<std::vector<double>, N>& columns)
        : m_ratios(ratios), m_edge(edge) {
        for (std::size_t k = 0; k < N; ++k) m_tables[k].initialize(deflections, columns[k], false);
    }

    double value(double delta, double c) const {
        return blend(c, [&](const TableLookup1D& t) { return t.lookup(std::abs(delta)); });
    }
    /// d(value)/d(delta), with the sign of delta.
    double slope(double delta, double c) const {
        return dsign(delta) * blend(c, [&](const TableLookup1D& t) { return t.slope(std::abs(delta)); });
    }

private:
    bool below(double c, double r) const { return m_edge == RatioEdge::Strict ? c < r : c <= r; }

    // Only the tables of the interval holding c are consulted.
    template <class Read>
    double blend(double c, Read read) const {
        if (below(c, m_ratios[0])) return read(m_tables[0]);
        for (std::size_t k = 0; k + 1 < N; ++k) {
            if (below(c, m_ratios[k + 1])) {
                const double w = m_ratios[k + 1] - m_ratios[k];
                return read(m_tables[k]) * (m_ratios[k + 1] - c) / w + read(m_tables[k + 1]) * (c - m_ratios[k]) / w;
            }
        }
        return read(m_tables[N - 1]);
    }

    std::array<double, N> m_ratios;
    RatioEdge m_edge;
    std::array<TableLookup1D, N> m_tables;
};

/// a3 d^3 + a2 d^2 + a1 d at d = |delta|: the drag by deflection of every model.
struct DeflectionCubic {
    double a3, a2, a1;
    double at(double delta) const {
        const double d = std::abs(delta);
        return a3 * d * d * d + a2 * d * d + a1 * d;
    }
    /// Its derivative in delta, with the sign rule.
    double slopeAt(double delta) const {
        const double d = std::abs(delta);
        return dsign(delta) * ((a3 * 3.0) * d * d + (a2 + a2) * d + a1);
    }
};

/// Flap chord factor of the plain and split flaps' drag.
double plainFlapChordFactor(double c);

}  // namespace flaps
