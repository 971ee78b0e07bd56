// An edit of a component's entity is read as what it does to that component: what hangs on a
// surface (its control surfaces, its wing tank) moves, turns and scales with it and keeps its
// fractions; a rigid move is no new shape; a control surface is read by its shape; and what a
// component cannot take (a symmetric surface off its centre line, a turned box, a curve or an
// open outline where it takes corners, a reference scaled) is refused at its step with one line
// naming the component, and nothing moves.

#include "CaseTable.h"
#include "InRangeDamage.h"
#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"
#include "TempFolder.h"
#include "WizardDesigns.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "cad/model/Grips.h"
#include "cadwindow/UserMessages.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "core/text/Blanks.h"
#include "document/DesignCheck.h"
#include "document/EntryIndex.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;
using session::surfaceKey;

namespace {

/// The design of the wizard's list by its name.
const session::WizardDesign& wizardDesign(const std::string& name) {
    static const std::vector<session::WizardDesign> designs = session::wizardDesigns();
    for (const session::WizardDesign& d : designs)
        if (d.name == name) return d;
    throw std::runtime_error("no wizard design " + name);
}

/// The wizard's design of that name, saved as file in the session's folder: each case opens it afresh.
std::filesystem::path savedWizardDesign(ProgramSession& s, const std::string& name, const char* file) {
    session::newWizardDesign(s, wizardDesign(name));
    const std::filesystem::path path = s.folder() / file;
    s.chooseFile(path).run("SAVEAS");
    return path;
}

/// The first stored handle key that begins with prefix and ends with suffix.
std::string storedKey(ProgramSession& s, const std::string& prefix, const std::string& suffix) {
    for (const StoredHandleEntry& e : storedHandleEntries(s.design()->storedForm()))
        if (e.key.starts_with(prefix) && e.key.ends_with(suffix)) return e.key;
    s.fail("the design stores no " + prefix + "..." + suffix);
}

/// The stored key of the outline of a control surface on the first surface of lsType: "CS3.outline".
std::string controlSurfaceOf(ProgramSession& s, const std::string& lsType) {
    for (const auto& wing : s.design()->wings) {
        if (LiftingSurfaceComponent::surfaceOf(wing.get())->ls_type != lsType) continue;
        for (const StoredHandleEntry& e : storedHandleEntries(s.design()->storedForm())) {
            const IComponent* owner = s.design()->hitTest(e.handle);
            if (owner && (owner == wing->inboardControl() || owner == wing->outboardControl())) return e.key;
        }
    }
    s.fail("the " + lsType + " has no control surface");
}

/// The view that shows the entity stored under key, shown whole.
void showViewOf(ProgramSession& s, const std::string& key) {
    const cad::Entity& e = session::storedEntity(s, key);
    s.run(e.layer().substr(0, e.layer().find('-')) + "VIEW");
    s.run("ZOOMEXTENTS");
}

double number(const XData& x, const std::string& key) { return std::stod(x.getParam(key)); }

/// Every stored entry whose key ends with one of the names, by key: the fractions of the surface
/// each control surface and wing tank hangs on.
std::map<std::string, std::string> partFractions(const XData& x) {
    std::map<std::string, std::string> fractions;
    for (const std::string& entry : x.entries()) {
        const std::string key(withoutBlanks(EntryIndex::nameOf(entry)));
        const bool cs = key.starts_with("CS") && (key.ends_with(".span") || key.ends_with(".inboardEdge") ||
                                                  key.ends_with(".meanChord"));
        const bool tank = key.starts_with("FuelTank") && (key.ends_with(".chordStart") || key.ends_with(".chordExtent") ||
                                                          key.ends_with(".spanStart") || key.ends_with(".spanExtent"));
        if (cs || tank) fractions[key] = x.getParam(key);
    }
    return fractions;
}

/// A command on the entity stored under key, in its view, its answers typed (drawing units).
void onStored(ProgramSession& s, const std::string& key, const char* word, const std::vector<std::string>& answers) {
    session::selectStored(s, key);
    for (const std::string& answer : answers) s.type(answer);
    s.run(word);
    s.run("CANCEL");
}

/// MOVE of the entity by (dx, dy) metres of the view's plane.
void moveStored(ProgramSession& s, const std::string& key, double dx, double dy) {
    const double scale = s.design()->drawing_scale;
    onStored(s, key, "MOVE", {"0,0", session::pointText({dx * scale, dy * scale, 0.0})});
}

/// ROTATE or SCALE of the entity about its first grip.
void aboutFirstGrip(ProgramSession& s, const std::string& key, const char* word, const char* amount) {
    const cad::Point base = cad::gripPoints(session::storedEntity(s, key)).front();
    onStored(s, key, word, {session::pointText(base), amount});
}

/// The one box said since `boxes`, else a failure.
std::string theOneBox(ProgramSession& s, std::size_t boxes, const std::string& what) {
    if (s.boxes().size() != boxes + 1)
        s.fail(what + ": " + std::to_string(s.boxes().size() - boxes) + " boxes, not one");
    return s.boxes().back().text;
}

/// The component of key as a refusal names it.
std::string componentNamed(ProgramSession& s, const std::string& key) {
    return s.design()->componentInWords(DesignFault{componentOfKey(key), key, {}});
}

/// Refused with one box naming the component of key and what it cannot take, and the design and
/// its drawing as before.
void expectRefused(ProgramSession& s, const std::string& what, const std::string& key, const session::Snapshot& before,
                   std::size_t boxes, const std::string& why) {
    const std::string said = theOneBox(s, boxes, what);
    EXPECT_TRUE(said.starts_with("The edit was taken back: " + componentNamed(s, key) + " ")) << what << ": " << said;
    EXPECT_NE(said.find(why), std::string::npos) << what << ": " << said;
    EXPECT_EQ(s.snapshot(), before) << what << ": " << s.snapshot().differenceFrom(before);
}

/// Every view shown, each leaving the design as the edit left it.
void expectEveryViewKeeps(ProgramSession& s, const std::string& what) {
    const XData edited = s.design()->storedForm();
    for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW"}) {
        s.run(view);
        for (const DesignFault& change : findDesignChanges(edited, s.design()->storedForm(), ChangesCompared::All))
            ADD_FAILURE() << what << ", then " << view << ": " << change.entry << ", " << change.reason;
    }
}

}  // namespace

