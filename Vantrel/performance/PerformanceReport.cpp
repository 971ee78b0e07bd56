/*
 * Writes the results of a sweep into a report as an inputs table followed by a data table. One
 * list of columns drives the title row, the unit row and every data row, so the cells line up as
 * long as each call gets the same power_on. initializeReport leaves the data table open,
 * addReportPoint adds one row to it, and closeReport ends it, so they must be called in that
 * order. The user's units are read afresh for each cell and must not change between the header and
 * the last row.
 */
#include "performance/PerformanceReport.h"

#include "cad/model/Document.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "performance/PerformancePoint.h"
#include "reports/ReportClass.h"

#include <cmath>
#include <string>

namespace performance {

namespace {

enum class Shown { Always, WithEngines, WithoutEngines };

struct Column {
    const char* title;
    Quantity quantity;
    Shown shown = Shown::Always;
    bool percent = false;   ///< a fraction written times 100
};

using P = PerformancePoint;

// The order here is the order across the page. A new entry needs nothing else to appear in both
// header rows and in the data rows; one marked percent skips unit conversion, so its unit is None.
const Column columns[] = {
    {"Airspeed", {&P::airspeed, Unit::Airspeed}},
    {"Engine Power Avail", {&P::engine_power_avail, Unit::Power}, Shown::WithEngines},
    {"Thrust Power Avail", {&P::thrust_power_avail, Unit::Power}, Shown::WithEngines},
    {"Thrust Avail", {&P::thrust_avail, Unit::Thrust}, Shown::WithEngines},
    {"Propeller Efficiency", {&P::prop_efficiency, Unit::None}, Shown::WithEngines, true},
    {"Throttle Limit", {&P::throttle_limit, Unit::None}, Shown::WithEngines, true},
    {"Throttle Position", {&P::throttle_position, Unit::None}, Shown::WithEngines, true},
    {"Engine Power Req", {&P::engine_power_req, Unit::Power}, Shown::WithEngines},
    {"Thrust Power Req", {&P::thrust_power_req, Unit::Power}, Shown::WithEngines},
    {"Induced Drag Power", {&P::induced_drag_power, Unit::Power}, Shown::WithEngines},
    {"Profile Drag Power", {&P::profile_drag_power, Unit::Power}, Shown::WithEngines},
    {"Thrust Req", {&P::thrust_req, Unit::Thrust}, Shown::WithEngines},
    {"Total Drag", {&P::total_drag, Unit::Thrust}, Shown::WithoutEngines},
    {"Induced Drag", {&P::induced_drag, Unit::Thrust}},
    {"Profile Drag", {&P::profile_drag, Unit::Thrust}},
    {"Fuel Consumption", {&P::fuel_consumption, Unit::FuelFlow}, Shown::WithEngines},
    {"Mileage", {&P::mileage, Unit::Mileage}, Shown::WithEngines},
    {"Instantaneous Range", {&P::inst_range, Unit::Distance}, Shown::WithEngines},
    {"Max Range", {&P::max_range, Unit::Distance}, Shown::WithEngines},
    {"Elevator Setting", {&P::elevator, Unit::Angle}},
    {"Pitch Attitude", {&P::pitch, Unit::Angle}},
    {"Max Rate of Climb", {&P::max_rate_of_climb, Unit::RateOfClimb}, Shown::WithEngines},
    {"Sink Rate", {&P::sink_rate, Unit::RateOfClimb}, Shown::WithoutEngines},
    {"Lift to Drag Ratio", {&P::lift_to_drag, Unit::None}},
};

// Comparing the two booleans covers both restricted kinds: a WithoutEngines column gives false ==
// false for a glider, so it is shown, and false == true with engines, so it is not.
bool present(const Column& c, bool power_on) {
    return c.shown == Shown::Always || (c.shown == Shown::WithEngines) == power_on;
}

const std::string right = "ALIGN=RIGHT";

std::string unitCell(const Column& c) { return c.percent ? "(%)" : "(" + userUnit(c.quantity.unit) + ")"; }

/// A quantity that was not formed leaves its cell empty.
std::string valueCell(const Column& c, const PerformancePoint& p) {
    // A percent column bypasses userValue: a fraction of 0.85 is written as 85. NaN times 100 is
    // still NaN, so the test below catches a missing value on either path.
    const double v = c.percent ? p.*c.quantity.value * 100.0 : userValue(p, c.quantity);
    if (!std::isfinite(v)) return {};
    // The member pointer picks out the throttle column, whatever its place or title. The test
    // reads the stored fraction, not v: 1.2 exceeds 1.0 and gets the remark, while v is already
    // 120.
    if (c.quantity.value == &P::throttle_position && beyondFullThrottle(p))
        return Macros::formatNumber(v) + " (beyond full throttle)";
    return Macros::formatNumber(v);
}

}  // namespace

void initializeReport(ReportClass& report, const drawing& draw, const FlightCondition& inputs, bool power_on) {
    using namespace UnitSystems;
    report.designInfo(draw.params.AircraftName, draw.params.Designer, draw.params.DesignDate,
                      draw.mydoc ? draw.mydoc->fileName() : std::string());
    report.writeSubHeading("Analysis Parameters");
    report.startTable(true);
    // Each entry passes the SI value with its SI unit text and the user's unit text, so the value
    // and the first text must agree.
    report.writeDoubleEntry("Weight", inputs.Weight, "kg", user_weight);
    report.writeDoubleEntry("Altitude", inputs.Altitude, "m", user_altitude);
    report.writeDoubleEntry("Rate of Climb", inputs.climb_rate, "m/s", user_rate_of_climb);
    report.writeDoubleEntry("Flaps Setting", inputs.Flaps, "rad", user_angle);
    report.writeDoubleEntry("CG Location", inputs.long_cg, "m", user_cg_excursion);
    report.finishTable();
    report.writeSubHeading("Performance Data");
    // Still open when this function returns, so that addReportPoint can append rows.
    report.startGenericTable();
    report.startRow();
    for (const Column& c : columns)
        if (present(c, power_on)) report.writeHeaderCell(right, c.title);
    report.endRow();
    report.startRow();
    for (const Column& c : columns)
        if (present(c, power_on)) report.writeHeaderCell(right, unitCell(c));
    report.endRow();
}

void addReportPoint(ReportClass& report, const PerformancePoint& point, bool power_on) {
    // The chart leaves out only a mileage of no fuel flow at all; the table guards
    // the quotient as it does the others.
    PerformancePoint shown = point;
    // The change is made on a copy, so the caller's point keeps its mileage. A flow of 5e-9 at 50
    // m/s has a mileage of 1e10 in the point but 0 in the table; a flow of exactly 0 turns its NaN
    // into 0. A NaN flow is left alone, which keeps the cell empty.
    if (!std::isnan(point.fuel_consumption) && !(std::fabs(point.fuel_consumption) > 1e-8)) shown.mileage = 0.0;
    report.startRow();
    for (const Column& c : columns)
        if (present(c, power_on)) report.writeDataCell(right, valueCell(c, shown));
    report.endRow();
}

void closeReport(ReportClass& report, const std::vector<std::string>& notes) {
    // The table has to end before the notes are written, or the paragraphs would land inside it.
    report.finishTable();
    for (const std::string& note : notes) report.writeParagraph(note);
    report.closeReport();
}

}  // namespace performance
