#include "commands/CommandFramework.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/ParseCommands.h"
#include "commands/frmCommand.h"
#include "core/errors/VtError.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "progress/Stopping.h"

namespace Actions {

namespace {

ICadControl& control(const char* procedure) {
    if (!theApp || !theApp->CAD) throw VtError(vtErrInvalidCall, procedure, "There is no drawing window.");
    return *theApp->CAD;
}

bool layerLocked(const cad::Document& doc, const std::string& name) {
    const cad::Layer* layer = doc.layers().find(name);
    return layer && layer->locked == 1;
}

// Stops at the first entity whose component refuses.
template <class Refuses>
bool noComponentRefuses(const cad::SelectionSet& ss, Refuses refuses) {
    drawing* draw = theApp ? theApp->current_drawing().get() : nullptr;
    if (!draw) return true;
    for (const cad::Entity* e : ss.entities()) {
        const IComponent* c = draw->hitTest(e->handle().text());
        if (c && refuses(*c)) return false;
    }
    return true;
}

}  // namespace

void writeLine(const std::string& text) {
    if (theApp && theApp->fCommandForm) theApp->fCommandForm->AddHistory("\r\n" + QString::fromStdString(text), false);
}

void writeNotice(const std::string& text) {
    writeLine(text);
    if (!ParseCommands::isRunning() && !commandActive() && theApp && theApp->fCommandForm)
        theApp->fCommandForm->showPrompt();
}

void write(const std::string& text) {
    if (theApp && theApp->fCommandForm) theApp->fCommandForm->AddHistory(QString::fromStdString(text), false);
}

void showCADPrompt(const std::string& prompt) {
    if (theApp && theApp->fCommandForm) theApp->fCommandForm->showCADPrompt(QString::fromStdString(prompt));
}

bool commandActive() { return theApp && theApp->CAD && theApp->CAD->runningCommands() > 0; }

void resetCAD() {
    ICadControl& cad = control("Actions.resetCAD");
    if (cad.runningCommands() <= 0) return;
    cad.cancelCommand();
}

void undoBegin() { control("Actions.undoBegin").activeDocument().undoCommand("BEGIN"); }

void undoEnd() { control("Actions.undoEnd").activeDocument().undoCommand("END"); }

CommandUndoGroup::~CommandUndoGroup() {
    try {
        // A step the user stopped is taken back whole; one that failed keeps what it did.
        if (progress::stopUnderWay()) control("Actions.undoEnd").activeDocument().rollBackUndoGroup();
        else undoEnd();
    } catch (...) {
        // the control went away with the group; nothing is left to close
    }
}

bool activeLayerLocked() {
    if (!theApp || !theApp->CAD) return false;
    const cad::Document& doc = theApp->CAD->activeDocument();
    return layerLocked(doc, doc.currentLayer());
}

bool ssIncludesLockedEntities(const cad::SelectionSet& ss) {
    if (!theApp || !theApp->CAD) return false;
    const cad::Document& doc = theApp->CAD->activeDocument();
    for (const cad::Entity* e : ss.entities())
        if (layerLocked(doc, e->layer())) return true;
    return false;
}

bool okayToDelete(const cad::SelectionSet& ss) {
    return noComponentRefuses(ss, [](const IComponent& c) { return !c.canDelete(); });
}

bool okayToCut(const cad::SelectionSet& ss) {
    return noComponentRefuses(ss, [](const IComponent&) { return true; });
}

std::string replacementRefusal(const cad::SelectionSet& ss) {
    drawing* draw = theApp ? theApp->current_drawing().get() : nullptr;
    if (!draw) return {};
    std::vector<std::string> handles;
    for (const cad::Entity* e : ss.entities()) handles.push_back(e->handle().text());
    return draw->replacementRefusal(handles);
}

cad::SelectionSet& getMainSelectionSet() { return activeDocument().selectionSet(kMainSelectionSet); }

cad::Document& activeDocument() { return control("Actions.activeDocument").activeDocument(); }

cad::CadControl& cadControl() {
    cad::CadControl* c = control("Actions.cadControl").control();
    if (!c) throw VtError(vtErrInvalidCall, "Actions.cadControl", "The drawing window takes no input.");
    return *c;
}

}  // namespace Actions
