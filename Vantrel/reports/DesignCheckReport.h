#pragma once
// "Design Check Report": the design against rules of thumb and the usual
// ranges of light airplanes. Each check writes one section: a sub-heading, a
// table of what it judges, and paragraphs of verdict and advice where a
// quantity lies outside its range. Verdicts are never message boxes. A
// quantity an incomplete design cannot give reads "n/a" and is not judged.

#include "analysis/CGLimits.h"
#include "analysis/LoadingExtremes.h"
#include "analysis/Performance.h"

#include <optional>

class DesignParameters;
class ReportClass;
class drawing;

namespace DesignCheckReport {

/// Writes the report of draw and shows it; nothing without a design.
void generateDesignCheckReport(drawing* draw);

// The checks, in their order on the page; none changes the design.
void gwCheck(ReportClass& report, drawing& draw);
void cgRangeCheck(ReportClass& report, drawing& draw);
void propClearanceCheck(ReportClass& report, drawing& draw);
void viewAngleCheck(ReportClass& report, drawing& draw);
void tailClearanceCheck(ReportClass& report, drawing& draw);
void tailSizeCheck(ReportClass& report, drawing& draw);
void powerWingLoadingCheck(ReportClass& report, drawing& draw);
void gearGeometryCheck(ReportClass& report, drawing& draw);
void performanceCheck(ReportClass& report, drawing& draw);
void sizeCheck(ReportClass& report, drawing& draw);

// What the checks judge, found in the design, and their tables and verdicts
// written from those values.

struct CGRange {
    std::optional<analysis::CGLimits> limits;   ///< none for a design that cannot have them
    std::optional<analysis::LoadingExtremes> extremes;   ///< none for a design without weights
    std::optional<double> fwd_rot_speed;        ///< m/s; none where the balance has no speed
    std::optional<double> aft_rot_speed;
    std::optional<bool> tail_dragger;           ///< none without a landing gear
    double takeoff_speed = 0.0;                 ///< m/s: 1.1 times the clean stall speed
};
CGRange cgRange(const drawing& draw);
void writeCGRange(ReportClass& report, const CGRange& r);

/// Angles in rad, weight fractions as fractions; none where the gear cannot give them.
struct GearGeometry {
    std::optional<double> forward_cg_angle;
    std::optional<double> aft_cg_angle;
    std::optional<double> track_angle;
    std::optional<double> overturn_angle;
    std::optional<double> min_main_weight_fraction;
    std::optional<double> max_main_weight_fraction;
    std::optional<bool> tail_dragger;             ///< none without a landing gear
    std::optional<double> tail_clearance_angle;   ///< judged with a nose wheel only
    std::optional<double> flare_angle;
};
GearGeometry gearGeometry(const drawing& draw);
void writeGearGeometry(ReportClass& report, const GearGeometry& g);

struct Performance {
    std::optional<analysis::PerformanceSummary> found;   ///< none when the sweeps cannot run
    std::optional<double> range;                         ///< m; none without a cruise speed found
    bool powered = false;                                ///< the design has engines
};
Performance performance(drawing& draw);
void writePerformance(ReportClass& report, const Performance& p, const DesignParameters& target);

}  // namespace DesignCheckReport
