// An edit made in the views is read back into the design as it ends. One that would leave the
// design holding what no valid design holds (and so what no save writes) is taken back whole,
// drawing and parameters, with one message naming the component, the key, the value and the
// range; a good edit applies as before, and UNDO and REDO go on from before the refused one.

#include "FileContents.h"
#include "InRangeDamage.h"
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "WizardDesigns.h"

#include "cad/model/Document.h"
#include "cad/model/Grips.h"
#include "commands/SelectionCommands.h"
#include "components_window/ComponentCommands.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "document/vtlPolyline.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using session::newDesign;
using session::ProgramSession;
using session::runSession;

namespace {

const LiftingSurfaceClass* firstWing(ProgramSession& s) {
    const LiftingSurfaceClass* wing = s.design() && !s.design()->wings.empty()
                                          ? LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get())
                                          : nullptr;
    if (!wing) s.fail("the design has no first wing");
    return wing;
}

/// The first wing's entity in a view: its outline in the top view, its first in another.
cad::Entity& wingEntity(ProgramSession& s, const std::string& view = "TOP") {
    if (view == "TOP") {
        const vtlPolyline* drawn = firstWing(s)->getTopOutline();
        if (cad::Entity* e = drawn ? s.document().findEntity(drawn->handle()) : nullptr) return *e;
    }
    const IComponent* wing = s.design()->wings.front().get();
    cad::Entity* found = nullptr;
    s.document().modelSpace().forEach([&](cad::Entity& e) {
        if (!found && e.layer().starts_with(view + "-") && s.design()->hitTest(e.handle().text()) == wing) found = &e;
    });
    if (!found) s.fail("the first wing has no entity in the " + view + " view");
    return *found;
}

std::string number(double v) {
    std::ostringstream text;
    text.precision(17);
    text << v;
    return text.str();
}

/// Every entity of the component in the view added to the selection.
void selectInView(ProgramSession& s, const IComponent* component, const std::string& view) {
    std::vector<cad::Entity*> found;
    s.document().modelSpace().forEach([&](cad::Entity& e) {
        if (e.layer().starts_with(view + "-") && s.design()->hitTest(e.handle().text()) == component) found.push_back(&e);
    });
    if (found.empty()) s.fail("the component has no entity in the " + view + " view");
    s.act("select the component's entities", [&] {
        for (cad::Entity* e : found) Actions::selectEntity(e);
    });
}

/// The first wing's entity in a view (the top outline unless named) moved by (dx, dy) metres with MOVE.
void moveWing(ProgramSession& s, double dx, double dy, const std::string& view = "TOP") {
    cad::Entity& outline = wingEntity(s, view);
    s.act("select the wing's outline", [&] { Actions::selectEntity(&outline); });
    const double scale = s.design()->drawing_scale;
    s.type("0,0").type(number(dx * scale) + "," + number(dy * scale)).run("MOVE");
    s.run("CANCEL");
}

/// A grip of the first wing's top outline dragged by two clicks to `to`, as a designer drags it.
void dragWingGrip(ProgramSession& s, int grip, const std::function<cad::Point(const std::vector<cad::Point>&)>& to) {
    cad::Entity& outline = wingEntity(s);
    session::dragGrip(s, outline, static_cast<std::size_t>(grip), to(cad::gripPoints(outline)));
}

/// The drawing as its file format writes it, without the read-back a save makes first. The
/// handle seed is left out: handles a taken-back step used are not given out again.
std::string drawingBytes(ProgramSession& s, const std::string& name) {
    const std::filesystem::path file = s.folder() / name;
    cad::drawingFormat()->write(s.document(), file.string());
    std::string bytes = testing_support::readFile(file);
    const std::size_t seed = bytes.find("$HANDSEED\n5\n");
    if (seed == std::string::npos) s.fail("the written drawing has no handle seed");
    bytes.erase(seed, bytes.find('\n', seed + 12) - seed);
    return bytes;
}

