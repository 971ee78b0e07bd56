#pragma once
// The curves of spline-flag polylines. The evaluation sits behind two replaceable
// functions so the program can hand in its own spline code once it has it.

#include "cad/model/Geometry.h"

#include <vector>

namespace cad {

using CurveEvaluator = std::vector<Point> (*)(const std::vector<Point>& points, bool closed);

/// The cubic spline through the points (spline flag 1), as a point run.
std::vector<Point> cubicSplineCurve(const std::vector<Point>& points, bool closed);
/// The clamped uniform cubic B-spline over the points as control points (flag 2).
std::vector<Point> bSplineCurve(const std::vector<Point>& points, bool closed);

/// Replace the evaluators; nullptr restores the built-in ones.
void setCurveEvaluators(CurveEvaluator cubic, CurveEvaluator bspline);

}  // namespace cad
