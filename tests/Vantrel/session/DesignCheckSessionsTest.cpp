// A design wherever it comes from (a file opened, parameters imported, an aircraft file, a
// dialog's OK) holds only values a valid design holds: what is out of its kind or range is
// refused with the component, the key and the value named, and nothing is saved that OPEN
// then refuses. Damaged designs and aircraft records are made from every stored key and field;
// a sample runs by default, the whole table with VANTREL_DESIGN_CASES=all.

#include "DialogTyping.h"
#include "InRangeDamage.h"
#include "FileContents.h"
#include "CaseTable.h"
#include "ProgramSession.h"
#include "PythonScript.h"
#include "SessionScripts.h"
#include "TempFolder.h"
#include "WithLocale.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cadwindow/UserMessages.h"
#include "commands/SelectionCommands.h"
#include "core/text/Blanks.h"
#include "commands/frmCommand.h"
#include "components_window/ComponentCommands.h"
#include "components_window/ComponentEditors.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/files/Paths.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "document/DesignCheck.h"
#include "document/DesignEditGroup.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "lifting_surfaces/LiftingSurfaceSegment.h"
#include "propulsion/PropellerClass.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using session::caseChoice;
using session::CaseChoice;
using session::newDesign;
using session::newSavedDesign;
using session::openDrawing;
using session::saveAsAndReopen;
using session::ProgramSession;
using session::runCases;
using session::runSession;
using ui::Answer;

namespace {

const std::filesystem::path kUndamaged = std::filesystem::path(SESSION_FILES) / "damaged" / "undamaged-design.dxf";
/// The undamaged design with its version set to 20020601 and nothing else changed.
const std::filesystem::path kVersion2002 = std::filesystem::path(SESSION_FILES) / "damaged" / "file-version-2002.dxf";
constexpr const char* kOpenError = "Vantrel File Open Error";
constexpr const char* kImportError = "X-Plane File Import Error";

/// The values a damaged file holds in place of a key's own.
const char* const kDamage[] = {"nan", "inf", "-inf", "1e308", "-1e308", "0", "-5", "2147483648", ""};

/// source's design with one stored entry's text replaced and the checksum made anew, as a
/// tool writing the file would: only that entry is damaged.
std::filesystem::path withStoredTexts(const std::filesystem::path& source, const std::filesystem::path& out,
                                      const std::vector<std::pair<std::string, std::string>>& texts) {
    cad::Document doc;
    doc.open(source.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    for (const auto& [key, text] : texts) x.setParam(key, text);
    EXPECT_TRUE(x.saveVTLParameters(doc));
    EXPECT_TRUE(doc.saveAs(out.string()));
    return out;
}

std::filesystem::path withStoredText(const std::filesystem::path& source, const std::filesystem::path& out,
                                     const std::string& key, const std::string& text) {
    return withStoredTexts(source, out, {{key, text}});
}

/// The parameter set a design file stores.
XData storedSet(const std::filesystem::path& file) {
    cad::Document doc;
    doc.open(file.string());
    XData x;
    x.loadVTLParameters(doc);
    return x;
}

/// kVersion2002's design in the layout of its version: each surface's one segment stored
/// without a number ("Wing1.semiSpan", "Wing1.airfoilSection"), as files were before 2004.
XData olderLayoutSet() {
    const XData stored = storedSet(kVersion2002);
    XData older;
    for (const std::string& entry : stored.entries()) {
        const std::string key = entry.substr(0, entry.find(" ="));
        std::string name = key;
        if (name == XData::checksumName || name.ends_with(".nSegments") || name.ends_with(".tipAirfoilSection0"))
            continue;
        if (name.ends_with(".rootAirfoilSection0")) name = name.substr(0, name.find('.') + 1) + "airfoilSection";
        else if (name.starts_with("Wing") && name.ends_with('0')) name.pop_back();   // "Wing1.semiSpan0"
        older.setParam(name, stored.getParam(key));
    }
    return older;
}

/// The older layout as the first files with a version had it (20010130): surfaces named by
/// their kind ("AFTWING.semiSpan") and flagged, not counted.
XData flaggedLayoutSet() {
    const XData older = olderLayoutSet();
    XData flagged;
    for (const std::string& entry : older.entries()) {
        std::string name = entry.substr(0, entry.find(" ="));
        if (name == "Drawing.nWings" || name.ends_with(".lsType")) continue;
        if (name == "Drawing.fileVersion") {
            flagged.setParam(name, 20010130);
            for (const char* flag : {"Drawing.aftWing", "Drawing.horizTail", "Drawing.verticalTail"})
                flagged.setParam(flag, 1);
            continue;
        }
        if (name.starts_with("Wing")) {
            const std::string tag = name.substr(0, name.find('.'));
            name = older.getParam(tag + ".lsType") + name.substr(tag.size());
        }
        flagged.setParam(name, older.getParam(entry.substr(0, entry.find(" ="))));
    }
    return flagged;
}

/// The flagged layout as the first files had it, which wrote no version: the horizontal tail
/// under "HORIZONTALTAIL.", and a vertical tail read without a flag.
XData firstVersionSet() {
    const XData flagged = flaggedLayoutSet();
    XData first;
    for (const std::string& entry : flagged.entries()) {
        std::string name = entry.substr(0, entry.find(" ="));
        const std::string value = flagged.getParam(name);
        if (name == "Drawing.fileVersion" || name == "Drawing.verticalTail") continue;
        if (name == "Drawing.horizTail") name = "Drawing.horizontalTail";
        else if (name.starts_with("HORIZTAIL.")) name = "HORIZONTALTAIL." + name.substr(std::string("HORIZTAIL.").size());
        first.setParam(name, value);
    }
    return first;
}

/// x with its cabin's seats listed by rows, as files before 2004 list them: the first seat's
/// symbols stand for the one row of two seats abreast.
XData withSeatRows(const XData& x) {
    XData rows;
    for (const std::string& entry : x.entries()) {
        std::string name = entry.substr(0, entry.find(" ="));
        const std::string value = x.getParam(name);
        if (name == "Cabin.seats") {
            rows.setParam("Cabin.rows", 1);
            continue;
        }
        if (name.starts_with("Cabin.") && name.ends_with("Seat1")) continue;
        if (name.starts_with("Cabin.") && name.ends_with("Seat0")) name = name.substr(0, name.size() - 5) + "Row0";
        rows.setParam(name, value);
    }
    return rows;
}

/// A set of the older layout stored in kVersion2002's drawing as out.
std::filesystem::path storedAsOlderLayout(const std::filesystem::path& out, XData x) {
    cad::Document doc;
    doc.open(kVersion2002.string());
    EXPECT_TRUE(x.saveVTLParameters(doc));
    std::filesystem::remove(out);
    EXPECT_TRUE(doc.saveAs(out.string()));
    return out;
}

/// The older layout's design stored in a drawing as out, key's text replaced by text (none: undamaged).
std::filesystem::path olderLayout(const std::filesystem::path& out, const std::string& key = {},
                                  const std::string& text = {}, bool flagged = false) {
    XData x = flagged ? flaggedLayoutSet() : olderLayoutSet();
    if (!key.empty()) x.setParam(key, text);
    return storedAsOlderLayout(out, std::move(x));
}

/// The boxes shown since the first of from, but the line that settles a design as it opens (the
/// older layout's reader takes no seat of its cabin, whose place and weight the first look moves).
std::vector<ui::MessageBoxRequest> boxesButSettling(ProgramSession& s, std::size_t from) {
    std::vector<ui::MessageBoxRequest> told;
    for (std::size_t i = from; i < s.boxes().size(); ++i)
        if (!s.boxes()[i].text.starts_with("The design was settled as its drawing holds it: "))
            told.push_back(s.boxes()[i]);
    return told;
}

/// The design holds only what a valid design holds, as a save would store it now.
void expectValidDesign(ProgramSession& s, const std::string& what) {
    XData held;
    (void)s.design()->saveToFile(held, false);
    if (const auto fault = findDesignFault(held)) s.fail(what + ": holds " + fault->describe("holds"));
}

/// Each view shown in turn, each read back as it is left, then the words that reach each model,
/// then SAVEAS and OPEN of the save: the design stays valid, the save is taken and opens again
/// as saved. A save refused naming damaged, the component a damaged file came in with, wrote
/// nothing OPEN would refuse.
void lookAtEveryModelThenSaveAndOpen(ProgramSession& s, const std::string& what, const std::string& damaged = {}) {
    for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW"}) {
        s.run(view);
        expectValidDesign(s, what + ", after " + view);
    }
    for (const char* word : {"DESIGNSUMMARY", "AEROREPORT", "TRIMREPORT"}) s.run(word);
    s.chooseFile(s.folder() / "export.acf").run("EXPORTACF");
    s.run("3D");
    const std::filesystem::path saved = s.folder() / "saved.dxf";
    std::filesystem::remove(saved);
    const std::size_t boxes = s.boxes().size();
    s.chooseFile(saved).run("SAVEAS");
    if (s.document().isModified() || !std::filesystem::exists(saved)) {
        const std::string said = s.boxes().size() > boxes ? s.boxes().back().text : "without a word";
        if (!damaged.empty() && !std::filesystem::exists(saved) &&
            said.find("The design was not saved: " + damaged + " ") != std::string::npos)
            return;
        s.fail(what + ": the save was refused: " + said);
    }
    const std::vector<std::string> asSaved = s.snapshot().parameters;
    const std::size_t beforeOpen = s.boxes().size();
    s.chooseFile(saved).run("OPEN");
    // a refused OPEN keeps the design, and the drawing's name, the save gave it
    for (std::size_t i = beforeOpen; i < s.boxes().size(); ++i)
        if (s.boxes()[i].title == kOpenError) s.fail(what + ": OPEN refused the saved design: " + s.boxes()[i].text);
    if (!s.design() || s.document().fileName() != saved.string())
        s.fail(what + ": OPEN refused the saved design: " + (s.boxes().size() > boxes ? s.boxes().back().text : ""));
    if (s.snapshot().parameters != asSaved)
        s.fail(what + ": the design opened differs from the one saved" +
               (s.boxes().size() > beforeOpen ? ", saying: " + s.boxes().back().text : std::string()));
}

/// The summary report of the design as it stands, as the report writes it.
std::string summaryReport(ProgramSession& s) {
    std::string shown;
    const Macros::DocumentOpener before = Macros::setDocumentOpener([&](const QUrl& url) {
        shown = url.toLocalFile().toStdString();
        return true;
    });
    s.run("DESIGNSUMMARY");
    Macros::setDocumentOpener(before);
    if (shown.empty()) s.fail("the summary report was not written");
    return testing_support::readFile(shown);
}

struct DamagedCase {
    std::string what;
    std::function<std::filesystem::path(const std::filesystem::path& out)> make;   ///< the damaged file
    std::string key;   ///< the key stored with a value no design holds; empty for damage within range
};

/// base's design with key's text replaced by text.
DamagedCase storedTextCase(const std::filesystem::path& base, const std::string& key, const std::string& text) {
    return {key + " = \"" + text + "\"",
            [=](const std::filesystem::path& out) { return withStoredText(base, out, key, text); }, key};
}

/// One damaged file opened in s: refused naming the key's component and the key (damage within
/// range: naming a component and what it stores or reads back as), or opened with every value of
/// the design valid, after which every view and model runs without turning it into another design
/// and the save opens again.
void openDamaged(ProgramSession& s, const DamagedCase& c) {
    const std::string& what = c.what;
    const std::string& key = c.key;
    const std::filesystem::path file = c.make(s.folder() / "damaged.dxf");
    const std::size_t boxes = s.boxes().size();
    openDrawing(s, file);
    const bool refused = s.document().fileName() != file.string();
    if (refused) {
        if (s.boxes().size() == boxes) s.fail(what + ": refused without a word");
        const std::string& said = s.boxes().back().text;
        if (key.empty()) {
            const std::size_t component = said.find("The drawing of ");
            const auto after = [&](const char* text) { return said.find(text, component) != std::string::npos; };
            // the key as a value read back ("Wing1.semiSpan0 = 0.4") or as the key of a handle
            if (s.boxes().back().title != kOpenError || component == std::string::npos || !after(" is damaged: ") ||
                !(after(" = ") || after(" under \"")))
                s.fail(what + ": refused without naming the component and its key: " + said);
            return;
        }
        // Handles, the version, the component counts and flap links are read and refused by their own
        // rules, whose words are theirs; a value of the table's kinds is refused naming its key.
        const StoredKey* rule = storedKeyRule(key);
        // A flap link that names no flap leaves that flap unlinked, which is refused naming the flap.
        const bool ownRules = rule && (rule->kind == StoredKind::Handle || rule->kind == StoredKind::Text ||
                                       key.ends_with("ControlSurface"));
        // A value within its range may still give a drawing that reads back as no design: named by
        // its component, its view and what that view reads back as.
        const std::string damaged = "The drawing of " + componentOfKey(key) + " is damaged: its ";
        const bool readBack = said.find(damaged) != std::string::npos &&
                              said.find(" view reads back as ") != std::string::npos;
        const bool named = ownRules || readBack || said.find(key) != std::string::npos;
        if (s.boxes().back().title != kOpenError || !named) s.fail(what + ": refused without naming the key: " + said);
        return;
    }
    // Opened: the stored value was one a design holds, or its repair was said.
    if (findDesignFault(storedSet(file)) && s.boxes().size() == boxes)
        s.fail(what + ": opened without a word though no design holds it");
    expectValidDesign(s, what + ", opened");
    // Looking at a view never turns the design into another without a word.
    const XData opened = s.design()->storedForm();
    for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW"}) {
        const std::size_t before = s.boxes().size();
        s.run(view);
        if (s.boxes().size() == before)
            if (const auto change = findDesignChange(opened, s.design()->storedForm()))
                s.fail(what + ": " + view + " made another design of it without a word: " + change->component +
                       " holds " + change->entry + ", " + change->reason);
    }
    lookAtEveryModelThenSaveAndOpen(s, what, key.empty() ? std::string() : componentOfKey(key));
}

void runDamagedCases(const std::vector<DamagedCase>& cases) {
    runCases(cases.size(), [&](ProgramSession& s, std::size_t i) { openDamaged(s, cases[i]); });
}

/// The same design, as findDesignChange compares two: else the first change, named.
void expectSameDesign(ProgramSession& s, const XData& was, const std::string& what) {
    if (const auto change = findDesignChange(was, s.design()->storedForm()))
        s.fail(what + ": " + change->component + " holds " + change->entry + ", " + change->reason);
}

/// After one edit of the design `before`, taken or refused: refused, the design is as it was;
/// taken, UNDO twice gives back the design before it (and before the step ahead of it) and REDO
/// twice the edited one, every view reads it back as it is (a note of its own may be said), and
/// its save opens again as saved.
void expectEditHolds(ProgramSession& s, const XData& before, bool taken, const std::string& what) {
    if (!taken) {
        expectSameDesign(s, before, what + ", refused, changed the design");
        return;
    }
    const XData edited = s.design()->storedForm();
    for (const char* word : {"UNDO", "UNDO"}) {
        s.run(word);
        expectSameDesign(s, before, what + ", then UNDO");
    }
    for (const char* word : {"REDO", "REDO"}) s.run(word);
    expectSameDesign(s, edited, what + ", then UNDO twice and REDO twice");
    for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW"}) {
        const std::size_t shown = s.boxes().size();
        s.run(view);
        for (std::size_t i = shown; i < s.boxes().size(); ++i)
            if (s.boxes()[i].text.starts_with("The view was not changed"))
                s.fail(what + ", then " + view + ": " + s.boxes()[i].text);
        expectSameDesign(s, edited, what + ", then " + view + " made another design of it");
    }
    lookAtEveryModelThenSaveAndOpen(s, what);
}

