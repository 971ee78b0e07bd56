#pragma once
// Interference formulas of two lifting planes one above the other: the six span-loading
// functions of a span parameter and a stagger angle, and the mutual induced-drag factor.

namespace biplane {

struct LcFactors {
    double efunc, esfunc, ffunc, fsfunc, gfunc, gsfunc;
};

/// The six functions at span parameter M and stagger angle b (rad).
LcFactors lcFunctions(double M, double b);

/// Mutual induction factor sigma of two planes of spans b1 and b2 at vertical separation h.
/// h over the mean span is held to the fit's range 0.05 .. 0.5: beyond it the fit divides by
/// zero (near 0.58) and turns negative (from about 0.95).
double mutualInduction(double h, double b1, double b2);

}  // namespace biplane
