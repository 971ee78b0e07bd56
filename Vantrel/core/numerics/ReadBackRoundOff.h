#pragma once
// What reading a design back from its drawing rounds: a few ulps of the drawing's size, far
// below a millionth of a metre, square metre or radian. Two numbers within it are one number
// (a design and its save reopened hold them so), and a choice taken on geometry goes by what
// lies beyond it, so both decide alike.

#include <algorithm>
#include <cmath>
#include <limits>

namespace ReadBackRoundOff {

/// Relative to the larger of 1 and the numbers' sizes.
inline constexpr double tolerance = 1e-6;

inline bool alike(double a, double b) {
    return std::abs(a - b) <= tolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

/// a lies above b, beyond the round-off.
inline bool above(double a, double b) { return a > b && !alike(a, b); }

/// What one number drawn and read back from the drawing's coordinates may move by, repeated read-backs
/// included: a few thousand units in the last place of the larger of 1 and the numbers' sizes (a
/// drawing's coordinates are at most some hundred metres), far below any edit a designer draws.
inline constexpr double drawnTolerance = 4096.0 * std::numeric_limits<double>::epsilon();

/// Whether b is a as drawn and read back: the same number but for the drawing's round-off.
inline bool sameAsDrawn(double a, double b) {
    return std::abs(a - b) <= drawnTolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

}  // namespace ReadBackRoundOff