void openBase(ProgramSession& s, const std::filesystem::path& base, const std::string& what) {
    if (s.document().fileName() != openDrawing(s, base).string()) s.fail(what + ": the base design did not open");
}

/// One command edit of a base design, in the view that shows its entity: taken, or refused with a
/// word; never drawn anew as it was without one.
void editInItsView(ProgramSession& s, const std::filesystem::path& base, const session::CommandEdit& edit) {
    openBase(s, base, edit.what);
    s.run(edit.view);
    s.run("ZOOMEXTENTS");
    const XData before = s.design()->storedForm();
    const session::DrawnUnder drawn = session::drawnUnder(s, edit.key);
    const std::size_t boxes = s.boxes().size();
    edit.apply(s);
    session::expectNotUndoneSilently(s, edit.what, edit.key, drawn, before, boxes);
    // a word said with an edit that is kept is a note, not a refusal
    const bool taken = s.boxes().size() == boxes || findDesignChange(before, s.design()->storedForm());
    expectEditHolds(s, before, taken, edit.what);
}

/// One box of one dialog of a base design given a value: taken by OK, or refused at its box.
void editInADialog(ProgramSession& s, const std::filesystem::path& base, const session::DialogEdit& edit) {
    openBase(s, base, edit.what);
    const XData before = s.design()->storedForm();
    expectEditHolds(s, before, edit.apply(s), edit.what);
}

/// The main wing of the design open in s cut into n segments as the surface redraws itself, each
/// outer one tapering on and with 5 degrees more dihedral than the one inside it.
void mainWingInSegments(ProgramSession& s, std::int32_t n) {
    LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get());
    s.act("the main wing in " + std::to_string(n) + " segments", [&] {
        const DesignEditGroup step(*s.design());
        wing->nSegments(n);
        LiftingSurfaceSegment& root = *wing->segment(0);
        root.semi_span /= n;
        for (std::int32_t i = 1; i < n; ++i) {
            const LiftingSurfaceSegment& inner = *wing->segment(i - 1);
            LiftingSurfaceSegment& outer = *wing->segment(i);
            outer = inner;
            outer.root_chord = inner.tip_chord();
            outer.taper_ratio = 0.6 + 0.1 * i;
            outer.root_incidence = inner.root_incidence + inner.Twist;
            outer.Dihedral = inner.Dihedral + 5.0 * std::numbers::pi / 180.0;
        }
        wing->update();
    });
    if (wing->nSegments() != n) s.fail("the wing was not cut into segments");
}

/// A new fuel tank made by the fuel tank dialog's Create button: in the surface, or in the fuselage.
void createTank(ProgramSession& s, LiftingSurfaceClass* surface) {
    s.dialog([](QWidget& w) {
        w.findChild<QPushButton*>("CreateTank")->click();
        w.findChild<QPushButton*>("OK")->click();
    });
    s.act("a new fuel tank", [&] { components_window::componentEditors().fuelTank(nullptr, surface); });
}

/// A push-pull twin from the wizard, its main wing in three segments, with tanks in the wing, the
/// tail and the fuselage.
void threeSegmentTwin(ProgramSession& s) {
    s.wizard([](AirplaneSizingWizard& w) {
         w.EngineType->setCurrentText("Piston");
         w.EngineConfiguration->setCurrentText("Push-Pull Twin");
         ProgramSession::finishWithDefaults(w);
     }).run("NEWAIRPLANE");
    mainWingInSegments(s, 3);
    for (const auto& wing : s.design()->wings)
        if (LiftingSurfaceClass* surface = LiftingSurfaceComponent::surfaceOf(wing.get());
            surface->ls_type == "HORIZTAIL" && !surface->fuel_tank)
            createTank(s, surface);
    createTank(s, nullptr);
    if (s.design()->fuel_tanks.size() < 3) s.fail("the three-segment twin has fewer than three tanks");
}

/// The designs damage within range and the command edits start from: the default; a piston twin
/// with wing nacelles, a tail-dragger, a jet twin and a canard pusher as the wizard makes them;
/// the default with its main wing in two segments; a push-pull twin with a three-segment wing and
/// tanks in the wing, the tail and the fuselage. Saved into folder.
std::vector<std::filesystem::path> baseDesigns(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> bases{kUndamaged};
    runSession("the base designs", [&](ProgramSession& s) {
        const auto saveAs = [&](const char* name) {
            bases.push_back(folder / name);
            s.chooseFile(bases.back()).run("SAVEAS");
            if (s.document().isModified()) s.fail(std::string(name) + " was not saved");
        };
        const auto wizard = [&](std::function<void(AirplaneSizingWizard&)> choose) {
            s.wizard([=](AirplaneSizingWizard& w) {
                 choose(w);
                 ProgramSession::finishWithDefaults(w);
             }).run("NEWAIRPLANE");
        };
        wizard([](AirplaneSizingWizard& w) {
            w.EngineType->setCurrentText("Piston");
            w.EngineConfiguration->setCurrentText("Side-by-Side Twin - Tractor");
        });
        if (s.design()->engines.size() != 2 || s.design()->nacelles.empty())
            s.fail("the wizard made no twin with nacelles");
        saveAs("twin.dxf");
        wizard([](AirplaneSizingWizard& w) { w.LandingGear->setCurrentText("Tail Dragger"); });
        saveAs("tail-dragger.dxf");
        newDesign(s);
        mainWingInSegments(s, 2);
        saveAs("two-segments.dxf");
        wizard([](AirplaneSizingWizard& w) {
            w.EngineType->setCurrentText("TurboJet");
            w.EngineConfiguration->setCurrentText("Twin - Wing Nacelles");
        });
        if (s.design()->nacelles.size() != 2) s.fail("the wizard made no jet twin with nacelles");
        saveAs("jet-twin.dxf");
        wizard([](AirplaneSizingWizard& w) {
            w.WingConfiguration->setCurrentText("Canard");
            w.EngineConfiguration->setCurrentText("Pusher");
        });
        saveAs("canard-pusher.dxf");
        threeSegmentTwin(s);
        saveAs("three-segments-three-tanks.dxf");
    });
    return bases;
}

}  // namespace

// Values the issue met opening silently, or read as 0 or 1 without a word, each refused
// naming its component, its key and the value; the design open before stays.
TEST(DesignCheckSessions, NamedValuesNoDesignHoldsAreRefusedOnOpening) {
    const struct {
        const char* key;
        const char* text;
        const char* component;
    } cases[] = {
        {"Wing1.spanEfficiency", "0", "lifting surface 1"},   {"Wing1.spanEfficiency", "-5", "lifting surface 1"},
        {"CS6.inboardEdge", "-5", "control surface 6"},       {"CS6.inboardEdge", "2147483648", "control surface 6"},
        {"Wing1.semiSpan0", "2147483648", "lifting surface 1"}, {"Engine1.enginePower", "0", "engine 1"},
        {"Engine1.enginePower", "-5", "engine 1"},            {"Engine1.enginePower", "2.1E+09", "engine 1"},
        {"Engine1.engineDryWeight", "0", "engine 1"},         {"Engine1.engineLength", "-5", "engine 1"},
        {"Prop1.radius", "1E-08", "propeller 1"},             {"Prop1.nBlades", "0", "propeller 1"},
        {"Prop1.nBlades", "-5", "propeller 1"},               {"Prop1.nBlades", "nan", "propeller 1"},
        {"Prop1.nBlades", "1E+308", "propeller 1"},           {"Fuselage.maxWidth", "0", "the fuselage"},
        {"LandingGear.track", "-5", "the landing gear"},      {"Params.StallSpeed", "-5", "the design parameters"},
        {"Drawing.drawingScale", "2147483648", "the design"}, {"Cabin.seats", "inf", "the cabin"},
        {"Params.NumberPassengers", "nan", "the design parameters"}, {"Drawing.nextHandle", "1E+308", "the design"},
        {"LandingGear.mainRRadius", "0.5", "the landing gear"}, {"Wing2.semiSpan0", "0", "lifting surface 2"},
        {"Engine1.engineType", "rotary", "engine 1"}, {"Engine1.engineType", "TRUE", "engine 1"},
    };
    runSession("named damaged values", [&](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        const drawing* design = s.design();
        ASSERT_TRUE(design);
        for (const auto& c : cases) {
            const std::string what = std::string(c.key) + " = " + c.text;
            SCOPED_TRACE(what);
            const auto file = withStoredText(kUndamaged, s.folder() / "damaged.dxf", c.key, c.text);
            const std::string bytes = testing_support::readFile(file);
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, file);
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_EQ(s.boxes().back().title, kOpenError);
            EXPECT_NE(s.boxes().back().text.find(std::string("The drawing of ") + c.component + " is damaged: it stores "),
                      std::string::npos)
                << s.boxes().back().text;
            EXPECT_NE(s.boxes().back().text.find(what), std::string::npos) << s.boxes().back().text;
            EXPECT_EQ(s.design(), design);
            EXPECT_EQ(testing_support::readFile(file), bytes);
        }
        for (const char* word : {"AEROREPORT", "TRIMREPORT"}) s.run(word);
    });
}

// A gross weight of 0 stayed 0 through every view, report, save and reopen, and EXPORTACF then
// blamed a surface drawn edge-on: a design with wings is weighed from its gross weight, fixed or
// estimated, so it is refused on opening, naming both keys.
TEST(DesignCheckSessions, AGrossWeightOfNoWeightIsRefusedOnOpening) {
    runSession("a gross weight of 0", [](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        const drawing* design = s.design();
        for (const char* fixedFlag : {"False", "True"}) {
            SCOPED_TRACE(fixedFlag);
            const auto flagged =
                withStoredText(kUndamaged, s.folder() / "flagged.dxf", "Params.FixedGrossWeight", fixedFlag);
            const auto file = withStoredText(flagged, s.folder() / "damaged.dxf", "Params.GrossWeight", "0");
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, file);
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_EQ(s.boxes().back().title, kOpenError);
            const std::string refusal = "The drawing of the design parameters is damaged: it stores "
                                        "Params.GrossWeight = 0 and Params.FixedGrossWeight = ";
            EXPECT_NE(s.boxes().back().text.find(refusal + fixedFlag), std::string::npos) << s.boxes().back().text;
            EXPECT_EQ(s.design(), design);
        }
    });
}

// NEWAIRPLANE, EXPORTPARAMS, the efficiency changed to 0 in the text, IMPORTPARAMS: refused
// naming the key, and AEROREPORT of the design kept runs.
TEST(DesignCheckSessions, ImportedParametersAreHeldToTheSameCheck) {
    runSession("IMPORTPARAMS of a zero span efficiency", [](ProgramSession& s) {
        newDesign(s);
        const auto text = s.folder() / "params.txt";
        s.chooseFile(text).run("EXPORTPARAMS");
        std::string content = testing_support::readFile(text);
        const std::size_t at = content.find("Wing1.spanEfficiency = ");
        ASSERT_NE(at, std::string::npos);
        content.replace(at, content.find('\r', at) - at, "Wing1.spanEfficiency = 0");
        std::ofstream(text, std::ios::binary | std::ios::trunc) << content;
        const drawing* design = s.design();
        const session::Snapshot before = s.snapshot();
        const std::size_t boxes = s.boxes().size();
        s.answerBox(Answer::No).chooseFile(text).run("IMPORTPARAMS");
        ASSERT_GT(s.boxes().size(), boxes);
        const std::string& said = s.boxes().back().text;
        EXPECT_NE(said.find("lifting surface 1 is damaged: it stores Wing1.spanEfficiency = 0"), std::string::npos)
            << said;
        // no drawing file was read, and nothing of the design open before is lost
        EXPECT_TRUE(said.starts_with("The parameters were not imported.  ")) << said;
        EXPECT_TRUE(said.ends_with("The design and the drawing are unchanged.")) << said;
        EXPECT_EQ(said.find("corrupted"), std::string::npos) << said;
        EXPECT_EQ(said.find("continue with this drawing"), std::string::npos) << said;
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
        s.run("AEROREPORT");
    });
}

/// Older-layout values no design holds, each refused on opening as the current layout refuses it.
const struct OlderLayoutDamage {
    const char* key;
    const char* text;
    const char* refusal;   // after "The drawing of "
} kOlderLayoutDamage[] = {
    {"Wing1.spanEfficiency", "0", "lifting surface 1 is damaged: it stores Wing1.spanEfficiency = 0, outside its range"},
    {"Wing2.sweep", "1.5", "lifting surface 2 is damaged: it stores Wing2.sweep = 1.5, outside its range"},
    {"Params.FlapType", "abc", "the design parameters is damaged: it stores Params.FlapType = abc, which is not a number"},
    {"Params.StallSpeed", "-5,5",
     "the design parameters is damaged: it stores Params.StallSpeed = -5,5, outside its range"},
    {"Engine1.enginePower", "-5", "engine 1 is damaged: it stores Engine1.enginePower = -5, outside its range"},
    {"Prop1.nBlades", "0", "propeller 1 is damaged: it stores Prop1.nBlades = 0, outside its range"},
    {"Params.StallSpeed", "-5", "the design parameters is damaged: it stores Params.StallSpeed = -5, outside its range"},
    {"LandingGear.mainRRadius", "0.5", "the landing gear is damaged: it stores LandingGear.mainRRadius = 0.5 and "
                                       "LandingGear.mainDiameter = 0.517266"},
};