// The main wing of a high-wing T-tail in metres moved 0.1 m forward once took its flaps and
// ailerons from 25 % to 14.3 % and 12.8 % of the chord and its tank's chord start from 5 % to
// 15.3 %, the gross weight 576.00 to 577.26 kg; the tail moved aft gave its elevator a chord of
// 100 %; a glider's wing turned by 5 degrees left its aileron 3 % of the chord; a wing scaled
// changed every fraction. Now each part keeps its fractions and moves with its surface, and a
// move changes no weight.
TEST(DesignFollowsEditsSessions, WhatHangsOnASurfaceMovesTurnsAndScalesWithIt) {
    const struct {
        const char* design;
        const char* surface;
        const char* outline;
        const char* edit;
        double dx;   // a MOVE of (dx, 0) m; 0 for the edit named
    } cases[] = {
        {"a high-wing T-tail in metres", "AFTWING", "topOutline", "MOVE 0.1 m forward", -0.1},
        {"a high-wing T-tail in metres", "AFTWING", "topOutline", "MOVE 0.1 m aft", 0.1},
        {"a high-wing T-tail in metres", "HORIZTAIL", "topOutline", "MOVE 0.3 m aft", 0.3},
        {"a high-wing T-tail in metres", "VERTICALTAIL", "sideOutline", "MOVE 0.2 m aft", 0.2},
        {"a glider in inches", "AFTWING", "topOutline", "ROTATE", 0.0},
        {"a high-wing T-tail in metres", "AFTWING", "topOutline", "SCALE", 0.0},
        {"a high-wing T-tail in metres", "HORIZTAIL", "topOutline", "SCALE", 0.0},
    };
    for (const auto& c : cases)
        runSession(c.edit, [&](ProgramSession& s) {
            session::newWizardDesign(s, wizardDesign(c.design));
            const std::string key = surfaceKey(s, c.surface, c.outline);
            const std::string what = std::string(c.design) + ": " + c.edit + " of " + key;
            showViewOf(s, key);
            const XData before = s.design()->storedForm();
            const std::size_t boxes = s.boxes().size();
            if (c.dx != 0.0) moveStored(s, key, c.dx, 0.0);
            else if (std::string(c.edit) == "ROTATE") aboutFirstGrip(s, key, "ROTATE", "5");
            else aboutFirstGrip(s, key, "SCALE", "1.1");
            ASSERT_EQ(s.boxes().size(), boxes) << what << ": " << s.boxes().back().text;
            const XData after = s.design()->storedForm();
            EXPECT_EQ(partFractions(after), partFractions(before)) << what;
            const std::string wing = key.substr(0, key.find('.') + 1);
            if (c.dx != 0.0) {
                EXPECT_NEAR(number(after, wing + "refX"), number(before, wing + "refX") + c.dx, 1e-9) << what;
                EXPECT_TRUE(ReadBackRoundOff::alike(number(after, "Params.GrossWeight"), number(before, "Params.GrossWeight")))
                    << what << ": gross weight " << number(before, "Params.GrossWeight") << " kg became "
                    << number(after, "Params.GrossWeight");
            } else {
                EXPECT_TRUE(findDesignChange(before, after)) << what << " changed nothing";
            }
            s.run("UNDO");
            for (const DesignFault& change : findDesignChanges(before, s.design()->storedForm(), ChangesCompared::All))
                ADD_FAILURE() << what << ", then UNDO: " << change.entry << ", " << change.reason;
            s.run("REDO");
            for (const DesignFault& change : findDesignChanges(after, s.design()->storedForm(), ChangesCompared::All))
                ADD_FAILURE() << what << ", then UNDO and REDO: " << change.entry << ", " << change.reason;
            expectEveryViewKeeps(s, what);
        });
}

