#include "document/AppClass.h"

#include "cad/model/Document.h"
#include "core/drawing/CadLookup.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "document/ComponentReading.h"
#include "document/PlainDrawingRecovery.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "LiftingLine/AirfoilList.h"
#include "ui/MessageBox.h"

#include <algorithm>

AppClass* theApp = nullptr;

namespace {

constexpr const char* supportAddress = "support@quenvil.com";
constexpr const char* fileOpenErrorTitle = "Vantrel File Open Error";

std::string fileOpenMessage(const CurrentError& error, DesignRead how) {
    const bool imported = how == DesignRead::Imported;
    if (error.number == vtErrDesignTooNew)
        return imported ? std::string("The parameters were not imported: they were written by a more recent ") +
                              "version of Vantrel than you are using.  The design and the drawing are unchanged."
                        : std::string("The Vantrel file you are trying to open was created by a more recent ") +
                              "version of Vantrel than you are using and cannot be opened.";
    // A data file beside the program, not the drawing, is what cannot be used: it is named, and
    // the drawing, which is whole, is not sent anywhere.
    if (error.number == vtErrDamagedDataFile)
        return std::string(imported ? "The parameters were not imported.  " : "The drawing cannot be opened.  ") +
               error.description + (error.description.ends_with('.') ? "  " : ".  ") +
               "The drawing file is unchanged; install Vantrel again to restore its data files.";
    // The reading names the component and the key it refused; the user and support need both.
    std::string reason;
    if (error.number == vtErrDamagedDesign)
        reason = "Portions of the fuselage have been lost and cannot be recreated.  ";
    else if (!error.description.empty())
        reason = error.description + (error.description.ends_with('.') ? "  " : ".  ");
    // An import is refused before it changes anything: the drawing and the design stay.
    if (imported) return "The parameters were not imported.  " + reason + "The design and the drawing are unchanged.";
    return "Drawing file has been corrupted.  " + reason +
           "You will not be able to continue with this drawing file.  " +
           "Please email this file to Quenvil Technologies' techical support at " + supportAddress + ".";
}

}  // namespace

AppClass::AppClass() {
    initVisibleLayers();   // every run starts with all groups shown
    theApp = this;
}

AppClass::~AppClass() {
    setCurrent(nullptr);
    m_drawings.clear();
    if (theApp == this) theApp = nullptr;
}

void AppClass::setCurrent(std::shared_ptr<drawing> draw) {
    if (m_current) {
        m_current->NeedsRedraw.disconnect(m_redrawConnection);
        m_current->ResyncDone.disconnect(m_resyncConnection);
    }
    m_current = std::move(draw);
    if (m_current) {
        m_redrawConnection = m_current->NeedsRedraw.connect([this] { current_drawing_NeedsRedraw(); });
        m_resyncConnection = m_current->ResyncDone.connect([this] { current_drawing_ResyncDone(); });
    }
    // The tree names the current design's components: never those of one that went.
    if (fComponentsForm) fComponentsForm->updateForm(m_current.get());
}

void AppClass::closeDrawing() {
    removeDrawing(m_current.get());
    setCurrent(nullptr);
}

void AppClass::removeDrawing(const drawing* draw) {
    if (!draw) return;
    auto it = std::find_if(m_drawings.begin(), m_drawings.end(), [draw](const auto& d) { return d.get() == draw; });
    if (it == m_drawings.end()) return;
    auto keep = std::move(*it);   // released after the list is consistent again
    m_drawings.erase(it);
}

void AppClass::reinstate(const std::shared_ptr<drawing>& draw) {
    if (!draw || std::find(m_drawings.begin(), m_drawings.end(), draw) == m_drawings.end()) return;
    setCurrent(draw);
}

void AppClass::newDrawing(cad::Document& doc) {
    auto draw = std::make_shared<drawing>();
    setCurrent(draw);
    m_drawings.push_back(draw);
    draw->initialize(this, doc);
}

