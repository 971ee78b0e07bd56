// "CG Limits Calculation Report": the two flight conditions of the limits, the
// terms every component adds to the airplane's sums at each, and the stations
// that follow. The numbers are the analysis's own, so they equal the limits
// the weight-and-balance report prints.
#include "reports/WeightAndBalanceReport.h"

#include "analysis/AeroSums.h"
#include "analysis/CGLimits.h"
#include "core/settings/UnitSystems.h"
#include "core/units/Ostrand.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "reports/ReportClass.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace WeightAndBalanceReport {

namespace {

using namespace UnitSystems;

/// One row of a component table: a lifting surface, or a body (a nacelle, the fuselage).
struct Component {
    // Goes into the table cell as it stands, so it must already be HTML: the surface name is
    // escaped in componentsOf, and the other labels are fixed text.
    std::string label;
    // Exactly one of ls and body is set in each row componentsOf builds. The column functions test
    // ls and otherwise dereference body without a check, so a row with neither would crash. Both
    // are borrowed from the drawing, which must outlive the rows.
    const ILiftingSurface* ls = nullptr;
    const IBodyAerodynamics* body = nullptr;
};

/// How a column's numbers are shown: a pure number, a slope per radian as the analysis gives it,
/// a station or an angle in the user's unit.
enum class Shown { Number, Slope, Station, Angle };

// One column under the component names. The value function is kept and called later, once per
// component, so whatever it captures by reference must still exist when writeComponentTable runs.
struct Column {
    const char* header;
    Shown shown;
    std::function<double(const Component&)> value;
};

// The order here is the order of the table's rows: surfaces, then nacelles numbered from 1, then
// the fuselage if there is one. Both tables call it, so their rows match.
std::vector<Component> componentsOf(const drawing& draw) {
    std::vector<Component> rows;
    for (const auto& w : draw.wings) rows.push_back({ReportClass::escapeHtml(w->surfaceName()), w.get(), nullptr});
    int idx = 1;
    for (const auto& n : draw.nacelles) rows.push_back({"Nacelle #" + std::to_string(idx++), nullptr, n.get()});
    if (draw.Fuselage) rows.push_back({"Fuselage", nullptr, draw.Fuselage.get()});
    return rows;
}

// Only stations and angles are converted, from metres and radians to the user's units. Numbers and
// slopes leave the switch and are written as they come, which is why unitText must give a slope a
// fixed unit.
std::string cellText(Shown shown, const std::optional<double>& value) {
    switch (shown) {
    case Shown::Station: return reports::numberText(value, "m", user_cg_excursion);
    case Shown::Angle: return reports::numberText(value, "rad", user_angle);
    case Shown::Number:
    case Shown::Slope: break;
    }
    return reports::numberText(value);
}

std::string unitText(Shown shown) {
    switch (shown) {
    case Shown::Station: return user_cg_excursion;
    case Shown::Angle: return user_angle;
    // Stays per radian even when the user's angle unit is degrees, because cellText does not
    // convert slopes.
    case Shown::Slope: return "1/rad";
    case Shown::Number: break;
    }
    return "-";
}

// Writes two heading rows, the names and then the units, and one row per component. Column 0 is
// the component's name, so entry c of columns is table column c + 1.
void writeComponentTable(ReportClass& report, const drawing& draw, const std::vector<Column>& columns) {
    const auto format = [](std::size_t column) { return column == 0 ? "ALIGN=LEFT" : "ALIGN=RIGHT"; };
    report.startGenericTable();
    report.startRow();
    report.writeHeaderCell(format(0), "Component");
    for (std::size_t c = 0; c < columns.size(); ++c) report.writeHeaderCell(format(c + 1), columns[c].header);
    report.endRow();
    report.startRow();
    report.writeHeaderCell(format(0), "");
    for (std::size_t c = 0; c < columns.size(); ++c) report.writeHeaderCell(format(c + 1), unitText(columns[c].shown));
    report.endRow();
    for (const Component& row : componentsOf(draw)) {
        report.startRow();
        report.writeDataCell(format(0), row.label);
        // Each cell makes its own attempt and gets an optional back, so a missing figure is
        // cellText's to show and the other cells of the row are still worked out.
        for (std::size_t c = 0; c < columns.size(); ++c)
            report.writeDataCell(format(c + 1),
                                 cellText(columns[c].shown, reports::attempt([&] { return columns[c].value(row); })));
        report.endRow();
    }
    report.finishTable();
}

/// The columns both tables open with: the component's share of the reference area and chord.
std::vector<Column> ratioColumns(const drawing& draw) {
    // The two reference values are captured by copy below, because the columns outlive this
    // function. A surface of 2 square metres against a reference area of 10 shows 0.2; a body is
    // compared by its own reference area and by its length.
    const double ref_area = analysis::refArea(draw);
    const double ref_chord = analysis::refChord(draw);
    return {{"Ref Area Ratio", Shown::Number,
             [ref_area](const Component& r) { return (r.ls ? r.ls->referenceArea() : r.body->refArea()) / ref_area; }},
            {"Ref Chord Ratio", Shown::Number,
             [ref_chord](const Component& r) { return (r.ls ? r.ls->mac() : r.body->Length()) / ref_chord; }}};
}

// Takes no flight condition, so both tables can use it directly as a column's value.
double acOf(const Component& r) { return r.ls ? r.ls->aerodynamicCentre() : r.body->ac(); }

// The speed is passed apart from fc because the forward case derives it from a dynamic pressure
// and may have none to show.
void writeCondition(ReportClass& report, const FlightCondition& fc, const std::optional<double>& speed,
                    bool with_flaps) {
    report.startTable(true);
    reports::writeEntry(report, "Aircraft Speed", speed, "m/s", user_airspeed);
    report.writeDoubleEntry("Pitch Attitude", fc.Pitch, "rad", user_angle);
    report.writeDoubleEntry("Elevator Deflection", fc.elevator, "rad", user_angle);
    if (with_flaps) report.writeDoubleEntry("Flaps Deflection", fc.Flaps, "rad", user_angle);
    report.writeDoubleEntry("Reference Long CG", fc.long_cg, "m", user_cg_excursion);
    report.finishTable();
}

// Writes the aft limit first and then the forward one, each as condition, component table and
// result. The heading comes before the calculation, so a design without limits still gets a
// heading with the reason under it.
void writeBreakdown(ReportClass& report, drawing& draw) {
    report.writeSubHeading("CG Limits Breakdown");
    std::optional<analysis::CGLimitsCalculation> calc;
    // Only VtError is turned into a paragraph; another exception type would leave this function.
    try {
        calc = analysis::calculateCGLimits(draw);
    } catch (const VtError&) {
        report.writeParagraph("The design cannot be weighed, so it has no CG limits.");
        return;
    }
    // An empty result is a separate case from the exception above and has its own explanation.
    // Past this point calc can be dereferenced freely.
    if (!calc) {
        report.writeParagraph("The design has no reference wing, so it has no CG limits.");
        return;
    }

    // Refers into calc, and the column functions below capture it by reference, so calc must not
    // be reassigned while they are in use.
    const FlightCondition& aft = calc->aft_condition;
    report.writeSubHeading("Aft Limit Calculation");
    writeCondition(report, aft, aft.Airspeed, false);
    // Moments are taken about the condition's own centre of gravity, with the lateral coordinate
    // at 0.
    const Point3 aft_point{aft.long_cg, 0.0, aft.vert_cg};
    std::vector<Column> columns = ratioColumns(draw);
    columns.push_back({"Lift Curve Slope", Shown::Slope,
                       [&](const Component& r) { return r.ls ? r.ls->Cla(aft) : r.body->Cla(aft); }});
    columns.push_back({"Aerodynamic Center", Shown::Station, acOf});
    columns.push_back({"Moment Curve Slope (about GW CG)", Shown::Slope, [&](const Component& r) {
                           return r.ls ? r.ls->Cma(aft, aft_point) : r.body->Cma(aft, aft_point);
                       }});
    writeComponentTable(report, draw, columns);
    report.startTable(true);
    reports::writeEntry(report, "Neutral Point", calc->neutral_point, "m", user_cg_excursion);
    reports::writeEntry(report, "Aft Limit", calc->aft_limit, "m", user_cg_excursion);
    report.finishTable();

    const FlightCondition& fwd = calc->forward_condition;
    report.writeSubHeading("Forward Limit Calculation");
    // Solves q = rho V^2 / 2 for the speed: a min_q of 1531.25 Pa at a density of 1.225 gives the
    // square root of 2500, or 50 m/s.
    writeCondition(report, fwd, reports::attempt([&] { return std::sqrt(2.0 * calc->min_q / fwd.rho); }), true);
    const Point3 fwd_point{fwd.long_cg, 0.0, fwd.vert_cg};
    // The assignment drops the aft columns, so that the second table starts again from the two
    // ratios.
    columns = ratioColumns(draw);
    // A body has no lsAlpha call here, so its row shows 0.
    columns.push_back({"Angle of Attack", Shown::Angle,
                       [&](const Component& r) { return r.ls ? r.ls->lsAlpha(fwd) : 0.0; }});
    // From here the columns hold coefficients at the forward condition, where the aft table held
    // their slopes.
    columns.push_back({"Lift Coefficient", Shown::Number,
                       [&](const Component& r) { return r.ls ? r.ls->Cl(fwd) : r.body->Cl(fwd); }});
    columns.push_back({"Aerodynamic Center", Shown::Station, acOf});
    columns.push_back({"Moment Coefficient", Shown::Number, [&](const Component& r) {
                           return r.ls ? r.ls->cm(fwd, fwd_point) : r.body->cm(fwd, fwd_point);
                       }});
    writeComponentTable(report, draw, columns);
    report.startTable(true);
    reports::writeEntry(report, "Forward Limit", calc->forward_limit, "m", user_cg_excursion);
    report.finishTable();
}

}  // namespace

// writeBreakdown takes the drawing by reference, so it can only be called once generateReport has
// a design to pass.
void generateCGLimitsBreakdownReport(drawing* draw) {
    reports::generateReport(draw, "CG Limits Calculation Report", writeBreakdown);
}

}  // namespace WeightAndBalanceReport
