#include "document/drawing.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "core/drawing/CadLookup.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "core/text/Blanks.h"
#include "core/text/NumberText.h"
#include "core/text/WordList.h"
#include "core/units/Ostrand.h"
#include "core/settings/UnitSystems.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "document/AppClass.h"
#include "document/ComponentReading.h"
#include "document/DesignLayers.h"
#include "document/DesignCheck.h"
#include "document/DrawingExtensions.h"
#include "document/Mirroring.h"
#include "document/StoredAsRead.h"
#include "document/XData.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t lastFileWithCGIndicatorLayer = 20000915;
constexpr std::int32_t lastFileWithSurfaceFlags = 20010130;
constexpr const char* sourceName = "Drawing::initializeFromFile";

std::string key(const char* name) { return std::string("Drawing.") + name; }

// Saving goes on past a step that fails; what was written stays, and each failure
// is kept (what the step writes and the error's text) for the user.
class SaveSteps {
public:
    template <class Step>
    void attempt(const std::string& what, Step&& step) {
        try {
            step();
        } catch (...) {
            m_failures.push_back(what + ": " + currentError().description);
        }
    }
    std::vector<std::string> failures() && { return std::move(m_failures); }

private:
    std::vector<std::string> m_failures;
};

template <class Maker>
auto make(const Maker& maker, const char* what) {
    if (!maker)
        throw VtError(vtErrUnreadableDesign, sourceName,
                      std::string("This version of the program cannot read the ") + what + " of this design.");
    return maker();
}

/// Refuses a parameter set holding what no valid design holds, naming the component, the
/// key and the value as stored.
void refuseInvalidDesign(const XData& x, NumberLayout layout = NumberLayout::Current) {
    if (const std::optional<DesignFault> fault = findDesignFault(x, layout))
        ComponentReading::refuse(fault->component, "it stores " + fault->entry + ", " + fault->reason);
}

/// Tells the user, in one box, of the flags stored in words no reader knows ("name = text"),
/// each with what the design has taken (as the current layout names it).
void tellUnreadFlags(const std::vector<std::string>& unread, const XData& taken) {
    std::string text = "These yes-or-no values of the design are stored in words the program does not know; "
                       "each was read as its default:";
    for (const std::string& entry : unread) {
        const std::size_t eq = entry.find(" = ");
        const std::string name = entry.substr(0, eq);
        text += "\n" + name + " = \"" + entry.substr(eq + 3) + "\"";
        if (taken.isSet(name)) text += ", read as " + taken.getParam(name);
    }
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}