// A file of an older layout is checked as stored, its numbers read in the user's locale as its
// reader reads them, and once read as its first save would store it (a relation between keys
// it names otherwise): a damaged value, or one its reader would take as a default, is refused
// with the current layout's words, naming the component, the key and the value, and the design
// open before stays. Undamaged, it opens without a word, leaves nothing to undo, and saves a
// design that opens again as saved.
TEST(DesignCheckSessions, OlderLayoutsAreRefusedOnOpeningAsTheirSaveWouldBe) {
    runSession("OPEN of older-layout designs", [](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        const drawing* design = s.design();
        ASSERT_TRUE(design);
        const session::Snapshot before = s.snapshot();
        for (const OlderLayoutDamage& c : kOlderLayoutDamage) {
            SCOPED_TRACE(std::string(c.key) + " = " + c.text);
            const auto file = olderLayout(s.folder() / "older-damaged.dxf", c.key, c.text);
            const std::string bytes = testing_support::readFile(file);
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, file);
            ASSERT_EQ(s.boxes().size(), boxes + 1) << "opened without a word";
            EXPECT_EQ(s.boxes().back().title, kOpenError);
            EXPECT_NE(s.boxes().back().text.find(std::string("The drawing of ") + c.refusal), std::string::npos)
                << s.boxes().back().text;
            EXPECT_EQ(s.design(), design);
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            EXPECT_EQ(testing_support::readFile(file), bytes);
        }

        // Keys the table does not know, checked once read under the names a save gives them.
        const auto flagged = olderLayout(s.folder() / "flagged.dxf", "AFTWING.spanEfficiency", "0", true);
        openDrawing(s, flagged);
        EXPECT_EQ(s.design(), design);
        EXPECT_NE(s.boxes().back().text.find("The drawing of lifting surface 1 is damaged: it stores "
                                             "Wing1.spanEfficiency = 0, outside its range"),
                  std::string::npos)
            << s.boxes().back().text;

        const auto older = olderLayout(s.folder() / "older.dxf");
        const std::size_t boxes = s.boxes().size();
        openDrawing(s, older);
        ASSERT_TRUE(s.design());
        ASSERT_EQ(s.document().fileName(), older.string());
        EXPECT_TRUE(boxesButSettling(s, boxes).empty()) << s.boxes().back().text;
        EXPECT_EQ(s.design()->wings.size(), 3u);
        const session::Snapshot opened = s.snapshot();
        s.run("UNDO");
        EXPECT_EQ(s.snapshot(), opened) << s.snapshot().differenceFrom(opened);
        lookAtEveryModelThenSaveAndOpen(s, "the older layout");
        openDrawing(s, olderLayout(s.folder() / "flagged.dxf", {}, {}, true));
        EXPECT_EQ(s.design() ? s.design()->wings.size() : 0u, 3u);
    });
}

// IMPORTPARAMS of older-layout parameters: damaged, refused with the same words and the
// design kept; undamaged, taken, and one UNDO brings back the design before.
TEST(DesignCheckSessions, ImportedOlderLayoutParametersAreHeldToTheSameCheck) {
    runSession("IMPORTPARAMS of older-layout parameters", [](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        const drawing* design = s.design();
        const session::Snapshot before = s.snapshot();
        const auto text = s.folder() / "older.txt";
        for (const OlderLayoutDamage& c : {kOlderLayoutDamage[0], kOlderLayoutDamage[7]}) {
            SCOPED_TRACE(std::string(c.key) + " = " + c.text);
            XData x = olderLayoutSet();
            x.setParam(c.key, std::string(c.text));
            x.dumpParams(text.string());
            const std::size_t boxes = s.boxes().size();
            s.chooseFile(text).run("IMPORTPARAMS");
            ASSERT_GE(s.boxes().size(), boxes + 1);
            EXPECT_NE(s.boxes().back().text.find(std::string("The drawing of ") + c.refusal), std::string::npos)
                << s.boxes().back().text;
            EXPECT_EQ(s.design(), design);
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            EXPECT_FALSE(s.document().isModified()) << "a refused import leaves the drawing as it was";
        }
        olderLayoutSet().dumpParams(text.string());
        s.chooseFile(text).run("IMPORTPARAMS");
        ASSERT_TRUE(s.design());
        EXPECT_NE(s.design(), design);
        EXPECT_EQ(s.design()->wings.size(), 3u);
        s.run("UNDO");
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
    });
}

/// The older layout as a writer whose locale puts a comma between the whole and the fraction wrote it.
XData writtenWithDecimalCommas(const XData& x) {
    XData commas;
    for (const std::string& entry : x.entries()) {
        const std::string key = entry.substr(0, entry.find(" ="));
        std::string text = x.getParam(key);
        const StoredKey* rule = storedKeyRule(key);
        if (rule && rule->kind == StoredKind::Number) std::replace(text.begin(), text.end(), '.', ',');
        commas.setParam(key, text);
    }
    return commas;
}

/// The boxes s has shown, and the save question OPEN is about to ask.
std::size_t boxesBeforeOpening(ProgramSession& s) { return s.boxes().size() + (s.document().isModified() ? 1 : 0); }

/// The design s holds as a save would store it.
XData heldSet(ProgramSession& s) {
    XData held;
    (void)s.design()->saveToFile(held, false);
    return held;
}

// A flag in a word of another language opens, in the current and the older layout alike: a word
// the reader knows ("Vrai", "Faux") as its writer meant it, without a word; one it does not know
// at its key's default, with one box naming each such key as stored. Opening keeps every byte of
// the file.
TEST(DesignCheckSessions, FlagsStoredInAnotherLanguageOpen) {
    const std::vector<std::pair<std::string, std::string>> known = {
        {"Prop1.constantSpeed", "Faux"}, {"Wing3.symmetric", "Vrai"}, {"Equipment1.fixed", "VRAI"}};
    const std::vector<std::pair<std::string, std::string>> unknown = {
        {"Prop1.constantSpeed", "Oui"}, {"Wing1.twin", "nan"}, {"Equipment1.fixed", ""}};
    runSession("flags stored in another language", [&](ProgramSession& s) {
        for (const bool older : {false, true}) {
            SCOPED_TRACE(older ? "the older layout" : "the current layout");
            const auto stored = [&](const std::vector<std::pair<std::string, std::string>>& texts) {
                const auto file = s.folder() / (older ? "older-flags.dxf" : "flags.dxf");
                if (!older) return withStoredTexts(kUndamaged, file, texts);
                XData x = olderLayoutSet();
                for (const auto& [key, text] : texts) x.setParam(key, text);
                return storedAsOlderLayout(file, std::move(x));
            };

            const auto knownFile = stored(known);
            std::string bytes = testing_support::readFile(knownFile);
            std::size_t boxes = boxesBeforeOpening(s);
            openDrawing(s, knownFile);
            ASSERT_EQ(s.document().fileName(), knownFile.string()) << s.boxes().back().text;
            EXPECT_TRUE(boxesButSettling(s, boxes).empty()) << s.boxes().back().text;
            const XData read = heldSet(s);
            EXPECT_EQ(read.getParam("Prop1.constantSpeed"), "False");
            EXPECT_EQ(read.getParam("Wing3.symmetric"), "True");
            EXPECT_EQ(read.getParam("Equipment1.fixed"), "True");
            EXPECT_EQ(testing_support::readFile(knownFile), bytes);

            const auto unknownFile = stored(unknown);
            bytes = testing_support::readFile(unknownFile);
            boxes = boxesBeforeOpening(s);
            openDrawing(s, unknownFile);
            ASSERT_EQ(s.document().fileName(), unknownFile.string()) << s.boxes().back().text;
            const std::vector<ui::MessageBoxRequest> told = boxesButSettling(s, boxes);
            ASSERT_EQ(told.size(), 1u);
            const std::string& said = told.front().text;
            EXPECT_EQ(told.front().title, "Vantrel Warning");
            for (const char* entry : {"Prop1.constantSpeed = \"Oui\", read as False",
                                      "Wing1.twin = \"nan\", read as False", "Equipment1.fixed = \"\", read as True"})
                EXPECT_NE(said.find(entry), std::string::npos) << said;
            const XData defaults = heldSet(s);
            EXPECT_EQ(defaults.getParam("Prop1.constantSpeed"), "False");
            EXPECT_EQ(defaults.getParam("Equipment1.fixed"), "True");
            EXPECT_EQ(testing_support::readFile(unknownFile), bytes);
            // told once: an undo's re-reading of the block as the file stored it says nothing again
            s.run("FRONTVIEW");
            boxes = s.boxes().size();
            s.run("UNDO");
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        }
        lookAtEveryModelThenSaveAndOpen(s, "flags read at their defaults");
    });
}

// An older layout stores numbers as its writer's locale wrote them, never grouped: a design written
// with decimal points opens under de_DE, and one written with decimal commas opens in the C
// locale, each as the same design as the one written with points opened in the C locale. A
// refusal quotes the text the file holds. Opening keeps every byte of the file.
TEST(DesignCheckSessions, OlderLayoutNumbersOpenWhateverTheUsersLocale) {
    runSession("older-layout numbers under other locales", [](ProgramSession& s) {
        const auto points = storedAsOlderLayout(s.folder() / "older-points.dxf", olderLayoutSet());
        const auto commas =
            storedAsOlderLayout(s.folder() / "older-commas.dxf", writtenWithDecimalCommas(olderLayoutSet()));
        ASSERT_NE(testing_support::readFile(commas).find("130109,62"), std::string::npos)
            << "a number the issue met is written with its comma";
        session::Snapshot reference;
        {
            const testing_support::WithLocale c("C");
            openDrawing(s, points);
            ASSERT_EQ(s.document().fileName(), points.string()) << s.boxes().back().text;
            reference = s.snapshot();
            EXPECT_EQ(heldSet(s).getDoubleParam("Equipment1.width", 20040402, 0.0), 0.305);
        }
        for (const auto& [file, locale] : {std::pair{points, "de_DE"}, std::pair{commas, "C"},
                                           std::pair{commas, "de_DE"}, std::pair{points, "fr_FR"}}) {
            SCOPED_TRACE(file.filename().string() + " under " + locale);
            const testing_support::WithLocale user(locale);
            const std::string bytes = testing_support::readFile(file);
            const std::size_t boxes = boxesBeforeOpening(s);
            openDrawing(s, file);
            ASSERT_EQ(s.document().fileName(), file.string()) << s.boxes().back().text;
            EXPECT_TRUE(boxesButSettling(s, boxes).empty()) << s.boxes().back().text;
            EXPECT_EQ(s.snapshot().parameters, reference.parameters)
                << s.snapshot().differenceFrom(reference);
            EXPECT_EQ(testing_support::readFile(file), bytes);
        }

        const testing_support::WithLocale c("C");
        XData damaged = writtenWithDecimalCommas(olderLayoutSet());
        damaged.setParam("Equipment1.width", "-0,305");
        const auto refused = storedAsOlderLayout(s.folder() / "older-refused.dxf", std::move(damaged));
        const std::string bytes = testing_support::readFile(refused);
        openDrawing(s, refused);
        EXPECT_NE(s.document().fileName(), refused.string());
        EXPECT_NE(s.boxes().back().text.find("The drawing of equipment item 1 is damaged: it stores "
                                             "Equipment1.width = -0,305, outside its range"),
                  std::string::npos)
            << s.boxes().back().text;
        EXPECT_EQ(testing_support::readFile(refused), bytes);
    });
}

