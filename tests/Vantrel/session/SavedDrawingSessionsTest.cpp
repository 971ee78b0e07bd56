// What a save draws anew (the read-back of the view it is made in) is held to what OPEN asks
// of the file: a save that would write a drawing OPEN refuses, or that erased part of a
// component's drawing, writes nothing and says why, and the old file keeps every byte. An
// edit whose read-back would erase part of a component's drawing is taken back, and a view
// switch on a design nobody edited never says an edit was taken back.

#include "FileContents.h"
#include "ProgramSession.h"
#include "SessionScripts.h"

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/UndoGroup.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "lifting_surfaces/LiftingSurfaceSegment.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <filesystem>
#include <functional>
#include <string>

using session::newDesign;
using session::newSavedDesign;
using session::ProgramSession;
using session::runSession;

namespace {

constexpr const char* kSaveError = "Vantrel File Save Error";

/// The wizard's design with two engines in wing nacelles.
void newTwin(ProgramSession& s) {
    s.wizard([](AirplaneSizingWizard& w) {
         w.EngineConfiguration->setCurrentText("Side-by-Side Twin - Tractor");
         ProgramSession::finishWithDefaults(w);
     }).run("NEWAIRPLANE");
    if (s.design()->nacelles.empty()) s.fail("the twin has no nacelles");
}

clsBody& bodyOf(IComponent* component) { return dynamic_cast<IBodyComponent&>(*component).getBody(); }

LiftingSurfaceClass& surface(ProgramSession& s, const char* type) {
    for (const auto& w : s.design()->wings)
        if (LiftingSurfaceClass* ls = LiftingSurfaceComponent::surfaceOf(w.get()); ls && ls->ls_type == type) return *ls;
    s.fail(std::string("the design has no ") + type);
}

}  // namespace

// A design whose numbers disagree with its drawing (as a damaged file brought it in): the
// save's read-back of the side view stretches the fuselage's or a nacelle's top view tenfold,
// or draws a nacelle 99 m aft, and the file would not open again. Each save is refused naming
// the component, its key and the value; the file saved before keeps every byte.
TEST(SavedDrawingSessions, ASaveWhoseDrawingWouldNotOpenAgainWritesNothing) {
    const struct {
        const char* name;
        bool twin;
        std::function<void(drawing&)> damage;
        const char* said;
    } cases[] = {
        {"the fuselage's length a tenth of its drawing", false,
         [](drawing& d) { bodyOf(d.Fuselage.get()).Length /= 10.0; },
         "The design was not saved: the fuselage would read back in the top view as Fuselage.station"},
        {"a nacelle's length a tenth of its drawing", true,
         [](drawing& d) { bodyOf(d.nacelles.front().get()).Length /= 10.0; },
         "The design was not saved: nacelle 1 would read back in the top view as Nacelle1.station"},
        {"a nacelle 99 m aft of its drawing", true,
         [](drawing& d) { bodyOf(d.nacelles.front().get()).ref_point.x = 99.0; },
         "The design was not saved: nacelle 1 would read back in the top view as Nacelle1.station"},
    };
    for (const auto& c : cases) {
        runSession(c.name, [&](ProgramSession& s) {
            SCOPED_TRACE(c.name);
            if (c.twin) newTwin(s);
            else newDesign(s);
            const auto file = s.folder() / "design.dxf";
            s.chooseFile(file).run("SAVEAS");
            const std::string bytes = testing_support::readFile(file);
            s.act(c.name, [&] { c.damage(*s.design()); });
            const std::size_t boxes = s.boxes().size();
            s.run("SAVE");
            ASSERT_EQ(s.boxes().size(), boxes + 1) << "saved without a word";
            EXPECT_EQ(s.boxes().back().title, kSaveError);
            EXPECT_NE(s.boxes().back().text.find(c.said), std::string::npos) << s.boxes().back().text;
            EXPECT_NE(s.boxes().back().text.find("outside its range"), std::string::npos) << s.boxes().back().text;
            EXPECT_EQ(testing_support::readFile(file), bytes);
            const auto other = s.folder() / "other.dxf";
            s.chooseFile(other).run("SAVEAS");
            EXPECT_FALSE(std::filesystem::exists(other));
            // the file kept opens as it was saved
            const std::size_t beforeOpen = s.boxes().size();
            s.answerBox(ui::Answer::No).chooseFile(file).run("OPEN");
            ASSERT_EQ(s.boxes().size(), beforeOpen + 1);   // the save question only
            EXPECT_FALSE(s.document().isModified());
        });
    }
}

// The same design after a view switch: the switch reads back the side view, which would give
// a top view no design has. Nothing was edited: the box says the view stayed, never that an
// edit was taken back, and the design keeps its view and its numbers.
TEST(SavedDrawingSessions, AViewSwitchOnADesignNobodyEditedClaimsNoEdit) {
    runSession("a view switch on a design whose drawing disagrees with its numbers", [](ProgramSession& s) {
        newDesign(s);
        s.act("the fuselage's length a tenth of its drawing", [&] { bodyOf(s.design()->Fuselage.get()).Length /= 10.0; });
        const session::Snapshot before = s.snapshot();
        const std::size_t boxes = s.boxes().size();
        s.run("TOPVIEW");
        ASSERT_EQ(s.boxes().size(), boxes + 1);
        EXPECT_EQ(s.boxes().back().text.find("The view was not changed: Fuselage would read back in the top view with "
                                             "station of frame "),
                  0u)
            << s.boxes().back().text;
        EXPECT_EQ(s.design()->current_view, "SIDE");
        // The drawing and what it stores stay; the refusal reads the design back from them,
        // so the length the act put in memory alone is gone.
        const session::Snapshot after = s.snapshot();
        EXPECT_EQ(after.entities, before.entities);
        EXPECT_EQ(after.parameters, before.parameters) << after.differenceFrom(before);
    });
}