/// In the view `viewWord` shows, a good edit of the wing and a save, then `edit`: it is refused
/// with one message that begins with `refusal` and holds `reason`, and leaves the drawing and
/// the design as saved, with no step to redo. The history then walks to its start (a new
/// design) and back, and the design still saves.
void expectTakenBackWhole(ProgramSession& s, const std::string& viewWord, const std::function<void(ProgramSession&)>& edit,
                          const std::string& refusal, const std::string& reason) {
    if (s.document().canUndo()) s.fail("the design has a history before the edits");
    const session::Snapshot start = s.snapshot();
    s.run(viewWord);
    s.run("ZOOMEXTENTS");
    s.run("ZOOMOUT");
    moveWing(s, -0.05, 0.0);   // a good edit first, for UNDO and REDO to walk over
    s.chooseFile(s.folder() / "base.dxf").run("SAVEAS");
    const session::Snapshot kept = s.snapshot();
    const std::string before = drawingBytes(s, "before.dxf");
    const std::size_t boxes = s.boxes().size();

    edit(s);

    if (s.boxes().size() != boxes + 1) s.fail("the edit was not refused with one message");
    const std::string& said = s.boxes().back().text;
    EXPECT_EQ(said.find(refusal), 0u) << said;
    EXPECT_NE(said.find(reason), std::string::npos) << said;
    EXPECT_EQ(s.snapshot(), kept) << s.snapshot().differenceFrom(kept);
    EXPECT_TRUE(drawingBytes(s, "after.dxf") == before) << "the drawing differs after the refusal";
    EXPECT_FALSE(s.document().canRedo()) << "the refused edit left a step to redo";
    EXPECT_FALSE(s.document().isModified()) << "the refusal left the drawing saved as modified";

    // UNDO takes back the good edit before it, REDO brings that back, and nothing else.
    s.run("UNDO");
    EXPECT_NE(s.snapshot(), kept);
    s.run("REDO");
    EXPECT_EQ(s.snapshot(), kept) << s.snapshot().differenceFrom(kept);
    EXPECT_FALSE(s.document().canRedo());
    s.walkHistory(start);
    s.chooseFile(s.folder() / "saved.dxf").run("SAVEAS");
    EXPECT_FALSE(s.document().isModified()) << "the design was left unsavable: " << s.boxes().back().text;
}

}  // namespace

TEST(ViewEditsSessions, AnEditThatBreaksTheDesignIsTakenBackWhole) {
    struct Case {
        const char* name;
        std::function<void(ProgramSession&)> edit;
        const char* refusal;   // how the message begins
        const char* reason = "outside its range from";
    };
    const Case cases[] = {
        // 300 m from the nose: beyond where any part of a light airplane sits.
        {"MOVE far away", [](ProgramSession& s) { moveWing(s, 300.0, 0.0); },
         "The edit was taken back: Main Wing would hold reference position x = "},
        // An entity of the side view, which is not shown, selected by handle: read back in its own view.
        {"MOVE in the side view far up", [](ProgramSession& s) { moveWing(s, 0.0, 300.0, "SIDE"); },
         "The edit was taken back: Main Wing would hold reference position z = "},
        // The wing's tank moved a metre aft, past the wing's trailing edge (the wing moved takes its
        // tank with it).
        {"MOVE of its tank off the wing",
         [](ProgramSession& s) {
             session::selectStored(s, "FuelTank1.outline");
             const double scale = s.design()->drawing_scale;
             s.type("0,0").type(number(scale) + ",0").run("MOVE");
             s.run("CANCEL");
         },
         "The edit was taken back: Fuel Tank #1 would hold ", "the tank reaches past its wing"},
        // The tip's leading edge dragged ahead of the root by four times the span: a sweep or
        // a tip chord no wing has.
        {"grip of the tip dragged forward",
         [](ProgramSession& s) {
             dragWingGrip(s, 1, [](const std::vector<cad::Point>& g) {
                 const double span = std::hypot(g[1].x - g[0].x, g[1].y - g[0].y);
                 const double cx = g[3].x - g[0].x, cy = g[3].y - g[0].y, chord = std::hypot(cx, cy);
                 return cad::Point{g[1].x - 4.0 * span * cx / chord, g[1].y - 4.0 * span * cy / chord, 0.0};
             });
         },
         "The edit was taken back: Main Wing would hold "},
        // The fuselage turned end for end has no length: its own warning is no news beside the refusal.
        {"ROTATE a half turn of the wing with the fuselage in the side view",
         [](ProgramSession& s) {
             selectInView(s, s.design()->wings.front().get(), "SIDE");
             selectInView(s, dynamic_cast<const IComponent*>(s.design()->Fuselage.get()), "SIDE");
             s.type("0,0").type("180").run("ROTATE");
             s.run("CANCEL");
         },
         "The edit was taken back: "},
    };
    for (const Case& c : cases) {
        runSession(c.name, [&](ProgramSession& s) {
            newDesign(s);
            expectTakenBackWhole(s, "TOPVIEW", c.edit, c.refusal, c.reason);
        });
    }
}