/// Custom engines stored without a kind open with none, which turns at no rated speed.
void tellEnginesWithoutKind(const XData& x, std::int32_t engines) {
    std::vector<std::string> numbers;
    for (std::int32_t i = 1; i <= engines; ++i) {
        const std::string prefix = "Engine" + std::to_string(i) + ".";
        const std::string name(withoutBlanks(x.getParam(prefix + "engineName")));
        const bool custom = (name.empty() || name == "Custom Engine") && x.isSet(prefix + "enginePower");
        if (custom && withoutBlanks(x.getParam(prefix + "engineType")).empty())
            numbers.push_back(std::to_string(i));
    }
    if (numbers.empty()) return;
    const bool one = numbers.size() == 1;
    const std::string named = wordList(numbers);
    ui::msgBox(std::string(one ? "Engine " : "Engines ") + named + " of the design " + (one ? "is" : "are") +
               " stored without a kind of engine and open" + (one ? "s" : "") +
               " without one, turning at no rated speed; choose the kind in the engine's dialog.",
               ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}

/// Tells the user, in one box, of the design's layers the drawing lacked and that were made anew.
void tellLayersMadeAnew(const std::vector<std::string>& made) {
    std::string names;
    for (const std::string& name : made) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    const bool one = made.size() == 1;
    ui::msgBox(std::string(one ? "The layer " : "The layers ") + names + ", on which this design draws, " +
                   (one ? "was" : "were") + " missing from the drawing; " + (one ? "it was" : "they were") + " made anew.",
               ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}

template <class Collection, class Maker>
void readCollection(ComponentReading& reading, Collection& into, const Maker& maker, const char* what, const char* one,
                    std::int32_t n, const XData& x, std::int32_t v, cad::Document& doc, drawing& draw) {
    for (std::int32_t i = 1; i <= n; ++i) {
        auto component = make(maker, what);
        // One that cannot stand (its entities already erased) is not drawn again either.
        IComponent* kept = component.get();
        reading.read(kept, one + (" " + std::to_string(i)), x, [&] { component->initializeFromFile(i, doc, draw, x, v); });
        if (component->keptWhenRead()) into.push_back(std::move(component));
        else reading.forget(kept);
    }
}

template <class Collection>
void saveCollection(SaveSteps& steps, Collection& members, const char* countKey, const char* prefix, XData& x) {
    steps.attempt(key(countKey), [&] { x.setParam(key(countKey), static_cast<std::int32_t>(members.size())); });
    std::int32_t i = 0;
    for (const auto& m : members) {
        ++i;
        steps.attempt(prefix + std::to_string(i), [&] { m->saveToFile(i, x); });
    }
}

/// The numbers of the control surfaces the set stores ("CS7.csType" and the rest of CS7's keys).
std::vector<std::int32_t> storedControlSurfaces(const XData& x) {
    std::vector<std::int32_t> numbers;
    for (const std::string_view entry : x.entries()) {
        const std::string_view e = withoutBlanks(entry);
        if (!e.starts_with("CS")) continue;
        std::int32_t n = 0;
        const auto [end, ec] = std::from_chars(e.data() + 2, e.data() + e.size(), n);
        if (ec == std::errc() && std::string_view(end, e.data() + e.size()).starts_with(".csType")) numbers.push_back(n);
    }
    return numbers;
}

/// The date number of the file's format; 0 for the first files, which wrote none.
std::int32_t fileVersionOf(const XData& x) {
    if (!x.isSet(key("fileVersion"))) {
        // The first files named their surfaces by flags; a set that counts them lost its
        // version, and read as the first format it would open half-read.
        if (x.isSet(key("nWings")))
            throw VtError(vtErrUnreadableDesign, sourceName, "The design's parameters have lost their file version.");
        return 0;
    }
    const std::string text = x.getParam(key("fileVersion"));
    double value = 0.0;
    if (!Functions::isNumber(text, &value) || !(value >= 0.0 && value <= 99991231.0))
        throw VtError(vtErrUnreadableDesign, sourceName,
                      "The design file's version \"" + text.substr(0, 40) + "\" is not a date.");
    return static_cast<std::int32_t>(std::lround(value));
}

}  // namespace

ComponentFactories& componentFactories() {
    static ComponentFactories factories;
    return factories;
}

DrawingExtensions& drawingExtensions() {
    static DrawingExtensions extensions;
    return extensions;
}

drawing::drawing() {
    const ComponentFactories& f = componentFactories();
    if (f.fuselage) Fuselage = f.fuselage();
    if (f.cabin) Cabin = f.cabin();
    if (f.landingGear) landing_gear = f.landingGear();
}

drawing::~drawing() {
    if (m_link) m_link->design = m_link->onClose = nullptr;
}

void drawing::attach(cad::Document& doc) {
    mydoc = &doc;
    m_link = std::make_shared<Link>(Link{this, this});
    std::weak_ptr<Link> link = m_link;
    const auto join = [this](auto& event, auto slot) {
        const int id = event.connect(std::move(slot));
        m_disconnects.push_back([&event, id] { event.disconnect(id); });
    };
    join(doc.beforeSave, [link] {
        if (auto l = link.lock(); l && l->design) l->design->mydoc_Save();
    });
    join(doc.saved, [link] {
        if (auto l = link.lock(); l && l->design) l->design->mydoc_Saved();
    });
    join(doc.stepEnded, [link] {
        if (auto l = link.lock(); l && l->design) l->design->mydoc_StepEnded();
    });
    join(doc.closing, [link] {
        if (auto l = link.lock(); l && l->onClose) l->onClose->mydoc_Close();
    });
    // The view is looked at once the change is whole: a redraw takes entities away before it
    // draws them anew, and a dialog's edit ends when its events are handled. A step still open
    // (a dialog up, its refusal boxes running events) is not looked at: zooming would join the
    // edit, and the edit's own redraw asks again before the step ends.
    const auto askFit = [link](const cad::Entity&) {
        const auto l = link.lock();
        if (!l || l->fitAsked || !QCoreApplication::instance()) return;
        l->fitAsked = true;
        QTimer::singleShot(0, [link] {
            const auto asked = link.lock();
            if (!asked) return;
            asked->fitAsked = false;
            drawing* d = asked->design;
            if (d && d->mydoc && !d->current_view.empty() && d->mydoc->undoDepth() == 0) d->fitOutgrownView();
        });
    };
    join(doc.entityAdded, askFit);
    join(doc.entityChanged, askFit);
    join(doc.entityRemoved, askFit);
    m_recovery = registerRecoveryCopy([this] { return writeRecoveryCopy(); }, [this] { return mydoc && mydoc->isModified(); });
}

void drawing::detach() {
    for (const std::function<void()>& disconnect : m_disconnects) disconnect();
    m_disconnects.clear();
}

void drawing::release() {
    if (m_link) m_link->design = nullptr;
    m_recovery = RecoveryRegistration();
}

void drawing::resetViews() {
    side_view_center = front_view_center = top_view_center = cad::Point();
    side_view_height = front_view_height = top_view_height = -1.0;
    side_view_extents = front_view_extents = top_view_extents = cad::Bounds();
}

void drawing::logMessage(const std::string&) {}

std::shared_ptr<murvane::IAirfoil> drawing::findAirfoil(const std::string& name) const {
    return app ? app->findAirfoil(name) : nullptr;
}

void drawing::initialize(AppClass* app_in, cad::Document& doc) {
    app = app_in;
    attach(doc);
    next_handle = 1;
    resetViews();
    params.initialize(mydoc, this);
    applyTemplate();
    refWing = findRefWing();
    drawing_scale = Ostrand::ConvertUnits(1.0, "m", UnitSystems::user_length);
    if (!(drawing_scale > 0.0)) drawing_scale = 1.0;   // a length unit the library does not know: metres
    m_whole = true;
}

void drawing::initializeFromFile(AppClass* app_in, cad::Document& doc, DesignRead how, LoadedParameters* loaded) {
    app = app_in;
    attach(doc);
    resetViews();
    const StoredBlock block = storedBlock(loaded);
    const XData& x = *block.x;
    const std::int32_t v = block.version;
    m_settledOnReading.clear();
    prepareLayers(v, how);
    readDrawingKeys(x, v);
    // Every count is checked before anything is read, so a damaged one opens nothing.
    const ComponentCounts counts = countsOf(x, v);
    // Once, and only for a design that is going to be read.
    if (how == DesignRead::Opened) {
        x.warnIfDamaged();
        // before anything is drawn: a lost view drawn again redraws the images too
        const cad::Document::UndoPause pause(*mydoc);
        std::vector<std::string> handles;
        for (StoredHandleEntry& h : storedHandleEntries(x)) handles.push_back(std::move(h.handle));
        Mirroring::adoptEarlierImages(*mydoc, handles);
    }
    const std::uint64_t revisionBeforeReading = mydoc->revision(), shapesBeforeReading = mydoc->shapeRevision();
    const HeldEntities::Reading holding(held_entities);
    ComponentReading reading(*this);
    readComponents(reading, x, v, counts);
    // Before anything is drawn again or told: a design refused here leaves no box but its refusal.
    if (block.numbers == NumberLayout::Older) refuseInvalidDesign(storedForm());
    tellWhatWasReadOtherwise(x, block, how, counts.engines);
    // Once every component holds its entities, what one left behind can be told from another's.
    reading.drawLostAgain(!m_trial);
    // A reading that repaired the drawing (a lost view drawn again, seats laid out anew) left
    // the block naming what is gone: written back, so that an undo's re-reading finds it whole.
    const bool repaired = mydoc->revision() != revisionBeforeReading;
    // A mark given back (an outline's mirror mark) is no repair of what the block names: a second
    // reading of the block reads it alike.
    const bool repairedNothing = mydoc->shapeRevision() == shapesBeforeReading && m_settledOnReading.empty();
    showStoredView(x, how);
    if (!m_trial && v == fileVersion) m_readAs = std::make_shared<const XData>(readAsOf(x, storedForm(), v, repairedNothing));
    // The drawing carries the current format, and names what it now holds, at once.
    if (v != fileVersion || repaired || !m_settledOnReading.empty()) checkpoint();
    m_whole = true;
}

drawing::StoredBlock drawing::storedBlock(LoadedParameters* loaded) {
    StoredBlock block;
    const bool taken = loaded && loaded->x && loaded->identity == mydoc->contentIdentity();
    if (taken) {
        block.own = loaded->x;
    } else {
        auto own = std::make_shared<XData>();
        if (!own->loadVTLParameters(*mydoc))
            throw VtError(vtErrUnreadableDesign, sourceName, "Error reading drawing properties");
        block.own = std::move(own);
    }
    block.x = block.own.get();
    const XData& x = *block.x;
    const std::int32_t v = block.version = fileVersionOf(x);
    if (v > fileVersion) throw VtError(vtErrDesignTooNew, sourceName, "Unsupported File Version");
    // A block that lost its end may have lost counts too, which would read as no components.
    if (x.lostItsEnd(v, key("currentView")))
        throw VtError(vtErrUnreadableDesign, sourceName, "The design's parameters end early: part of them is missing.");
    // Every file is checked as stored, so a count that would read as 0 is named as it stands;
    // an older layout's numbers as its reader reads them. Its keys are named otherwise too: it
    // is checked again once read, as its first save would store it.
    block.numbers = v > XData::lastLocaleVersion ? NumberLayout::Current : NumberLayout::Older;
    if (!taken) refuseInvalidDesign(x, block.numbers);
    if (loaded && !taken) *loaded = {block.own, mydoc->contentIdentity(), v};
    return block;
}

void drawing::prepareLayers(std::int32_t v, DesignRead how) {
    if (v <= lastFileWithCGIndicatorLayer) addLayers();
    if (v == 0) fixLayerNames();
    // Before any component draws: each draws on its layers by name. A file of this version that
    // holds some of them had them all, so one missing was renamed or deleted elsewhere; an older
    // file lacks some by design.
    if (v != fileVersion) return;
    const bool hadSome = std::ranges::any_of(mydoc->layers().items(), [](const cad::Layer& l) {
        return l.name.starts_with("TOP-") || l.name.starts_with("SIDE-") || l.name.starts_with("FRONT-");
    });
    const std::vector<std::string> made = addMissingDesignLayers(*mydoc);
    if (hadSome && !made.empty() && how == DesignRead::Opened) tellLayersMadeAnew(made);
}

void drawing::readDrawingKeys(const XData& x, std::int32_t v) {
    next_handle = std::max<std::int32_t>(x.getLongParam(key("nextHandle"), v), 1);
    // Every read-back divides by the scale: one that is empty, zero or negative reads as metres.
    drawing_scale = 1.0;
    if (x.isSet(key("drawingScale"))) {
        const double stored = x.getDoubleParam(key("drawingScale"), v, 0.0);
        if (stored > 0.0) drawing_scale = stored;
    }
}

drawing::ComponentCounts drawing::countsOf(const XData& x, std::int32_t v) {
    return {x.getCountParam(key("nEngines"), 1),   x.getCountParam(key("nPropellers"), 1),
            x.getCountParam(key("nNacelles"), 1),  v > lastFileWithSurfaceFlags ? x.getCountParam(key("nWings"), 1) : 0,
            x.getCountParam(key("nFuelTanks"), 1), x.getCountParam(key("nEquipment"), 1)};
}

void drawing::readComponents(ComponentReading& reading, const XData& x, std::int32_t v, const ComponentCounts& counts) {
    reading.read(nullptr, "the design parameters", x, [&] { params.initializeFromFile(mydoc, this, x, v); });
    const ComponentFactories& f = componentFactories();
    readCollection(reading, engines, f.engine, "engines", "engine", counts.engines, x, v, *mydoc, *this);
    readCollection(reading, propellers, f.propeller, "propellers", "propeller", counts.propellers, x, v, *mydoc, *this);
    readCollection(reading, nacelles, f.nacelle, "nacelles", "nacelle", counts.nacelles, x, v, *mydoc, *this);
    // Before the surfaces: each measures its cut-out against the fuselage's width as it reads.
    if (Fuselage)
        reading.read(Fuselage.get(), "the fuselage", x, [&] { Fuselage->initializeFromFile(*mydoc, *this, x, v); });
    readSurfaces(reading, x, v, counts.wings);
    if (Cabin) reading.read(Cabin.get(), "the cabin", x, [&] { Cabin->initializeFromFile(*mydoc, *this, x, v); });
    if (landing_gear)
        reading.read(landing_gear.get(), "the landing gear", x,
                     [&] { landing_gear->initializeFromFile(*mydoc, *this, x, v); });
    readCollection(reading, fuel_tanks, f.fuelTank, "fuel tanks", "fuel tank", counts.fuelTanks, x, v, *mydoc, *this);
    readCollection(reading, equipment, f.equipment, "equipment items", "equipment item", counts.equipment, x, v, *mydoc,
                   *this);
}

void drawing::readSurfaces(ComponentReading& reading, const XData& x, std::int32_t v, std::int32_t count) {
    auto readSurface = [&](std::int32_t number, const std::string& typeTag) {
        auto surface = make(componentFactories().liftingSurface, "lifting surfaces");
        reading.read(surface.get(), "lifting surface " + std::to_string(number), x,
                     [&] { surface->initializeFromFile(number, *mydoc, *this, x, v, typeTag); });
        wings.push_back(std::move(surface));
    };
    if (v > lastFileWithSurfaceFlags) {
        for (std::int32_t i = 1; i <= count; ++i) readSurface(i, "");
    } else {
        // Older files name up to four surfaces by flags, numbered in the order made.
        std::int32_t number = 0;
        auto flagged = [&](const char* flag) { return x.getLongParam(key(flag), v) == 1; };
        if (flagged("forwardWing")) readSurface(++number, "FORWARDWING");
        if (flagged("aftWing")) readSurface(++number, "AFTWING");
        if (flagged(v == 0 ? "horizontalTail" : "horizTail")) readSurface(++number, "HORIZTAIL");
        if (v == 0 || flagged("verticalTail")) readSurface(++number, "VERTICALTAIL");
    }
    refWing = findRefWing();
    // A control surface that no surface links would be dropped at the next save, and its
    // outline left behind without an owner.
    for (const std::int32_t n : storedControlSurfaces(x))
        if (!held_entities.claimed("control surface " + std::to_string(n)))
            ComponentReading::refuse("control surface " + std::to_string(n),
                                     "no lifting surface links it under \"inboardControlSurface\" or \"outboardControlSurface\"");
}

void drawing::tellWhatWasReadOtherwise(const XData& x, const StoredBlock& block, DesignRead how, std::int32_t engineCount) {
    // An undo's re-reading finds what the opening told.
    if (how == DesignRead::Restored) return;
    if (block.version != fileVersion) {
        m_versionRead = block.version;
        m_readOtherwise = findReadOtherwise(x, block.numbers, storedForm());
    }
    if (const std::vector<std::string> unread = unreadFlags(x); !unread.empty()) tellUnreadFlags(unread, storedForm());
    tellEnginesWithoutKind(x, engineCount);
}

void drawing::showStoredView(const XData& x, DesignRead how) {
    // A damaged or missing view name opens the side view, as a new design does.
    std::string view = x.getParam(key("currentView"));
    if (view != "TOP" && view != "SIDE" && view != "FRONT") view = "SIDE";
    current_view = view;
    if (how != DesignRead::Opened) return;
    // The drawing is as it was saved: its view is shown, not read back and redrawn, and showing
    // it is no change to undo or to save.
    const cad::Document::UndoPause pause(*mydoc);
    showView(current_view);
}

std::int32_t drawing::nextHandle() {
    if (next_handle == std::numeric_limits<std::int32_t>::max())
        throw VtError(vtErrOverflow, "drawing.nextHandle", "The design has run out of handle numbers.");
    return next_handle++;
}

std::vector<std::string> drawing::saveToFile(XData& x, bool resync) {
    SaveSteps steps;
    if (x.entries().empty()) x.reserve(m_storedEntries);
    if (resync) steps.attempt("the read-back of the " + current_view + " view", [&] { readBackForSave(); });
    steps.attempt(key("fileVersion"), [&] { x.setParam(key("fileVersion"), fileVersion); });
    steps.attempt(key("drawingScale"), [&] { x.setParam(key("drawingScale"), drawing_scale); });
    steps.attempt("the design parameters", [&] { params.saveToFile(x); });
    saveCollection(steps, engines, "nEngines", "Engine", x);
    saveCollection(steps, propellers, "nPropellers", "Prop", x);
    saveCollection(steps, nacelles, "nNacelles", "Nacelle", x);
    saveCollection(steps, wings, "nWings", "Wing", x);
    if (Fuselage) steps.attempt("Fuselage", [&] { Fuselage->saveToFile(x); });
    if (Cabin) steps.attempt("Cabin", [&] { Cabin->saveToFile(x); });
    if (landing_gear) steps.attempt("LandingGear", [&] { landing_gear->saveToFile(x); });
    saveCollection(steps, fuel_tanks, "nFuelTanks", "FuelTank", x);
    saveCollection(steps, equipment, "nEquipment", "Equipment", x);
    steps.attempt(key("nextHandle"), [&] { x.setParam(key("nextHandle"), next_handle); });
    // Last: an opened set that ends with it and lacks its checksum lost the checksum alone.
    steps.attempt(key("currentView"), [&] { x.setParam(key("currentView"), current_view); });
    // A number a read-back only rounded is still the one read or stored: every component alike.
    if (m_readAs) x = numbersAsRead(std::move(x), *m_readAs, fileVersion);
    m_storedEntries = x.entries().size();
    return std::move(steps).failures();
}

XData drawing::storedForm() {
    // a step that fails here fails again, and is reported, when the design is saved
    XData x;
    (void)saveToFile(x, false);
    return x;
}

void drawing::checkpoint() { store(storedForm()); }
void drawing::checkpoint(const XData& stored) { store(stored); }

bool drawing::store(const XData& form) {
    XData block;
    if (m_readAs && block.loadVTLParameters(*mydoc)) {
        StoredAsRead kept = keepStoredWhereRead(form, block, *m_readAs);
        m_readAs = std::make_shared<const XData>(std::move(kept.readAs));
        return kept.stored.saveVTLParameters(*mydoc);
    }
    m_readAs = std::make_shared<const XData>(form);
    XData stored = form;   // the block's checksum joins it
    return stored.saveVTLParameters(*mydoc);
}

// Runs in the document's beforeSave, before the file is written: a throw refuses the save, and
// the old file keeps every byte. What the save's read-back drew anew is held to what OPEN
// asks of the file: the stored check and each view reading back as stored.
void drawing::mydoc_Save() {
    const auto refuse = [](const std::string& why,
                           const char* consequence = ", and a file holding it would not open again.") {
        throw VtError(vtErrBadArgument, "drawing.mydoc_Save", "The design was not saved: " + why + consequence);
    };
    // As OPEN names them: the stored keys the file would hold.
    const auto asRead = [](const ReadBackFault& found) {
        return found.fault.describe("would read back in the " + found.view + " view as");
    };
    XData x;
    std::vector<std::string> failures = saveToFile(x, true);
    // What the save stores joins the last step; the read-back above chose its own.
    const cad::UndoGroup stored(*mydoc, cad::UndoGroup::Step::JoinsLast);
    // also what the command's own read-back, before this one, erased
    const std::optional<ReadBackFault> lost = takeUndrawn();
    if (const std::optional<DesignFault> fault = findDesignFault(x))
        refuse(fault->describe("holds"),
               ", and a file holding it would not open again. Change the value and save again.");
    if (lost) refuse(asRead(*lost), ", and the file would lack that part of its drawing.");
    store(std::move(x));
    // as OPEN holds it: what any drawing of the design reads back alike, OPEN settles
    std::string unread;
    if (const std::optional<ReadBackFault> found = findReadBackFaultAsStored(&unread)) {
        if (!readsBackAsDrawnAnew(*found)) refuse(asRead(*found));
    } else if (!unread.empty()) {
        refuse("the design would not open from its drawing. " + unread, "");
    }
    for (std::string& failure : failures) mydoc->addSaveNote(std::move(failure));
}

void drawing::mydoc_Saved() {
    const std::vector<std::string>& notes = mydoc->saveNotes();
    if (notes.empty()) return;
    std::string text = "The design was saved without these parts, which could not be written:";
    for (const std::string& note : notes) text += "\n" + note;
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation);
}

