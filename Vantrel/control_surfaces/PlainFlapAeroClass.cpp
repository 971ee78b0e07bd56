/*
 * Computes lift and drag increments of a plain flap. Lift is the deflection times an effectiveness
 * from the chord ratio times the tabulated K', and drag is a chord polynomial times a deflection
 * cubic. Each slope method differentiates its partner, so the two must be changed together.
 */
#include "control_surfaces/PlainFlapAeroClass.h"

#include "core/errors/VariableDump.h"

#include <cmath>

namespace {

const flaps::DeflectionCubic kDragByDeflection{-0.0762, 0.1978, 0.0136};

flaps::ChordRatioTables<3> makeTables() {
    // Each column below needs one value per deflection here. At 20 degrees and a chord ratio of
    // 0.175, halfway between the first two columns, K' is (0.9 + 0.85) / 2 = 0.875.
    const std::vector<double> x = flaps::deflectionsInRadians({0, 10, 12, 14, 16, 18, 20, 23, 27, 30, 35, 40, 50, 60});
    return flaps::ChordRatioTables<3>(
        {0.1, 0.25, 0.5}, flaps::RatioEdge::Strict, x,
        {std::vector<double>{1.0, 1.0, 0.994, 0.989, 0.97, 0.938, 0.9, 0.829, 0.755, 0.722, 0.672, 0.641, 0.596, 0.562},
         std::vector<double>{1.0, 1.0, 0.994, 0.989, 0.965, 0.935, 0.85, 0.74, 0.677, 0.644, 0.6, 0.569, 0.518, 0.48},
         std::vector<double>{1.0, 1.0, 0.981, 0.943, 0.88, 0.79, 0.695, 0.625, 0.571, 0.542, 0.512, 0.49, 0.45,
                             0.423}});
}

}  // namespace

PlainFlapAeroClass::PlainFlapAeroClass() : k_tables(makeTables()) {}

double PlainFlapAeroClass::Kp(double delta, double c) const { return k_tables.value(delta, c); }

double PlainFlapAeroClass::Kpslope(double delta, double c) const { return k_tables.slope(delta, c); }

double PlainFlapAeroClass::flapLiftEffectiveness(double mean_chord) {
    // A negative base with a fractional exponent would give NaN. A chord ratio of 0.25 gives about
    // 3.45 per rad.
    if (mean_chord < 0.0) return 0.0;
    const double r = std::pow(mean_chord, 0.508) * 8.25;
    return std::pow(mean_chord, 0.0471) * (r * 0.902);
}

double PlainFlapAeroClass::flapCl(double delta, double chord_extent, double) const {
    return delta * flapLiftEffectiveness(chord_extent) * Kp(std::abs(delta), chord_extent);
}

// Product rule on delta * K'. Kpslope is signed like delta, so its product with delta, and the
// whole slope, is the same for either direction.
double PlainFlapAeroClass::flapCld(double delta, double chord_extent, double) const {
    const double e = flapLiftEffectiveness(chord_extent);
    return Kp(delta, chord_extent) * e + Kpslope(delta, chord_extent) * (delta * e);
}

double PlainFlapAeroClass::flapCd(double delta, double chord_extent, double) const {
    return flaps::plainFlapChordFactor(chord_extent) * kDragByDeflection.at(delta);
}

// At zero deflection the slope is that of the positive side, since the sign rule counts 0 as
// positive.
double PlainFlapAeroClass::flapCdd(double delta, double chord_extent, double) const {
    return flaps::plainFlapChordFactor(chord_extent) * kDragByDeflection.slopeAt(delta);
}

// Moves forward as the flap grows: 0.45 of the chord for a ratio of 0.2.
double PlainFlapAeroClass::flapXcp(double chord_extent, double) const { return 0.5 - 0.25 * chord_extent; }

std::string PlainFlapAeroClass::memberDump() const {
    return VariableDump().external("k_table010").external("k_table025").external("k_table050").text();
}