namespace {

const IComponent* firstEquipmentItem(ProgramSession& s) {
    if (s.design()->equipment.empty()) s.fail("the design has no equipment item");
    return dynamic_cast<const IComponent*>(s.design()->equipment.front().get());
}

/// The first equipment item's top outline moved by dx metres with MOVE, with the top view's
/// entities of the components given.
void moveEquipmentItem(ProgramSession& s, double dx, const std::vector<const IComponent*>& with = {}) {
    selectInView(s, firstEquipmentItem(s), "TOP");
    for (const IComponent* c : with) selectInView(s, c, "TOP");
    s.type("0,0").type(number(dx * s.design()->drawing_scale) + ",0").run("MOVE");
    s.run("CANCEL");
}

/// The first equipment item's weight changed in its dialog, with OK.
void weighEquipmentItem(ProgramSession& s, double weight) {
    IComponent* item = const_cast<IComponent*>(firstEquipmentItem(s));
    s.dialog([weight](QWidget& w) {
        w.findChild<QLineEdit*>("Weight")->setText(QString::number(weight));
        w.findChild<QPushButton*>("OK")->click();
    });
    s.act("equipment dialog", [&] { Actions::editComponentProperties(*s.design(), item); });
}

/// The fuselage's upper side outline raised by 0.2 m with no step to undo, as a change beside
/// the history would: the drawing no longer reads back as the design stored.
void raiseFuselageUntold(ProgramSession& s) {
    cad::Entity* outline = s.document().findEntity(s.design()->storedForm().getParam("Fuselage.sideUpperOutline"));
    if (!outline) s.fail("the fuselage has no upper side outline");
    s.act("raise the fuselage's upper side outline, not recorded", [&] {
        const cad::Document::UndoPause pause(s.document());
        cad::Matrix up;
        up.translate(0.0, 0.2 * s.design()->drawing_scale, 0.0);
        outline->transform(up);
    });
}

}  // namespace

// The check after a step that touched an equipment item alone reads back that item alone, once
// the drawing was found reading back sound just before. A step that touched anything else, what
// reads back with that, and a change made beside the history are read back whole, and the fault
// found there, in a view the step did not edit, refuses the step as before; a fault found once is
// found again at the next step.
TEST(ViewEditsSessions, AStepOnAnEquipmentItemIsCheckedForAllItCouldChange) {
    struct Case {
        const char* name;
        std::function<void(ProgramSession&)> before;   // after the good step, before the refused ones
        std::function<void(ProgramSession&)> edit;
        const char* refusal;   // how the message begins
        int times;             // the edit made again after its refusal
    };
    const Case cases[] = {
        // (the main wing moved takes its tank with it: the tank's own outline moved off the wing)
        {"the item moved with the wing's tank off its wing", [](ProgramSession&) {},
         [](ProgramSession& s) { moveEquipmentItem(s, 1.0, {dynamic_cast<const IComponent*>(s.design()->fuel_tanks.front().get())}); },
         "The edit was taken back: Fuel Tank #1 would hold chord start = ", 1},
        {"the item moved after an untold change of the fuselage's side view", raiseFuselageUntold,
         [](ProgramSession& s) { moveEquipmentItem(s, 0.05); },
         "The edit was taken back: Fuselage would read back in the side view with ", 2},
        {"the item weighed after an untold change of the fuselage's side view", raiseFuselageUntold,
         [](ProgramSession& s) { weighEquipmentItem(s, 12.5); },
         "was taken back: Fuselage would read back in the side view with ", 2},
    };
    for (const Case& c : cases) {
        runSession(c.name, [&](ProgramSession& s) {
            newDesign(s);
            s.run("TOPVIEW");
            s.run("ZOOMEXTENTS");
            const std::size_t good = s.boxes().size();
            // good steps first: the last one's check finds the drawing sound
            moveEquipmentItem(s, -0.05);
            weighEquipmentItem(s, 11.5);
            if (s.boxes().size() != good) s.fail("a good step was refused: " + s.boxes().back().text);
            c.before(s);
            for (int i = 0; i < c.times; ++i) {
                const session::Snapshot kept = s.snapshot();
                const std::size_t boxes = s.boxes().size();
                c.edit(s);
                ASSERT_EQ(s.boxes().size(), boxes + 1) << c.name << ": not refused with one message";
                const std::string& said = s.boxes().back().text;
                EXPECT_TRUE(said.starts_with(c.refusal) || (said.starts_with("The change of ") && said.find(c.refusal) != std::string::npos))
                    << c.name << ": " << said;
                EXPECT_EQ(s.snapshot(), kept) << c.name << ": " << s.snapshot().differenceFrom(kept);
            }
        });
    }
}