// A sideways MOVE of a symmetric surface's front or top outline once read as a new span (a twin
// jet's wing 8.884 to 8.792 m, its dihedral 2.000 to 2.021 degrees; a tail 0.2 m longer): the
// surface keeps its root on the centre line, so the step is refused naming it. A MOVE along the
// centre line keeps the span, dihedral and chords.
TEST(DesignFollowsEditsSessions, ARigidMoveIsNoNewShape) {
    const struct {
        const char* surface;
        const char* outline;
        double dx, dy;   // m, in the view's plane
        bool refused;
    } cases[] = {
        {"AFTWING", "frontOutline", 0.3 * 0.3048, 0.0, true},
        {"AFTWING", "frontOutline", 0.05, 0.05, true},
        {"AFTWING", "frontOutline", 0.0, 0.2, false},
        {"AFTWING", "topOutline", 0.0, 0.2, true},
        {"AFTWING", "topOutline", 0.1, 0.1, true},
        {"HORIZTAIL", "topOutline", 0.0, 0.2, true},
        {"HORIZTAIL", "topOutline", 0.2, 0.0, false},
    };
    runSession("rigid moves", [&](ProgramSession& s) {
        const std::filesystem::path file = savedWizardDesign(s, "a twin jet with a V tail in feet", "twin-jet.dxf");
        for (const auto& c : cases) {
            session::openDrawing(s, file);
            const std::string key = surfaceKey(s, c.surface, c.outline);
            const std::string what = "MOVE by (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ") m of " + key;
            showViewOf(s, key);
            const session::Snapshot shown = s.snapshot();
            const XData before = s.design()->storedForm();
            const std::size_t boxes = s.boxes().size();
            moveStored(s, key, c.dx, c.dy);
            if (c.refused) {
                expectRefused(s, what, key, shown, boxes, "cannot move off the centre line");
                continue;
            }
            ASSERT_EQ(s.boxes().size(), boxes) << what << ": " << s.boxes().back().text;
            // the surface moved, its shape kept: only its reference position changed
            const std::string wing = key.substr(0, key.find('.') + 1);
            for (const DesignFault& change : findDesignChanges(before, s.design()->storedForm(), ChangesCompared::All))
                if (!change.entry.starts_with(wing + "ref"))
                    ADD_FAILURE() << what << ": " << change.entry << ", " << change.reason;
            expectEveryViewKeeps(s, what);
        }
    });
}

