#include "reports/WeightAndBalanceReport.h"

#include "analysis/AeroSums.h"
#include "analysis/CGLimits.h"
#include "analysis/LoadingExtremes.h"
#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "core/settings/UnitSystems.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "reports/ReportAnalysis.h"
#include "reports/ReportClass.h"
#include "reports/ReportComponents.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"

#include <cmath>
#include <string>

namespace WeightAndBalanceReport {

namespace {

using UnitSystems::user_cg_excursion;
using UnitSystems::user_weight;

/// A breakdown row; a weight or station the design cannot give reads "n/a".
template <class Weight, class Station>
void breakdownRow(ReportClass& report, const std::string& label, Weight weight, Station station) {
    reports::writeDualEntry(report, label, reports::attempt(weight), "kg", user_weight, reports::attempt(station), "m",
                            user_cg_excursion);
}

/// A row of a single part the design may lack; "n/a" without it.
template <class Part, class Weight, class Station>
void partRow(ReportClass& report, const std::string& label, const Part* part, Weight weight, Station station) {
    if (part)
        breakdownRow(report, label, [&] { return weight(*part); }, [&] { return station(*part); });
    else
        reports::writeDualEntry(report, label, std::nullopt, "kg", user_weight, std::nullopt, "m", user_cg_excursion);
}

void writeBreakdown(ReportClass& report, const drawing& draw) {
    report.writeSubHeading("Weight Breakdown");
    report.startDualTable("Weight", "Station", true);
    report.writeStringEntry("Structures Group", "");
    for (const auto& w : draw.wings)
        breakdownRow(report, ReportClass::escapeHtml(w->surfaceName()), [&] { return w->Weight(""); },
                     [&] { return w->cg(); });
    const IFuselage* body = draw.Fuselage.get();
    partRow(report, "Fuselage", body, [](const IFuselage& f) { return f.Weight(""); },
            [](const IFuselage& f) { return f.cg(); });
    int idx = 1;
    for (const auto& n : draw.nacelles)
        breakdownRow(report, "Nacelle #" + std::to_string(idx++), [&] { return n->Weight(""); },
                     [&] { return n->cg(); });
    partRow(report, "Landing Gear", draw.landing_gear.get(), [](const ILandingGear& g) { return g.Weight(""); },
            [](const ILandingGear& g) { return g.cg(); });

    report.writeStringEntry("Propulsion Group", "");
    idx = 1;
    for (const auto& e : draw.engines)
        breakdownRow(report, "Engine #" + std::to_string(idx++), [&] { return e->Weight(); }, [&] { return e->cg(); });
    idx = 1;
    for (const auto& p : draw.propellers)
        breakdownRow(report, "Propeller #" + std::to_string(idx++), [&] { return p->Weight(); },
                     [&] { return p->cg(); });
    partRow(report, "Fuel System", body, [](const IFuselage& f) { return f.weight_fuel_system(""); },
            [](const IFuselage& f) { return f.cg_fuel_system(); });

    report.writeStringEntry("Equipment Group", "");
    partRow(report, "Avionics", body, [](const IFuselage& f) { return f.weight_avionics(""); },
            [](const IFuselage& f) { return f.cg_avionics(); });
    partRow(report, "Electrical", body, [](const IFuselage& f) { return f.weight_electrical(""); },
            [](const IFuselage& f) { return f.cg_electrical(); });
    partRow(report, "Flight Controls", body, [](const IFuselage& f) { return f.weight_flight_controls(""); },
            [](const IFuselage& f) { return f.cg_flight_controls(); });
    partRow(report, "Furnishings", body, [](const IFuselage& f) { return f.weight_furnishings(""); },
            [](const IFuselage& f) { return f.cg_furnishings(); });
    for (const auto& item : draw.equipment)
        if (item->isFixed())
            breakdownRow(report, reports::equipmentName(*item), [&] { return item->itemWeight(); },
                         [&] { return item->cg(); });
    const std::optional<reports::GrossWeight> empty = reports::emptyWeight(draw);
    breakdownRow(report, "<B>TOTAL WEIGHT EMPTY</B>", [&] { return empty ? empty->weight : NAN; },
                 [&] { return empty ? empty->cg : NAN; });

    report.writeStringEntry("Useful Load Group", "");
    partRow(report, "Crew and Passengers", draw.Cabin.get(), [](const ICabin& c) { return c.weight_passengers(); },
            [](const ICabin& c) { return c.cg_passengers(); });
    breakdownRow(report, "Fuel", [&] { return analysis::weight_fuel(draw); }, [&] { return analysis::cg_fuel(draw); });
    breakdownRow(report, "Cargo", [&] { return analysis::Cargo(draw); }, [&] { return analysis::cargo_cg(draw); });
    const std::optional<reports::GrossWeight> gross = reports::grossWeight(draw);
    breakdownRow(report, "<B>AS-DRAWN GROSS WEIGHT</B>", [&] { return gross ? gross->weight : NAN; },
                 [&] { return gross ? gross->cg : NAN; });
    if (draw.params.FixedGrossWeight)
        report.writeDoubleEntry("<B>DESIGN GROSS WEIGHT</B>", analysis::designGrossWeight(draw), "kg", user_weight);
    report.finishTable();
}

/// A station as a percentage of the reference wing's mean aerodynamic chord, counted
/// from its leading edge (of 1 m from x = 0 without a reference wing).
reports::Value percentMAC(const drawing& draw, double station) {
    double mac = 1.0, leading_edge = 0.0;
    if (const ILiftingSurface* wing = draw.refWing.get()) {
        if (const LiftingSurfaceClass* ls = LiftingSurfaceComponent::surfaceOf(wing)) {
            mac = ls->Mac;
            leading_edge = ls->mean_qc - 0.25 * mac;
        }
    }
    return reports::quotient(100.0 * (station - leading_edge), mac);
}

reports::Value percentOf(const drawing& draw, const reports::Value& station) {
    return station ? percentMAC(draw, *station) : std::nullopt;
}

/// The limits as the analysis gives them: all 0 without a reference wing, all "n/a"
/// where a degenerate design (no weight, no lift slope) leaves them without a value.
struct Limits {
    reports::Value forward_limit, aft_limit, neutral_point;
};

void writeLimits(ReportClass& report, const drawing& draw, const Limits& l) {
    report.writeSubHeading("CG Limits");
    report.startTable(true);
    reports::writeEntry(report, "Forward CG Limit", l.forward_limit, "m", user_cg_excursion);
    reports::writeEntry(report, "Aft CG Limit", l.aft_limit, "m", user_cg_excursion);
    reports::writeEntry(report, "Neutral Point", l.neutral_point, "m", user_cg_excursion);
    reports::writeEntry(report, "Forward CG Limit (%MAC)", percentOf(draw, l.forward_limit), "", "");
    reports::writeEntry(report, "Aft CG Limit (%MAC)", percentOf(draw, l.aft_limit), "", "");
    reports::writeEntry(report, "Neutral Point (%MAC)", percentOf(draw, l.neutral_point), "", "");
    report.finishTable();
}

void writeLoadingExtremes(ReportClass& report, const drawing& draw, const reports::Value& neutral_point) {
    report.writeSubHeading("Loading Extremes");
    report.startDualTable("CG Location", "Static Margin", false);
    report.startRow();
    report.writeHeaderCell("ALIGN=RIGHT ROWSPAN=2", "Parameter");
    report.writeHeaderCell("ALIGN=CENTER COLSPAN=2", "CG Location");
    report.writeHeaderCell("ALIGN=CENTER", "Static Margin");
    report.endRow();
    report.startRow();
    report.writeHeaderCell("ALIGN=CENTER", "SI Units");
    report.writeHeaderCell("ALIGN=CENTER", "User Units");
    report.writeHeaderCell("ALIGN=CENTER", "% MAC");
    report.endRow();
    const std::optional<analysis::LoadingExtremes> extremes = reports::loadingExtremes(draw);
    const auto loading = [&](const std::string& label, const reports::Value& station) {
        reports::Value margin;
        if (neutral_point && station)
            margin = reports::quotient((*neutral_point - *station) * 100.0, analysis::refChord(draw));
        reports::writeDualEntry(report, label, station, "m", user_cg_excursion, margin, "", "");
    };
    loading("Most Forward CG Loading", extremes ? reports::Value(extremes->min_cg) : std::nullopt);
    loading("Most Aft CG Loading", extremes ? reports::Value(extremes->max_cg) : std::nullopt);
    report.finishTable();
}

}  // namespace

void generateWeightAndBalanceReport(drawing* draw) {
    reports::generateReport(draw, "Weight and Balance Report", [](ReportClass& report, drawing& d) {
        writeBreakdown(report, d);
        Limits limits;
        if (const auto l = reports::cgLimits(d)) limits = {l->forward_limit, l->aft_limit, l->neutral_point};
        writeLimits(report, d, limits);
        writeLoadingExtremes(report, d, limits.neutral_point);
    });
}

}  // namespace WeightAndBalanceReport