namespace {

/// Steps taken one after another; after each the session took, the whole check (every component
/// read again for each view) finds the design sound, as valid and as stored. Some steps are to be
/// taken and some refused.
void stepsAgainstTheWholeCheck(ProgramSession& s, const std::string& on, int steps, const std::function<void(int)>& take) {
    int taken = 0, refused = 0;
    for (int step = 0; step < steps; ++step) {
        const std::size_t boxes = s.boxes().size();
        take(step);
        if (s.boxes().size() != boxes) {
            ++refused;
            continue;
        }
        ++taken;
        for (const auto held : {drawing::ReadBackHeld::Valid, drawing::ReadBackHeld::AsStored}) {
            const std::optional<drawing::ReadBackFault> fault = s.design()->findReadBackFault(held);
            EXPECT_FALSE(fault) << on << ", step " << step << " let through, read back in the " << (fault ? fault->view : "")
                                << " view: " << (fault ? fault->fault.describe("holds") : "");
        }
    }
    EXPECT_GT(taken, 5) << on;
    EXPECT_GT(refused, 0) << on;
}

}  // namespace

// A step that touched an equipment item alone is checked from one reading of the design for
// the three views, that item read back alone. Whatever such a check lets through, the whole
// check (every component read again for each view) finds sound too; and it refuses some.
TEST(ViewEditsSessions, AnEquipmentStepTheCheckLetsThroughTheWholeCheckFindsSound) {
    runSession("equipment steps against the whole check", [](ProgramSession& s) {
        newDesign(s);
        s.run("TOPVIEW");
        s.run("ZOOMEXTENTS");
        std::mt19937 random(23);
        std::uniform_real_distribution<double> by(-3.0, 3.0), weight(-50.0, 400.0), scale(-6.0, 2.0);
        stepsAgainstTheWholeCheck(s, "an equipment item", 30, [&](int step) {
            switch (step % 3) {
            case 0: moveEquipmentItem(s, by(random)); break;
            case 1: weighEquipmentItem(s, weight(random)); break;
            default:   // as small as nothing, or several times as large
                selectInView(s, firstEquipmentItem(s), "TOP");
                s.type("0,0").type(number(std::pow(10.0, scale(random)))).run("SCALE");
                s.run("CANCEL");
            }
        });
    });
}

// A step that touched an engine or its propeller alone is checked with the two of them read back
// (the propeller's side view takes the engine's pitch), one on the landing gear with the gear
// alone, the rest as the reading before the step left them. Whatever such a check lets through,
// the whole check finds sound too; and it refuses some (a scaled reference).
TEST(ViewEditsSessions, AnEngineOrGearStepTheCheckLetsThroughTheWholeCheckFindsSound) {
    const struct Case {
        const char* what;
        std::function<const IComponent*(drawing&)> component;
    } cases[] = {
        {"the engine", [](drawing& d) -> const IComponent* { return d.engines.front().get(); }},
        {"the propeller", [](drawing& d) -> const IComponent* { return d.propellers.front().get(); }},
        {"the landing gear", [](drawing& d) -> const IComponent* { return d.landing_gear.get(); }},
    };
    for (const Case& c : cases) {
        runSession(c.what, [&](ProgramSession& s) {
            newDesign(s);
            s.run("SIDEVIEW");
            s.run("ZOOMEXTENTS");
            if (s.design()->engines.empty() || s.design()->propellers.empty()) s.fail("the design has no propeller engine");
            const double scale = s.design()->drawing_scale;
            std::mt19937 random(29);
            std::uniform_real_distribution<double> by(-0.3, 0.3), turn(-15.0, 15.0), factor(-1.0, 1.0);
            stepsAgainstTheWholeCheck(s, c.what, 18, [&](int step) {
                selectInView(s, c.component(*s.design()), "SIDE");
                switch (step % 3) {
                case 0: s.type("0,0").type(number(by(random) * scale) + "," + number(by(random) * scale)).run("MOVE"); break;
                case 1: s.type("0,0").type(number(turn(random))).run("ROTATE"); break;
                default: s.type("0,0").type(number(std::pow(2.0, factor(random)))).run("SCALE");
                }
                s.run("CANCEL");
            });
        });
    }
}

