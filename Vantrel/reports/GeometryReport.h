#pragma once
// "Geometry Report": the dimensions of every component of a design, a section
// each: engines, propellers, lifting surfaces (with their segments, biplane
// pairs and control surfaces), fuselage, cabin, nacelles, landing gear, fuel
// tanks and equipment items. Collections are numbered from 1 in their order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BiplaneClass;
class CabinClass;
class ControlSurfaceClass;
class EquipmentClass;
class FuelTankClass;
class FuselageClass;
class IEngine;
class IPropeller;
class IFuelTank;
class LandingGearClass;
class LiftingSurfaceClass;
class NacelleClass;
class PropellerClass;
class ReportClass;
class drawing;

namespace GeometryReport {

/// Writes the report of draw and shows it; nothing without a design.
void generateGeometryReport(drawing* draw);

void writeEngineReports(ReportClass& report, const std::vector<std::shared_ptr<IEngine>>& engines);
void writePropellerReports(ReportClass& report, const std::vector<std::shared_ptr<IPropeller>>& propellers);
void writeFuelTankReports(ReportClass& report, const drawing& draw,
                          const std::vector<std::shared_ptr<IFuelTank>>& fuel_tanks);

void writeEngineReport(ReportClass& report, const IEngine& engine, std::int32_t idx);
void writePropellerReport(ReportClass& report, const PropellerClass& propeller, std::int32_t idx);
/// The biplane section comes first for the upper plane of a pair.
void writeWingReport(ReportClass& report, const LiftingSurfaceClass& ls, const std::string& ls_name);
void writeBiplaneReport(ReportClass& report, const BiplaneClass& bipe);
/// Rows in the table that is open.
void writeControlSurfaceReport(ReportClass& report, const ControlSurfaceClass& cs);

void writeFuselageReport(ReportClass& report, const FuselageClass& Fuselage);
void writeNacelleReport(ReportClass& report, const NacelleClass& nacelle, std::int32_t nac_idx);
void writeCabinReport(ReportClass& report, const CabinClass& Cabin);
void writeGearReport(ReportClass& report, const LandingGearClass& Gear);
void writeFuelTankReport(ReportClass& report, const drawing& draw, const FuelTankClass& fuel_tank, std::int32_t idx);
void writeEquipmentReport(ReportClass& report, const EquipmentClass& eq);

}  // namespace GeometryReport