/// source's design with the entity its key names moved by dy in the drawing, the parameters as
/// they were: a drawing that disagrees with its numbers.
std::filesystem::path withEntityMoved(const std::filesystem::path& source, const std::filesystem::path& out,
                                      const std::string& key, double dy) {
    cad::Document doc;
    doc.open(source.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    cad::Entity* e = doc.findEntity(x.getParam(key));
    EXPECT_TRUE(e) << key;
    if (e) e->transform(cad::Matrix().translate(0.0, dy, 0.0));
    EXPECT_TRUE(doc.saveAs(out.string()));
    return out;
}

/// source's design with the handles two keys store exchanged, the checksum made anew.
std::filesystem::path withHandlesExchanged(const std::filesystem::path& source, const std::filesystem::path& out,
                                           const std::string& a, const std::string& b) {
    cad::Document doc;
    doc.open(source.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    const std::string handleA = x.getParam(a), handleB = x.getParam(b);
    EXPECT_FALSE(handleA.empty() || handleB.empty()) << a << ", " << b;
    x.setParam(a, handleB);
    x.setParam(b, handleA);
    EXPECT_TRUE(x.saveVTLParameters(doc));
    std::filesystem::remove(out);
    EXPECT_TRUE(doc.saveAs(out.string()));
    return out;
}

// Designs whose values are each within range, but whose drawing reads back as what no design
// holds, or as another design: the gear stored off the centre line reads back with a negative
// track, a tail whose top outline was moved 10 m off the centre line with its edges crossing
// there; a drawing scale ten or five times the drawing's reads every view at that scale (a
// fuselage of 8 cm), a 6 mm semi-span stored against a 20 m root chord reads back 0.42 m
// across, a fin stored as laid flat reads back upright in the front view, and handles
// exchanged between two roles drawn alike (the fuselage's upper and lower side outlines, two of
// its frames, the main and nose gear, a flap's and an aileron's outlines) read back as another
// shape. OPEN and IMPORTPARAMS refuse them, naming the component, the view
// and what it reads back as, with the value stored or the exchanged handle and its key; the
// design open before stays as it was, unmodified, and the file keeps every byte.
TEST(DesignCheckSessions, DesignsWhoseViewsReadBackAsNoDesignOrAnotherAreRefused) {
    using Damage = std::function<std::filesystem::path(const std::filesystem::path&)>;
    const auto stored = [](const char* key, std::string text) -> Damage {
        return [=](const std::filesystem::path& out) { return withStoredText(kUndamaged, out, key, text); };
    };
    const auto exchanged = [](const char* a, const char* b) -> Damage {
        return [=](const std::filesystem::path& out) { return withHandlesExchanged(kUndamaged, out, a, b); };
    };
    const auto scaledDrawing = [&](double factor) {
        return [=](const std::filesystem::path& out) {
            const double scale =
                storedSet(kUndamaged).getDoubleParam("Drawing.drawingScale", drawing::fileVersion, 0.0);
            return withStoredText(kUndamaged, out, "Drawing.drawingScale", std::to_string(scale * factor));
        };
    };
    const struct {
        const char* what;
        Damage damage;
        const char* refusal;   // after "The drawing of "
        const char* readBack;
        bool parametersRefused;   // the parameters alone, imported into the undamaged drawing
        std::vector<std::string> handleKeys = {};   // exchanged: one of them named with its handle
    } cases[] = {
        {"LandingGear.refY = -5", stored("LandingGear.refY", "-5"), "the landing gear is damaged: its ",
         " view reads back as LandingGear.track = -", true},
        {"a drawing scale ten times the drawing's", scaledDrawing(10.0), "", ", where the design stores ", true},
        {"a drawing scale five times the drawing's", scaledDrawing(5.0), "", ", where the design stores ", true},
        {"a 6 mm semi-span against a 20 m root chord",
         [](const std::filesystem::path& out) {
             withStoredText(kUndamaged, out, "Wing1.semiSpan0", "0.006");
             return withStoredText(out, out, "Wing1.rootChord0", "20");
         },
         "lifting surface 1 is damaged: its ", ", where the design stores ", true},
        {"the fuselage's side outlines exchanged", exchanged("Fuselage.sideUpperOutline", "Fuselage.sideLowerOutline"),
         "the fuselage is damaged: its ", " view reads back as ", true,
         {"Fuselage.sideUpperOutline", "Fuselage.sideLowerOutline"}},
        {"two frames of the fuselage exchanged", exchanged("Fuselage.frontOutline2", "Fuselage.frontOutline5"),
         "the fuselage is damaged: its ", " view reads back as ", true,
         {"Fuselage.frontOutline2", "Fuselage.frontOutline5"}},
        {"the main and nose gear exchanged", exchanged("LandingGear.mainSideView", "LandingGear.noseSideView"),
         "the landing gear is damaged: its ", " view reads back as ", true,
         {"LandingGear.mainSideView", "LandingGear.noseSideView"}},
        // the rudder's side outline read against a surface drawn flat gave it a span of 3 %
        {"the fin laid flat", stored("Wing3.dihedral0", "0"),
         "lifting surface 3 is damaged: its front view reads back as Wing3.refY = ", ", where the design stores 0",
         true},
        {"a flap's and an aileron's outlines exchanged", exchanged("CS4.outline", "CS3.outline"), "",
         " view reads back as ", true, {"CS4.outline", "CS3.outline"}},
        // last: its parameters alone are taken, and undone, leaving the drawing modified
        {"Wing2's top outline moved",
         [](const std::filesystem::path& out) { return withEntityMoved(kUndamaged, out, "Wing2.topOutline", -10.0); },
         "lifting surface 2 is damaged: its top view reads back as Wing2.topOutline = ",
         ", an outline it cannot take: a symmetric surface cannot move off the centre line", false},
    };
    runSession("designs whose views read back as no design or another", [&](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        const drawing* design = s.design();
        ASSERT_TRUE(design);
        const session::Snapshot before = s.snapshot();
        const auto text = s.folder() / "params.txt";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto file = c.damage(s.folder() / "damaged.dxf");
            const std::string bytes = testing_support::readFile(file);
            XData damaged = storedSet(file);
            ASSERT_FALSE(findDesignFault(damaged)) << "each value is within its range";
            damaged.dumpParams(text.string());
            for (const char* word : {"OPEN", "IMPORTPARAMS"}) {
                SCOPED_TRACE(word);
                const std::size_t boxes = s.boxes().size();
                s.chooseFile(std::string(word) == "OPEN" ? file : text).run(word);
                if (std::string(word) == "IMPORTPARAMS" && !c.parametersRefused) {
                    EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
                    s.run("UNDO");
                    EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
                    continue;
                }
                ASSERT_EQ(s.boxes().size(), boxes + 1);
                const std::string& said = s.boxes().back().text;
                EXPECT_EQ(s.boxes().back().title, kOpenError);
                EXPECT_NE(said.find(std::string("The drawing of ") + c.refusal), std::string::npos) << said;
                EXPECT_NE(said.find(c.readBack), std::string::npos) << said;
                const bool handleNamed = std::ranges::any_of(c.handleKeys, [&](const std::string& key) {
                    return said.find("its handle \"" + damaged.getParam(key) + "\" under \"" + key + "\"") !=
                           std::string::npos;
                });
                EXPECT_EQ(handleNamed, !c.handleKeys.empty()) << said;
                EXPECT_EQ(s.design(), design);
                EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
                EXPECT_FALSE(s.document().isModified());
            }
            EXPECT_EQ(testing_support::readFile(file), bytes);
        }
        lookAtEveryModelThenSaveAndOpen(s, "the design kept");
    });
}


namespace {

/// The vertices of the polyline a design file stores under key, in drawing units.
std::vector<cad::Point> storedOutline(const std::filesystem::path& file, const std::string& key) {
    cad::Document doc;
    doc.open(file.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    const cad::Entity* e = doc.findEntity(withoutBlanks(x.getParam(key)));
    EXPECT_TRUE(e && e->as<cad::PolylineData>()) << key;
    return e && e->as<cad::PolylineData>() ? e->data<cad::PolylineData>().vertices : std::vector<cad::Point>{};
}

}  // namespace

// Designs whose outline was edited in another program, the file's numbers left as they were: the
// main wing's tip moved from 14.84 to 16.5 ft out in its top view, the fuselage's roof raised
// 0.42 ft in its side view. Each opens as that edit made in the program leaves it, the design
// holding what the outline draws (the semi-span the tip's 16.5 ft give along the dihedral, the
// height between roof and keel) and one line naming the component and each number taken, in the
// user's units; the outline stays as drawn, no view changes the design, and its save reopens as
// itself without a word. Both were refused as a corrupted file, in metres and six digits.
TEST(DesignCheckSessions, ADesignEditedInAnotherProgramOpensAsThatEdit) {
    const std::filesystem::path edits = std::filesystem::path(SESSION_FILES) / "edits";
    const double foot = 0.3048;
    const struct {
        std::filesystem::path file;
        const char* key;        // the number the edit moves
        const char* component;  // as the components window names it
        const char* outline;    // what the edit moved
        std::function<double(const std::filesystem::path&, const XData&)> drawn;   // key's value as drawn, SI
    } cases[] = {
        {edits / "wing-tip-moved-elsewhere.dxf", "Wing1.semiSpan0", "Main Wing", "Wing1.topOutline",
         [foot](const std::filesystem::path& file, const XData& stored) {
             double tip = 0.0;
             for (const cad::Point& p : storedOutline(file, "Wing1.topOutline")) tip = std::max(tip, p.y);
             return tip * foot / std::cos(stored.getDoubleParam("Wing1.dihedral0", drawing::fileVersion, 0.0));
         }},
        {edits / "fuselage-roof-raised-elsewhere.dxf", "Fuselage.maxHeight", "Fuselage", "Fuselage.sideUpperOutline",
         [foot](const std::filesystem::path& file, const XData&) {
             double roof = -1e9, keel = 1e9;
             for (const cad::Point& p : storedOutline(file, "Fuselage.sideUpperOutline")) roof = std::max(roof, p.y);
             for (const cad::Point& p : storedOutline(file, "Fuselage.sideLowerOutline")) keel = std::min(keel, p.y);
             return (roof - keel) * foot;
         }},
    };
    runSession("designs edited in another program", [&](ProgramSession& s) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file.filename().string());
            const XData stored = storedSet(c.file);
            const double drawn = c.drawn(c.file, stored);
            ASSERT_GT(std::fabs(drawn / stored.getDoubleParam(c.key, drawing::fileVersion, 0.0) - 1.0), 0.05);
            const std::size_t boxes = s.boxes().size();
            const std::filesystem::path opened = openDrawing(s, c.file);
            ASSERT_EQ(s.document().fileName(), opened.string()) << s.boxes().back().text;
            std::vector<ui::MessageBoxRequest> said(s.boxes().begin() + static_cast<std::ptrdiff_t>(boxes), s.boxes().end());
            std::erase_if(said, [](const ui::MessageBoxRequest& b) { return b.title == "Save existing file?"; });
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said.front().title, "Vantrel Warning");
            const std::string& line = said.front().text;
            EXPECT_TRUE(line.starts_with("The design was settled as its drawing holds it: ")) << line;
            EXPECT_NE(line.find(std::string(" view of ") + c.component + " is drawn otherwise than the numbers the design stores"),
                      std::string::npos) << line;
            EXPECT_NE(line.find(" ft, where the design stores "), std::string::npos) << line;
            EXPECT_EQ(line.find(c.key), std::string::npos) << "a key, not the designer's words: " << line;
            EXPECT_TRUE(s.document().isModified());
            const XData settled = s.design()->storedForm();
            EXPECT_NEAR(settled.getDoubleParam(c.key, drawing::fileVersion, 0.0), drawn, 1e-9 * drawn);
            // a body is drawn anew from what its outlines read as: to the drawing's round-off
            const std::vector<cad::Point> asDrawn = storedOutline(opened, c.outline);
            const cad::Entity* kept = s.document().findEntity(withoutBlanks(settled.getParam(c.outline)));
            ASSERT_TRUE(kept && kept->as<cad::PolylineData>());
            const std::vector<cad::Point>& now = kept->data<cad::PolylineData>().vertices;
            ASSERT_EQ(now.size(), asDrawn.size()) << "the outline as drawn";
            for (std::size_t i = 0; i < now.size(); ++i)
                EXPECT_TRUE(ReadBackRoundOff::sameAsDrawn(now[i].x, asDrawn[i].x) &&
                            ReadBackRoundOff::sameAsDrawn(now[i].y, asDrawn[i].y))
                    << "the outline as drawn, vertex " << i;
            for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW"}) {
                s.run(view);
                const auto change = findDesignChange(settled, s.design()->storedForm());
                EXPECT_FALSE(change) << view << ": " << change->entry << ", " << change->reason;
            }
            const std::size_t beforeSave = s.boxes().size();
            saveAsAndReopen(s, s.folder() / "saved.dxf");
            EXPECT_EQ(s.boxes().size(), beforeSave) << s.boxes().back().text;
            const auto change = findDesignChange(settled, s.design()->storedForm());
            EXPECT_FALSE(change) << "reopened: " << change->entry << ", " << change->reason;
        }
    });
}

// The designs the program ships, and the undamaged design in the current and the older layout,
// read back as themselves: no view switch changes a number of one (its gross weight and cabin's
// place among them). The shipped ones open without a word and their reports read alike before and
// after; the older layout's cabin has no seat that layout's reader takes, and it opens with the
// line that settles its cabin and gross weight.
TEST(DesignCheckSessions, ShippedDesignsOpenWithoutAWordAndReadBackAsThemselves) {
    runSession("shipped designs", [](ProgramSession& s) {
        std::vector<std::filesystem::path> files{kUndamaged, olderLayout(s.folder() / "older.dxf"),
                                                 olderLayout(s.folder() / "flagged.dxf", {}, {}, true)};
        for (const char* name : {"BasicLayout.dxf", "SaveNacelle.dxf", "DegenerateBiplane.dxf"})
            files.emplace_back(Paths::getFullPath("RegressionTestFiles", name));
        for (const std::filesystem::path& file : files) {
            SCOPED_TRACE(file.filename().string());
            const std::size_t boxes = s.boxes().size();
            const std::filesystem::path copy = openDrawing(s, file);
            ASSERT_TRUE(s.design());
            EXPECT_EQ(s.document().fileName(), copy.string());
            const bool shipped = file.parent_path().filename() == "RegressionTestFiles";
            for (std::size_t i = boxes; i < s.boxes().size(); ++i) {   // but the question to save the one before
                const std::string& said = s.boxes()[i].text;
                EXPECT_TRUE(said.find("save the existing file") != std::string::npos ||
                            (!shipped && said.starts_with("The design was settled as its drawing holds it: ")))
                    << said;
            }
            const XData opened = s.design()->storedForm();
            const std::string report = summaryReport(s);
            for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW", "FRONTVIEW"}) {
                s.run(view);
                const std::vector<DesignFault> changes =
                    findDesignChanges(opened, s.design()->storedForm(), ChangesCompared::All);
                EXPECT_TRUE(changes.empty()) << view << ": " << changes.front().entry << ", " << changes.front().reason;
            }
            EXPECT_EQ(summaryReport(s), report) << "the report changed with a look at the views";
        }
    });
}

// A dialog's OK whose values are each within range, but whose design reads back in a view as
// no design holds: a symmetric tail's root put 5 m beside the centre line, its tip toward it,
// reads back with its edges crossing on the centre line. The edit is taken back whole, one box
// names the box changed as typed, the component as the components tree names it, the view and
// the value in words, and UNDO and REDO walk the history as before.
TEST(DesignCheckSessions, AnEditWhoseViewReadsBackAsNoDesignIsTakenBack) {
    runSession("a dialog's edit reading back as no design", [](ProgramSession& s) {
        newDesign(s);
        drawing& d = *s.design();
        IComponent* tail = nullptr;
        std::size_t number = 0;
        for (std::size_t i = 0; i < d.wings.size() && !tail; ++i)
            if (LiftingSurfaceComponent::surfaceOf(d.wings[i].get())->ls_type == "HORIZTAIL") {
                tail = dynamic_cast<IComponent*>(d.wings[i].get());
                number = i + 1;
            }
        ASSERT_TRUE(tail);
        s.run("TOPVIEW");
        s.run("LINE");   // a step of the user's own to undo
        const session::Snapshot before = s.snapshot();
        s.dialog([&](QWidget& w) {
            session::typeAndClick(s, *w.findChild<QLineEdit*>("RefPosY"), "-5 m", *w.findChild<QPushButton*>("OK"));
        });
        const std::size_t boxes = s.boxes().size();
        s.act("the tail's dialog", [&] { Actions::editComponentProperties(d, tail); });
        ASSERT_EQ(s.boxes().size(), boxes + 1) << "taken without a word";
        const std::string& text = s.boxes().back().text;
        EXPECT_TRUE(text.starts_with("The change of Ref Position Y = -5 m was taken back: Horizontal Stabilizer "
                                     "would read back in the top view with "))
            << text;
        EXPECT_EQ(text.find("Wing" + std::to_string(number) + "."), std::string::npos) << text << ": a stored key";
        EXPECT_EQ(text.find("lifting surface"), std::string::npos) << text;
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
        s.run("UNDO");
        s.run("REDO");
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
        lookAtEveryModelThenSaveAndOpen(s, "the design kept");
    });
}

// The dialogs bind their boxes to the same quantities: a span of 3000 ft and a sweep of 89.99°
// are refused at OK, as are a control surface reaching past its surface's tip and a rolling
// radius larger than its tyre; the design stays as it was.
TEST(DesignCheckSessions, DialogsRefuseWhatOpeningRefuses) {
    runSession("dialogs", [](ProgramSession& s) {
        newDesign(s);
        drawing& d = *s.design();
        LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(d.wings.front().get());
        auto* cs = dynamic_cast<ControlSurfaceClass*>(wing->inboard_cs.get());
        auto* gear = dynamic_cast<LandingGearClass*>(d.landing_gear.get());
        ASSERT_TRUE(cs && gear);
        const components_window::ComponentEditors& editors = components_window::componentEditors();
        struct Try {
            std::vector<std::pair<const char*, const char*>> before;   // boxes set first, as typed earlier
            const char* box;
            const char* text;   // typed, then OK
            const char* said;
        };
        const struct {
            const char* dialog;
            std::function<void()> open;
            std::vector<Try> tries;   // in one showing, each box put back before the next
        } cases[] = {
            {"wing",
             [&] { editors.liftingSurface(*wing); },
             {{{}, "Span", "3000", "Span: enter a number from"},
              {{}, "Sweep", "89.99", "Sweep Angle: enter a number from"}}},
            {"control surface",
             [&] { editors.controlSurface(cs, *wing, "inboard"); },
             {{{{"InboardEdge", "60"}}, "Span", "50", "the control surface reaches past its surface's tip"}}},
            {"landing gear",
             [&] { editors.landingGear(gear); },
             {{{{"MainDiameter", "10"}}, "MainRRadius", "8", "is larger than the tyre's radius"}}},
        };
        const session::Snapshot start = s.snapshot();
        for (const auto& c : cases) {
            std::vector<session::TypedOutcome> outcomes;
            s.dialog([&](QWidget& w) {
                auto* ok = w.findChild<QPushButton*>("OK");
                for (const Try& t : c.tries) {
                    std::vector<std::pair<QLineEdit*, QString>> shown;
                    for (const auto& [name, text] : t.before) {
                        auto* box = w.findChild<QLineEdit*>(name);
                        ASSERT_TRUE(box) << name;
                        shown.emplace_back(box, box->text());
                        box->setText(text);
                    }
                    auto* box = w.findChild<QLineEdit*>(t.box);
                    ASSERT_TRUE(box) << t.box;
                    shown.emplace_back(box, box->text());
                    outcomes.push_back(session::typeAndClick(s, *box, t.text, *ok));
                    if (!w.isVisible()) return;
                    for (const auto& [b, text] : shown) b->setText(text);
                }
                w.findChild<QPushButton*>("Cancel")->click();
            });
            s.act(std::string(c.dialog) + " dialog", c.open);
            ASSERT_EQ(outcomes.size(), c.tries.size()) << c.dialog;
            for (std::size_t i = 0; i < outcomes.size(); ++i) {
                const Try& t = c.tries[i];
                EXPECT_TRUE(outcomes[i].entered) << c.dialog << ": " << t.box << " took no focus";
                EXPECT_TRUE(outcomes[i].windowOpen) << c.dialog << " took " << t.box << " " << t.text;
                EXPECT_NE(outcomes[i].message.find(t.said), std::string::npos) << c.dialog << ": " << outcomes[i].message;
            }
            EXPECT_EQ(s.snapshot(), start) << c.dialog << ": " << s.snapshot().differenceFrom(start);
        }
    });
}