namespace {

/// The components whose step's check reads back them and their links alone: the fuselage, the
/// cabin, every lifting surface and what hangs on it (control surfaces, wing tanks), box tanks
/// and nacelles (booms among them), in the design's order, so that a design saved and opened
/// again lists them alike.
std::vector<const IComponent*> linkedComponents(const drawing& d) {
    std::vector<const IComponent*> found;
    if (d.Fuselage) found.push_back(d.Fuselage.get());
    if (d.Cabin) found.push_back(d.Cabin.get());
    for (const auto& wing : d.wings) {
        found.push_back(wing.get());
        for (const IComponent* cs : {wing->inboardControl(), wing->outboardControl()})
            if (cs) found.push_back(cs);
    }
    for (const auto& tank : d.fuel_tanks) found.push_back(tank.get());
    for (const auto& nacelle : d.nacelles) found.push_back(nacelle.get());
    return found;
}

/// One of a component's entities in the view: an outline or a block's reference.
cad::Entity* entityIn(ProgramSession& s, const IComponent* component, const std::string& view) {
    cad::Entity* found = nullptr;
    s.document().modelSpace().forEach([&](cad::Entity& e) {
        if (!found && e.layer().starts_with(view + "-") && s.design()->hitTest(e.handle().text()) == component)
            found = &e;
    });
    return found;
}

/// A nudge of the n-th linked component's entity in the view shown, by in metres; false when
/// the component draws nothing there. The same numbers make the same step again.
bool nudgeLinked(ProgramSession& s, std::size_t n, std::size_t nudge, cad::Point by) {
    const std::vector<const IComponent*> linked = linkedComponents(*s.design());
    cad::Entity* e = entityIn(s, linked[n % linked.size()], s.design()->current_view);
    if (!e) return false;
    const double scale = s.design()->drawing_scale;
    s.act("select the component's entity", [&] { Actions::selectEntity(e); });
    session::entityNudges()[nudge].take(s, *e, {by.x * scale, by.y * scale, 0.0});
    s.run("CANCEL");
    return true;
}

/// The words with every number in them to 9 significant digits: the views turned read back, and
/// a number computed again may move in its last digits.
std::string toNineDigits(const std::string& words) {
    static const std::regex number(R"(-?\d+\.\d+(e[-+]?\d+)?)");
    std::string rounded;
    std::size_t from = 0;
    for (std::sregex_iterator at(words.begin(), words.end(), number), end; at != end; ++at) {
        std::ostringstream text;
        text.precision(9);
        text << std::stod(at->str());
        rounded += words.substr(from, static_cast<std::size_t>(at->position()) - from) + text.str();
        from = static_cast<std::size_t>(at->position() + at->length());
    }
    return rounded + words.substr(from);
}

}  // namespace

// A step on the fuselage, the cabin, a lifting or control surface, a tank or a nacelle is checked
// with what its links read back with it (a surface's control surfaces, wing tank and biplane
// partner; the fuselage's surfaces and cabin), the rest as the reading before the step left them. On designs of every layout, random MOVE, ROTATE,
// SCALE and grip steps in each view: whatever that check lets through the whole check finds
// sound, and what it refuses the whole check refuses with the same words (the step made again
// after the view was turned away and back: two steps on, no reading the check kept is the state
// the step starts from, and it reads the whole design).
TEST(ViewEditsSessions, ALinkedComponentsStepTheCheckLetsThroughTheWholeCheckFindsSound) {
    const std::filesystem::path twinBooms = std::filesystem::path(SESSION_FILES) / "edits" / "twin-pusher-with-booms.dxf";
    std::vector<session::WizardDesign> designs = session::wizardDesigns();
    designs.push_back({"the twin pusher with booms", "", nullptr});
    int refused = 0;
    for (const session::WizardDesign& design : designs) {
        runSession(design.name.c_str(), [&](ProgramSession& s) {
            if (design.choose) session::newWizardDesign(s, design);
            else session::openDrawing(s, twinBooms);
            std::mt19937 random(31);
            std::uniform_real_distribution<double> by(-0.4, 0.4);
            std::uniform_int_distribution<std::size_t> pick(0, 1000), nudges(0, session::entityNudges().size() - 1);
            int taken = 0;
            for (const std::string view : {"TOP", "SIDE", "FRONT"}) {
                s.run(view + "VIEW");
                s.run("ZOOMEXTENTS");
                for (int step = 0; step < 12; ++step) {
                    const std::size_t n = pick(random), nudge = nudges(random);
                    const cad::Point move{by(random), by(random), 0.0};
                    const std::string what = view + " view, step " + std::to_string(step) + ": the " +
                                             session::entityNudges()[nudge].word + " of linked component " +
                                             std::to_string(n % linkedComponents(*s.design()).size());
                    const std::size_t boxes = s.boxes().size();
                    if (!nudgeLinked(s, n, nudge, move)) continue;
                    if (s.boxes().size() == boxes) {
                        ++taken;
                        for (const auto held : {drawing::ReadBackHeld::Valid, drawing::ReadBackHeld::AsStored}) {
                            const std::optional<drawing::ReadBackFault> fault = s.design()->findReadBackFault(held);
                            EXPECT_FALSE(fault) << what << " let through, read back in the " << (fault ? fault->view : "")
                                                << " view: " << (fault ? fault->fault.describe("holds") : "");
                        }
                        continue;
                    }
                    ++refused;
                    const std::string said = s.boxes().back().text;
                    s.run(view == "TOP" ? "SIDEVIEW" : "TOPVIEW");
                    s.run(view + "VIEW");
                    const std::size_t again = s.boxes().size();
                    ASSERT_TRUE(nudgeLinked(s, n, nudge, move)) << what << ": not drawn after the views were turned";
                    ASSERT_EQ(s.boxes().size(), again + 1) << what << " refused (" << said
                                                            << "), the whole check let it through";
                    EXPECT_EQ(toNineDigits(s.boxes().back().text), toNineDigits(said)) << what;
                }
            }
            EXPECT_GT(taken, 10) << design.name;
        });
    }
    EXPECT_GT(refused, 3);
}

