#include "commands/SelectionCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "cad/model/Shown.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingSupport.h"
#include "core/drawing/CadLookup.h"
#include "core/text/WordList.h"
#include "document/AppClass.h"
#include "document/DesignLayers.h"
#include "document/drawing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Actions {

namespace {

// The clipboard keeps the entities about the lower left of what they cover.
cad::Point copyBase(const cad::SelectionSet& set) {
    cad::Bounds b;
    for (const cad::Entity* e : set.entities()) b.add(e->bounds());
    return b.empty() ? cad::Point{} : cad::Point{b.min.x, b.min.y, 0.0};
}

// Whether the component is still one of the design's: deleting a surface takes
// its control surfaces along, which may stand later in the list.
bool inDesign(const drawing& draw, const IComponent* c) {
    auto holds = [c](const auto& members) {
        return std::any_of(members.begin(), members.end(), [c](const auto& m) { return m.get() == c; });
    };
    if (holds(draw.engines) || holds(draw.propellers) || holds(draw.nacelles) || holds(draw.fuel_tanks) ||
        holds(draw.equipment))
        return true;
    for (const auto& w : draw.wings)
        if (w.get() == c || w->inboardControl() == c || w->outboardControl() == c) return true;
    return false;
}

// The surface that carries the control surface c; nullptr for every other component.
ILiftingSurface* carrierOf(const drawing& draw, const IComponent* c) {
    for (const auto& w : draw.wings)
        if (w->inboardControl() == c || w->outboardControl() == c) return w.get();
    return nullptr;
}

// The design's components stay alive while one of them deletes itself and others.
std::vector<std::shared_ptr<const void>> holdComponents(const drawing& draw) {
    std::vector<std::shared_ptr<const void>> held;
    auto hold = [&](const auto& members) { held.insert(held.end(), members.begin(), members.end()); };
    hold(draw.engines);
    hold(draw.propellers);
    hold(draw.nacelles);
    hold(draw.wings);
    hold(draw.fuel_tanks);
    hold(draw.equipment);
    return held;
}

// The layers the design keeps locked for what it draws of itself, as far as they are locked now.
std::vector<std::string> lockedLayersOfTheDesign() {
    const cad::Document& doc = activeDocument();
    std::vector<std::string> names = lockedDesignLayers();
    std::erase_if(names, [&](const std::string& name) {
        const cad::Layer* layer = doc.layers().find(name);
        return !layer || !layer->locked;
    });
    return names;
}

}  // namespace

void ClearGripSet(bool update_properties_form) {
    cad::SelectionSet& set = getMainSelectionSet();
    set.highlight = false;
    for (cad::Entity* e : set.entities()) {
        e->invalidate();
        e->setGripsShown(false);
    }
    set.clear();
    if (update_properties_form) refreshProperties(&set);
}

void hideGrips() {
    for (cad::Entity* e : getMainSelectionSet().entities()) {
        e->invalidate();
        e->setGripsShown(false);
    }
}

void showGrips() {
    for (cad::Entity* e : getMainSelectionSet().entities()) {
        e->setGripsShown(true);
        e->invalidate();
    }
}

void gripsFollowSelection() {
    if (!theApp || !theApp->CAD) return;
    cad::Document& doc = activeDocument();
    const cad::SelectionSet& set = getMainSelectionSet();
    doc.modelSpace().hideGripsWhere([&](const cad::Entity& e) { return !set.contains(e); });
}

void selectionFollowsDrawing() {
    if (!theApp || !theApp->CAD) return;
    const cad::Document& doc = activeDocument();
    cad::SelectionSet& set = getMainSelectionSet();
    for (const cad::Entity* e : set.entities())
        if (!cad::shows(doc, *e)) set.remove(*e);
    gripsFollowSelection();
}

void selectEntity(cad::Entity* ent) {
    if (!ent) return;
    cad::SelectionSet& set = getMainSelectionSet();
    ent->setGripsShown(true);
    ent->invalidate();
    set.add(*ent);
    set.highlight = true;
}

void SelectAll() {
    resetCAD();
    ClearGripSet(false);
    cad::SelectionSet& set = getMainSelectionSet();
    set.selectAll();
    for (cad::Entity* e : set.entities()) {
        e->setGripsShown(true);
        e->invalidate();
    }
    set.highlight = true;
    refreshProperties(&set);
}

void cancelCommand() {
    ICadControl& cad = *theApp->CAD;
    if (cad.runningCommands() == 0) ClearGripSet(true);
    // Also ends a real-time pan or zoom, which waits for no pick.
    cad.endPendingInput();
    cad.cancelCommand();
}

