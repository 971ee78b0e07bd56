// Services the design document offers the rest of the program: lookups of
// lifting surfaces and of the component that owns an entity, the view
// shortcuts, the runners of later subsystems, rescaling and drawing limits.
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "core/numerics/Functions.h"
#include "core/units/Ostrand.h"
#include "core/settings/UnitSystems.h"
#include "core/errors/VtError.h"
#include "document/AppClass.h"
#include "document/DesignEditGroup.h"
#include "document/DrawingExtensions.h"
#include "document/Mirroring.h"
#include "document/ReadBackTrial.h"
#include "document/SoundStates.h"
#include "document/drawing.h"

#include <cmath>
#include <optional>

namespace {

// Hands the design, and a file name where the entry takes one, to a later subsystem.
template <class Fn, class... File>
void run(const Fn& fn, drawing& draw, const char* what, const File&... file) {
    if (!fn)
        throw VtError(vtErrInvalidCall, "drawing.run", std::string("The ") + what + " is not available in this version.");
    fn(draw, file...);
}

// The number of each unit in one metre, asked of the units library at each call.
double unitScale(const std::string& label) {
    if (label == "10 in") return Ostrand::ConvertUnits(1.0, "m", "in") / 10.0;
    return Ostrand::ConvertUnits(1.0, "m", label);
}

}  // namespace

ILiftingSurface* drawing::findWing(const std::string& type_name) const {
    for (const auto& w : wings)
        if (w->surfaceType() == type_name) return w.get();
    return nullptr;
}

ILiftingSurface* drawing::findWingByHandle(std::int32_t handle) const {
    for (const auto& w : wings)
        if (w->surfaceHandle() == handle) return w.get();
    return nullptr;
}

bool drawing::s_switchingView = false;
double drawing::s_rescaledBy = 1.0;

// One undo step, so undo and redo bring back the view name with the layers.
void drawing::showViewAsOneStep(const char* view) {
    if (!mydoc) return setView(view);
    // Static: a refused step reads the design anew, and this one is gone when the group ends.
    struct Switching {
        Switching() { s_switchingView = true; }
        ~Switching() { s_switchingView = false; }
    } switching;
    const cad::UndoGroup group(*mydoc);
    m_unreadOutline.reset();   // what the read-back of the view it leaves refuses is told as its step ends
    setView(view);
    XData held = storedForm();
    EntryList entries = held.entries();
    store(std::move(held));   // the checkpoint, whose drawing is the one noted
    // the view it shows is not read yet: the step's check finds whether it reads back as stored
    noteReadsBackAsHeld(std::move(entries), false);
}

bool drawing::readsBackAsHeld(std::optional<XData>& held) {
    const std::uint64_t state = mydoc->contentIdentity();
    if (!drawnAsHeld().knows(state)) return false;
    if (!held) held = storedForm();
    return drawnAsHeld().holds(state, held->entries());
}

void drawing::noteReadsBackAsHeld(EntryList held, bool storedSo) {
    if (m_trial) return;
    const std::uint64_t state = mydoc->contentIdentity();
    // the parameter block holds the design: the drawing reads back as stored too
    if (storedSo) drawnAsHeld().add(state);
    drawnAsHeld().add(state, std::move(held));
}

void drawing::showTopView() { showViewAsOneStep("TOP"); }
void drawing::showFrontView() { showViewAsOneStep("FRONT"); }
void drawing::showSideView() { showViewAsOneStep("SIDE"); }

void drawing::runDesignCheckReport() { run(drawingExtensions().generateDesignCheckReport, *this, "Design Check Report"); }
void drawing::runDragBreakdownReport() { run(drawingExtensions().generateDragBreakdownReport, *this, "Drag Breakdown Report"); }
void drawing::runGeometryReport() { run(drawingExtensions().generateGeometryReport, *this, "Geometry Report"); }
void drawing::runSummaryReport() { run(drawingExtensions().generateSummaryReport, *this, "Summary Report"); }
void drawing::runWeightAndBalanceReport() {
    run(drawingExtensions().generateWeightAndBalanceReport, *this, "Weight and Balance Report");
}
void drawing::runCGLimitsBreakdownReport() {
    run(drawingExtensions().generateCGLimitsBreakdownReport, *this, "CG Limits Calculation Report");
}
void drawing::runWeightComparisonReport() {
    run(drawingExtensions().generateWeightComparisonReport, *this, "Weight Estimate Comparison Report");
}
void drawing::runAircraftAeroReport() {
    run(drawingExtensions().generateAircraftAeroReport, *this, "Aircraft Aerodynamics Report");
}
void drawing::runCalcSizing() { run(drawingExtensions().CalcSizing, *this, "sizing"); }
void drawing::runUpdateMirrorObjects() { Mirroring::updateMirrorObjects(mydoc); }

void drawing::ReadACF(const ReadACF::AcfAircraft& aircraft) {
    run(drawingExtensions().readACFFile, *this, "X-Plane import", aircraft);
}

void drawing::WriteACF(const std::string& Filename, std::int32_t version) {
    const DrawingExtensions& e = drawingExtensions();
    if (version == 700) run(e.writeACFFilev7, *this, "X-Plane 7 export", Filename);
    else if (version == 600) run(e.writeACFFilev6, *this, "X-Plane 6 export", Filename);
    else run(e.writeACFFilev5, *this, "X-Plane 5 export", Filename);
}