// A control surface is read by its shape: a vertex put on one of its edges changes none of its
// numbers, one half a pick off an edge (what a click on it gives) is refused naming it (once one
// click 2 mm from an elevator's root edge took 16 % of its area), and a SCALE that takes it past
// its surface's tip reads it up to the tip (once it left a strip of 5 % of the span at the root).
TEST(DesignFollowsEditsSessions, AControlSurfaceIsReadByItsShape) {
    runSession("control surfaces", [&](ProgramSession& s) {
        const std::filesystem::path file = savedWizardDesign(s, "a high-wing T-tail in metres", "t-tail.dxf");
        for (const char* surface : {"HORIZTAIL", "AFTWING", "VERTICALTAIL"})
            for (const int edge : {0, 1, 2})
                for (const double off : {0.0, 0.5}) {
                    session::openDrawing(s, file);
                    const std::string key = controlSurfaceOf(s, surface);
                    showViewOf(s, key);
                    const std::string what = "INSERTVERTEX " + std::to_string(off) + " pixel off edge " +
                                             std::to_string(edge) + " of " + key;
                    const session::Snapshot shown = s.snapshot();
                    const XData before = s.design()->storedForm();
                    const std::size_t boxes = s.boxes().size();
                    session::insertVertexBeside(s, key, edge, off);
                    if (off > 0.0) {
                        expectRefused(s, what, key, shown, boxes, "it has 5 corners, where it takes 4");
                    } else if (const auto change = findDesignChange(before, s.design()->storedForm())) {
                        ADD_FAILURE() << what << ": " << change->entry << ", " << change->reason;
                    }
                }
        // SCALE past the tip, about the trailing edge's root end
        for (const char* surface : {"HORIZTAIL", "AFTWING"}) {
            session::openDrawing(s, file);
            const std::string key = controlSurfaceOf(s, surface);
            const std::string cs = key.substr(0, key.find('.') + 1);
            showViewOf(s, key);
            const XData before = s.design()->storedForm();
            aboutFirstGrip(s, key, "SCALE", "1.1");
            const XData after = s.design()->storedForm();
            const double outboard = number(after, cs + "inboardEdge") + number(after, cs + "span");
            EXPECT_NEAR(number(after, cs + "inboardEdge"), number(before, cs + "inboardEdge"), 1e-9) << key;
            EXPECT_GE(outboard, number(before, cs + "inboardEdge") + number(before, cs + "span")) << key;
            EXPECT_LE(outboard, 1.0 + 1e-12) << key;
        }
    });
}

// A box is read by its corners: a tank's or an equipment item's rectangle turned by ROTATE once
// read as its bounding box (a fuselage tank 0.500 to 0.524 m long, its fuel 20 % more, the gross
// weight 576.0 to 587.4 kg). A turned box is refused naming it; one scaled is read as drawn.
TEST(DesignFollowsEditsSessions, ATurnedBoxIsRefused) {
    runSession("turned boxes", [&](ProgramSession& s) {
        session::newWizardDesign(s, wizardDesign("a high-wing T-tail in metres"));
        s.run("INSERTEQUIPMENT");
        const std::filesystem::path file = s.folder() / "boxes.dxf";
        s.chooseFile(file).run("SAVEAS");
        std::vector<std::string> boxes;
        for (const StoredHandleEntry& e : storedHandleEntries(s.design()->storedForm()))
            if ((e.key.starts_with("Equipment") || e.key.starts_with("FuelTank")) &&
                (e.key.ends_with(".topOutline") || e.key.ends_with(".sideOutline") || e.key.ends_with(".frontOutline")))
                boxes.push_back(e.key);
        ASSERT_GE(boxes.size(), 3u) << "the design has no box to turn";
        for (const std::string& key : boxes)
            for (const char* word : {"ROTATE", "SCALE"}) {
                session::openDrawing(s, file);
                showViewOf(s, key);
                const std::string what = std::string(word) + " of " + key;
                const session::Snapshot shown = s.snapshot();
                const std::size_t said = s.boxes().size();
                aboutFirstGrip(s, key, word, std::string(word) == "ROTATE" ? "5" : "1.1");
                if (std::string(word) == "ROTATE") {
                    expectRefused(s, what, key, shown, said, "it is turned, where a box keeps its sides square to the view");
                } else {
                    EXPECT_EQ(s.boxes().size(), said) << what << ": " << s.boxes().back().text;
                    expectEveryViewKeeps(s, what);
                }
            }
    });
}

