// The design's proportions against historical averages: the tails' volume
// coefficients and place, and the power and wing loadings.
#include "reports/DesignCheckReport.h"

#include "analysis/AeroSums.h"
#include "analysis/Range.h"
#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "core/numerics/Functions.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "reports/ReportClass.h"
#include "reports/ReportValues.h"

#include <cmath>
#include <string>

namespace DesignCheckReport {

using reports::Value;

namespace {

constexpr double g = 9.8066;

std::string usualRange(double low, double high) {
    return "  Usual range = " + Macros::formatNumber(low) + " -- " + Macros::formatNumber(high) + ".";
}

/// The paragraph of a volume coefficient outside its usual range; empty inside it.
std::string volumeVerdict(const std::string& surface, double coefficient, double low, double high) {
    if (coefficient < low)
        return surface + " volume coefficienct is lower than historical averages.  You may need to increase "
                         "stabilizer size." + usualRange(low, high);
    if (coefficient > high)
        return surface + " volume coefficienct is higher than historical averages.  You may want to decrease "
                         "stabilizer size." + usualRange(low, high);
    return {};
}

}  // namespace

void tailSizeCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("Stabilizer Size and Location Check");
    const LiftingSurfaceClass* ref_wing = LiftingSurfaceComponent::surfaceOf(draw.refWing.get());
    if (!ref_wing) return;

    // The share of a surface's area that acts vertically (sine) or horizontally (cosine).
    Value cvt = 0.0;
    if (const LiftingSurfaceClass* vtail = LiftingSurfaceComponent::surfaceOf(draw.findWing("VERTICALTAIL")))
        cvt = reports::quotient(std::fabs(vtail->wing_ac - ref_wing->wing_ac) * vtail->ref_area *
                                    std::sin(vtail->mean_dihedral),
                                ref_wing->Span * ref_wing->ref_area);
    // A canard stands in for a missing horizontal tail.
    const LiftingSurfaceClass* hstab = LiftingSurfaceComponent::surfaceOf(draw.findWing("HORIZTAIL"));
    if (!hstab) hstab = LiftingSurfaceComponent::surfaceOf(draw.findWing("FORWARDWING"));
    Value cht = 0.0;
    std::string hstab_name;
    double interplane_angle = 0.0;
    if (hstab) {
        hstab_name = ReportClass::escapeHtml(hstab->ls_name);
        cht = reports::quotient(std::fabs(hstab->wing_ac - ref_wing->wing_ac) * hstab->ref_area *
                                    std::cos(hstab->mean_dihedral),
                                ref_wing->mean_chord * ref_wing->ref_area);
        // From the forward surface to the aft one.
        const Point3& wing = ref_wing->ref_point;
        const Point3& stab = hstab->ref_point;
        interplane_angle = stab.x > wing.x ? Functions::atan2(stab.z - wing.z, stab.x - wing.x)
                                           : Functions::atan2(wing.z - stab.z, wing.x - stab.x);
    }

    report.startTable(true);
    reports::writeEntry(report, "Vertical Stabilizer Volume Coefficient", cvt, "", "");
    reports::writeEntry(report, hstab_name + " Volume Coefficient", cht, "", "");
    report.writeDoubleEntry("Angle between Wing and " + hstab_name, interplane_angle, "rad", UnitSystems::user_angle);
    report.finishTable();

    const SizingFactorsList& f = sf();
    if (cht && *cht != 0.0) {
        const std::string verdict = volumeVerdict(hstab_name, *cht, f.min_ht_volume_coeff(), f.max_ht_volume_coeff());
        if (!verdict.empty()) report.writeParagraph(verdict);
    }
    if (cvt && *cvt != 0.0) {
        const std::string verdict =
            volumeVerdict("Vertical stabilizer", *cvt, f.min_vt_volume_coeff(), f.max_vt_volume_coeff());
        if (!verdict.empty()) report.writeParagraph(verdict);
    }
    if (interplane_angle > f.blanket_region_min_angle() && interplane_angle < f.blanket_region_max_angle())
        report.writeParagraph(
            "Lifting surfaces (wing and tail or canard and wing) are arranged such that the aft surface may suffer "
            "adverse interactional effects from the forward surface.  It is generally better to keep the angle "
            "between the two lifting surfaces outside the range " +
            Macros::formatNumber(Ostrand::ConvertUnits(f.blanket_region_min_angle(), "rad", UnitSystems::user_angle)) +
            " to " + reports::userQuantity(f.blanket_region_max_angle(), "rad", UnitSystems::user_angle) + ".");
}

void powerWingLoadingCheck(ReportClass& report, drawing& draw) {
    report.writeSubHeading("Power and Wing Loading Check");
    report.startTable(true);
    const double gross_weight = analysis::designGrossWeight(draw);
    const bool powered = !draw.engines.empty() && analysis::propDriven(draw);
    Value pl_fpsr;
    if (!draw.engines.empty()) {
        const double rating = analysis::powerRating(draw, 0.0);
        if (!powered) {
            reports::writeEntry(report, "Thrust-to-Weight Ratio", reports::quotient(rating, gross_weight * g), "", "");
        } else {
            const Value pl = reports::quotient(gross_weight, rating);
            if (pl) pl_fpsr = reports::finite(Ostrand::ConvertUnits(*pl, UnitSystems::si_power_loading(), "lbm/HP"));
            reports::writeEntry(report, "Power Loading", pl, UnitSystems::si_power_loading(),
                                UnitSystems::user_power_loading());
        }
    }
    // The design's reference area is never 0.
    const double wl = gross_weight / analysis::refArea(draw);
    const double wl_fpsr = Ostrand::ConvertUnits(wl, UnitSystems::si_wing_loading(), "lbm/ft^2");
    report.writeDoubleEntry("Wing Loading", wl, UnitSystems::si_wing_loading(), UnitSystems::user_wing_loading());
    report.finishTable();

    // The historical band of power loadings, in lbm/HP against lbm/ft^2.
    if (!powered || !pl_fpsr) return;
    if (*pl_fpsr < 16.0 - 0.4 * wl_fpsr)
        report.writeParagraph("Power loading is below historical averages.  Design may be overpowered.");
    else if (*pl_fpsr > 22.0 - 0.4 * wl_fpsr)
        report.writeParagraph("Power loading is above historical averages.  Design may be underpowered.");
}

}  // namespace DesignCheckReport
