#pragma once
// Solution of a dense linear system by LU decomposition.

#include "LiftingLine/OneBased.h"

namespace murvane {

/// LU decomposition in place with partial pivoting (first largest on ties).
/// Returns false for a singular matrix (a zero pivot); the decomposition then
/// stops part-way.
bool luDecompose(OneBasedMatrix& a, OneBasedVector<int>& pivots);

/// Solves L U x = b with the rows exchanged as recorded; b becomes x.
void luSubstitute(const OneBasedMatrix& lu, const OneBasedVector<int>& pivots, OneBasedVector<double>& b);

}  // namespace murvane