// What the design does not read is not kept drawn: the pane's Spline row once drew a wing as a
// balloon through its corners (the pane's own area 2.80 to 4.99) while the design kept the
// trapezoid, its Closed row left an edge of the wing undrawn, and SCALE of the gear's, a seat's,
// the engine's or the propeller's reference drew it bigger while no number moved, and ROTATE of
// one left it drawn turned where no view but the engine's side reads a turn. Each is refused at
// its step naming the component, and the drawing is as before.
TEST(DesignFollowsEditsSessions, WhatTheDesignDoesNotHoldIsNotKeptDrawn) {
    const UserMessages& m = Msg();
    struct Case {
        std::string what;
        std::function<std::string(ProgramSession&)> key;
        std::function<void(ProgramSession&, const std::string&)> edit;
        std::string why;
    };
    const auto pane = [](std::string row, std::string text) {
        return [=](ProgramSession& s, const std::string& key) {
            session::selectStored(s, key);
            session::editInPane(s, row, text);
            s.run("CANCEL");
        };
    };
    const auto scaled = [](ProgramSession& s, const std::string& key) { aboutFirstGrip(s, key, "SCALE", "1.1"); };
    const auto turned = [](ProgramSession& s, const std::string& key) { aboutFirstGrip(s, key, "ROTATE", "5"); };
    const auto stored = [](const char* prefix, const char* suffix) {
        return [=](ProgramSession& s) { return storedKey(s, prefix, suffix); };
    };
    const std::string curve = "it is drawn as a curve through its vertices, where it takes straight edges";
    const std::string bigger = "it is scaled, where its size comes from the design's numbers";
    const std::string aslant = "it is turned, where the design draws it square to the view";
    const Case cases[] = {
        {"Spline row on the main wing's top outline", [](ProgramSession& s) { return surfaceKey(s, "AFTWING", "topOutline"); },
         pane(m.messageSplineFlag, "Cubic Spline"), curve},
        {"Spline row on the fin's side outline", [](ProgramSession& s) { return surfaceKey(s, "VERTICALTAIL", "sideOutline"); },
         pane(m.messageSplineFlag, "Cubic Spline"), curve},
        {"Spline row on a control surface", [](ProgramSession& s) { return controlSurfaceOf(s, "AFTWING"); },
         pane(m.messageSplineFlag, "Cubic Spline"), curve},
        {"Closed row on the main wing's front outline", [](ProgramSession& s) { return surfaceKey(s, "AFTWING", "frontOutline"); },
         pane(m.messageClosedFlag, m.messageFalse), "it is open, where it takes a closed outline"},
        {"Closed row on the tail's top outline", [](ProgramSession& s) { return surfaceKey(s, "HORIZTAIL", "topOutline"); },
         pane(m.messageClosedFlag, m.messageTrue), "it is closed, where it takes an open outline"},
        {"SCALE of the main gear's top view", stored("LandingGear.", "mainTopView"), scaled, bigger},
        {"SCALE of the nose gear's side view", stored("LandingGear.", "noseSideView"), scaled, bigger},
        {"SCALE of a seat's top view", stored("Cabin.", "topViewSeat1"), scaled, bigger},
        {"SCALE of a seat's front view", stored("Cabin.", "frontViewSeat1"), scaled, bigger},
        {"SCALE of the engine's side view", stored("Engine1.", "sideOutline"), scaled, bigger},
        {"SCALE of the propeller's front view", stored("Prop1.", "frontOutline"), scaled, bigger},
        {"ROTATE of the engine's top view", stored("Engine1.", "topOutline"), turned, aslant},
        {"ROTATE of the propeller's front view", stored("Prop1.", "frontOutline"), turned, aslant},
        {"ROTATE of the main gear's front view", stored("LandingGear.", "mainFrontView"), turned, aslant},
        {"ROTATE of a seat's side view", stored("Cabin.", "sideViewSeat1"), turned, aslant},
    };
    runSession("what the design does not hold", [&](ProgramSession& s) {
        const std::filesystem::path file = savedWizardDesign(s, "a high-wing T-tail in metres", "t-tail.dxf");
        for (const Case& c : cases) {
            session::openDrawing(s, file);
            const std::string key = c.key(s);
            showViewOf(s, key);
            const session::Snapshot shown = s.snapshot();
            const std::size_t said = s.boxes().size();
            c.edit(s, key);
            expectRefused(s, c.what + " (" + key + ")", key, shown, said, c.why);
        }
    });
}

