#pragma once
// The curves of spline-flag polylines in every drawing, drawn by the program's own
// splines: flag 1 the cubic spline (clsCubicSpline), flag 2 the B-spline (clsBSpline).

namespace Functions {

/// Hands the program's splines to the drawing model; called once at start-up.
void useProgramSplinesInDrawings();

}  // namespace Functions