void drawing::mydoc_Close() {
    // May release this design: nothing of it is touched afterwards.
    if (theApp) theApp->removeDrawing(this);
}

void drawing::resyncViews(IComponent* obj) { readBackView(current_view, obj); }

void drawing::readBackView(const std::string& view, IComponent* obj) {
    ICadControl* control = theApp ? theApp->CAD : nullptr;
    if (!obj && control) control->setScreenUpdates(false);
    if (view == "TOP") resyncTopView(obj);
    else if (view == "SIDE") resyncSideView(obj);
    else if (view == "FRONT") resyncFrontView(obj);
    if (!obj) {
        if (control) control->setScreenUpdates(true);
        NeedsRedraw.raise();
    }
}

bool drawing::readsBack(const IComponent& component) const {
    return !m_readBackOnly || std::ranges::find(*m_readBackOnly, &component) != m_readBackOnly->end();
}

void drawing::resyncTopView(IComponent* obj) { resyncView(&IComponent::resyncTopView, obj, "top"); }
void drawing::resyncSideView(IComponent* obj) { resyncView(&IComponent::resyncSideView, obj, "side"); }
void drawing::resyncFrontView(IComponent* obj) { resyncView(&IComponent::resyncFrontView, obj, "front"); }

void drawing::resyncView(void (IComponent::*readBack)(), IComponent* obj, const char* view) {
    // Each component redraws what it read back into its own entities: a view read back as it
    // was drawn leaves every entity, handle and value, as it was.
    const cad::Document::Redraw readingBack(*mydoc);
    auto one = [&](IComponent& component) {
        const cad::Document::Redraw redraw(*mydoc);
        (component.*readBack)();
    };
    auto each = [&](const auto& members) {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (readsBack(*members[i])) one(*members[i]);
    };
    // A surface read back lets its control surfaces follow; one edited alone is read against
    // its surface as that stands.
    auto eachWing = [&] {
        for (std::size_t i = 0; i < wings.size(); ++i) {
            if (readsBack(*wings[i])) {
                one(*wings[i]);
                continue;
            }
            for (IComponent* cs : {wings[i]->inboardControl(), wings[i]->outboardControl()})
                if (cs && readsBack(*cs)) one(*cs);
        }
    };
    // A trial keeps what its last reading or read-back drew with the form it stored.
    std::shared_ptr<const DrawnKeys> before = m_trialDrawn;
    const XData* formBefore = m_trialForm ? m_trialForm.get() : std::exchange(m_readBackForms.before, nullptr);
    if (!before) before = std::make_shared<const DrawnKeys>(formBefore ? drawnKeys(*formBefore) : drawnKeys(storedForm()));
    if (obj) {
        one(*obj);
    } else {
        each(engines);
        each(propellers);
        each(nacelles);
        if (Fuselage && readsBack(*Fuselage)) one(*Fuselage);
        if (Cabin && readsBack(*Cabin)) one(*Cabin);
        if (landing_gear && readsBack(*landing_gear)) one(*landing_gear);
        eachWing();
        refWing = findRefWing();
        each(fuel_tanks);
        each(equipment);
    }
    if (m_trial) {
        // Rolled back after, its parameter block read by nobody: one stored form serves what was
        // erased, the next view and the trial's answer.
        updateGrossWeight();
        // A read-back that left the design as read keeps its form: what a check found of that
        // form holds of this one.
        XData form = storedForm();
        if (!m_trialForm || !m_trialHandles || form.entries() != m_trialForm->entries()) {
            m_trialForm = std::make_shared<const XData>(std::move(form));
            m_trialHandles = std::make_shared<const StoredHandles>(storedHandleEntries(*m_trialForm));
        }
        m_trialDrawn = std::make_shared<const DrawnKeys>(drawnKeys(*m_trialHandles));
        noteUndrawn(*before, *m_trialDrawn, view);
    } else {
        // before the markers that follow from the design: the cg limits have a range or none
        noteUndrawn(*before, drawnKeys(storedForm()), view);
        updateGrossWeight();
        if (Fuselage) {
            const cad::Document::Redraw markers(*mydoc);
            Fuselage->updateCGIndicator();
        }
        {
            const cad::Document::Redraw images(*mydoc);   // each image drawn again where it was
            Mirroring::updateMirrorObjects(mydoc);
        }
        // stored as the design holds it: what the step's listeners and its check take of it
        XData stored = storedForm();
        store(stored);
        m_readBackForms.stored = &stored;
        struct Told {
            const XData*& stored;
            ~Told() { stored = nullptr; }
        } told{m_readBackForms.stored};
        ResyncDone.raise();
        if (m_readBackForms.keep) *std::exchange(m_readBackForms.keep, nullptr) = std::move(stored);
        return;
    }
    ResyncDone.raise();
}