// A biplane's refusal once named handles and stored keys, and blamed the wing the user had not
// edited. Each outline of either wing moved, turned and scaled: a refusal names the wing edited in
// the designer's words, and no key or handle.
TEST(DesignFollowsEditsSessions, ARefusalOnABiplaneNamesTheWingEdited) {
    runSession("biplane refusals", [&](ProgramSession& s) {
        const std::filesystem::path file = savedWizardDesign(s, "a biplane in centimetres", "biplane.dxf");
        std::vector<std::string> keys;
        for (const StoredHandleEntry& e : storedHandleEntries(s.design()->storedForm()))
            if (e.key.starts_with("Wing") && e.key.find("Outline") != std::string::npos) keys.push_back(e.key);
        ASSERT_GE(keys.size(), 6u) << "the biplane has fewer outlines than two wings draw";
        std::size_t refused = 0;
        for (const std::string& key : keys)
            for (const char* edit : {"MOVE", "ROTATE", "SCALE"}) {
                session::openDrawing(s, file);
                showViewOf(s, key);
                const std::string what = std::string(edit) + " of " + key;
                const std::size_t boxes = s.boxes().size();
                if (std::string(edit) == "MOVE") moveStored(s, key, 0.1, 0.05);
                else aboutFirstGrip(s, key, edit, std::string(edit) == "ROTATE" ? "5" : "1.1");
                if (s.boxes().size() == boxes) continue;
                ++refused;
                const std::string said = theOneBox(s, boxes, what);
                EXPECT_TRUE(said.starts_with("The edit was taken back: " + componentNamed(s, key) + " ")) << what << ": " << said;
                for (const char* word : {"Wing1", "Wing2", "handle", "Handle"})
                    EXPECT_EQ(said.find(word), std::string::npos) << what << ": " << said;
            }
        EXPECT_GT(refused, 0u) << "no edit of a biplane's wing was refused: the names were not looked at";
    });
}