// Redraws that left part of a component's drawing out without a word: a wing of 6 mm
// semi-span against its drawing turns upright at the save's read-back, where its fuel tank was
// not drawn (now drawn in the side view with the wing's planform, and saved); the fin's tip
// leading edge moved onto its trailing edge leaves a tip of no chord, whose section the top view
// does not draw: the edit is taken back, naming the component and its key.
TEST(SavedDrawingSessions, NothingOfAComponentsDrawingIsDroppedWithoutAWord) {
    runSession("a save that would drop a wing tank's drawing", [](ProgramSession& s) {
        const auto [file, bytes] = newSavedDesign(s);
        s.act("the main wing's semi-span 6 mm", [&] {
            LiftingSurfaceClass& wing = surface(s, "AFTWING");
            wing.segment(0)->semi_span = 0.006;
            wing.recalcValues();
        });
        s.run("SAVE");
        ASSERT_NE(testing_support::readFile(file), bytes);
        cad::Document saved;
        saved.open(file.string());
        XData stored;
        ASSERT_TRUE(stored.loadVTLParameters(saved));
        const cad::Entity* outline = saved.findEntity(stored.getParam("FuelTank1.outline"));
        ASSERT_TRUE(outline) << "the tank's drawing was dropped";
        EXPECT_EQ(outline->layer(), "SIDE-FUELTANK");
    });
    runSession("a save whose read-back leaves the design no range of balance", [](ProgramSession& s) {
        newDesign(s);
        s.act("the main wing's semi-span 59 m", [&] {
            LiftingSurfaceClass& wing = surface(s, "AFTWING");
            wing.segment(0)->semi_span = 59.0;
            wing.recalcValues();
        });
        const std::size_t boxes = s.boxes().size();
        s.chooseFile(s.folder() / "design.dxf").run("SAVEAS");
        ASSERT_GT(s.boxes().size(), boxes) << "the cg-limits line went without a word";
        EXPECT_EQ(s.boxes()[boxes].text.find("The centre-of-gravity range is no longer drawn in the side view: the "
                                             "forward limit ("),
                  0u)
            << s.boxes()[boxes].text;
    });
    runSession("the fin's tip vertex moved onto the next", [](ProgramSession& s) {
        newDesign(s);
        LiftingSurfaceClass& fin = surface(s, "VERTICALTAIL");
        ASSERT_TRUE(fin.getSideOutline());
        cad::Entity* outline = s.document().findEntity(fin.getSideOutline()->handle());
        ASSERT_TRUE(outline);
        const session::Snapshot before = s.snapshot();
        const std::size_t boxes = s.boxes().size();
        s.act("move the tip's leading edge onto its trailing edge", [&] {
            const cad::UndoGroup edit(s.document());
            outline->invalidate();
            auto& vertices = outline->change<cad::PolylineData>().vertices;
            vertices[1] = vertices[2];
            outline->update();
        });
        ASSERT_EQ(s.boxes().size(), boxes + 1) << "taken without a word";
        EXPECT_EQ(s.boxes().back().text.find("The edit was taken back: Vertical Stabilizer cannot take its side outline as drawn: "
                                             "it has 3 corners, where it takes 4."),
                  0u)
            << s.boxes().back().text;
        EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
    });
}

// The wizard's layout, whatever its choices, is the design its views show: each view reads
// back as stored, and its save opens again as itself.
TEST(SavedDrawingSessions, EveryLayoutOfTheWizardReadsBackAsStoredAndReopens) {
    using List = QComboBox* AirplaneSizingWizard::*;
    const std::pair<const char*, List> lists[] = {
        {"Engine Type", &AirplaneSizingWizard::EngineType},
        {"Wing Configuration", &AirplaneSizingWizard::WingConfiguration},
        {"Aft Wing Placement", &AirplaneSizingWizard::AftWingPlacement},
        {"Empennage", &AirplaneSizingWizard::Empennage},
        {"Landing Gear", &AirplaneSizingWizard::LandingGear},
        {"Engine Configuration", &AirplaneSizingWizard::EngineConfiguration},
    };
    int laidOut = 0;
    runSession("every choice of the wizard's lists, saved and opened", [&](ProgramSession& s) {
        for (const auto& [name, list] : lists) {
            for (int index = 0; index < 8; ++index) {
                s.run("NEW");
                bool offered = false;
                s.wizard([&, list = list](AirplaneSizingWizard& w) {
                     QComboBox* box = w.*list;
                     offered = box->isEnabled() && index < box->count();
                     if (!offered) return ProgramSession::cancelWizard(w);
                     box->setCurrentIndex(index);
                     ProgramSession::finishWithDefaults(w);
                 }).run("NEWAIRPLANE");
                if (!offered || !s.design()) continue;
                ++laidOut;
                const std::string what = std::string(name) + " choice " + std::to_string(index);
                if (const auto fault = s.design()->findReadBackFault(drawing::ReadBackHeld::AsStored))
                    ADD_FAILURE() << what << ": " << s.design()->faultInWords(*fault);
                const std::string file = (s.folder() / "layout.dxf").string();
                s.chooseFile(file).run("SAVEAS");
                EXPECT_FALSE(s.document().isModified()) << what << ": the save was refused";
                const session::Snapshot saved = s.snapshot();
                s.chooseFile(file).run("OPEN");
                EXPECT_EQ(s.snapshot(), saved) << what << ": " << s.snapshot().differenceFrom(saved);
            }
        }
    });
    EXPECT_GT(laidOut, 20);
}
