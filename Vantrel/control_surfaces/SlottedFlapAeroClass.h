#pragma once
// Slotted and Fowler flaps: lift scaled by the extended chord ratio and an efficiency eta
// read by deflection; drag independent of the extension.

#include "control_surfaces/FlapTables.h"
#include "control_surfaces/IFlapAero.h"

class SlottedFlapAeroClass final : public IFlapAero {
public:
    SlottedFlapAeroClass();

    double flapCl(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCld(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCd(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapCdd(double delta, double chord_extent, double extended_chord_ratio) const override;
    double flapXcp(double chord_extent, double extended_chord_ratio) const override;
    std::string memberDump() const override;

    double eta(double delta, double c) const;
    /// d(eta)/d(delta), signed like delta.
    double etaSlope(double delta, double c) const;
    /// Section lift per rad before eta and the extension; 0 for a negative chord ratio,
    /// which has no real power.
    static double flapLiftEffectiveness(double mean_chord);

private:
    flaps::ChordRatioTables<3> eta_tables;   // eta_table010, eta_table025, eta_table040
};