// The main wing turned past 45 degrees, up or down, in its dialog shows its planform in the side
// view, and its tank goes there with it: the tank once lost its outline, and the save was opened
// with a tank drawn nowhere. Its outline stays through every view, the save and OPEN.
TEST(DesignCheckSessions, AWingTurnedUprightInItsDialogKeepsItsTankDrawn) {
    runSession("a wing turned upright", [](ProgramSession& s) {
        for (const char* dihedral : {"46", "-46", "89"}) {
            SCOPED_TRACE(dihedral);
            newDesign(s);
            LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get());
            ASSERT_TRUE(wing->fuel_tank);
            s.dialog([&](QWidget& w) {
                session::typeAndClick(s, *w.findChild<QLineEdit*>("Dihedral"), dihedral, *w.findChild<QPushButton*>("OK"));
            });
            s.act("the wing's dialog", [&] { components_window::componentEditors().liftingSurface(*wing); });
            const auto tankOutline = [&](const char* view) {
                const auto* surface = LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get());
                const auto* tank = dynamic_cast<const FuelTankClass*>(surface->fuel_tank);
                return tank ? tank->outline(view) : nullptr;
            };
            EXPECT_FALSE(tankOutline("TOP"));
            EXPECT_TRUE(tankOutline("SIDE"));
            lookAtEveryModelThenSaveAndOpen(s, std::string("dihedral ") + dihedral);
            EXPECT_TRUE(tankOutline("SIDE")) << "opened without its tank's outline";
        }
    });
}

/// SAVE refused with one box naming why, and the file saved before keeping every byte.
void expectSaveRefused(ProgramSession& s, const std::filesystem::path& file, const std::string& bytes,
                       const std::string& why) {
    const std::size_t boxes = s.boxes().size();
    s.run("SAVE");
    ASSERT_EQ(s.boxes().size(), boxes + 1);
    EXPECT_EQ(s.boxes().back().title, "Vantrel File Save Error");
    EXPECT_NE(s.boxes().back().text.find(why), std::string::npos) << s.boxes().back().text;
    EXPECT_EQ(testing_support::readFile(file), bytes);
}

// A design holding a value no design holds (as a path that let one in would leave it) is not
// saved: the box says why, the old file keeps every byte, and EXPORTPARAMS writes nothing.
TEST(DesignCheckSessions, ASaveWritesOnlyWhatOpeningAccepts) {
    runSession("a refused save", [](ProgramSession& s) {
        const auto [file, bytes] = newSavedDesign(s);
        LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get());
        s.act("the span efficiency set to 0", [&] { wing->span_efficiency = 0.0; });
        expectSaveRefused(s, file, bytes, "The design was not saved: lifting surface 1 holds Wing1.spanEfficiency = 0");
        const auto params = s.folder() / "params.txt";
        s.chooseFile(params).run("EXPORTPARAMS");
        EXPECT_FALSE(std::filesystem::exists(params));
        EXPECT_NE(s.boxes().back().text.find("Wing1.spanEfficiency = 0"), std::string::npos) << s.boxes().back().text;

        s.act("the span efficiency set back", [&] { wing->span_efficiency = 0.9; });
        s.run("SAVE");
        EXPECT_FALSE(s.document().isModified());
        s.chooseFile(file).run("OPEN");
        EXPECT_TRUE(s.design());
    });
}

namespace {

/// The first surface of the design of that kind ("AFTWING", "HORIZTAIL"), as the components tree holds it.
IComponent* surfaceOfKind(drawing& d, const std::string& kind) {
    for (const auto& w : d.wings)
        if (LiftingSurfaceComponent::surfaceOf(w.get())->ls_type == kind) return dynamic_cast<IComponent*>(w.get());
    return nullptr;
}

/// Every number the design stores, but the drawing's own, the same as in before: nothing a
/// look at a view settles was left for it.
void expectSameNumbers(ProgramSession& s, const XData& before, const std::string& what) {
    const std::vector<DesignFault> changes =
        findDesignChanges(before, s.design()->storedForm(), ChangesCompared::All);
    if (!changes.empty())
        s.fail(what + ": " + changes.front().component + " holds " + changes.front().entry + ", " +
               changes.front().reason);
}

/// Opened: each view shown in turn leaves every number as it opened.
void expectViewsChangeNothing(ProgramSession& s, const std::string& what) {
    const XData opened = s.design()->storedForm();
    for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW", "FRONTVIEW"}) {
        s.run(view);
        expectSameNumbers(s, opened, what + ", " + view);
    }
}

/// base's design changed by change and drawn anew, its parameters then given texts as stored,
/// written as out without any check: as earlier versions saved designs.
std::filesystem::path savedByAnEarlierVersion(const std::filesystem::path& base, const std::filesystem::path& out,
                                              const std::function<void(drawing&)>& change,
                                              const std::vector<std::pair<std::string, std::string>>& texts = {}) {
    cad::Document doc;
    doc.open(base.string());
    const auto d = std::make_shared<drawing>();
    d->initializeFromFile(theApp, doc, DesignRead::Restored);
    change(*d);
    d->checkpoint();
    d->release();
    EXPECT_TRUE(doc.saveAs(out.string()));
    return withStoredTexts(out, out, texts);
}

}  // namespace

// A symmetric surface is drawn with its root on the centre line, so a Ref Position Y beside it
// was taken at OK, saved, and refused by OPEN ("reads back as Wing1.refY = 0"), or undone by the
// next view switch with the span and the tank's volume changed alike; the horizontal tail's root
// moved along its swept edge. The change is taken back at OK, naming the box as typed and what
// the drawing holds instead; the design stays and saves what OPEN takes.
TEST(DesignCheckSessions, ARootBesideTheCentreLineOfASymmetricSurfaceIsTakenBack) {
    const struct {
        const char* kind;
        const char* typed;
    } cases[] = {{"AFTWING", "1 ft"}, {"HORIZTAIL", "0.5 ft"}, {"HORIZTAIL", "1 ft"}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.kind) + " at " + c.typed;
        SCOPED_TRACE(what);
        runSession(what.c_str(), [&](ProgramSession& s) {
            newDesign(s);
            IComponent* surface = surfaceOfKind(*s.design(), c.kind);
            ASSERT_TRUE(surface);
            const session::Snapshot before = s.snapshot();
            session::TypedOutcome typed;
            s.dialog([&](QWidget& w) {
                typed = session::typeAndClick(s, *w.findChild<QLineEdit*>("RefPosY"), c.typed,
                                              *w.findChild<QPushButton*>("OK"));
            });
            const std::size_t boxes = s.boxes().size();
            s.act(what, [&] { Actions::editComponentProperties(*s.design(), surface); });
            ASSERT_EQ(s.boxes().size(), boxes + 1) << "taken without a word; at the box: " << typed.message;
            const std::string& said = s.boxes().back().text;
            EXPECT_TRUE(said.starts_with(std::string("The change of Ref Position Y = ") + c.typed + " was taken back: "))
                << said;
            EXPECT_NE(said.find(" view with "), std::string::npos) << said;
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            expectViewsChangeNothing(s, what);
            lookAtEveryModelThenSaveAndOpen(s, what);
        });
    }
}

// A design whose numbers no longer read back as stored is not written: before, SAVE wrote it and
// OPEN then refused the file the program had written. The old file keeps every byte.
TEST(DesignCheckSessions, ASaveThatWouldNotReadBackAsStoredKeepsTheOldFile) {
    runSession("a save that would read back as another design", [](ProgramSession& s) {
        const auto [file, bytes] = newSavedDesign(s);
        s.run("SIDEVIEW");
        LiftingSurfaceClass* wing =
            LiftingSurfaceComponent::surfaceOf(dynamic_cast<ILiftingSurface*>(surfaceOfKind(*s.design(), "AFTWING")));
        s.act("the wing's root set beside the centre line", [&] { wing->ref_point.y = 0.3048; });
        expectSaveRefused(s, file, bytes,
                          "The design was not saved: lifting surface 1 would read back in the top view as Wing1.refY = "
                          "0, where the design stores 0.3048");
    });
}

namespace {

/// base's symmetric surface of that kind with its root y beside the centre line, drawn there
/// and saved as earlier versions did.
std::function<std::filesystem::path(const std::filesystem::path&)> rootBesideTheCentreLine(
    const std::filesystem::path& base, const char* kind, double y) {
    return [=](const std::filesystem::path& out) {
        return savedByAnEarlierVersion(base, out, [&](drawing& d) {
            LiftingSurfaceClass* surface =
                LiftingSurfaceComponent::surfaceOf(dynamic_cast<ILiftingSurface*>(surfaceOfKind(d, kind)));
            ASSERT_TRUE(surface && surface->Symmetric) << kind;
            surface->ref_point.y = y;
            surface->update();
        });
    };
}

}  // namespace

// A design whose first look at a view would change it was opened silently, or refused though
// an earlier version wrote it: a tank drawn over its wing's whole span with the volume of a
// smaller one took its drawn volume at the first FRONTVIEW, and the gross weight with it; a
// cabin stored behind the fuselage moved to its seats, and reports before and after the view
// switch disagreed; a gross weight saved unsettled moved at the first look; a symmetric
// surface's root beside the centre line was refused. Each is
// settled as it opens with one line saying what changed, refused naming its component only
// where it may be, after which no view changes a number, a report reads alike before and after
// a view switch, and the save reopens untouched without a word.
TEST(DesignCheckSessions, DesignsThatChangedAtTheFirstLookAreSettledAsTheyOpen) {
    const XData undamaged = [] {
        XData x;
        runSession("the undamaged design", [&](ProgramSession&) { x = storedSet(kUndamaged); });
        return x;
    }();
    const testing_support::TempFolder folder;
    const std::filesystem::path vTail = folder.path() / "v-tail.dxf";
    runSession("the V-tail design", [&](ProgramSession& s) {
        s.wizard([](AirplaneSizingWizard& w) {
             w.Empennage->setCurrentText("V Tail");
             ProgramSession::finishWithDefaults(w);
         }).run("NEWAIRPLANE");
        s.chooseFile(vTail).run("SAVEAS");
    });
    const double fuselageEnd =
        undamaged.getDoubleParam("Fuselage.refX", drawing::fileVersion, 0.0) +
        undamaged.getDoubleParam("Fuselage.length", drawing::fileVersion, 0.0);
    const struct {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path& out)> file;
        const char* component;   // as the refusal names it
        const char* settled;     // what the line says was put right; null where a refusal may do
    } cases[] = {
        {"a tank over the whole span holding the volume of its smaller self",
         [&](const std::filesystem::path& out) {
             return savedByAnEarlierVersion(
                 kUndamaged, out,
                 [](drawing& d) {
                     ASSERT_FALSE(d.fuel_tanks.empty());
                     auto* tank = dynamic_cast<FuelTankClass*>(d.fuel_tanks.front().get());
                     ASSERT_TRUE(tank);
                     tank->span_start = 0.0;
                     tank->span_extent = 1.0;
                     tank->update();
                 },
                 {{"FuelTank1.fuelVolume", undamaged.getParam("FuelTank1.fuelVolume")}});
         },
         "fuel tank 1", nullptr},
        {"the main wing's root a foot beside the centre line", rootBesideTheCentreLine(kUndamaged, "AFTWING", 0.3048),
         "lifting surface 1", "reference position y = 0.0 ft, where the design stores 1 ft"},
        {"the horizontal tail's root beside the centre line, along its swept edge",
         rootBesideTheCentreLine(kUndamaged, "HORIZTAIL", -0.15), "lifting surface 2",
         "reference position y = 0.0 ft, where the design stores -0.4921 ft"},
        {"a V tail's root beside the centre line", rootBesideTheCentreLine(vTail, "HORIZTAIL", 0.2),
         "lifting surface 2", "reference position y = 0.0 ft, where the design stores 0.6562 ft"},
        {"a cabin stored behind the fuselage, its seats where they were",
         [&](const std::filesystem::path& out) {
             return withStoredText(kUndamaged, out, "Cabin.refX", XData::numberText(fuselageEnd + 1.0, 15));
         },
         "the cabin", "cabin reference position x = "},
        {"a cabin three seats wide around two seats abreast, as an earlier sizing stored it",
         [&](const std::filesystem::path& out) { return withStoredText(kUndamaged, out, "Cabin.width", "1.6764"); },
         "the cabin", "cabin width = 3.667 ft, where the design stores 5.5 ft"},
        {"a design gross weight saved before it was settled",
         [&](const std::filesystem::path& out) {
             const double weight = undamaged.getDoubleParam("Params.GrossWeight", drawing::fileVersion, 0.0);
             return withStoredText(kUndamaged, out, "Params.GrossWeight", XData::numberText(0.9 * weight, 15));
         },
         "the design parameters", "gross weight = "},
    };
    runSession("designs that changed at the first look", [&](ProgramSession& s) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto file = c.file(s.folder() / "earlier.dxf");
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, file);
            ASSERT_GT(s.boxes().size(), boxes) << "opened without a word";
            const std::string& said = s.boxes().back().text;
            if (s.document().fileName() != file.string()) {
                EXPECT_FALSE(c.settled) << "refused: " << said;
                EXPECT_EQ(s.boxes().back().title, kOpenError);
                EXPECT_NE(said.find(std::string("The drawing of ") + c.component + " is damaged: "), std::string::npos)
                    << said;
                continue;
            }
            EXPECT_TRUE(said.starts_with("The design was settled as its drawing holds it: ")) << said;
            if (c.settled) {
                EXPECT_NE(said.find(c.settled), std::string::npos) << said;
            }
            const std::string report = summaryReport(s);
            expectViewsChangeNothing(s, c.what);
            EXPECT_EQ(summaryReport(s), report) << "the report changed with a look at the views";
            lookAtEveryModelThenSaveAndOpen(s, c.what);
            const std::size_t reopened = s.boxes().size();
            openDrawing(s, s.folder() / "saved.dxf");
            EXPECT_EQ(s.boxes().size(), reopened) << "the save reopened with: " << s.boxes().back().text;
            EXPECT_FALSE(s.document().isModified()) << "the save reopened settled anew";
        }
    });
}