namespace {

/// The wizard's designs of every kind, each made in its unit and saved into folder, then the tests'
/// and the shipped designs of every kind.
std::vector<std::filesystem::path> designsOfEveryKindAndUnit(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    runSession("the wizard's designs", [&](ProgramSession& s) {
        for (const session::WizardDesign& design : session::wizardDesigns()) {
            session::newWizardDesign(s, design);
            files.push_back(folder / (design.name + ".dxf"));
            s.chooseFile(files.back()).run("SAVEAS");
            if (s.document().isModified()) s.fail(design.name + " was not saved");
        }
    });
    for (const std::filesystem::path& file : session::designFilesOfEveryKind()) files.push_back(file);
    return files;
}

/// "Wing1" of "Wing1.topOutline".
std::string prefixOf(const std::string& key) { return key.substr(0, key.find('.')); }

/// Whether a MOVE of the entity stored under key moves its component whole: a surface's outline or
/// block, a box, an engine's, a propeller's or a seat's reference; not one outline of a body, a
/// control surface or a wing tank, one leg of the landing gear, nor the root or the tip section
/// of a surface drawn by its sections (stored its design), which it reshapes.
bool movesWhole(const std::string& key, const XData& stored) {
    if (key.starts_with("Wing") && (key.ends_with("Block1") || key.ends_with("Block2")))
        return !stored.isSet(key.substr(0, key.size() - 1) + "2");
    for (const char* whole : {"Wing", "Equipment", "Engine", "Prop", "Cabin"})
        if (key.starts_with(whole)) return true;
    return key.starts_with("FuelTank") && !key.ends_with(".outline");
}

/// Whether a number a taken edit of the entity stored under edited changed may change with it: its
/// component's own, with a shape the gross weight and a wing tank's fuel, never another's (what
/// hangs on a surface keeps its fractions); a whole surface or box moved keeps its shape too, its
/// reference position alone changing, and a component moved whole no weight.
bool mayChange(const std::string& key, const std::string& edited, session::EditReach reach, const XData& stored) {
    const std::string own = prefixOf(edited);
    if (reach == session::EditReach::Nothing) return false;
    const bool whole = reach == session::EditReach::Moves && movesWhole(edited, stored);
    if (prefixOf(key) == own) {
        const bool keepsShape = whole && (own.starts_with("Wing") || own.starts_with("Equipment") || own.starts_with("FuelTank"));
        return !keepsShape || key.ends_with(".refX") || key.ends_with(".refY") || key.ends_with(".refZ");
    }
    if (whole) return false;
    return key == "Params.GrossWeight" || (own.starts_with("Wing") && key.starts_with("FuelTank") && key.ends_with(".fuelVolume"));
}

/// One edit of the table on its design, in the view that shows its entity: refused with the design
/// and its drawing as they were, or taken, changing only what mayChange lets it; then UNDO gives
/// the design before it, REDO the edited one, and no view switch changes it.
void followsTheEdit(ProgramSession& s, const std::filesystem::path& base, const session::ReachingEdit& e) {
    const session::CommandEdit& edit = e.edit;
    session::openDrawing(s, base);
    s.run(edit.view);
    s.run("ZOOMEXTENTS");
    const session::Snapshot shown = s.snapshot();
    const XData before = s.design()->storedForm();
    const std::size_t boxes = s.boxes().size();
    edit.apply(s);
    const XData after = s.design()->storedForm();
    const std::vector<NumberChange> changes = findNumberChanges(before, after, ChangesCompared::All);
    if (changes.empty()) {
        // refused, or nothing of the design read: as it was, the drawing too where a word was said
        if (s.boxes().size() > boxes && s.snapshot() != shown)
            s.fail(edit.what + ": refused saying \"" + s.boxes().back().text + "\", yet " + s.snapshot().differenceFrom(shown));
        return;
    }
    for (const NumberChange& c : changes)
        if (!mayChange(c.key, edit.key, e.reach, before))
            ADD_FAILURE() << edit.what << ": " << c.key << " = " << c.drawn << ", where the design stored " << c.stored;
    s.run("UNDO");
    for (const DesignFault& change : findDesignChanges(before, s.design()->storedForm(), ChangesCompared::All))
        ADD_FAILURE() << edit.what << ", then UNDO: " << change.entry << ", " << change.reason;
    s.run("REDO");
    expectEveryViewKeeps(s, edit.what + ", then UNDO and REDO");
    for (const DesignFault& change : findDesignChanges(after, s.design()->storedForm(), ChangesCompared::All))
        ADD_FAILURE() << edit.what << ", then UNDO, REDO and the views: " << change.entry << ", " << change.reason;
}

}  // namespace

// Every component's every entity in every view, on designs of every kind the wizard makes, each in
// its own unit, and on the tests' and the shipped designs: MOVE along each axis, ROTATE, SCALE,
// MIRROR, a grip, INSERTVERTEX on and half a pixel off each edge, each pane row. After each step
// every stored number stays or changes only with the edited component (what hangs on it keeps its
// fractions), a move changes no shape and no weight, and UNDO, REDO and every view keep the design.
// The suite runs every 97th case; VANTREL_DESIGN_CASES=all runs them all.
TEST(DesignFollowsEditsSessions, EveryEditOfEveryEntityIsReadAsWhatItDoesToItsComponent) {
    const testing_support::TempFolder folder;
    struct Case {
        std::filesystem::path base;
        session::ReachingEdit edit;
    };
    std::vector<Case> all;
    for (const std::filesystem::path& base : designsOfEveryKindAndUnit(folder.path()))
        for (session::ReachingEdit& edit : session::editsOfEveryEntity(base)) {
            edit.edit.what = base.stem().string() + ": " + edit.edit.what;
            all.push_back({base, std::move(edit)});
        }
    ASSERT_GT(all.size(), 5000u);
    std::vector<Case> chosen;
    const session::CaseChoice choice = session::caseChoice(97);
    for (std::size_t i = choice.first; i < all.size(); i += choice.stride) chosen.push_back(all[i]);
    session::runCases(chosen.size(), [&](ProgramSession& s, std::size_t i) { followsTheEdit(s, chosen[i].base, chosen[i].edit); });
}