std::shared_ptr<ILiftingSurface> drawing::findRefWing() const {
    // A surface without area cannot carry the reference chord. Of surfaces alike within the
    // read-back's round-off (a biplane's pair) the first stays, as it does in the save reopened.
    std::shared_ptr<ILiftingSurface> best;
    double max_area = 0.0;
    for (const auto& w : wings)
        if (const double area = w->referenceArea(); area > 0.0 && (!best || ReadBackRoundOff::above(area, max_area))) {
            best = w;
            max_area = area;
        }
    return best;
}

void drawing::updateGrossWeight() {
    const auto& update = drawingExtensions().updateGrossWeight;
    if (!update) return;
    try {
        update(*this);
        m_unweighableTold.clear();
    } catch (const VtError& e) {
        if (e.number() != vtErrCannotWeigh) throw;
        // Every read-back and save tries again; the same reason is not told at each.
        if (e.description() == m_unweighableTold) return;
        m_unweighableTold = e.description();
        tell(e.description());
    }
}

void drawing::tell(const std::string& text) {
    if (m_heldWarnings) m_heldWarnings->push_back(text);
    else warn(text);
}

void drawing::warn(const std::string& text) {
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}

void drawing::gross_weight_cg(double& weight, double& cg) {
    weight = cg = 0.0;
    if (const auto& sum = drawingExtensions().gross_weight_cg) sum(*this, weight, cg);
}

