#pragma once
// One coefficient of an airfoil for the models. The models ignore the result
// code: a missing airfoil or a failed call answers 0.

#include "LiftingLine/IAirfoil.h"

#include <memory>

namespace murvane {

using AirfoilCoefficient = com::HRESULT (IAirfoil::*)(double alpha, double M, double Re, double* result);

inline double sectionCoefficient(const std::shared_ptr<IAirfoil>& airfoil, AirfoilCoefficient member, double alpha,
                                 double M, double Re) {
    double value = 0.0;
    if (airfoil) ((*airfoil).*member)(alpha, M, Re, &value);
    return value;
}

}  // namespace murvane