// A step on equipment items alone reads back only the items it touched, each of them: two items
// moved together both move in the design, the one between them stays, and UNDO and REDO walk
// between the designs before and after the step.
TEST(ViewEditsSessions, AStepOnSeveralEquipmentItemsReadsBackEachItTouched) {
    runSession("two of three equipment items moved together", [](ProgramSession& s) {
        newDesign(s);
        s.run("TOPVIEW");
        const double scale = s.design()->drawing_scale;
        const cad::Bounds outline = s.document().extents();
        for (int i = 0; i < 2; ++i)
            s.dialog([](QWidget& w) { w.findChild<QPushButton*>("OK")->click(); })
                .click({outline.min.x + 2.0 * i * scale, outline.max.y + 2.0 * scale, 0})
                .run("INSERTEQUIPMENT");
        s.run("ZOOMEXTENTS");
        const std::size_t items = s.design()->equipment.size();
        ASSERT_GE(items, 3u);
        const auto refX = [&](std::size_t i) {
            return s.design()->storedForm().getDoubleParam("Equipment" + std::to_string(i + 1) + ".refX", drawing::fileVersion, NAN);
        };
        std::vector<double> before;
        for (std::size_t i = 0; i < items; ++i) before.push_back(refX(i));
        const session::Snapshot was = s.snapshot();
        const std::size_t boxes = s.boxes().size();
        moveEquipmentItem(s, 0.25, {s.design()->equipment.back().get()});   // the first and the last
        ASSERT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        for (std::size_t i = 0; i < items; ++i)
            EXPECT_NEAR(refX(i), before[i] + (i == 0 || i + 1 == items ? 0.25 : 0.0), 1e-9) << "item " << i + 1;
        EXPECT_FALSE(s.design()->findReadBackFault(drawing::ReadBackHeld::AsStored));
        const session::Snapshot moved = s.snapshot();
        s.run("UNDO");
        EXPECT_EQ(s.snapshot(), was) << s.snapshot().differenceFrom(was);
        s.run("REDO");
        EXPECT_EQ(s.snapshot(), moved) << s.snapshot().differenceFrom(moved);
    });
}

namespace {

/// A body's outline pulled across the one it bounds the body with: the upper side outline and
/// the lower, the starboard top outline and the port, the fuselage's half top outline and the
/// centre line.
struct OutlineAcross {
    const char* what;
    const char* viewWord;
    const char* dragged;   // its stored key after the body's prefix
    const char* bound;     // the outline it crosses; null for the centre line
    bool below;            // pulled below the bound (else above)
    const char* lacks;     // "height" or "width"
};

/// Where the pulled outline goes: 0.3 m past the farthest vertex of its bound.
double beyondBound(ProgramSession& s, const std::string& prefix, const OutlineAcross& a) {
    const std::vector<cad::Point> bound =
        a.bound ? cad::gripPoints(storedEntity(s, prefix + a.bound)) : std::vector<cad::Point>{{0.0, 0.0, 0.0}};
    const auto [low, high] = std::minmax_element(bound.begin(), bound.end(),
                                                 [](const cad::Point& p, const cad::Point& q) { return p.y < q.y; });
    const double margin = 0.3 * s.design()->drawing_scale;
    return a.below ? low->y - margin : high->y + margin;
}

/// The outline's middle vertex dragged by its grip across the bound.
void dragAcross(ProgramSession& s, const std::string& prefix, const OutlineAcross& a) {
    cad::Entity& outline = storedEntity(s, prefix + a.dragged);
    const std::vector<cad::Point> grips = cad::gripPoints(outline);
    const std::size_t middle = grips.size() / 2;
    session::dragGrip(s, outline, middle, {grips[middle].x, beyondBound(s, prefix, a), 0.0});
}

/// The whole outline moved with MOVE until its middle vertex lies across the bound.
void moveAcross(ProgramSession& s, const std::string& prefix, const OutlineAcross& a) {
    cad::Entity& outline = storedEntity(s, prefix + a.dragged);
    const std::vector<cad::Point> grips = cad::gripPoints(outline);
    const double dy = beyondBound(s, prefix, a) - grips[grips.size() / 2].y;
    s.act("select the outline", [&] { Actions::selectEntity(&outline); });
    s.type("0,0").type("0," + number(dy)).run("MOVE");
    s.run("CANCEL");
}

}  // namespace