void drawing::calcCGLimits(double& forward_limit, double& aft_limit, double& neutral_point) {
    forward_limit = aft_limit = neutral_point = 0.0;
    if (const auto& limits = drawingExtensions().calcCGLimits) limits(*this, forward_limit, aft_limit, neutral_point);
}

const DrawingView& drawing::designView() const {
    if (!m_designView) {
        const auto& make = drawingExtensions().makeDesignView;
        if (!make) throw VtError(vtErrBadArgument, "drawing.designView", "The design cannot be weighed yet.");
        m_designView = make(*this);
    }
    return *m_designView;
}

std::string drawing::writeRecoveryCopy() {
    if (!mydoc) throw VtError(vtErrInvalidCall, "drawing.writeRecoveryCopy", "The design has no drawing.");
    cad::DrawingFormat* format = cad::drawingFormat();
    if (!format)
        throw VtError(vtErrInvalidCall, "drawing.writeRecoveryCopy", "No drawing file format is available.");
    checkpoint();   // the copy carries the model as it stands
    return ::writeRecoveryCopy(mydoc->fileName(), [&](const std::string& path) { format->write(*mydoc, path); });
}

std::string drawing::memberDump() const {
    auto pointText = [](const cad::Point& p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    };
    VariableDump d;
    d.external("mydoc").external("params").add("engines", asCollection(engines))
        .add("propellers", asCollection(propellers)).add("nacelles", asCollection(nacelles))
        .add("wings", asCollection(wings)).add("Fuselage", Fuselage).add("Cabin", Cabin)
        .add("landing_gear", landing_gear).add("fuel_tanks", asCollection(fuel_tanks))
        .add("equipment", asCollection(equipment)).add("drawing_scale", drawing_scale)
        .add("current_view", current_view).add("side_view_center", pointText(side_view_center))
        .add("side_view_height", side_view_height).add("front_view_center", pointText(front_view_center))
        .add("front_view_height", front_view_height).add("top_view_center", pointText(top_view_center))
        .add("top_view_height", top_view_height).add("refWing", refWing).add("next_handle", next_handle);
    return d.text();
}
