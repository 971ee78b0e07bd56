#include "reports/SummaryReport.h"

#include "analysis/Performance.h"
#include "analysis/Range.h"
#include "analysis/ThrustSums.h"
#include "analysis/AeroSums.h"
#include "analysis/WeightAndBalance.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"
#include "reports/ReportAnalysis.h"
#include "reports/ReportClass.h"
#include "reports/ReportComponents.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"

namespace SummaryReport {

namespace {

using namespace UnitSystems;
using reports::attempt;

constexpr double g = 9.8066;

void writeLSDimensions(ReportClass& report, const std::string& Name, const LiftingSurfaceClass& ls) {
    report.writeDoubleEntry(Name + " Span", ls.Span, "m", user_length);
    report.writeDoubleEntry(Name + " Chord (Root)", ls.root_chord, "m", user_length);
    report.writeDoubleEntry(Name + " Chord (Tip)", ls.tip_chord, "m", user_length);
    report.writeDoubleEntry(Name + " Aspect Ratio", ls.aspect_ratio, "", "");
}

void writeExternalDimensions(ReportClass& report, const drawing& draw) {
    const reports::Value tail_height = reports::tailHeight(draw);
    report.writeSubHeading("External Dimensions");
    report.startTable(true);
    for (const auto& w : draw.wings)
        if (const LiftingSurfaceClass* ls = LiftingSurfaceComponent::surfaceOf(w.get()))
            writeLSDimensions(report, ReportClass::escapeHtml(w->surfaceName()), *ls);
    const IFuselage* body = draw.Fuselage.get();
    const ILandingGear* gear = draw.landing_gear.get();
    reports::writeEntry(report, "Max Fuselage Width", reports::partValue(body, &IFuselage::max_width), "m", user_length);
    reports::writeEntry(report, "Max Fuselage Height", reports::partValue(body, &IFuselage::max_height), "m", user_length);
    reports::writeEntry(report, "Fuselage Length", reports::partValue(body, &IFuselage::Length), "m", user_length);
    reports::writeEntry(report, "Tail Height above Ground", tail_height, "m", user_length);
    reports::writeEntry(report, "Wheel Track", gear ? std::optional(gear->wheels().Track) : std::nullopt, "m", user_length);
    reports::writeEntry(report, "Wheel Base", gear ? std::optional(gear->wheel_base()) : std::nullopt, "m", user_length);
    if (!draw.propellers.empty()) {
        const auto* prop = dynamic_cast<const PropellerClass*>(draw.propellers.front().get());
        reports::writeEntry(report, "Propeller Diameter", prop ? std::optional(2.0 * prop->radius) : std::nullopt, "m", user_length);
    }
    report.finishTable();
}

void writeInternalDimensions(ReportClass& report, const drawing& draw) {
    report.writeSubHeading("Internal Dimensions");
    report.startTable(true);
    const ICabin* cabin = draw.Cabin.get();
    reports::writeEntry(report, "Cabin Length", reports::partValue(cabin, &ICabin::cabinLength), "m", user_length);
    reports::writeEntry(report, "Cabin Max Width", reports::partValue(cabin, &ICabin::cabinWidth), "m", user_length);
    reports::writeEntry(report, "Cabin Max Height", reports::partValue(cabin, &ICabin::cabinHeight), "m", user_length);
    report.finishTable();
}

void writeAreas(ReportClass& report, const drawing& draw) {
    report.writeSubHeading("Areas");
    report.startTable(true);
    for (const auto& w : draw.wings) {
        report.writeDoubleEntry(ReportClass::escapeHtml(w->surfaceName()) + " Area, Gross", w->referenceArea(), "m^2",
                                user_area);
        for (const IControlSurface* cs : {w->inboard_cs(), w->outboard_cs()})
            if (const ControlSurfaceClass* control = reports::controlOf(cs))
                report.writeDoubleEntry(control->csType() + " Area", control->Area, "m^2", user_area);
    }
    report.finishTable();
}

void writePower(ReportClass& report, const drawing& draw) {
    if (draw.engines.empty()) return;
    const IEngine& engine = *draw.engines.front();
    const EngineRecord* record = engine.engineRecord();
    const bool power = engine.outputsPower();
    report.writeSubHeading("Powerplant");
    report.startTable(true);
    report.writeStringEntry("Engine Model", record ? ReportClass::escapeHtml(record->Name) : reports::notAvailable);
    const std::optional<double> rating = record ? std::optional(record->max_power_thrust) : std::nullopt;
    if (power)
        reports::writeEntry(report, "Engine Power Rating", rating, "watts", user_power);
    else
        reports::writeEntry(report, "Engine Thrust Rating", rating, "N", user_thrust);
    if (draw.engines.size() > 1) {
        report.writeLongEntry("Number of Engines", static_cast<std::int32_t>(draw.engines.size()));
        const double total = analysis::powerRating(draw, 0.0);
        if (power)
            report.writeDoubleEntry("Total Power Rating", total, "watts", user_power);
        else
            report.writeDoubleEntry("Total Thrust Rating", total, "N", user_thrust);
    }
    report.finishTable();
}

void writeWeights(ReportClass& report, const drawing& draw) {
    report.writeSubHeading("Weights and Loadings");
    report.startTable(true);
    const double GW = analysis::designGrossWeight(draw);
    const double P0 = analysis::powerRating(draw, 0.0);
    const std::optional<double> empty = attempt([&] { return analysis::empty_weight(draw); });
    reports::writeEntry(report, "Empty Weight", empty, "kg", user_weight);
    report.writeDoubleEntry("Gross Weight", GW, "kg", user_weight);
    report.writeDoubleEntry("Baggage Capacity", analysis::Cargo(draw), "kg", user_weight);
    reports::writeEntry(report, "Payload with Max Fuel",
        empty ? std::optional(GW - *empty - analysis::weight_fuel(draw)) : std::nullopt, "kg", user_weight);
    report.writeDoubleEntry("Fuel Capacity", analysis::fuel_capacity(draw), "m^3", user_fuel_volume);
    report.writeDoubleEntry("Max Wing Loading", GW / analysis::refArea(draw), si_wing_loading(), user_wing_loading());
    if (P0 > 1e-8) {
        if (analysis::propDriven(draw))
            report.writeDoubleEntry("Max Power Loading", GW / P0, si_power_loading(), user_power_loading());
        else
            reports::writeEntry(report, "Thrust-to-Weight Ratio", attempt([&] { return P0 / (GW * g); }), "", "");
    }
    report.writeLongEntry("Number of Seats", draw.Cabin ? draw.Cabin->seatCount() : 0);
    report.finishTable();
}

void writePerformance(ReportClass& report, drawing& draw) {
    report.writeSubHeading("Performance");
    report.startTable(true);
    const double CruiseAltitude = draw.params.CruiseAltitude;
    analysis::PerformanceSummary p;
    bool analysed = true;
    try {
        analysis::calcPerformance(draw, CruiseAltitude, p);
    } catch (const VtError&) {
        analysed = false;   // a design that cannot be weighed cannot be trimmed
    }

    const std::string A = Macros::formatNumber(Ostrand::ConvertUnits(CruiseAltitude, "m", user_altitude)) + " " +
                          user_altitude;
    // Without engines the thrust wording: there is no power to speak of.
    const std::string setting = !draw.engines.empty() && analysis::outputsPower(draw)
                                    ? Macros::formatNumber(100.0 * sf().cruise_percent_power()) + "% Power)"
                                    : Macros::formatNumber(100.0 * sf().cruise_percent_thrust()) + "% Thrust)";
    const std::string F =
        Macros::formatNumber(Ostrand::ConvertUnits(sf().max_flap_deflection(), "rad", user_angle)) + " " + user_angle;
    const std::string M1 = "Outside analysis range.  Increase target cruise speed to increase analysis speed range.";
    const std::string M2 =
        "Outside analysis range.  Decrease target stall speed to increase the analysis speed range.";
    const bool engines = !draw.engines.empty();
    const auto found = [&](const std::string& label, bool ok, double value, const std::string& missing) {
        if (!analysed)
            reports::writeEntry(report, label, std::nullopt, "m/s", user_airspeed);
        else if (ok)
            report.writeDoubleEntry(label, value, "m/s", user_airspeed);
        else
            report.writeStringEntry(label, missing);
    };
    const auto result = [&](double value) { return analysed ? reports::Value(value) : std::nullopt; };

    if (engines) found("Max Level Speed (" + A + ")", p.found_max, p.max_speed, M1);
    found("Cruise Speed (" + A + ", " + setting, p.found_cruise, p.cruise_speed, M1);
    found("Stall Speed Clean (SL, Power On)", p.found_stall, p.stall_speed_clean, M2);
    found("Stall Speed " + F + " Flaps (SL, Power On)", p.found_stall, p.stall_speed_flaps, M2);
    // Where no speed trimmed, the maxima hold only the value they started from.
    const std::string M3 = "Outside analysis range.  No speed of the analysis range trims at sea level.";
    const auto best = [&](const std::string& label, double value, const std::string& si_unit, const std::string& unit) {
        if (analysed && !p.found_climb) report.writeStringEntry(label, M3);
        else reports::writeEntry(report, label, result(value), si_unit, unit);
    };
    if (engines)
        best("Max Rate of Climb (SL)", p.max_roc, "m/s", user_rate_of_climb);
    else
        best("Min Sink Rate (SL)", -p.max_roc, "m/s", user_rate_of_climb);
    best("Max Lift to Drag Ratio (SL)", p.max_lod, "", "");
    if (engines && analysed && p.found_cruise) {
        reports::writeEntry(report, "Max Range @ Cruise (" + A + ", " + setting,
                            reports::attempt([&] { return analysis::calcRange(draw, p.cruise_speed, CruiseAltitude); }),
                            "m", user_distance);
        reports::writeEntry(report, "Fuel Consumption @ Cruise (" + A + ", " + setting,
            attempt([&] { return p.cruise_fuel_cons / analysis::fuel_density(draw); }), "m^3/s", user_fuel_flow);
    }
    report.finishTable();
}

}  // namespace

void generateSummaryReport(drawing* draw) {
    reports::generateReport(draw, "Summary Report", [](ReportClass& report, drawing& d) {
        writeExternalDimensions(report, d);
        writeInternalDimensions(report, d);
        writeAreas(report, d);
        writePower(report, d);
        writeWeights(report, d);
        writePerformance(report, d);
    });
}

}  // namespace SummaryReport
