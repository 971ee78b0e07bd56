// The geometry report's sections of the bodies, the cabin, the landing gear,
// the fuel tanks and the equipment items.
#include "reports/GeometryReport.h"

#include "analysis/WeightAndBalance.h"
#include "core/settings/UnitSystems.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "reports/ReportClass.h"

#include <cmath>

namespace GeometryReport {

using UnitSystems::user_area, UnitSystems::user_length;

namespace {

/// A fuselage and a nacelle show the same seven rows.
template <class Body>
void writeBodyRows(ReportClass& report, const Body& body) {
    report.writePoint("Ref Position", body.ref_point(), "m", user_length);
    report.writeDoubleEntry("Max Width", body.max_width(), "m", user_length);
    report.writeDoubleEntry("Max Height", body.max_height(), "m", user_length);
    report.writeDoubleEntry("Length Overall", body.Length(), "m", user_length);
    report.writeDoubleEntry("Frontal Area", body.frontal_area(), "m^2", user_area);
    report.writeDoubleEntry("Wetted Area", body.wetted_area(), "m^2", user_area);
    report.writeDoubleEntry("Volume", body.volume(), "m^3", UnitSystems::user_interior_volume);
}

/// The gear's configuration by its number of wheels; empty for a count that has none.
std::string gearConfiguration(const LandingGearClass& gear) {
    switch (gear.n_wheels) {
    case 1: return "Unicycle";
    case 2: return "Bicycle";
    case 3: return gear.tail_dragger() ? "Tail-dragger" : "Tricycle";
    case 4: return "Quadricycle";
    default: return {};
    }
}

}  // namespace

void writeFuselageReport(ReportClass& report, const FuselageClass& Fuselage) {
    report.writeSubHeading("Fuselage");
    report.startTable(true);
    writeBodyRows(report, Fuselage);
    report.finishTable();
}

void writeNacelleReport(ReportClass& report, const NacelleClass& nacelle, std::int32_t nac_idx) {
    report.writeSubHeading("Nacelle #" + std::to_string(nac_idx));
    report.startTable(true);
    writeBodyRows(report, nacelle);
    report.finishTable();
}

void writeCabinReport(ReportClass& report, const CabinClass& Cabin) {
    report.writeSubHeading("Cabin");
    report.startTable(true);
    report.writePoint("Ref Position", Cabin.ref_point, "m", user_length);
    report.writeLongEntry("Number of Passengers", Cabin.seats);
    report.writeLongEntry("Seats Across", Cabin.seats_across);
    const std::int32_t rows = Cabin.nRows();
    report.writeLongEntry("Rows", rows);
    if (rows > 1) {
        report.writeDoubleEntry("1st Row Seat Pitch", Cabin.front_seat_pitch, "m", user_length);
        report.writeDoubleEntry("Subsequent Row Seat Pitch", Cabin.rear_seat_pitch, "m", user_length);
    } else {
        report.writeDoubleEntry("Seat Pitch", Cabin.front_seat_pitch, "m", user_length);
    }
    report.writeDoubleEntry("Width", Cabin.Width, "m", user_length);
    report.writeDoubleEntry("Height", Cabin.Height, "m", user_length);
    report.writeDoubleEntry("Length", Cabin.Length, "m", user_length);
    report.finishTable();
}

void writeGearReport(ReportClass& report, const LandingGearClass& Gear) {
    const std::string nose_or_tail = Gear.tail_dragger() ? "Tail" : "Nose";
    report.writeSubHeading("Landing Gear");
    report.startTable(true);
    const std::string configuration = gearConfiguration(Gear);
    if (!configuration.empty()) report.writeStringEntry("Gear Configuration", configuration);
    report.writePoint("Main Position", Gear.ref_point, "m", user_length);
    report.writeDoubleEntry("Main Diameter", Gear.main_diameter, "m", user_length);
    report.writeDoubleEntry("Main Width", Gear.main_width, "m", user_length);
    if (Gear.n_wheels > 1) {
        report.writePoint(nose_or_tail + " Position", Gear.nose_pos, "m", user_length);
        report.writeDoubleEntry(nose_or_tail + " Diameter", Gear.nose_diameter, "m", user_length);
        report.writeDoubleEntry(nose_or_tail + " Width", Gear.nose_width, "m", user_length);
        report.writeDoubleEntry("Wheel Base", Gear.wheel_base(), "m", user_length);
    }
    report.writeDoubleEntry("Main Track", Gear.Track, "m", user_length);
    // The second wheel set stands to both sides of the centre line.
    if (Gear.n_wheels > 3)
        report.writeDoubleEntry(nose_or_tail + " Track", std::fabs(2.0 * Gear.nose_pos.y), "m", user_length);
    report.finishTable();
}

void writeFuelTankReport(ReportClass& report, const drawing& draw, const FuelTankClass& fuel_tank,
                         std::int32_t idx) {
    report.writeSubHeading("Fuel Tank #" + std::to_string(idx));
    report.startTable(true);
    report.writeStringEntry("Tank Type", ReportClass::escapeHtml(fuel_tank.tank_type));
    report.writePoint("Ref Position", fuel_tank.ref_point(), "m", user_length);
    report.writeDoubleEntry("Fuel Volume", fuel_tank.fuel_volume(), "m^3", UnitSystems::user_fuel_volume);
    report.writeDoubleEntry("Fuel Weight", fuel_tank.fuel_volume() * analysis::fuel_density(draw), "kg",
                            UnitSystems::user_weight);
    if (fuel_tank.tank_type == "Wing Tank") {
        report.writeDoubleEntry("% Span", fuel_tank.span_extent * 100.0, "", "");
        report.writeDoubleEntry("Inboard Edge (% Semispan)", fuel_tank.span_start * 100.0, "", "");
        report.writeDoubleEntry("% Chord", fuel_tank.chord_extent * 100.0, "", "");
        report.writeDoubleEntry("Forward Edge (% Chord)", fuel_tank.chord_start * 100.0, "", "");
    } else {
        report.writeDoubleEntry("Tank Width", fuel_tank.Width, "m", user_length);
        report.writeDoubleEntry("Tank Height", fuel_tank.Height, "m", user_length);
        report.writeDoubleEntry("Tank Length", fuel_tank.Length, "m", user_length);
    }
    report.finishTable();
}

void writeEquipmentReport(ReportClass& report, const EquipmentClass& eq) {
    report.writeSubHeading(ReportClass::escapeHtml(eq.Name) + " (" + (eq.fixed ? "Fixed Equipment" : "Cargo") + ")");
    report.startTable(true);
    report.writePoint("Ref Position", eq.ref, "m", user_length);
    report.writeDoubleEntry("CG Position", eq.cg(), "m", UnitSystems::user_cg_excursion);
    report.writeDoubleEntry("Weight", eq.Weight, "kg", UnitSystems::user_weight);
    report.writeDoubleEntry("Width", eq.Width, "m", user_length);
    report.writeDoubleEntry("Height", eq.Height, "m", user_length);
    report.writeDoubleEntry("Length", eq.Length, "m", user_length);
    report.finishTable();
}

}  // namespace GeometryReport
