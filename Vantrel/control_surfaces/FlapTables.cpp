/*
 * Converts degree breakpoints to radians and evaluates a cubic without constant term, so a zero
 * flap chord gives no drag.
 */
#include "control_surfaces/FlapTables.h"

namespace flaps {

std::vector<double> deflectionsInRadians(std::initializer_list<double> degrees) {
    std::vector<double> x;
    x.reserve(degrees.size());
    for (double d : degrees) x.push_back(d * kDegree);
    return x;
}

double plainFlapChordFactor(double c) { return -24.879 * c * c * c + 15.978 * c * c + 3.093 * c; }

}  // namespace flaps