// A body's outline edited across the other one of its view (in the side view, the upper below the
// lower; in the top view, the starboard beside the port or across the centre line) gives a body
// of no height or width there, whose frames would be drawn upside down. Such an edit was
// accepted, and a later reread of the design drew a frame upside down where the save found
// another frame's entity, so that the save was refused. It is taken back as it ends, naming
// the body and where it would have no height or width.
TEST(ViewEditsSessions, AnOutlineEditedAcrossItsBodyIsTakenBackWhole) {
    const OutlineAcross fuselage[] = {
        {"the upper side outline below the lower", "SIDEVIEW", "sideUpperOutline", "sideLowerOutline", true, "height"},
        {"the lower side outline above the upper", "SIDEVIEW", "sideLowerOutline", "sideUpperOutline", false, "height"},
        {"the top outline across the centre line", "TOPVIEW", "topOutline", nullptr, true, "width"},
    };
    const OutlineAcross nacelle[] = {
        {"the upper side outline below the lower", "SIDEVIEW", "sideUpperOutline", "sideLowerOutline", true, "height"},
        {"the starboard top outline beyond the port", "TOPVIEW", "topStarboardOutline", "topPortOutline", true,
         "width"},
    };
    const auto twin = [](AirplaneSizingWizard& w) {
        w.EngineType->setCurrentText("Piston");
        w.EngineConfiguration->setCurrentText("Side-by-Side Twin - Tractor");
        ProgramSession::finishWithDefaults(w);
    };
    const struct {
        const char* prefix;
        const char* caption;
        std::span<const OutlineAcross> edits;
        ProgramSession::WizardDriver base;
    } bodies[] = {
        {"Fuselage.", "Fuselage", fuselage, &ProgramSession::finishWithDefaults},
        {"Nacelle1.", "Body #1", nacelle, twin},   // as the components tree names it
    };
    for (const auto& body : bodies)
        for (const OutlineAcross& edit : body.edits)
            for (const bool grip : {true, false}) {
                if (!grip && std::string_view(edit.dragged) != "sideUpperOutline") continue;
                const std::string name = std::string(body.caption) + ": " + edit.what + (grip ? " by a grip" : " by MOVE");
                runSession(name.c_str(), [&](ProgramSession& s) {
                    s.wizard(body.base).run("NEWAIRPLANE");
                    const std::string refusal =
                        std::string("The edit was taken back: ") + body.caption + " would have no " + edit.lacks + " at x = ";
                    expectTakenBackWhole(
                        s, edit.viewWord,
                        [&](ProgramSession& s) { grip ? dragAcross(s, body.prefix, edit) : moveAcross(s, body.prefix, edit); },
                        refusal, edit.lacks == std::string("height") ? "its upper side outline lies " : "outline lies ");
                });
            }
}

TEST(ViewEditsSessions, AGoodEditOfTheViewsIsReadIntoTheDesignAsItIsMade) {
    runSession("good edit", [](ProgramSession& s) {
        newDesign(s);
        s.run("TOPVIEW");
        const double x = firstWing(s)->ref_point.x;
        const std::size_t boxes = s.boxes().size();
        moveWing(s, -0.05, 0.0);
        EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        // Read back as the edit ended: the design holds it before any save, report or view change.
        EXPECT_NEAR(firstWing(s)->ref_point.x, x - 0.05, 1e-9);
        s.run("UNDO");
        EXPECT_NEAR(firstWing(s)->ref_point.x, x, 1e-9);
    });
}

