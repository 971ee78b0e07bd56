#pragma once
// Split flap: lift 2 pi ad delta with the effectiveness ad read by deflection; the plain
// flap's chord factor times its own deflection cubic for the drag.

#include "control_surfaces/FlapTables.h"
#include "control_surfaces/IFlapAero.h"

class SplitFlapAeroClass final : public IFlapAero {
public:
    SplitFlapAeroClass();

    double flapCl(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCld(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCd(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCdd(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapXcp(double chord_extent, double extended_chord_ratio) const override;
    std::string memberDump() const override;

    double ad(double delta, double c) const;
    /// d(ad)/d(delta), signed like delta.
    double adSlope(double delta, double c) const;

private:
    flaps::ChordRatioTables<4> ad_tables;   // ad_table01 .. ad_table04
};
