/*
 * Computes the increments of a split flap. Lift is 2 pi times the deflection times the tabulated
 * factor ad, which carries the whole influence of the chord ratio. Drag shares its chord factor
 * with the plain flap but has its own deflection cubic. The extension ratio is ignored throughout.
 */
#include "control_surfaces/SplitFlapAeroClass.h"

#include "core/errors/VariableDump.h"

namespace {

const flaps::DeflectionCubic kDragByDeflection{-0.0571, 0.1455, 0.0707};

flaps::ChordRatioTables<4> makeTables() {
    // Each column needs one value per deflection here. At 30 degrees and a chord ratio of 0.25 the
    // factor is (0.26 + 0.33) / 2 = 0.295; ratios above 0.4 read the last column.
    const std::vector<double> x = flaps::deflectionsInRadians({0, 10, 15, 20, 30, 40, 50, 60});
    return flaps::ChordRatioTables<4>({0.1, 0.2, 0.3, 0.4}, flaps::RatioEdge::Inclusive, x,
                                      {std::vector<double>{0.6, 0.295, 0.24, 0.22, 0.195, 0.18, 0.17, 0.155},
                                       std::vector<double>{0.65, 0.37, 0.32, 0.29, 0.26, 0.245, 0.23, 0.215},
                                       std::vector<double>{0.7, 0.48, 0.415, 0.375, 0.33, 0.305, 0.28, 0.27},
                                       std::vector<double>{0.645, 0.545, 0.48, 0.44, 0.378, 0.35, 0.325, 0.3}});
}

}  // namespace

SplitFlapAeroClass::SplitFlapAeroClass() : ad_tables(makeTables()) {}

double SplitFlapAeroClass::ad(double delta, double c) const { return ad_tables.value(delta, c); }

double SplitFlapAeroClass::adSlope(double delta, double c) const { return ad_tables.slope(delta, c); }

// The sign comes from delta alone, as ad is read by magnitude. At 20 degrees (0.349 rad) and a
// chord ratio of 0.2 this is 0.29 * 0.349 * 2 pi, about 0.64.
double SplitFlapAeroClass::flapCl(double delta, double chord_extent, double) const {
    return ad(delta, chord_extent) * delta * 2.0 * flaps::kPi;
}

// Product rule on ad * delta. The second term lowers the slope where ad falls with deflection.
double SplitFlapAeroClass::flapCld(double delta, double chord_extent, double) const {
    return ad(delta, chord_extent) * 2.0 * flaps::kPi + adSlope(delta, chord_extent) * 2.0 * flaps::kPi * delta;
}

double SplitFlapAeroClass::flapCd(double delta, double chord_extent, double) const {
    return flaps::plainFlapChordFactor(chord_extent) * kDragByDeflection.at(delta);
}

double SplitFlapAeroClass::flapCdd(double delta, double chord_extent, double) const {
    return flaps::plainFlapChordFactor(chord_extent) * kDragByDeflection.slopeAt(delta);
}

double SplitFlapAeroClass::flapXcp(double chord_extent, double) const { return 0.5 - 0.25 * chord_extent; }

std::string SplitFlapAeroClass::memberDump() const {
    return VariableDump()
        .external("ad_table01")
        .external("ad_table02")
        .external("ad_table03")
        .external("ad_table04")
        .text();
}
