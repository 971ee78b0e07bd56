#include "reports/AircraftAeroReport.h"

#include "analysis/AeroSums.h"
#include "analysis/WeightAndBalance.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "reports/CoefficientCells.h"
#include "reports/ReportAnalysis.h"
#include "reports/ReportClass.h"
#include "reports/ReportRun.h"
#include "reports/ReportValues.h"

namespace AircraftAeroReport {

namespace {

using namespace UnitSystems;

constexpr double pi = 3.14159265358979;
constexpr const char* center = "ALIGN=CENTER";

void writeGeometry(ReportClass& report, const drawing& draw, const reports::Value& gwcg) {
    report.startTable(true);
    for (const auto& w : draw.wings) {
        const std::string name = ReportClass::escapeHtml(w->surfaceName());
        report.writeStringEntry("LS Name", name);
        report.writeDoubleEntry(name + " Area", w->referenceArea(), "m^2", user_area);
        report.writeDoubleEntry(name + " Chord", w->mac(), "m", user_length);
        report.writeDoubleEntry(name + " AC", w->aerodynamicCentre(), "m", user_cg_excursion);
    }
    const IFuselage* body = draw.Fuselage.get();
    reports::writeEntry(report, "Fuselage Area", reports::partValue(body, &IFuselage::refArea), "m^2", user_area);
    reports::writeEntry(report, "Fuselage Length", reports::partValue(body, &IFuselage::Length), "m", user_length);
    reports::writeEntry(report, "Fuselage AC", reports::partValue(body, &IFuselage::ac), "m", user_cg_excursion);
    report.writeDoubleEntry("Aircraft Reference Area", analysis::refArea(draw), "m^2", user_area);
    report.writeDoubleEntry("Aircraft Reference Length", analysis::refChord(draw), "m", user_length);
    reports::writeEntry(report, "Aircraft CG", gwcg, "m", user_cg_excursion);
    report.finishTable();
}

void writeTables(ReportClass& report, drawing& draw) {
    const std::optional<reports::GrossWeight> gross = reports::grossWeight(draw);
    writeGeometry(report, draw, gross ? reports::Value(gross->cg) : std::nullopt);
    if (!gross) {
        report.writeParagraph("The design cannot be weighed, so it has no centre of gravity to take moments about.");
        return;
    }
    const double weight = gross->weight, gwcg = gross->cg;

    report.startGenericTable();
    std::vector<reports::Column> columns{{"Pitch Angle", "deg"}};
    for (reports::Column& c : reports::coefficientColumns(draw, false)) columns.push_back(std::move(c));
    columns.push_back({"Aircraft Neutral Point", user_cg_excursion});
    reports::writeColumnHeadings(report, columns);

    FlightCondition fc;
    fc.Airspeed = draw.params.CruiseSpeed;
    fc.Altitude = 0.0;
    fc.Weight = weight;
    fc.long_cg = gwcg;
    const Point3 ref_point{gwcg, 0.0, 0.0};
    const double ref_chord = analysis::refChord(draw);
    for (int idx = -15; idx <= 15; ++idx) {
        fc.Pitch = idx * pi / 180.0;
        fc.update();
        report.startRow();
        report.writeDataCell(center, Macros::formatNumber(fc.Pitch * 180.0 / pi));
        reports::writeCoefficientCells(report, draw, fc, ref_point, false);
        const std::optional<double> neutral_point = reports::attempt([&] {
            std::optional<Point3> about_cg;
            const double Cma = analysis::calcCma(draw, fc, about_cg);
            return fc.long_cg - ref_chord * Cma / analysis::calcCla(draw, fc);
        });
        report.writeDataCell(center, reports::numberText(neutral_point, "m", user_cg_excursion));
        report.endRow();
    }
    report.finishTable();
}

}  // namespace

void generateAircraftAeroReport(drawing* draw) {
    reports::generateReport(draw, "Aircraft Aerodynamics Report", writeTables);
}

}  // namespace AircraftAeroReport
