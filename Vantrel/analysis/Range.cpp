#include "analysis/Range.h"

#include "analysis/LongTrim.h"
#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "core/errors/VtError.h"
#include "core/settings/UnitSystems.h"
#include "document/drawing.h"
#include "document/FlightCondition.h"

#include "core/text/NumberText.h"
#include "core/units/QuantityBounds.h"
#include "document/DrawingExtensions.h"

#include <cmath>
#include <exception>
#include <string>

namespace analysis {

namespace {

constexpr double g = 9.8066;
constexpr double zeroForce = 1e-8;

std::string weightText(double kg) { return spokenQuantity(kg, "kg", UnitSystems::user_weight); }

}  // namespace

double designGrossWeight(const drawing& draw) { return draw.params.GrossWeight; }

void updateGrossWeight(drawing& draw) {
    if (draw.params.FixedGrossWeight) return;
    const double before = draw.params.GrossWeight;
    const auto cannotWeigh = [&](double drawn, const std::string& why) {
        draw.params.GrossWeight = before;
        throw VtError(vtErrCannotWeigh, "drawing.updateGrossWeight",
                      "The design cannot be weighed: at a design gross weight of " + weightText(before) +
                          " its components and load weigh " + weightText(drawn) + ", " + why +
                          ". The design gross weight stays at " + weightText(before) + ".");
    };
    double first_gap = 0.0, first_drawn = 0.0;
    for (int idx = 1; idx <= grossWeightPasses; ++idx) {
        const double new_gw = gross_weight(draw);
        if (idx == 1) first_drawn = new_gw;
        // Estimated from a weight no airplane has, the next pass would only go further.
        if (!quantity::mass.holds(new_gw)) cannotWeigh(first_drawn, "a weight no airplane has");
        const double diff = std::fabs(draw.params.GrossWeight - new_gw);
        // Settled already: moved on, it would change a little at every look, and the reports with it.
        if (idx == 1 && diff < grossWeightTolerance) return;
        draw.params.GrossWeight = (draw.params.GrossWeight + new_gw) * 0.5;
        if (diff < grossWeightTolerance) return;
        if (idx == 1) first_gap = diff;
        // Halving steps narrow the gap of every design whose weights settle; a gap that
        // grows would grow at each later read-back too, without end.
        else if (idx == grossWeightPasses && diff > first_gap)
            cannotWeigh(first_drawn, "and more the heavier it is taken to be");
    }
}

double calcRangeFromFC(const drawing& draw, const FlightCondition& fc) {
    const double lift = fc.Weight * g;
    const double drag = fc.throttle * fc.thrust_available;
    if (!(drag > zeroForce)) return 0.0;
    const double fuel = weight_fuel(draw);
    const double sfc = SFC(draw, fc.Altitude);
    // All the fuel burnt leaves no airplane, and an engine that burns nothing flies forever.
    if (!(fc.Weight - fuel > 0.0) || !(sfc > 0.0)) return 0.0;
    const double breguet = lift / drag * std::log(fc.Weight / (fc.Weight - fuel)) / (sfc * g);
    if (propDriven(draw)) {
        const double eta_prop =
            fc.power_available > zeroForce ? fc.thrust_available * fc.Airspeed / fc.power_available : 0.0;
        return eta_prop * breguet;
    }
    return fc.Airspeed * breguet;
}

double calcRange(drawing& draw, double speed, double Altitude) {
    try {
        double gw = 0.0, gcg = 0.0;
        gross_weight_cg(draw, gw, gcg);
        gw = designGrossWeight(draw);
        FlightCondition fc;
        fc.Weight = gw;
        fc.Altitude = Altitude;
        fc.climb_rate = 0.0;
        fc.Flaps = 0.0;
        fc.long_cg = gcg;
        fc.Airspeed = speed;
        fc.update();
        if (draw.engines.empty()) return 0.0;
        const auto& make = longTrimMakers().powerOn;
        if (!make) throw VtError(vtErrInvalidCall, "drawing.calcRange", "The power-on trim is not available.");
        const std::unique_ptr<ILongTrim> lt = make();
        lt->initialize(draw);
        lt->calcLongitudinalTrim(fc);   // an unconverged trim still gives its last state
        return calcRangeFromFC(draw, fc);
    } catch (const std::exception&) {
        return 0.0;
    }
}

}  // namespace analysis
