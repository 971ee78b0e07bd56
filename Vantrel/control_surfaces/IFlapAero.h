#pragma once
// Section increments of a deflected trailing-edge flap. Deflections in rad, a positive
// one lifting; chord_extent is cf/c; extended_chord_ratio is the extended over the
// retracted chord (1 when the flap does not extend). Lift increments are odd in the
// deflection, drag increments even; slopes are per rad of deflection.

#include <string>

class IFlapAero {
public:
    virtual ~IFlapAero() = default;
    virtual double flapCl(double delta, double chord_extent, double extended_chord_ratio) const = 0;
    virtual double flapCld(double delta, double chord_extent, double extended_chord_ratio) const = 0;
    virtual double flapCd(double delta, double chord_extent, double extended_chord_ratio) const = 0;
    virtual double flapCdd(double delta, double chord_extent, double extended_chord_ratio) const = 0;
    /// Centre of pressure of the lift increment, fraction of the local chord from the leading edge.
    virtual double flapXcp(double chord_extent, double extended_chord_ratio) const = 0;
    virtual std::string memberDump() const = 0;
};