// The settling line says why the design changed where its reading knows: a file of an earlier
// version names the version and its reading's rule, with what the reading took otherwise than the
// file stores (an older layout lists a cabin's seats by rows, the first files are weighed by the
// Average Method with the requirements' cargo), or that this version weighs the parts anew; a
// surface's root put on the centre line says so. Without a known cause it names the changes alone.
TEST(DesignCheckSessions, TheSettlingLineNamesItsCause) {
    runSession("settling causes", [](ProgramSession& s) {
        const auto grossWeightSavedUnsettled = [](XData x) {
            x.setParam("Params.GrossWeight",
                       XData::numberText(0.9 * x.getDoubleParam("Params.GrossWeight", drawing::fileVersion, 0.0), 15));
            return x;
        };
        const struct {
            const char* what;
            std::filesystem::path file;
            std::vector<std::string> said, unsaid;
        } cases[] = {
            {"an older layout listing its seats one by one, which its reader does not take",
             olderLayout(s.folder() / "seats.dxf"),
             {"file version 20020601", "lists the cabin's seats by rows", "seats = 0, where the file stores 2",
              "gross weight = 1,194.9 lbm, where the design stores 1,826.2 lbm"},
             {"Average Method", "own rule"}},
            {"a file of the first version, weighed by its rule",
             storedAsOlderLayout(s.folder() / "first.dxf", withSeatRows(firstVersionSet())),
             {"which wrote no file version", "weighs its parts by the Average Method",
              "weight cargo = 22.6796 kg, where the file stores 0", "gross weight = "},
             {"file version 0", "seats by rows"}},
            {"an older layout read as stored, whose gross weight an earlier version worked out",
             storedAsOlderLayout(s.folder() / "weight.dxf", grossWeightSavedUnsettled(withSeatRows(olderLayoutSet()))),
             {"file version 20020601", "weighs its parts by its own rule to the gross weight", "gross weight = "},
             {"read so", "seats by rows"}},
            {"a root an earlier version kept beside the centre line",
             rootBesideTheCentreLine(kUndamaged, "AFTWING", 0.3048)(s.folder() / "root.dxf"),
             {"The root of Main Wing, which earlier versions kept beside the centre line, was put on it.",
              "reference position y = 0.0 ft"},
             {"file version"}},
            {"a gross weight saved unsettled in a file of this version",
             withStoredTexts(kUndamaged, s.folder() / "unsettled.dxf",
                             {{"Params.GrossWeight", grossWeightSavedUnsettled(storedSet(kUndamaged)).getParam("Params.GrossWeight")}}),
             {"gross weight = ", " lbm, where the design stores ", "what the parts weigh",
              "Save the design to keep it so", "Design Properties keeps a gross weight"},
             {"root", "version", "read so", " kg"}},
            // in the user's units, a unit on both numbers, why and what the designer may do
            {"a cabin three seats wide around two seats abreast, in a file of this version",
             withStoredText(kUndamaged, s.folder() / "cabin.dxf", "Cabin.width", "1.6764"),
             {"Fuselage cabin width = 3.667 ft, where the design stores 5.5 ft",
              "The cabin is laid out anew around its seats", "Save the design to keep it so, or close it without saving"},
             {"version", " m,", "1.6764", "Design Properties"}},
            {"a wing's root a foot beside the centre line, told in feet",
             rootBesideTheCentreLine(kUndamaged, "AFTWING", 0.3048)(s.folder() / "foot.dxf"),
             {"Main Wing reference position y = 0.0 ft, where the design stores 1 ft", "The outline of Main Wing"},
             {" m,", "0.3048"}},
            {"a propeller stored with a constant efficiency of 0, as an earlier version saved one",
             withStoredTexts(kUndamaged, s.folder() / "efficiency.dxf",
                             {{"Prop1.useConstEfficiency", "True"}, {"Prop1.propEfficiency", "0"}}),
             {"The design was settled as it was read: ", "assumed a constant efficiency of 0.0, too small to give thrust",
              "from its own model", "from 0.01 to 1"},
             {"drawing holds it", "Prop1"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::size_t boxes = s.boxes().size();
            openDrawing(s, c.file);
            ASSERT_TRUE(s.design());
            std::string said;
            for (std::size_t i = boxes; i < s.boxes().size(); ++i)
                if (s.boxes()[i].text.starts_with("The design was settled as ")) said = s.boxes()[i].text;
            ASSERT_FALSE(said.empty()) << "opened without the settling line";
            for (const std::string& words : c.said) EXPECT_NE(said.find(words), std::string::npos) << words << "\n" << said;
            for (const std::string& words : c.unsaid) EXPECT_EQ(said.find(words), std::string::npos) << words << "\n" << said;
        }
    });
}

// A propeller stored assuming a constant efficiency of 0 gives no thrust, and every speed of the
// summary is out of range: the opening settles it on its own model, and the save keeps that.
TEST(DesignCheckSessions, APropellerOfNoAssumedEfficiencyTakesItsOwnModelFromTheOpening) {
    runSession("a constant efficiency of 0", [](ProgramSession& s) {
        const auto file = withStoredTexts(kUndamaged, s.folder() / "efficiency.dxf",
                                          {{"Prop1.useConstEfficiency", "True"}, {"Prop1.propEfficiency", "0"}});
        openDrawing(s, file);
        ASSERT_TRUE(s.design());
        ASSERT_FALSE(s.design()->propellers.empty());
        const XData held = s.design()->storedForm();
        EXPECT_FALSE(XData::flagValue(held.getParam("Prop1.useConstEfficiency")).value_or(true));
        EXPECT_TRUE(s.document().isModified()) << "settled, yet shown as it was saved";
        expectViewsChangeNothing(s, "the settled propeller");
        lookAtEveryModelThenSaveAndOpen(s, "the settled propeller");
        const std::size_t reopened = s.boxes().size();
        openDrawing(s, s.folder() / "saved.dxf");
        EXPECT_EQ(s.boxes().size(), reopened) << "the save reopened with: " << s.boxes().back().text;
    });
}

// A parameter text comes in as a design file does: a cabin stored behind the fuselage and a gross
// weight saved unsettled are settled as IMPORTPARAMS reads them, with the one line, and no view
// switch changes the design afterwards.
TEST(DesignCheckSessions, ImportedParametersAreSettledAsAnOpenedDesignIs) {
    runSession("IMPORTPARAMS of a text an earlier version wrote", [](ProgramSession& s) {
        newDesign(s);
        const XData made = s.design()->storedForm();
        const auto text = s.folder() / "params.txt";
        s.chooseFile(text).run("EXPORTPARAMS");
        std::string content = testing_support::readFile(text);
        const auto set = [&](const std::string& key, double value) {
            const std::size_t at = content.find(key + " = ");
            ASSERT_NE(at, std::string::npos) << key;
            content.replace(at, content.find('\r', at) - at, key + " = " + XData::numberText(value, 15));
        };
        set("Cabin.refX", made.getDoubleParam("Fuselage.refX", drawing::fileVersion, 0.0) +
                              made.getDoubleParam("Fuselage.length", drawing::fileVersion, 0.0) + 1.0);
        set("Params.GrossWeight", 0.9 * made.getDoubleParam("Params.GrossWeight", drawing::fileVersion, 0.0));
        std::ofstream(text, std::ios::binary | std::ios::trunc) << content;
        const std::size_t boxes = s.boxes().size();
        s.answerBox(Answer::No).chooseFile(text).run("IMPORTPARAMS");
        ASSERT_TRUE(s.design());
        std::string said;
        for (std::size_t i = boxes; i < s.boxes().size(); ++i)
            if (s.boxes()[i].text.starts_with("The design was settled as its drawing holds it: ")) said = s.boxes()[i].text;
        EXPECT_NE(said.find("cabin reference position x = "), std::string::npos) << said;
        EXPECT_NE(said.find("gross weight = "), std::string::npos) << said;
        const std::string report = summaryReport(s);
        expectViewsChangeNothing(s, "the imported parameters");
        EXPECT_EQ(summaryReport(s), report) << "the report changed with a look at the views";
    });
}

// Every stored key of a full design damaged with each value of kDamage: nothing ends the
// program, nothing opens silently with a value out of its range, nothing is saved that OPEN
// then refuses. The suite runs every 11th case; VANTREL_DESIGN_CASES=all runs them all.
TEST(DesignCheckSessions, DamagedDesignsFromEveryStoredKey) {
    std::vector<DamagedCase> all;
    XData undamaged;
    runSession("the undamaged design's keys", [&](ProgramSession&) { undamaged = storedSet(kUndamaged); });
    for (const std::string& entry : undamaged.entries()) {
        const std::string key = entry.substr(0, entry.find(" ="));
        if (key == XData::checksumName) continue;   // made anew with each damaged file
        for (const char* text : kDamage) all.push_back(storedTextCase(kUndamaged, key, text));
    }
    std::vector<DamagedCase> chosen;
    const CaseChoice choice = caseChoice(11);
    for (std::size_t i = choice.first; i < all.size(); i += choice.stride) chosen.push_back(all[i]);
    runDamagedCases(chosen);
}

// Damage that keeps every value in range (a number scaled by ten or a tenth, two related ones
// against each other, the drawing scale, a vertex moved or deleted, two handles of roles drawn
// alike exchanged, an outline in a form other programs write) over the base designs. Each case
// is refused naming its component, or opens, every view and model runs without turning it into
// another design, and its save opens again as saved. The suite runs every 13th case;
// VANTREL_DESIGN_CASES=all runs them all.
TEST(DesignCheckSessions, DamagedDesignsWithinRangeOfSeveralDesigns) {
    const testing_support::TempFolder folder;
    std::vector<DamagedCase> all;
    for (const std::filesystem::path& base : baseDesigns(folder.path()))
        runSession("the damage within range", [&](ProgramSession&) {
            for (session::InRangeDamage& damage : session::inRangeDamage(base))
                all.push_back({base.stem().string() + ": " + damage.what,
                               [base, damage](const std::filesystem::path& out) {
                                   return session::damagedCopy(base, out, damage);
                               },
                               {}});
        });
    ASSERT_GT(all.size(), 400u);
    std::vector<DamagedCase> chosen;
    const CaseChoice choice = caseChoice(13);
    for (std::size_t i = choice.first; i < all.size(); i += choice.stride) chosen.push_back(all[i]);
    runDamagedCases(chosen);
}

/// Each edit editsOf gives on each base design, every everyNth of them run in a session of its
/// own (all with VANTREL_DESIGN_CASES=all).
template <class Edit>
void runEditTable(const char* what, std::size_t everyNth,
                  const std::function<std::vector<Edit>(ProgramSession&, const std::filesystem::path&)>& editsOf,
                  const std::function<void(ProgramSession&, const std::filesystem::path&, const Edit&)>& apply) {
    const testing_support::TempFolder folder;
    struct Case {
        std::filesystem::path base;
        Edit edit;
    };
    std::vector<Case> all;
    for (const std::filesystem::path& base : baseDesigns(folder.path()))
        runSession(what, [&](ProgramSession& s) {
            for (Edit& edit : editsOf(s, base)) {
                edit.what = base.stem().string() + ": " + edit.what;
                all.push_back({base, std::move(edit)});
            }
        });
    ASSERT_GT(all.size(), 1000u);
    std::vector<Case> chosen;
    const CaseChoice choice = caseChoice(everyNth);
    for (std::size_t i = choice.first; i < all.size(); i += choice.stride) chosen.push_back(all[i]);
    runCases(chosen.size(), [&](ProgramSession& s, std::size_t i) { apply(s, chosen[i].base, chosen[i].edit); });
}

// The same over every key of the older layout, whose reader falls back to a default for a
// value it cannot read: each damaged value is refused naming its key, or the design opens
// holding only valid values and saves what opens again. Every 11th case by default.
// MOVE, SCALE, ROTATE, MIRROR and a dragged grip on every entity of every component of the base
// designs, each in its own view: refused with a word and the design as it was, or taken, after
// which UNDO and REDO give each design back, no view turns it into another, and its save opens
// again as saved. The suite runs every 29th case; VANTREL_DESIGN_CASES=all runs them all.
TEST(DesignCheckSessions, CommandEditsOfEveryComponentEntityReadBackAsTheDesign) {
    runEditTable<session::CommandEdit>(
        "the command edits", 29,
        [](ProgramSession&, const std::filesystem::path& base) { return session::commandEdits(base); }, editInItsView);
}

// Every row of the properties pane that changes an entity (its layer to 0 and to another view's,
// its extrusion, spline, thickness, colour and visibility) on every entity of every component of
// the base designs, each in its own view: refused with a word and the design as it was, or taken,
// after which UNDO and REDO give each design back, no view turns it into another, and its save
// opens again as saved. The suite runs every 41st case; VANTREL_DESIGN_CASES=all runs them all.
TEST(DesignCheckSessions, PaneEditsOfEveryComponentEntityReadBackAsTheDesign) {
    runEditTable<session::CommandEdit>(
        "the pane edits", 41,
        [](ProgramSession&, const std::filesystem::path& base) { return session::paneEdits(base); }, editInItsView);
}

// Every action of the drawing explorer on every view layer of the base designs, then a line drawn
// on the current layer: the design holds as after any edit, and no view switch deletes the line,
// whatever layer the explorer left current. The suite runs every 37th case.
TEST(DesignCheckSessions, ExplorerActionsOnEveryDesignLayerKeepTheDesignAndWhatIsDrawn) {
    runEditTable<session::CommandEdit>(
        "the explorer actions", 37,
        [](ProgramSession&, const std::filesystem::path& base) { return session::explorerEdits(base); },
        editInItsView);
}

/// The pane edit paneEdits gives for key, row and text on base.
session::CommandEdit paneEditOf(const std::filesystem::path& base, const std::string& key, const std::string& row,
                                const std::string& text) {
    for (session::CommandEdit& edit : session::paneEdits(base))
        if (edit.what == "the pane's " + row + " row at \"" + text + "\" of " + key) return std::move(edit);
    ADD_FAILURE() << "no pane edit of " << key << ", " << row << " at " << text;
    return {};
}

// Pane edits the step's check once let past: an outline's extrusion (its save opened as another
// fuselage), a gear block on layer 0 (UNDO then read half a design), a seat's side block put on
// the front view's layer and moved there (the next side view changed the cabin), and an edit of
// an outline the check draws anew (the pane kept the rows of the entity gone). Each is refused
// with a word and the design as it was, or holds through UNDO, REDO, every view and a save.
TEST(DesignCheckSessions, PaneEditsOnceLetPastTheStepsCheckHold) {
    const UserMessages& m = Msg();
    const struct {
        const char* key;
        std::string row;
        const char* text;
    } cases[] = {
        {"Fuselage.topOutline", m.messageExtrusion, "0.6,0"}, {"LandingGear.noseTopView", m.messageLayer, "0"},
        {"Cabin.sideViewSeat0", m.messageLayer, "FRONT-CABIN"}, {"FuelTank1.outline", m.messageThickness, "2"},
        {"Equipment1.topOutline", m.messageVisible, "Invisible"}, {"CS3.outline", m.messageThickness, "2"},
    };
    for (const auto& c : cases)
        runSession(c.key, [&](ProgramSession& s) { editInItsView(s, kUndamaged, paneEditOf(kUndamaged, c.key, c.row, c.text)); });
    runSession("a seat's side block on the front view's layer, moved", [&](ProgramSession& s) {
        // the seat's side block, once on the front view's layer, moved where the front view shows it
        session::CommandEdit moved = paneEditOf(kUndamaged, "Cabin.sideViewSeat0", m.messageLayer, "FRONT-CABIN");
        moved.apply = [apply = moved.apply, &m](ProgramSession& s) {
            apply(s);
            s.run("FRONTVIEW");
            const std::string handle = s.design()->storedForm().getParam("Cabin.sideViewSeat0");
            cad::Entity* seat = s.document().findEntity(std::string(withoutBlanks(handle)));
            if (!seat || !seat->as<cad::InsertData>()) return;   // taken back: nothing to move
            s.act("select the seat", [&] { Actions::selectEntity(seat); });
            const cad::Point at = seat->data<cad::InsertData>().insertionPoint;
            const double step = 0.3 * s.design()->drawing_scale;
            session::editInPane(s, m.messageInsertionPoint,
                                std::to_string(at.x + step) + "," + std::to_string(at.y));
            s.run("CANCEL");
        };
        moved.what += ", then moved in the front view";
        editInItsView(s, kUndamaged, moved);
    });
}

// The Spline row on the top outline of a boom INSERTBOOM added: taken back at its own step, not
// blamed on the next view switch, and the design saves.
TEST(DesignCheckSessions, ASplineOnAnAddedBoomsOutlineIsRefusedAtItsStep) {
    runSession("a boom's outline made a spline", [&](ProgramSession& s) {
        openBase(s, kUndamaged, "the default design");
        s.dialog([](QWidget& w) {
            w.findChild<QLineEdit*>("ForwardDiameter")->setText("0.3");
            w.findChild<QLineEdit*>("AftDiameter")->setText("0.1");
            w.findChild<QLineEdit*>("Length")->setText("3");
            w.findChild<QPushButton*>("OK")->click();
        });
        s.click({0.0, 2.0 * s.design()->drawing_scale, 0.0}).run("INSERTBOOM");
        std::string outline;
        const XData added = s.design()->storedForm();
        for (const std::string& entry : added.entries())
            if (entry.starts_with("Nacelle") && entry.find(".top") != std::string::npos && entry.find("Outline") != std::string::npos)
                outline = entry.substr(0, entry.find(" ="));
        ASSERT_FALSE(outline.empty()) << "INSERTBOOM added no boom";
        const std::filesystem::path withBoom = s.folder() / "boom.dxf";
        s.chooseFile(withBoom).run("SAVEAS");
        // selected while the side view shows, as the components tree selects a component's entities
        session::CommandEdit spline = paneEditOf(withBoom, std::string(withoutBlanks(outline)), Msg().messageSplineFlag, "Cubic Spline");
        for (const char* view : {"TOPVIEW", "SIDEVIEW"}) {
            spline.view = view;
            editInItsView(s, withBoom, spline);
        }
    });
}

// A layer the design draws anew (a mirror layer, the side view's cg markers) made current or
// unlocked in the explorer, then a line drawn: making it current is refused with a box, and the
// line outlives every view switch (it was once deleted at the next one, without a word).
TEST(DesignCheckSessions, ALineDrawnAfterTheExplorerOnALayerTheDesignRedrawsStays) {
    runSession("layers the design redraws", [&](ProgramSession& s) {
        std::size_t ran = 0;
        for (const session::CommandEdit& edit : session::explorerEdits(kUndamaged))
            for (const char* layer : {"TOP-FUSELAGE-MIRROR", "SIDE-CGINDICATOR"})
                for (const char* what : {" made current, then a line", " unlocked, then a line"})
                    if (edit.what == std::string("the explorer's layer ") + layer + what) {
                        editInItsView(s, kUndamaged, edit);
                        ++ran;
                    }
        EXPECT_EQ(ran, 4u);
        const auto refused = std::count_if(s.boxes().begin(), s.boxes().end(), [](const ui::MessageBoxRequest& box) {
            return box.text.find("cannot be drawn on") != std::string::npos;
        });
        EXPECT_EQ(refused, 2);
    });
}

// The components tree names what a step left: the tank the fuselage dialog's Fuel Tank, Create
// Tank made, and no propeller once the engine dialog made the engine a jet (the session checks
// the tree after every step).
TEST(DesignCheckSessions, TheComponentsTreeFollowsTanksMadeAndPropellersDropped) {
    runSession("the components tree", [&](ProgramSession& s) {
        openBase(s, kUndamaged, "the default design");
        const std::size_t tanks = s.design()->fuel_tanks.size();
        s.dialog([](QWidget& w) {
            // the fuel tank dialog the button opens, answered from its own loop
            QTimer::singleShot(50, [] {
                QWidget* tank = QApplication::activeModalWidget();
                if (!tank) return;
                if (auto* create = tank->findChild<QPushButton*>("CreateTank")) create->click();
                if (auto* ok = tank->findChild<QPushButton*>("OK")) ok->click();
                if (tank->isVisible()) tank->close();
            });
            w.findChild<QPushButton*>("FuelTank")->click();
            w.findChild<QPushButton*>("OK")->click();
        });
        s.act("the fuselage dialog", [&] { Actions::editComponentProperties(*s.design(), s.design()->Fuselage.get()); });
        EXPECT_EQ(s.design()->fuel_tanks.size(), tanks + 1);

        ASSERT_FALSE(s.design()->propellers.empty());
        s.dialog([](QWidget& w) {
            w.findChild<QComboBox*>("EngineType")->setCurrentText("TurboJet");
            w.findChild<QPushButton*>("OK")->click();
        });
        s.act("the engine dialog", [&] { Actions::editComponentProperties(*s.design(), s.design()->engines.front().get()); });
        EXPECT_TRUE(s.design()->propellers.empty());
    });
}

// Every number box of every dialog of the base designs' components given a tenth more than it
// shows, each end of its range, and 46 and -46 degrees for an angle, then OK: refused at its box
// with the design as it was, or taken, after which UNDO and REDO give each design back, no view
// turns it into another, and its save opens again as saved. The suite runs every 23rd case;
// VANTREL_DESIGN_CASES=all runs them all.
TEST(DesignCheckSessions, EveryDialogBoxAtItsEndsReadsBackAsTheDesign) {
    runEditTable<session::DialogEdit>(
        "the dialog edits", 23,
        [](ProgramSession& s, const std::filesystem::path& base) {
            openBase(s, base, base.stem().string());
            return session::dialogEdits(s);
        },
        editInADialog);
}

// NEWAIRPLANE with requirements the sizing cannot meet, over each base design, a view switched
// first: the sizing's message and the wizard left open (the session cancels it), the open design
// as it was, its history walking as before, its save opening as saved. The wizard once closed
// on an empty design of no weight, with no UNDO back to the one open.
TEST(DesignCheckSessions, TheWizardsFailingRequirementsLeaveTheOpenDesign) {
    const testing_support::TempFolder folder;
    const std::vector<std::filesystem::path> bases = baseDesigns(folder.path());
    const std::vector<session::WizardRequirements> failing = session::failingRequirements();
    runCases(bases.size() * failing.size(), [&](ProgramSession& s, std::size_t i) {
        const std::filesystem::path& base = bases[i / failing.size()];
        const session::WizardRequirements& requirements = failing[i % failing.size()];
        const std::string what = base.stem().string() + ": " + requirements.what;
        openBase(s, base, what);
        s.run("TOPVIEW");
        const session::Snapshot before = s.snapshot();
        const XData design = s.design()->storedForm();
        const std::size_t boxes = s.boxes().size() + (s.document().isModified() ? 1 : 0);
        if (s.document().isModified()) s.answerBox(Answer::No);   // not saved first
        bool stayed = false;
        s.wizard([&](AirplaneSizingWizard& w) {
             requirements.fill(w);
             ProgramSession::finishWithDefaults(w);
             stayed = w.isVisible();
         }).run("NEWAIRPLANE");
        if (!stayed) s.fail(what + ": the wizard closed");
        if (s.boxes().size() != boxes + 1 || !s.boxes().back().text.starts_with("The sizing "))
            s.fail(what + ": not refused by the sizing's one message");
        if (s.snapshot() != before) s.fail(what + ": the open design changed: " + s.snapshot().differenceFrom(before));
        expectSameDesign(s, design, what);
        s.run("UNDO");
        s.run("REDO");
        if (s.snapshot() != before) s.fail(what + ", UNDO and REDO: " + s.snapshot().differenceFrom(before));
        lookAtEveryModelThenSaveAndOpen(s, what);
    });
}

// A three-segment wing's side block (its root section) scaled to a fifth, then UNDO, UNDO, REDO,
// REDO, with and without a save between the edit and the UNDO: a flap's chord once drifted from
// 25 % to 3 % of the wing's without a word, and on another design the save was refused. Each
// UNDO gives back the design before, each REDO the edited one, and the save reopens as saved.
TEST(DesignCheckSessions, AThreeSegmentWingsSideBlockScaledHoldsThroughUndoAndRedo) {
    const struct {
        const char* name;
        std::function<void(ProgramSession&)> make;
    } bases[] = {
        {"a push-pull twin", threeSegmentTwin},
        {"the wizard's design", [](ProgramSession& s) {
             newDesign(s);
             mainWingInSegments(s, 3);
         }},
    };
    for (const auto& base : bases)
        for (const bool savedBetween : {false, true}) {
            const std::string what = std::string(base.name) + (savedBetween ? ", saved after the edit" : "");
            SCOPED_TRACE(what);
            runSession(what.c_str(), [&](ProgramSession& s) {
                base.make(s);
                const auto file = s.folder() / "three-segments.dxf";
                s.chooseFile(file).run("SAVEAS");
                const std::vector<session::CommandEdit> edits = session::commandEdits(file);
                const auto scale =
                    std::ranges::find(edits, std::string("SCALE 0.2 of Wing1.sideBlock1"), &session::CommandEdit::what);
                ASSERT_NE(scale, edits.end());
                s.run(scale->view);
                s.run("ZOOMEXTENTS");
                const XData before = s.design()->storedForm();
                const std::size_t boxes = s.boxes().size();
                scale->apply(s);
                const bool taken = s.boxes().size() == boxes || findDesignChange(before, s.design()->storedForm());
                if (savedBetween) s.chooseFile(s.folder() / "edited.dxf").run("SAVEAS");
                expectEditHolds(s, before, taken, what);
            });
        }
}

TEST(DesignCheckSessions, DamagedOlderLayoutsFromEveryStoredKey) {
    const testing_support::TempFolder folder;
    std::filesystem::path base;
    std::vector<DamagedCase> all;
    runSession("the older layout's keys", [&](ProgramSession&) {
        base = olderLayout(folder.path() / "older.dxf");
        const XData older = olderLayoutSet();
        for (const std::string& entry : older.entries())
            for (const char* text : kDamage)
                all.push_back(storedTextCase(base, entry.substr(0, entry.find(" =")), text));
    });
    std::vector<DamagedCase> chosen;
    const CaseChoice choice = caseChoice(11);
    for (std::size_t i = choice.first; i < all.size(); i += choice.stride) chosen.push_back(all[i]);
    runDamagedCases(chosen);
}

// Our own export of each version with one field of its record set to each value of kDamage:
// IMPORTACF refuses it, or builds a design that every model takes and that saves and opens
// again. The suite runs every 41st record; VANTREL_DESIGN_CASES=all runs them all.
TEST(DesignCheckSessions, MutatedAircraftRecordsImportedSavedAndOpened) {
    runSession("mutated aircraft records", [](ProgramSession& s) {
        newDesign(s);
        const struct {
            int filter, version;
        } versions[] = {{0, 7}, {1, 6}, {2, 5}};
        std::vector<std::pair<std::string, std::string>> mutants;   // file, what it holds
        for (const auto& v : versions) {
            const auto exported = s.folder() / ("exported" + std::to_string(v.version) + ".acf");
            s.chooseFile(exported, v.filter).run("EXPORTACF");
            const auto folder = s.folder() / ("mutants" + std::to_string(v.version));
            std::filesystem::create_directory(folder);
            std::vector<std::string> args = {"mutate", std::to_string(v.version), exported.string(), folder.string()};
            for (const char* text : kDamage)
                if (*text) args.push_back(text);
            const auto run = testing_support::runPythonScript(ACF_REFERENCE_SCRIPT, args, folder / "list.txt");
            ASSERT_EQ(run.status, 0) << run.output;
            std::istringstream lines(run.output);
            for (std::string line; std::getline(lines, line);)
                if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
                    mutants.emplace_back(line.substr(0, tab), "v" + std::to_string(v.version) + " " + line.substr(tab + 1));
        }
        ASSERT_GT(mutants.size(), 100u);
        const CaseChoice choice = caseChoice(41);
        for (std::size_t i = choice.first; i < mutants.size(); i += choice.stride) {
            const auto& [file, what] = mutants[i];
            const std::size_t boxes = s.boxes().size();
            if (s.document().isModified()) s.answerBox(Answer::No);
            s.chooseFile(file).run("IMPORTACF");
            if (s.boxes().size() > boxes && s.boxes().back().title == kImportError) continue;   // refused, with its reason
            ASSERT_TRUE(s.design()) << what;
            lookAtEveryModelThenSaveAndOpen(s, what);
        }
    });
}

namespace {

/// Sets named fields of an aircraft file in place ("RSC_redline_ENGN=3000", "word=600"), by the second writer.
void setAcfFields(const std::filesystem::path& file, int version, const std::vector<std::string>& assignments) {
    std::vector<std::string> args = {"set", std::to_string(version), file.string()};
    args.insert(args.end(), assignments.begin(), assignments.end());
    const auto run = testing_support::runPythonScript(ACF_REFERENCE_SCRIPT, args, file.string() + ".log");
    ASSERT_EQ(run.status, 0) << run.output;
}

/// One number field of an aircraft file, read by the second reader.
double acfNumber(const std::filesystem::path& file, int version, const char* name) {
    const auto run = testing_support::runPythonScript(
        ACF_REFERENCE_SCRIPT, {"read", std::to_string(version), file.string(), name}, file.string() + ".log");
    EXPECT_EQ(run.status, 0) << run.output;
    return std::strtod(run.output.c_str(), nullptr);
}

}  // namespace

// An imported engine's rated speed and critical altitude lasted only until the design was
// saved: reopened, the engine had the custom engine's own (2800 rev/min, 0 ft) and the climb
// changed without a word. They are kept across SAVEAS, NEW and OPEN.
TEST(DesignCheckSessions, AnImportedEnginesRatedSpeedAndCriticalAltitudeLastAcrossASave) {
    runSession("IMPORTACF, SAVEAS, NEW, OPEN", [](ProgramSession& s) {
        newDesign(s);
        const struct {
            int filter, version;
            const char* field;
            const char* value;
        } cases[] = {{0, 7, "RSC_redline_ENGN", "3000"}, {1, 6, "critalt", "12000"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.field);
            const auto exported = s.folder() / ("exported" + std::to_string(c.version) + ".acf");
            s.chooseFile(exported, c.filter).run("EXPORTACF");
            setAcfFields(exported, c.version, {std::string(c.field) + "=" + c.value});
            if (s.document().isModified()) s.answerBox(Answer::No);
            s.chooseFile(exported).run("IMPORTACF");
            ASSERT_TRUE(s.design());
            const auto imported = s.folder() / "imported.acf";
            s.chooseFile(imported, c.filter).run("EXPORTACF");
            EXPECT_EQ(acfNumber(imported, c.version, c.field), std::atof(c.value));

            saveAsAndReopen(s, s.folder() / "imported.dxf");
            ASSERT_TRUE(s.design());
            const auto reopened = s.folder() / "reopened.acf";
            s.chooseFile(reopened, c.filter).run("EXPORTACF");
            EXPECT_EQ(acfNumber(reopened, c.version, c.field), std::atof(c.value));
        }
    });
}

/// The thrust of the open design's first propeller at full throttle, 60 m/s and 1000 m.
double firstPropellerThrust(ProgramSession& s) {
    auto* prop = s.design() && !s.design()->propellers.empty()
                     ? dynamic_cast<PropellerClass*>(s.design()->propellers.front().get())
                     : nullptr;
    if (!prop) s.fail("the design has no propeller");
    double throttle = 1.0, thrust = 0.0, power = 0.0, induced = 0.0, profile = 0.0, omega = 0.0, beta = 0.0;
    prop->calcPerformance(60.0, 1000.0, throttle, thrust, power, induced, profile, omega, beta);
    return thrust;
}

// An imported propeller's model was made before its pitch and kind were read from the file, and
// never made again: the summary's climb was 8.009 m/s after IMPORTACF and 8.08 m/s after SAVEAS
// and OPEN. The propeller performs alike before and after.
TEST(DesignCheckSessions, AnImportedPropellerPerformsAsItsSaveReopened) {
    runSession("IMPORTACF, SAVEAS, NEW, OPEN", [](ProgramSession& s) {
        newDesign(s);
        for (const int version : {7, 6}) {
            SCOPED_TRACE(version);
            const auto exported = s.folder() / ("exported" + std::to_string(version) + ".acf");
            s.chooseFile(exported, version == 7 ? 0 : 1).run("EXPORTACF");
            setAcfFields(exported, version, {"des_rpm_prp=1800", "des_kts_acf=90"});
            if (s.document().isModified()) s.answerBox(Answer::No);
            s.chooseFile(exported).run("IMPORTACF");
            const double imported = firstPropellerThrust(s);
            saveAsAndReopen(s, s.folder() / "imported.dxf");
            EXPECT_NEAR(firstPropellerThrust(s), imported, 1e-9 * imported);   // a save rounds its last digits
        }
    });
}

// A stored gross weight less than a kilogram from what its parts weigh opened without a word,
// and the first look moved it by less than half a kilogram, which the settling's comparison
// passed over. It is settled as it opens, with the line, and no look moves it afterwards.
TEST(DesignCheckSessions, AGrossWeightAFirstLookMovesByLittleIsSettledAsItOpens) {
    runSession("a gross weight a little off its parts'", [](ProgramSession& s) {
        const XData undamaged = storedSet(kUndamaged);
        const double stored = undamaged.getDoubleParam("Params.GrossWeight", drawing::fileVersion, 0.0) + 0.9;
        const auto file = withStoredText(kUndamaged, s.folder() / "unsettled.dxf", "Params.GrossWeight",
                                         XData::numberText(stored, 15));
        const std::size_t boxes = s.boxes().size();
        openDrawing(s, file);
        ASSERT_EQ(s.boxes().size(), boxes + 1) << "opened without a word";
        EXPECT_NE(s.boxes().back().text.find("gross weight = "), std::string::npos) << s.boxes().back().text;
        const double settled = s.design()->params.GrossWeight;
        EXPECT_LT(std::abs(settled - stored), 0.5) << "no small move: the case the comparison passed over";
        EXPECT_NE(settled, stored);
        expectViewsChangeNothing(s, "the settled weight");
    });
}

// An aircraft file whose every part position (Xarm) is not a number: the import skipped the
// engines, the fuselage, the gear and the wing parts, each with a line, and the design it built
// could not be weighed, and EXPORTACF refused it with an internal text, while its save, reopened,
// weighed and exported. The imported design and its save are one design, or the import is refused.
TEST(DesignCheckSessions, AnAircraftOfNoPartPositionsImportsAsItsSaveReopens) {
    runSession("IMPORTACF of no part positions, SAVEAS, NEW, OPEN", [](ProgramSession& s) {
        newDesign(s);
        const auto exported = s.folder() / "exported.acf";
        s.chooseFile(exported, 0).run("EXPORTACF");
        for (const char* value : {"nan", "inf"}) {
            SCOPED_TRACE(value);
            std::vector<std::string> arms;
            for (int i = 0; i < 73; ++i) arms.push_back("Xarm:" + std::to_string(i) + "=" + value);
            const auto damaged = s.folder() / (std::string(value) + ".acf");
            std::filesystem::copy_file(exported, damaged, std::filesystem::copy_options::overwrite_existing);
            setAcfFields(damaged, 7, arms);
            if (s.document().isModified()) s.answerBox(Answer::No);
            s.chooseFile(damaged).run("IMPORTACF");
            // what EXPORTACF says (nothing when it writes the file), and the summary
            const auto asExported = [&](const char* name) {
                const std::size_t shown = s.boxes().size();
                s.chooseFile(s.folder() / name, 0).run("EXPORTACF");
                std::string summary = summaryReport(s);
                const std::size_t named = summary.find("File Name:");   // the save has one, the import none
                if (named != std::string::npos) summary.erase(named, summary.find('\n', named) - named);
                return std::pair{s.boxes().size() > shown ? s.boxes().back().text : std::string(), summary};
            };
            const auto imported = asExported("imported.acf");
            EXPECT_EQ(imported.first, "");
            saveAsAndReopen(s, s.folder() / "imported.dxf");
            const auto reopened = asExported("reopened.acf");
            EXPECT_EQ(reopened.first, imported.first);
            EXPECT_TRUE(reopened.second == imported.second) << "the summary differs after SAVEAS and OPEN";
        }
    });
}

// An aircraft file with every landing-gear part switched off kept the new design's landing
// gear, which belonged to no design: TRIMREPORT asked for a centre of gravity and EXPORTACF
// refused ("The landing gear belongs to no design"); after SAVEAS and OPEN its wheel count had
// changed without a word. Every imported design also lost its gross weight's unit name across a
// save. The gear now is the design's, the models take it, and the design reopens as imported.
TEST(DesignCheckSessions, AnAircraftFileWithEveryGearPartOffImportsAGearOfTheDesign) {
    runSession("IMPORTACF of records with no gear", [](ProgramSession& s) {
        newDesign(s);
        const struct {
            int filter, version, firstGear, lastGear;
        } cases[] = {{0, 7, 67, 72}, {1, 6, 52, 56}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.version);
            const auto exported = s.folder() / ("exported" + std::to_string(c.version) + ".acf");
            s.chooseFile(exported, c.filter).run("EXPORTACF");
            std::vector<std::string> off;
            for (int part = c.firstGear; part <= c.lastGear; ++part) off.push_back("part_eq:" + std::to_string(part) + "=0");
            setAcfFields(exported, c.version, off);
            if (s.document().isModified()) s.answerBox(Answer::No);
            const QString console = theApp->fCommandForm->history();
            s.chooseFile(exported).run("IMPORTACF");
            ASSERT_TRUE(s.design());
            const auto told = [&](std::size_t from, const std::string& text) {
                for (std::size_t i = from; i < s.boxes().size(); ++i)
                    if (s.boxes()[i].text.find(text) != std::string::npos) return true;
                return false;
            };
            EXPECT_TRUE(theApp->fCommandForm->history().mid(console.size()).contains(
                "No single-wheel landing gear in the file; the default landing gear is kept."));
            const XData imported = s.design()->storedForm();
            EXPECT_EQ(imported.getParam("Params.GrossWeightUnits"), "lbm");
            XData block;   // as the drawing holds it, for UNDO to give back
            ASSERT_TRUE(block.loadVTLParameters(s.document()));
            EXPECT_EQ(block.getParam("Params.GrossWeightUnits"), "lbm");

            const std::size_t beforeModels = s.boxes().size();
            s.run("TRIMREPORT");
            const auto again = s.folder() / "again.acf";
            std::filesystem::remove(again);
            s.chooseFile(again, c.filter).run("EXPORTACF");
            EXPECT_FALSE(told(beforeModels, "belongs to no design"));
            EXPECT_TRUE(std::filesystem::exists(again));

            saveAsAndReopen(s, s.folder() / "imported.dxf");
            ASSERT_TRUE(s.design());
            const XData reopened = s.design()->storedForm();
            for (const char* key : {"LandingGear.nWheels", "Params.GrossWeightUnits"})
                EXPECT_EQ(reopened.getParam(key), imported.getParam(key)) << key;
        }
    });
}

// A custom engine made here stored the sizing factors' rated speed and critical altitude as its
// own, so a later change of the factors no longer reached it; only an imported engine's are its
// own (see the test above). An engine stored without its kind was refused as "no kind of
// engine"; it opens without one, with one box saying so, and saves and reopens.
TEST(DesignCheckSessions, ACustomEngineKeepsWhatItsFactorsGiveAndOpensWithoutAKind) {
    runSession("custom engines", [](ProgramSession& s) {
        newDesign(s);
        ASSERT_FALSE(s.design()->engines.empty());
        const auto file = s.folder() / "design.dxf";
        s.chooseFile(file).run("SAVEAS");
        const XData saved = storedSet(file);
        ASSERT_EQ(saved.getParam("Engine1.engineName"), "Custom Engine");
        EXPECT_FALSE(saved.isSet("Engine1.engineRatedSpeed"));
        EXPECT_FALSE(saved.isSet("Engine1.engineCriticalAltitude"));

        XData withoutKind;
        for (const std::string& entry : saved.entries()) {
            const std::string key = entry.substr(0, entry.find(" ="));
            if (key != "Engine1.engineType" && key != XData::checksumName) withoutKind.setParam(key, saved.getParam(key));
        }
        cad::Document doc;
        doc.open(file.string());
        ASSERT_TRUE(withoutKind.saveVTLParameters(doc));
        const auto kindless = s.folder() / "kindless.dxf";
        ASSERT_TRUE(doc.saveAs(kindless.string()));
        s.run("NEW");
        const std::size_t boxes = s.boxes().size();
        s.chooseFile(kindless).run("OPEN");
        ASSERT_EQ(s.document().fileName(), kindless.string()) << s.boxes().back().text;
        ASSERT_EQ(s.boxes().size(), boxes + 1);
        EXPECT_TRUE(s.boxes().back().text.starts_with("Engine 1 of the design is stored without a kind of engine"))
            << s.boxes().back().text;
        EXPECT_EQ(s.design()->storedForm().getParam("Engine1.engineType"), "");
        lookAtEveryModelThenSaveAndOpen(s, "an engine without a kind");
    });
}

// Our export of a later version under an earlier version's word imported as a body of no
// length, with boxes at the import and at every word after: it is refused once, and the export
// of each version as written still imports.
TEST(DesignCheckSessions, ARecordUnderAnotherVersionsWordIsRefusedOnce) {
    runSession("IMPORTACF of relabelled records", [](ProgramSession& s) {
        newDesign(s);
        const drawing* design = s.design();
        const struct {
            int filter, version;
            const char* word;   // null: as written
        } cases[] = {{0, 7, "600"}, {0, 7, "532"}, {1, 6, "532"}, {0, 7, nullptr}, {1, 6, nullptr}, {2, 5, nullptr}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.version) + " as " + (c.word ? c.word : "written"));
            const auto file = s.folder() / "record.acf";
            std::filesystem::remove(file);
            s.chooseFile(file, c.filter).run("EXPORTACF");
            if (c.word) setAcfFields(file, c.version, {std::string("word=") + c.word});
            if (s.document().isModified()) s.answerBox(Answer::No);
            const std::size_t boxes = s.boxes().size();
            s.chooseFile(file).run("IMPORTACF");
            for (const char* word : {"SIDEVIEW", "FRONTVIEW", "DESIGNSUMMARY"}) s.run(word);
            if (!c.word) {
                EXPECT_NE(s.design(), design) << "refused: " << (s.boxes().size() > boxes ? s.boxes().back().text : "");
                design = s.design();
                continue;
            }
            // the save question aside, one box
            std::size_t said = 0;
            for (std::size_t i = boxes; i < s.boxes().size(); ++i) said += s.boxes()[i].title != "Save existing file?";
            ASSERT_EQ(said, 1u);
            EXPECT_EQ(s.boxes().back().title, kImportError);
            EXPECT_NE(s.boxes().back().text.find("enough for a whole version " + std::to_string(c.version) + " record"),
                      std::string::npos)
                << s.boxes().back().text;
            EXPECT_EQ(s.design(), design);
        }
    });
}

