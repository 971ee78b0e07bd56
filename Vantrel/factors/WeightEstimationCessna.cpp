/*
 * Computes component weights as products of powers of gross weight and the component's dimensions,
 * and offers them to callers through the method table. Most results pass through finiteWeight
 * together with a text made of module and the function's name. The nacelle starts from the
 * Torenbeek method, while the installed engine weight is outside the table and is called directly.
 */
#include "factors/WeightEstimationCessna.h"

#include "core/numerics/ReadBackRoundOff.h"
#include "factors/SizingFactorsList.h"
#include "factors/WeightEstimationTorenbeek.h"
#include "factors/WeightFormulas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using namespace weight_formulas;

// The Cessna relations are fitted in lb and ft; the gear, fuselage and system
// coefficients below are already set for kg and m, the lifting-surface ones are not.
namespace WeightEstimationCessna {

namespace {
const std::string module = "WeightEstimationCessna.";
}

double mainGearWeightCessna(const LandingGearView& Gear) {
    const DrawingView& draw = Gear.mydrawing();
    const double Wdg = draw.designGrossWeight();
    const double gear_length = gearLength(Gear, Gear.ref_point());
    double W = 0.013 * Wdg + 0.283 * power(Wdg, 0.417) * power(sf().Ngear(), 0.95) * power(gear_length, 0.183);
    // Retraction adds 0.014 of the gross weight for the whole gear, 14 kg at 1000 kg, and the main
    // wheels take their share of it.
    if (Gear.Retractable()) W += 0.014 * Wdg * mainGearShare(Gear);
    return finiteWeight(W, module + "mainGearWeightCessna");
}

double noseGearWeightCessna(const LandingGearView& Gear) {
    const DrawingView& draw = Gear.mydrawing();
    const double Wdg = draw.designGrossWeight();
    const double gear_length = gearLength(Gear, Gear.nose_pos());
    double W = 0.0013 * Wdg + 2.81 + 0.015 * power(Wdg, 0.749) * sf().Ngear() * power(gear_length, 0.788);
    // Halved before the retraction term is added, so the order of these two steps matters.
    if (Gear.tail_dragger()) W *= 0.5;
    // the retraction share is not halved: main and nose shares add to 0.014 Wdg
    if (Gear.Retractable()) W += 0.014 * Wdg * noseGearShare(Gear);
    return finiteWeight(W, module + "noseGearWeightCessna");
}

double liftingSurfaceWeightCessna(const LiftingSurfaceView& ls) {
    const std::string source = module + "liftingSurfaceWeightCessna";
    const DrawingView& draw = ls.mydrawing();
    const double factor = copies(ls);
    const double Nz = ultimateLoad(draw);
    const double W_lb = draw.designGrossWeight() * 2.2046;
    // The area covers all copies of the surface, while the relation is for one, so it is divided
    // here and the result multiplied by factor again. A pair with 4 m^2 in total enters as 2 m^2,
    // or 21.5 ft^2.
    const double S = ls.ref_area() / factor * 10.764;                 // ft^2, one copy
    const double A = ls.aspect_ratio();
    const double t = ls.root_chord() * ls.mean_thickness() * 3.2808;  // root thickness, ft
    const std::string type = ls.ls_type();
    double weight_est = 0.0;
    if (type == "VERTICALTAIL") {
        const double num = factor * 1.68 / 2.2046 * power(W_lb, 0.567) * power(S, 1.249) * power(A, 0.482) / 639.95;
        // A root chord or thickness of zero makes t zero, so the quotient goes through divide,
        // with the source text, instead of a bare division.
        weight_est = divide(num, power(t, 0.747) * power(std::cos(ls.mean_sweep()), 0.882), source);
    } else if (type == "HORIZTAIL") {
        const double num = factor * 3.184 / 2.2046 * power(W_lb, 0.887) * power(S, 0.101) * power(A, 0.138) / 174.04;
        weight_est = divide(num, power(t, 0.223), source);
    } else {
        // Any type other than the two tails is weighed as a wing. Only this branch uses the
        // ultimate load and the construction factor.
        const double fw = constructionFactor(ls);
        weight_est = factor * fw * 0.04674 / 2.2046 * power(W_lb, 0.397) * power(S, 0.36) * power(Nz, 0.397) *
                     power(A, 1.712);
    }
    return finiteWeight(weight_est, source);
}

double fuselageWeightCessna(const FuselageView& fus) {
    const std::string source = module + "fuselageWeightCessna";
    const DrawingView& draw = fus.mydrawing();
    const double Wdg = draw.designGrossWeight();
    const LiftingSurfaceView* ref_wing = draw.refWing();
    // Without a reference wing the fuselage is weighed by the low-wing relation, which needs no
    // passenger count.
    bool highWing = false;
    if (ref_wing) {
        // A mid wing sits on the middle, which its save reopened gives back a few ulps to
        // either side: taken as it came, it would weigh by either formula.
        const PointXZ p = ref_wing->ref_point();
        highWing = ReadBackRoundOff::above(p.z, fus.getMiddle(p.x));
    }
    // The relation takes the maximum perimeter of the fuselage section: the
    // ellipse of the full height and width, whose semi-axes are half of each.
    const double P = Functions::ellipse_perimeter(fus.max_height() / 2.0, fus.max_width() / 2.0);
    const double L = fus.Length();
    double W = 0.0;
    if (highWing) {
        const double N = draw.Cabin().nPassengers();
        W = 11.93 * power(Wdg, 0.144) * power(divide(L, P, source), 0.778) * power(L, 0.383) * power(N, 0.455);
    } else {
        W = 0.1158 * power(Wdg, 0.692) * power(P, 0.374) * power(L, 0.59);
    }
    return finiteWeight(W, source);
}

// A fixed 32.7 lb, about 14.8 kg, for every design; the unnamed parameter is there to fit the
// table's function type.
double avionicsWeightCessna(const DrawingView&) { return 32.7 * 0.45359; }

double furnishingsWeightCessna(const DrawingView& draw) {
    const double N = draw.Cabin().nPassengers();
    return finiteWeight(0.2747 * power(N, 1.145) * power(draw.designGrossWeight(), 0.489),
                        module + "furnishingsWeightCessna");
}

double electricalSystemWeightCessna(const FuselageView& fus) {
    return 0.0268 * fus.mydrawing().designGrossWeight();
}

double flightControlsWeightCessna(const FuselageView& fus) {
    return 0.0168 * fus.mydrawing().designGrossWeight();
}

// Proportional to the capacity in m^3: 0.2 m^3 gives 9.58 kg.
double fuelSystemWeightCessna(const DrawingView& draw) { return 47.9 * draw.fuel_capacity(); }

double nacelleWeightCessna(const NacelleView& nacelle) {
    // This value stands for a nacelle without an engine and for engine types other than the two
    // below, whose names must match exactly in lower case. For those it is replaced, not added to:
    // a rating of 150000 gives 21.9 kg.
    double W = WeightEstimationTorenbeek::nacelleWeightTorenbeek(nacelle);
    if (const EngineView* engine = nacelle.myengine()) {
        const std::string type = engine->engine_type();
        if (type == "piston" || type == "diesel") W = 0.000146 * engine->powerRating(0.0);
    }
    return finiteWeight(W, module + "nacelleWeightCessna");
}

double engineInstalledWeightCessna(double dry_weight, double, const std::string& Cooling) {
    double Weight = dry_weight * 1.25;
    std::string cooling = Cooling;
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(cooling.begin(), cooling.end(), cooling.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Every text but "air", in upper or lower case, gets the extra factor, an empty one included.
    // A dry weight of 100 becomes 125 with air cooling and 181.25 otherwise.
    if (cooling != "air") Weight *= 1.45;
    return Weight;
}

// Filled by position, so the order must follow the fields of WeightMethod.
const WeightMethod method = {
    mainGearWeightCessna,   noseGearWeightCessna,         liftingSurfaceWeightCessna,
    fuselageWeightCessna,   avionicsWeightCessna,         furnishingsWeightCessna,
    electricalSystemWeightCessna, flightControlsWeightCessna, fuelSystemWeightCessna,
    nacelleWeightCessna,
};

}  // namespace WeightEstimationCessna
