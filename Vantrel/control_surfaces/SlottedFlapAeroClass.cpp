/*
 * Computes the increments of a slotted flap whose chord may extend. Lift is the deflection times
 * an effectiveness, the tabulated eta and the extension ratio, while drag is a product of two
 * polynomials. As eta depends on deflection, the lift slope needs both eta and etaSlope.
 */
#include "control_surfaces/SlottedFlapAeroClass.h"

#include "core/errors/VariableDump.h"

#include <cmath>

namespace {

const flaps::DeflectionCubic kDragByDeflection{-0.042, 0.1129, 0.0029};

flaps::ChordRatioTables<3> makeTables() {
    // Each column needs one value per deflection here. Eta is flat up to 20 degrees, so lift grows
    // in proportion to deflection there. At 30 degrees and a chord ratio of 0.325 it is (0.7 +
    // 0.74) / 2 = 0.72.
    const std::vector<double> x = flaps::deflectionsInRadians({0, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60});
    return flaps::ChordRatioTables<3>(
        {0.1, 0.25, 0.4}, flaps::RatioEdge::Inclusive, x,
        {std::vector<double>{0.665, 0.665, 0.665, 0.66, 0.64, 0.62, 0.59, 0.55, 0.5, 0.45, 0.4},
         std::vector<double>{0.73, 0.73, 0.73, 0.72, 0.7, 0.68, 0.64, 0.6, 0.55, 0.48, 0.44},
         std::vector<double>{0.78, 0.78, 0.78, 0.76, 0.74, 0.72, 0.68, 0.63, 0.59, 0.52, 0.48}});
}

// Zero without a flap and about 1.05 at a chord ratio of 0.2.
double slottedFlapChordFactor(double c) {
    return 291.67 * c * c * c * c - 183.33 * c * c * c + 42.083 * c * c + 1.8333 * c;
}

}  // namespace

SlottedFlapAeroClass::SlottedFlapAeroClass() : eta_tables(makeTables()) {}

double SlottedFlapAeroClass::eta(double delta, double c) const { return eta_tables.value(delta, c); }

double SlottedFlapAeroClass::etaSlope(double delta, double c) const { return eta_tables.slope(delta, c); }

double SlottedFlapAeroClass::flapLiftEffectiveness(double mean_chord) {
    if (mean_chord < 0.0) return 0.0;
    // The factor 180 / pi turns a slope per degree into one per rad: a chord ratio of 0.25 gives
    // about 3.78.
    return 180.0 / flaps::kPi * 0.123 * std::pow(mean_chord, 0.45);
}

double SlottedFlapAeroClass::flapCl(double delta, double chord_extent, double extended_chord_ratio) const {
    return extended_chord_ratio * eta(delta, chord_extent) * (delta * flapLiftEffectiveness(chord_extent));
}

// Product rule on delta * eta; the extension does not depend on delta and so scales both terms.
double SlottedFlapAeroClass::flapCld(double delta, double chord_extent, double extended_chord_ratio) const {
    const double e = flapLiftEffectiveness(chord_extent);
    return extended_chord_ratio * eta(delta, chord_extent) * e +
           extended_chord_ratio * etaSlope(delta, chord_extent) * (delta * e);
}

double SlottedFlapAeroClass::flapCd(double delta, double chord_extent, double) const {
    return slottedFlapChordFactor(chord_extent) * kDragByDeflection.at(delta);
}

double SlottedFlapAeroClass::flapCdd(double delta, double chord_extent, double) const {
    return slottedFlapChordFactor(chord_extent) * kDragByDeflection.slopeAt(delta);
}

// Works out 0.44 of the extended chord as a fraction of the retracted one: a ratio of 1.2 gives
// 0.528.
double SlottedFlapAeroClass::flapXcp(double, double extended_chord_ratio) const {
    return 0.44 * extended_chord_ratio;
}

// The tables are held in one member but listed under one name per chord ratio.
std::string SlottedFlapAeroClass::memberDump() const {
    return VariableDump().external("eta_table010").external("eta_table025").external("eta_table040").text();
}
