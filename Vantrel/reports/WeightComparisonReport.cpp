#include "reports/WeightComparisonReport.h"

#include "analysis/Range.h"
#include "analysis/WeightAndBalance.h"
#include "core/settings/UnitSystems.h"
#include "document/drawing.h"
#include "reports/ReportClass.h"
#include "reports/ReportComponents.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"

#include <functional>
#include <string>

namespace WeightComparisonReport {

namespace {

using Method = std::function<double(const std::string& est_type)>;

std::string cellText(const std::optional<double>& kg) {
    if (!kg) return reports::notAvailable;
    return reports::numberText(kg, "kg", UnitSystems::user_weight) + " " + UnitSystems::user_weight;
}

class Table {
public:
    explicit Table(ReportClass& r) : report(r) {}

    void group(const std::string& heading) {
        report.startRow();
        report.writeHeaderCell("ALIGN=LEFT", heading);
        report.endRow();
    }
    /// One weight per method.
    void method(const std::string& label, const Method& weight) {
        report.startRow();
        report.writeHeaderCell("ALIGN=RIGHT", label);
        for (const char* est_type : weight_type)
            report.writeDataCell("ALIGN=CENTER", cellText(reports::attempt([&] { return weight(est_type); })));
        report.endRow();
    }
    /// A weight no method changes, in every column.
    void plain(const std::string& label, const std::function<double()>& weight) {
        method(label, [&](const std::string&) { return weight(); });
    }
    /// One value, under "Current Value".
    void single(const std::string& label, double weight) {
        report.startRow();
        report.writeHeaderCell("ALIGN=RIGHT", label);
        report.writeDataCell("ALIGN=CENTER", cellText(weight));
        report.endRow();
    }

private:
    ReportClass& report;
};

/// A part the design may lack; VtError without it, so its cells show "n/a".
template <class Part>
const Part& part(const std::shared_ptr<Part>& p) {
    if (!p) throw VtError(vtErrBadArgument, "generateWeightComparisonReport", "The design lacks this part.");
    return *p;
}

void writeBreakdown(ReportClass& report, const drawing& draw) {
    report.writeSubHeading("Weight Breakdown");
    report.startGenericTable();
    report.startRow();
    report.writeHeaderCell("", "");
    report.writeHeaderCell("ALIGN=CENTER", "Current Value");
    for (std::size_t idx = 1; idx < weight_type.size(); ++idx) report.writeHeaderCell("ALIGN=CENTER", weight_type[idx]);
    report.endRow();

    Table t(report);
    const auto& body = draw.Fuselage;
    t.group("Structures Group");
    for (const auto& w : draw.wings)
        t.method(ReportClass::escapeHtml(w->surfaceName()), [&](const std::string& m) { return w->Weight(m); });
    t.method("Fuselage", [&](const std::string& m) { return part(body).Weight(m); });
    int nac_idx = 1;
    for (const auto& n : draw.nacelles)
        t.method("Nacelle #" + std::to_string(nac_idx++), [&](const std::string& m) { return n->Weight(m); });
    t.method("Landing Gear", [&](const std::string& m) { return part(draw.landing_gear).Weight(m); });

    t.group("Propulsion Group");
    int eng_idx = 1;
    for (const auto& e : draw.engines) t.plain("Engine #" + std::to_string(eng_idx++), [&] { return e->Weight(); });
    int prop_idx = 1;
    for (const auto& p : draw.propellers)
        t.plain("Propeller #" + std::to_string(prop_idx++), [&] { return p->Weight(); });
    t.method("Fuel System", [&](const std::string& m) { return part(body).weight_fuel_system(m); });

    t.group("Equipment Group");
    t.method("Avionics", [&](const std::string& m) { return part(body).weight_avionics(m); });
    t.method("Electrical", [&](const std::string& m) { return part(body).weight_electrical(m); });
    t.method("Flight Controls", [&](const std::string& m) { return part(body).weight_flight_controls(m); });
    t.method("Furnishings", [&](const std::string& m) { return part(body).weight_furnishings(m); });
    for (const auto& item : draw.equipment) {
        if (!item->isFixed()) continue;
        t.plain(reports::equipmentName(*item), [&] { return item->itemWeight(); });
    }
    t.method("TOTAL WEIGHT EMPTY", [&](const std::string& m) { return analysis::calc_empty_weight(draw, m); });

    t.group("Useful Load Group");
    t.plain("Crew and Passengers", [&] { return part(draw.Cabin).weight_passengers(); });
    t.plain("Fuel", [&] { return analysis::weight_fuel(draw); });
    t.plain("Cargo", [&] { return analysis::Cargo(draw); });
    t.method("AS-DRAWN GROSS WEIGHT", [&](const std::string& m) { return analysis::calc_gross_weight(draw, m); });
    if (draw.params.FixedGrossWeight) t.single("DESIGN GROSS WEIGHT", analysis::designGrossWeight(draw));
    report.finishTable();
}

}  // namespace

void generateWeightComparisonReport(drawing* draw) {
    reports::generateReport(draw, "Weight Estimate Comparison Report", writeBreakdown);
}

}  // namespace WeightComparisonReport