void cutToClipboard() {
    resetCAD();
    cad::SelectionSet& set = getMainSelectionSet();
    if (ssIncludesLockedEntities(set)) return writeLine(kLockedEntities);
    if (!okayToCut(set)) return writeLine(kDontCutComponents);
    if (set.count() <= 0) return writeLine(kNoEntitiesSelected);
    CommandUndoGroup group;
    (void)cadControl().commands().cut(set, copyBase(set));
}

void copyToClipboard() {
    resetCAD();
    cad::SelectionSet& set = getMainSelectionSet();
    if (set.count() <= 0) return writeLine(kNoEntitiesSelected);
    // The drawing does not change: no undo group, and locked layers and components may be copied.
    (void)cadControl().commands().copyToClipboard(set, copyBase(set));
}

void pasteFromClipboard() {
    resetCAD();
    if (activeLayerLocked()) return writeLine(kActiveLayerLocked);
    if (!cad::CadCommands::clipboardHoldsDrawing()) return writeLine(kClipboardEmpty);
    cad::CadCommands& commands = cadControl().commands();
    // What another design draws of itself (its mirror images, reference lines, centre-of-gravity
    // markers) stays behind: this design keeps those layers locked for its own, and an airplane
    // copied whole pastes without them. A layer the user locked refuses the paste.
    const std::vector<std::string> ownLayers = theApp->current_drawing() ? lockedLayersOfTheDesign() : std::vector<std::string>();
    const cad::CadCommands::ClipboardLayers layers = commands.clipboardLayers(ownLayers);
    if (!layers.locked.empty())
        return writeLine("Nothing was pasted: part of it lies on the layer " + layers.locked + ", which is locked.");
    const std::string own = (layers.leftOutLayers.size() == 1 ? " on the layer " : " on the layers ") +
                            wordList(layers.leftOutLayers) +
                            ", which the design keeps locked for its own mirror images, reference lines and "
                            "centre-of-gravity markers.";
    if (layers.leftOut > 0 && layers.leftOut == layers.entities) return writeLine("Nothing was pasted: all of it lies" + own);
    CommandUndoGroup group;
    if (!commands.paste({}, ownLayers) || layers.leftOut == 0) return;
    writeLine("Pasted without the " + std::to_string(layers.leftOut) + (layers.leftOut == 1 ? " entity" : " entities") + own);
}

void deleteSelection() {
    resetCAD();
    cad::SelectionSet& set = getMainSelectionSet();
    if (ssIncludesLockedEntities(set)) return writeLine(kLockedEntities);
    if (!okayToDelete(set)) return writeLine(kDontDeleteComponents);
    if (set.count() <= 0) return writeLine(kNoEntitiesSelected);
    CommandUndoGroup group;
    drawing* draw = theApp->current_drawing().get();
    if (!draw) {
        (void)cadControl().commands().erase(set);
        return;
    }
    // The set holds each entity once: its handles need no search of their own.
    std::vector<IComponent*> components;
    std::vector<cad::Handle> handles;
    for (const cad::Entity* e : set.entities()) {
        if (IComponent* c = draw->hitTest(e->handle().text())) {
            if (std::find(components.begin(), components.end(), c) == components.end()) components.push_back(c);
        } else {
            handles.push_back(e->handle());
        }
    }
    set.clear();
    cad::Document& doc = activeDocument();
    {
        // The plain entities first: a stop among them takes back what it deleted, and the
        // design, whose components go after them, stays as it was.
        const cad::Document::StoppableEdits stoppable(doc);
        for (const cad::Handle handle : handles) {
            doc.stopPoint();
            // Gone already when it was an attribute of a reference deleted before it.
            if (cad::Entity* e = doc.findEntity(handle)) {
                e->invalidate();
                doc.deleteEntity(*e);
            }
        }
    }
    const auto held = holdComponents(*draw);
    for (IComponent* c : components) {
        if (!inDesign(*draw, c)) continue;
        // A control surface is its surface's to end; the others leave the design's lists while held.
        if (ILiftingSurface* carrier = carrierOf(*draw, c)) carrier->deleteControl(*c);
        else c->Delete();
    }
    if (theApp->fComponentsForm) theApp->fComponentsForm->updateForm(draw);
    // The parameter block changes in the same step, so UNDO brings the components back too.
    if (!components.empty()) draw->checkpoint();
}

}  // namespace Actions