bool AppClass::fileOpened(cad::Document& doc, DesignRead how) {
    if (!vantrelDocument(doc)) {
        setCurrent(nullptr);   // a plain drawing
        return true;
    }
    auto draw = std::make_shared<drawing>();
    setCurrent(draw);
    m_drawings.push_back(draw);
    try {
        draw->initializeFromFile(this, doc, how);
        // Held also to what its views read back as: the design stored, or what any drawing of it
        // settles to. An undo's state was checked as its step ended.
        if (how != DesignRead::Restored)
            if (const std::optional<drawing::ReadBackFault> found = draw->settleComingIn(how))
                ComponentReading::refuse(found->fault.component, "its " + found->view + " view reads back as " +
                                                                     found->fault.entry + ", " + found->fault.reason);
        // A file just opened has nothing to undo: what its reading repaired or brought up to
        // the current format stays, and the drawing shows it is modified.
        if (how == DesignRead::Opened) doc.clearUndo();
        if (fComponentsForm) fComponentsForm->updateForm(draw.get());   // now with its components
        return true;
    } catch (const std::exception&) {
        const CurrentError error = currentError();
        setCurrent(nullptr);
        // Left in the list until its document closes, but it no longer writes a
        // parameter block into a drawing that carries no design.
        draw->release();
        ui::msgBox(fileOpenMessage(error, how), ui::Buttons::OK, ui::Icon::Critical, fileOpenErrorTitle);
        return false;
    }
}

drawing* AppClass::GetDrawing(const cad::Document& doc) const {
    for (const auto& d : m_drawings)
        if (d->mydoc == &doc) return d.get();
    return nullptr;
}

bool AppClass::vantrelDocument(const cad::Document& doc) const { return XData::storedIn(doc); }

void AppClass::setForms(IComponentsForm* components, IPropertiesForm* properties, frmCommand* command,
                        ICadControl* cad) {
    fComponentsForm = components;
    fPropertiesForm = properties;
    fCommandForm = command;
    CAD = cad;
    if (cad) keepPlainDrawingRecoveryCopies();
}

void AppClass::runCalcSizing(drawing& draw) { draw.runCalcSizing(); }

const std::shared_ptr<murvane::IAirfoilList>& AppClass::airfoils() {
    if (!m_airfoils) m_airfoils = std::make_shared<murvane::AirfoilList>();
    return m_airfoils;
}

std::shared_ptr<murvane::IAirfoil> AppClass::findAirfoil(const std::string& Name) {
    try {
        auto item = [this](const std::string& name) {
            std::shared_ptr<murvane::IAirfoil> airfoil;
            if (airfoils()->Item(murvane::Variant::fromText(name), &airfoil) != com::S_OK) airfoil.reset();
            return airfoil;
        };
        if (auto airfoil = item(Name)) return airfoil;
        const std::string substitute = sf().default_wing_airfoil();
        auto airfoil = item(substitute);
        ui::msgBox("Warning: Couldn't find airfoil '" + Name + "' in airfoil list, substituting airfoil '" +
                       substitute + "'",
                   ui::Buttons::OK, ui::Icon::None, "Vantrel Warning");
        return airfoil;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void AppClass::current_drawing_NeedsRedraw() {
    if (CAD) CAD->repaintChanges();   // what the entities told of, unless a layer or table changed
}

void AppClass::current_drawing_ResyncDone() {
    if (fComponentsForm) fComponentsForm->updateForm(m_current.get());
}

std::string AppClass::memberDump() const {
    VariableDump d;
    d.external("CAD").external("fMainForm").external("fCommandForm").external("fPropertiesForm")
        .external("fComponentsForm").external("current_drawing").external("drawings").external("engines")
        .external("airfoils");
    d.add("shutting_down", shutting_down)
        .add("vis_layers", ArrayDump<bool>{vis_layers, {{0, layerGroupCount - 1}}})
        .add("layer_names", ArrayDump<std::string>{layer_names, {{0, layerGroupCount - 1}}})
        .add("curr_path", curr_path)
        .add("ref_line_color", ref_line_color)
        .add("frame_line_color", frame_line_color);
    return d.text();
}