// A nacelle's top outline moved or scaled on its own leaves its nose and tail apart from the
// other side's: they meet between the two, clear of the next vertex of each, as the side view's
// ends do. A jet nacelle's outline, whose ends rise square from the axis, once grew at every
// later view switch and saved what OPEN refused; now the design holds through every view, and
// its save opens as saved.
TEST(ViewEditsSessions, ANacelleOutlineMovedOrScaledAloneHoldsThroughEveryView) {
    const struct {
        const char* engine;
        const char* configuration;
    } twins[] = {{"TurboJet", "Twin - Wing Nacelles"}, {"Piston", "Side-by-Side Twin - Tractor"}};
    const struct {
        const char* what;
        const char* word;
        std::function<std::vector<std::string>(const cad::Entity&, double scale)> answers;
    } edits[] = {
        {"MOVE by 0.3, 0.1 m", "MOVE",
         [](const cad::Entity&, double scale) {
             return std::vector<std::string>{"0,0", number(0.3 * scale) + "," + number(0.1 * scale)};
         }},
        {"SCALE 1.5", "SCALE",
         [](const cad::Entity& e, double) {
             const cad::Point p = cad::gripPoints(e).front();
             return std::vector<std::string>{number(p.x) + "," + number(p.y), "1.5"};
         }},
    };
    for (const auto& twin : twins)
        for (const auto& edit : edits)
            runSession(edit.what, [&](ProgramSession& s) {
                SCOPED_TRACE(std::string(twin.engine) + ", " + edit.what);
                s.wizard([&](AirplaneSizingWizard& w) {
                     w.EngineType->setCurrentText(twin.engine);
                     w.EngineConfiguration->setCurrentText(twin.configuration);
                     ProgramSession::finishWithDefaults(w);
                 }).run("NEWAIRPLANE");
                ASSERT_FALSE(s.design()->nacelles.empty());
                s.run("TOPVIEW");
                cad::Entity* outline =
                    s.document().findEntity(s.design()->storedForm().getParam("Nacelle1.topStarboardOutline"));
                ASSERT_TRUE(outline);
                s.act("select the nacelle's outline", [&] { Actions::selectEntity(outline); });
                for (const std::string& answer : edit.answers(*outline, s.design()->drawing_scale)) s.type(answer);
                const std::size_t boxes = s.boxes().size();
                s.run(edit.word);
                s.run("CANCEL");
                ASSERT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
                const XData edited = s.design()->storedForm();
                for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW", "FRONTVIEW", "TOPVIEW"}) {
                    s.run(view);
                    const auto change = findDesignChange(edited, s.design()->storedForm());
                    EXPECT_FALSE(change) << view << ": " << change->entry << ", " << change->reason;
                }
                const std::filesystem::path saved = s.folder() / "nacelle.dxf";
                s.chooseFile(saved).run("SAVEAS");
                const std::vector<std::string> asSaved = s.snapshot().parameters;
                s.chooseFile(saved).run("OPEN");
                EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
                EXPECT_EQ(s.document().fileName(), saved.string());
                EXPECT_EQ(s.snapshot().parameters, asSaved);
            });
}

// DELETEVERTEX, INSERTVERTEX and FILLET on an outline of an equipment item, a control surface, a
// tank or a wing's front view left every number as it was, and the component was drawn anew with
// its old vertices without a word. Each is now taken back whole with one message naming the
// component and why, or read into the design.
TEST(ViewEditsSessions, AVertexEditIsTakenBackWithAWordOrReadIntoTheDesign) {
    // the first outline of each kind the wizard's design stores
    std::vector<std::string> outlines;
    runSession("the new design's outlines", [&](ProgramSession& s) {
        newDesign(s);
        for (const char* prefix : {"Equipment", "CS", "FuelTank", "Wing1.front"}) {
            const std::vector<StoredHandleEntry> stored = storedHandleEntries(s.design()->storedForm());
            const auto first = std::find_if(stored.begin(), stored.end(),
                                            [&](const StoredHandleEntry& e) { return e.key.starts_with(prefix); });
            if (first == stored.end()) s.fail(std::string("the new design stores no ") + prefix + " outline");
            outlines.push_back(first->key);
        }
    });
    runSession("vertex edits", [&](ProgramSession& s) {
        for (const std::string& key : outlines)
            for (int which = 0; which < 3; ++which) {
                const std::string what = session::vertexEditName(which) + " of " + key;
                newDesign(s);
                const cad::Entity* drawn = s.document().findEntity(s.design()->storedForm().getParam(key));
                if (!drawn) s.fail(what + ": no such entity");
                s.run(drawn->layer().substr(0, drawn->layer().find('-')) + "VIEW");
                s.run("ZOOMEXTENTS");
                const session::Snapshot before = s.snapshot();
                const XData design = s.design()->storedForm();
                const session::DrawnUnder was = session::drawnUnder(s, key);
                const std::size_t boxes = s.boxes().size();
                session::editVertices(s, key, which);
                session::expectNotUndoneSilently(s, what, key, was, design, boxes);
                if (s.boxes().size() == boxes) {
                    if (!findDesignChange(design, s.design()->storedForm())) s.fail(what + ": nothing was edited");
                    continue;
                }
                const std::string& said = s.boxes().back().text;
                EXPECT_EQ(s.boxes().size(), boxes + 1) << what << ": " << said;
                EXPECT_TRUE(said.starts_with("The edit was taken back: ")) << what << ": " << said;
                // drawn anew as it was, or a shape of corners the component does not take
                EXPECT_TRUE(said.find(" anew as it was: its shape comes from its numbers alone") != std::string::npos ||
                            said.find(" as drawn: it has ") != std::string::npos)
                    << what << ": " << said;
                EXPECT_EQ(s.snapshot(), before) << what << ": " << s.snapshot().differenceFrom(before);
                EXPECT_FALSE(s.document().canRedo()) << what << ": the refused edit left a step to redo";
            }
    });
}
