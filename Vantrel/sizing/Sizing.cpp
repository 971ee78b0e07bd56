#include "sizing/Sizing.h"

#include "cad/model/Document.h"
#include "core/errors/VtError.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core/units/QuantityBounds.h"
#include "document/AppClass.h"
#include "document/DesignParameters.h"
#include "document/drawing.h"
#include "document/DrawingExtensions.h"
#include "document/Mirroring.h"
#include "factors/SizingFactorsList.h"
#include "sizing/ComponentDimensions.h"
#include "sizing/LayoutAirplane.h"
#include "sizing/RequirementsCheck.h"
#include "ui/MessageBox.h"

namespace Sizing {

namespace {

constexpr const char* messageTitle = "Vantrel";

void tell(const std::string& text) { ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, messageTitle); }

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Repainting waits while the layout draws hundreds of entities.
class ScreenUpdatesOff {
public:
    explicit ScreenUpdatesOff(ICadControl* cad) : m_cad(cad) {
        if (m_cad) m_cad->setScreenUpdates(false);
    }
    ~ScreenUpdatesOff() {
        if (m_cad) m_cad->setScreenUpdates(true);
    }
    ScreenUpdatesOff(const ScreenUpdatesOff&) = delete;
    ScreenUpdatesOff& operator=(const ScreenUpdatesOff&) = delete;

private:
    ICadControl* m_cad;
};

std::string notSettledMessage(const FuelIteration& it) {
    return "The sizing did not settle in " + std::to_string(it.passes) + (it.passes == 1 ? " pass" : " passes") +
           ": the last pass still changed the fuel mass by " +
           spokenQuantity(it.last_fuel_change, "kg", UnitSystems::user_weight) + ". The airplane of the last pass is laid out.";
}

void finishDrawing(drawing& d) {
    Mirroring::updateMirrorObjects(d.mydoc);
    d.refWing = d.findRefWing();
    d.resyncViews(nullptr);
    if (theApp && theApp->CAD) theApp->CAD->zoomExtents();
    d.setDrawingLimits();
}

// The requirements sized, or nothing with the reason the sizing stopped, in the user's words.
std::optional<SizingResults> sized(const DesignParameters& params, double rho, const EngineList& catalogue,
                                   const SizingFactorsList& f, FuelIteration& iteration, std::string& failure);

}  // namespace

SizingResults sizeRequirements(const DesignParameters& params, double rho, const EngineList& catalogue,
                               const SizingFactorsList& f, FuelIteration* iteration) {
    SizingResults r;
    const std::string& type = params.EngineType;
    r.prop = type == "Piston" || type == "Diesel" || type == "TurboProp";
    r.crew_weight = params.NumberPassengers * params.PassengerWeight;
    r.payload = r.crew_weight + params.Cargo;
    r.fuel_weight = f.initial_fuel_weight();
    FuelIteration it;
    if (type == "None") {
        sailplaneSizing(r, params, rho, f);
        it.passes = 1;
        it.settled = true;
    } else {
        it = weightPowerSizing(r, params, rho, catalogue, f);
    }
    componentDimensions(r, params, rho, f);
    if (iteration) *iteration = it;
    return r;
}

std::optional<SizingResults> CalcSizing(drawing& d, const EngineList& catalogue, const SizingFactorsList& f) {
    if (!d.mydoc) throw VtError(vtErrInvalidCall, "Sizing.CalcSizing", "The design has no drawing to lay out in.");
    DesignParameters& params = d.params;
    std::vector<std::string> problems;
    if (!hasNoComponents(d))
        problems.push_back("The sizing lays out only a new design; this one already holds components.");
    for (std::string& p : requirementProblems(params, catalogue)) problems.push_back(std::move(p));
    if (!problems.empty()) {
        tell("The design cannot be sized:\n" + joinedLines(problems));
        return std::nullopt;
    }
    const double rho = Ostrand::calcDensity(0.0);
    if (!(rho > 0.0)) return std::nullopt;   // the units library told the user why

    FuelIteration iteration;
    std::string failure;
    std::optional<SizingResults> results = sized(params, rho, catalogue, f, iteration, failure);
    if (!results) {
        tell(failure);
        return std::nullopt;
    }
    params.GrossWeight = results->gross_weight;
    layOut(d, *results, f);
    if (!iteration.settled) tell(notSettledMessage(iteration));
    return results;
}

std::optional<std::string> sizingFailure(const DesignParameters& params, const EngineList& catalogue,
                                         const SizingFactorsList& f) {
    const double rho = Ostrand::calcDensity(0.0);
    if (!(rho > 0.0)) return std::nullopt;   // the sizing itself meets it and the units library tells why
    FuelIteration iteration;
    std::string failure;
    if (sized(params, rho, catalogue, f, iteration, failure)) return std::nullopt;
    return failure;
}

namespace {

std::optional<SizingResults> sized(const DesignParameters& params, double rho, const EngineList& catalogue,
                                   const SizingFactorsList& f, FuelIteration& iteration, std::string& failure) {
    try {
        return sizeRequirements(params, rho, catalogue, f, &iteration);
    } catch (const VtError& e) {
        failure = e.description();
        return std::nullopt;
    }
}

}  // namespace

void layOut(drawing& d, SizingResults& results, const SizingFactorsList& f) {
    if (!d.mydoc) throw VtError(vtErrInvalidCall, "Sizing.layOut", "The design has no drawing to lay out in.");
    {
        ScreenUpdatesOff screen(theApp ? theApp->CAD : nullptr);
        // A new airplane is no step to undo entity by entity: the history starts after it.
        cad::Document::UndoPause noUndo(*d.mydoc);
        layoutAirplane(d, d.params, results, f);
        finishDrawing(d);
    }
    d.mydoc->setModified(true);
    if (d.mydoc->undoDepth() == 0) d.mydoc->clearUndo();
}

void CalcSizing(drawing& d) {
    if (!theApp) throw VtError(vtErrInvalidCall, "Sizing.CalcSizing", "The engine catalogue is not available.");
    CalcSizing(d, theApp->engines(), sf());
}

void installSizing() {
    drawingExtensions().CalcSizing = [](drawing& d) { CalcSizing(d); };
}

}  // namespace Sizing