// Our version-6 export with its propeller's design speed set to -inf once built a propeller
// of pitch -inf, whose save OPEN refused: the import now refuses it naming what it would hold.
TEST(DesignCheckSessions, AnAircraftFileGivingAPitchNoPropellerHasIsRefused) {
    runSession("IMPORTACF of a design speed of -inf", [](ProgramSession& s) {
        newDesign(s);
        const auto exported = s.folder() / "exported6.acf";
        s.chooseFile(exported, 1).run("EXPORTACF");
        const auto folder = s.folder() / "mutants";
        std::filesystem::create_directory(folder);
        const auto run = testing_support::runPythonScript(
            ACF_REFERENCE_SCRIPT, {"mutate", "6", exported.string(), folder.string(), "-inf"}, folder / "list.txt");
        ASSERT_EQ(run.status, 0) << run.output;
        const std::size_t at = run.output.find("\tdes_kts_acf[0] = -inf");
        ASSERT_NE(at, std::string::npos) << run.output;
        const std::string file = run.output.substr(run.output.rfind('\n', at) + 1, at - run.output.rfind('\n', at) - 1);
        const drawing* design = s.design();
        s.answerBox(Answer::No).chooseFile(file).run("IMPORTACF");
        ASSERT_FALSE(s.boxes().empty());
        EXPECT_EQ(s.boxes().back().title, kImportError);
        EXPECT_NE(s.boxes().back().text.find("Built from the record's propeller fields (radius, blades, pitch, "
                                             "position), Propeller #1 would hold pitch = -inf m"),
                  std::string::npos)
            << s.boxes().back().text;
        EXPECT_EQ(s.design(), design);
    });
}
// A surface of a kind no surface has opened silently, and the save that wanted its layers ended
// the program: it is refused naming the key, in the current layout and the older one.
TEST(DesignCheckSessions, ASurfaceOfNoKnownKindIsRefusedNamingItsKey) {
    runSession("surfaces of unknown kinds", [](ProgramSession& s) {
        openDrawing(s, kUndamaged);
        const drawing* design = s.design();
        for (const char* kind : {"inf", "", "CANARD"}) {
            for (const bool older : {false, true}) {
                SCOPED_TRACE(std::string(older ? "older " : "") + "Wing2.lsType = \"" + kind + "\"");
                const auto file = older ? olderLayout(s.folder() / "kind.dxf", "Wing2.lsType", kind)
                                        : withStoredText(kUndamaged, s.folder() / "kind.dxf", "Wing2.lsType", kind);
                const std::size_t boxes = s.boxes().size();
                openDrawing(s, file);
                ASSERT_EQ(s.boxes().size(), boxes + 1) << "opened without a word";
                EXPECT_NE(s.boxes().back().text.find("The drawing of lifting surface 2 is damaged: its key "
                                                     "\"Wing2.lsType\" holds \"" + std::string(kind) +
                                                     "\", which is no kind of lifting surface"),
                          std::string::npos)
                    << s.boxes().back().text;
                EXPECT_EQ(s.design(), design);
            }
        }
    });
}
