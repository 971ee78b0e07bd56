#pragma once
// The operations of later subsystems that the design document offers or calls:
// the whole-airplane sums, the reports, the sizing and the X-Plane files. Each
// subsystem fills in its entries when it is linked in.

#include "core/errors/VtError.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class drawing;
class DrawingView;
namespace cad {
class Document;
}
namespace ReadACF {
struct AcfAircraft;
}

/// The design gross weight cannot be brought into line with the drawn one: the component
/// weights estimated from it grow with it, or leave every airplane's range. The weight stays.
inline constexpr std::int32_t vtErrCannotWeigh = vtObjectErrorBase + 121;

struct DrawingExtensions {
    using Run = std::function<void(drawing&)>;
    using RunOnFile = std::function<void(drawing&, const std::string&)>;

    /// Brings the design gross weight into line with the drawn one; nothing when absent.
    /// VtError (vtErrCannotWeigh) when it cannot, the weight left where it was.
    Run updateGrossWeight;
    /// The as-drawn gross weight (kg) and its centre of gravity (m).
    std::function<void(drawing&, double& weight, double& cg)> gross_weight_cg;
    /// The forward and aft centre-of-gravity limits and the neutral point (m).
    std::function<void(drawing&, double& forward_limit, double& aft_limit, double& neutral_point)> calcCGLimits;
    /// Makes the view of a design that the weight-estimation methods read; the design keeps it.
    std::function<std::unique_ptr<DrawingView>(const drawing&)> makeDesignView;

    Run generateDesignCheckReport;
    Run generateDragBreakdownReport;
    Run generateGeometryReport;
    Run generateSummaryReport;
    Run generateWeightAndBalanceReport;
    Run generateCGLimitsBreakdownReport;
    Run generateWeightComparisonReport;
    Run generateAircraftAeroReport;

    /// Reads the design again from the drawing and its parameter block, as a step taken back
    /// left them; the design read replaces this one.
    std::function<void(cad::Document&)> rereadDesign;

    /// The component a stored key belongs to, as the components tree names it ("Horizontal
    /// Stabilizer", "Engine #1", "Landing Gear"); empty for a key no component of the tree holds.
    std::function<std::string(const drawing&, std::string_view key)> componentCaption;
    /// A refusal on a line of its own in the command line.
    std::function<void(const std::string&)> tellInCommandLine;

    Run CalcSizing;
    /// Fills a new design from an aircraft file already read whole.
    std::function<void(drawing&, const ReadACF::AcfAircraft&)> readACFFile;
    RunOnFile writeACFFilev5;
    RunOnFile writeACFFilev6;
    RunOnFile writeACFFilev7;
};
DrawingExtensions& drawingExtensions();
