#pragma once
// The linear step of the Newton solver: exactly three equations.

#include "core/numerics/Matrix.h"

#include <vector>

namespace MatrixSolver {

/// Solves a x = b by Gauss-Jordan elimination with full pivoting. `a` is
/// destroyed, `b` only read. Raises vtErrBadArgument when a is not 3 by 3 or
/// b or x has not 3 elements, vtErrSingularMatrix when no usable pivot is left.
void solveThree(Matrix& a, const std::vector<double>& b, std::vector<double>& x);

}  // namespace MatrixSolver
