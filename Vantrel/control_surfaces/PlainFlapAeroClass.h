#pragma once
// Plain flap: lift from a thin-airfoil-like effectiveness of the chord ratio times a
// correction K' read by deflection, drag from polynomials in chord ratio and deflection.

#include "control_surfaces/FlapTables.h"
#include "control_surfaces/IFlapAero.h"

class PlainFlapAeroClass final : public IFlapAero {
public:
    PlainFlapAeroClass();

    double flapCl(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCld(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCd(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCdd(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapXcp(double chord_extent, double extended_chord_ratio) const override;
    std::string memberDump() const override;

    /// K' at |delta| and chord ratio c.
    double Kp(double delta, double c) const;
    /// dK'/d(delta), signed like delta.
    double Kpslope(double delta, double c) const;
    /// Section lift per rad of a small deflection; 0 for a negative chord ratio.
    static double flapLiftEffectiveness(double mean_chord);

private:
    flaps::ChordRatioTables<3> k_tables;   // k_table010, k_table025, k_table050
};
