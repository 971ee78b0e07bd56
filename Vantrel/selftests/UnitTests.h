#pragma once
// RUNUNITTESTS: a visual test of the cubic spline. The test drawing's spline polylines
// are drawn as the program's spline command draws them, and over each goes the cubic
// spline through the same vertices, 101 samples as a plain polyline in colour 5, for
// the user to compare on the screen.

#include <optional>

namespace UnitTests {

/// Asks to save a changed design first (Cancel changes nothing), then runs the test and
/// writes its result line.
void runUnitTests();
/// Opens "UnitTesting/B-Spline Test" as an unnamed copy and draws the overlays; the copy's
/// history starts after them. Answers how many it drew; nothing when the drawing could not
/// be opened or the test failed (a failure is one line).
std::optional<int> testCubicSpline();

}  // namespace UnitTests