IComponent* drawing::hitTest(std::string_view handle) const {
    auto first = [handle](const auto& members) -> IComponent* {
        for (const auto& m : members)
            if (m->hitTest(handle)) return m.get();
        return nullptr;
    };
    if (IComponent* c = first(engines)) return c;
    if (IComponent* c = first(propellers)) return c;
    if (IComponent* c = first(nacelles)) return c;
    for (const auto& w : wings) {
        if (w->hitTest(handle)) return w.get();
        for (IComponent* cs : {w->inboardControl(), w->outboardControl()})
            if (cs && cs->hitTest(handle)) return cs;
    }
    if (Fuselage && Fuselage->hitTest(handle)) return Fuselage.get();
    if (Cabin && Cabin->hitTest(handle)) return Cabin.get();
    if (landing_gear && landing_gear->hitTest(handle)) return landing_gear.get();
    if (IComponent* c = first(fuel_tanks)) return c;
    return first(equipment);
}

bool drawing::rescaleDrawing(double new_scale) {
    if (!(new_scale > 0.0))
        throw VtError(vtErrBadArgument, "drawing.rescaleDrawing", "The new drawing scale must be greater than zero.");
    // The unit it is drawn in already: nothing to scale, and no redraw that could refuse it.
    if (drawing_scale > 0.0 && isClose(new_scale, drawing_scale)) return false;
    const double factor = new_scale / (drawing_scale > 0.0 ? drawing_scale : 1.0);
    cad::UndoGroup group(*mydoc);
    s_rescaledBy = factor;   // for the check as the command's step ends
    resyncViews(nullptr);
    for (cad::Entity* e : mydoc->modelSpace().entities()) {
        const cad::Layer* layer = mydoc->layers().find(e->layer());
        const int locked = layer ? layer->locked : 0;
        if (locked) mydoc->layers().change(e->layer()).locked = 0;
        e->scale(cad::Point{0.0, 0.0, 0.0}, factor);
        if (locked) mydoc->layers().change(e->layer()).locked = locked;
    }
    drawing_scale = new_scale;
    ICadControl* control = theApp ? theApp->CAD : nullptr;
    if (control) control->regen();
    checkpoint();
    zoomToExtents();
    return true;
}

void drawing::setDrawingLimits() {
    double S = 0.0;
    if (refWing) S = refWing->span();
    else S = mydoc->settings().viewHeight / drawing_scale;   // drawing units to metres, as the span is
    if (Fuselage && S < Fuselage->Length()) S = Fuselage->Length();
    S = S * 1.5 * drawing_scale;
    if (S < 1.0) S = 1.0;
    const double spacing = drawing_scale / Ostrand::ConvertUnits(1.0, "m", UnitSystems::user_length);
    cad::DrawingSettings& s = mydoc->changeSettings();
    s.limitsMin = cad::Point{-S, -S, 0.0};
    s.limitsMax = cad::Point{S, S, 0.0};
    // A user unit the converter does not know gives no spacing: the grid keeps its own.
    if (!(std::isfinite(spacing) && spacing > 0.0)) return;
    s.gridX = spacing;
    s.gridY = spacing;
}

bool drawing::isClose(double v1, double v2) {
    const double m = Functions::Max(std::fabs(v1), std::fabs(v2));
    if (m < 1e-8) return true;
    return std::fabs(v1 - v2) / m < 0.001;
}

std::string drawing::scaleUnits() const {
    for (const char* label : {"ft", "in", "10 in", "m", "cm", "mm"})
        if (isClose(drawing_scale, unitScale(label))) return label;
    return "";
}

bool drawing::readBackViews() {
    if (!mydoc) {
        resyncViews(nullptr);
        return true;
    }
    // Every edit leaves a step to undo and ends the redo steps, and every undo and redo reads
    // the design again: unedited views hold what the model drew or read. A read-back would
    // take over nothing there, and its redraw would end the redo steps.
    // Within a dialog's action, as it found them.
    const bool unedited = mydoc->undoDepth() == 0 ? mydoc->canRedo() || !mydoc->canUndo()
                                                  : DesignEditGroup::viewsAsRead(*this);
    if (unedited) return false;
    const cad::UndoGroup redraw(*mydoc, cad::UndoGroup::Step::Redraws);
    // A dialog's action took the design's form as it began: the read-back starts from it.
    m_readBackForms.before = DesignEditGroup::formAsBegun(*this);
    const struct Spent {
        const XData*& before;
        ~Spent() { before = nullptr; }
    } spent{m_readBackForms.before};
    resyncViews(nullptr);
    return true;
}

void drawing::readBackForSave() {
    // Asked twice by a save (its command, then the document's save) and again after an undo back
    // to a state: a drawing a view switch or this read-back left reading back as the design holds
    // it is not read again.
    if (!mydoc) return resyncViews(nullptr);
    std::uint64_t state = mydoc->contentIdentity();
    std::optional<XData> held;   // the model as it stands, taken once
    if (readsBackAsHeld(held)) return;
    // Drawn anew from the model, the views are held to it by a trial as any others: a weight
    // settled before the components it weighs were read back may not settle again.
    if (readBackViews()) {
        held.reset();
        state = mydoc->contentIdentity();
    }
    // Views as the model drew or read them read back as the model: redrawn, they would only
    // draw a component anew outside the history and end the redo steps. A model that moved
    // from its drawing is read back as any edit's would be, for the save's check to hold.
    if (!held) held = storedForm();
    EntryList asHeld = held->entries();   // the trial stores held with its checksum
    const ReadBackTrial trial = readBackTrial({current_view}, ReadBackHeld::AsStored, &*held);
    if (trial.read && !trial.invalid && !trial.exchanged && !trial.changed && !trial.erased &&
        findDesignChanges(*held, *trial.readBack, ChangesCompared::All).empty()) {
        // read with the model's numbers in place of those stored: the block may hold others
        if (mydoc->contentIdentity() == state) noteReadsBackAsHeld(std::move(asHeld), false);
        return;
    }
    const cad::UndoGroup redraw(*mydoc, cad::UndoGroup::Step::JoinsLast);
    resyncViews(nullptr);
}
