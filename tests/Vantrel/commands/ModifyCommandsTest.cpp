// The modify words: which refuse a locked layer or an empty selection, grips
// while the control works, the undo group on every path, and EXPLODE's new selection.

#include "DraftingFixture.h"

#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"

class ModifyCommandsTest : public DraftingFixture {};

namespace {

constexpr const char* kLocked = "Can't modify entities on locked layers.";
constexpr const char* kEmpty = "No entities are selected.  Please select entities before executing this command.";
constexpr const char* kEmptyForBlock =
    "No entities are selected.  Please select entities for block before executing this command.";

struct Guards {
    const char* word;
    bool refusesLocked;
    const char* emptyRefusal;
    bool asks = true;           // asks the user something when it runs
};

const Guards kGuards[] = {
    {"MOVE", true, kEmpty},
    {"COPY", false, kEmpty},
    {"MIRROR", false, kEmpty},
    {"ARRAY", false, kEmpty},
    {"ROTATE", true, kEmpty},
    {"SCALE", true, kEmpty},
    {"TRIM", false, "No cutting entities are selected.  Please select cutting entities before executing this command."},
    {"EXTEND", false, "No boundary entities are selected.  Please select boundary entities before executing this command."},
    {"EXPLODE", true, kEmpty, false},
    {"SCALE2D", true, kEmpty},
    {"BLOCK", true, kEmptyForBlock},
    {"WBLOCK", false, kEmptyForBlock},
};

}  // namespace

TEST_F(ModifyCommandsTest, GuardsByWordLockValueAndEmptySelection) {
    addLayer("L", 0);
    cad::Entity& free = addOn("0", cad::LineData{{0, 0, 0}, {1, 0, 0}});
    cad::Entity& held = addOn("L", cad::LineData{{0, 1, 0}, {1, 1, 0}});
    const int drawn = count();
    for (const Guards& g : kGuards) {
        for (int lock : {1, -1, 0}) {
            doc().layers().change("L").locked = lock;
            doc().clearUndo();
            selection().clear();
            select({&free, &held});
            commandLine().ClearHistory();
            const int asked = script->requests();
            cancel();
            run(g.word);
            const bool refused = lock == 1 && g.refusesLocked;
            EXPECT_EQ(history().find(std::string("\r\n") + kLocked) != std::string::npos, refused)
                << g.word << " lock " << lock << ": " << history();
            EXPECT_EQ(script->requests() > asked, !refused && g.asks) << g.word << " lock " << lock;
            if (refused || !g.asks) script = std::make_unique<InputScript>(control().input());   // the unused cancel goes
            EXPECT_FALSE(doc().canUndo()) << g.word << " lock " << lock;
            EXPECT_EQ(doc().undoDepth(), 0) << g.word;
            EXPECT_EQ(count(), drawn) << g.word;
        }
        selection().clear();
        commandLine().ClearHistory();
        const int asked = script->requests();
        run(g.word);
        EXPECT_EQ(script->requests(), asked) << g.word;
        EXPECT_TRUE(history().starts_with(std::string(": \r\n") + g.emptyRefusal)) << g.word << ": " << history();
        EXPECT_FALSE(doc().canUndo()) << g.word;
    }
}

TEST_F(ModifyCommandsTest, TheControlCommandGetsTheSelectionAndIsOneUndoStep) {
    cad::Entity& a = doc().add(cad::LineData{{0, 0, 0}, {2, 0, 0}});
    cad::Entity& b = doc().add(cad::LineData{{0, 1, 0}, {2, 1, 0}});
    doc().clearUndo();
    Actions::selectEntity(&a);
    Actions::selectEntity(&b);
    bool gripsOffWhileCopying = false;
    script->type("0,0").then([&] {
        gripsOffWhileCopying = !a.gripsShown() && !b.gripsShown();
        control().input().answer("5,5");
    });
    run("COPY");
    EXPECT_TRUE(gripsOffWhileCopying);
    EXPECT_TRUE(a.gripsShown() && b.gripsShown());
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(last().data<cad::LineData>(), (cad::LineData{{5, 6, 0}, {7, 6, 0}}));
    ASSERT_TRUE(doc().undo());
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(doc().canUndo());

    script->type("0,0").type("90");
    run("ROTATE");
    EXPECT_EQ(a.data<cad::LineData>().end.y, 2.0);
    ASSERT_TRUE(doc().undo());
    EXPECT_EQ(a.data<cad::LineData>(), (cad::LineData{{0, 0, 0}, {2, 0, 0}}));
    // cancelled inside the control's command: the group still closes, nothing is left
    script->type("0,0");
    cancel();
    run("ROTATE");
    EXPECT_EQ(doc().undoDepth(), 0);
    EXPECT_FALSE(doc().canUndo());
    EXPECT_FALSE(Actions::commandActive());
}

TEST_F(ModifyCommandsTest, BreakNeedsNoSelection) {
    cad::Entity& line = doc().add(cad::LineData{{0, 0, 0}, {10, 0, 0}});
    doc().clearUndo();
    script->click({5, 0, 0}).type("3,0").type("6,0");
    run("BREAK");
    ASSERT_EQ(count(), 2);
    EXPECT_FALSE(doc().findEntity(line.handle()));
    ASSERT_TRUE(doc().undo());
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(doc().canUndo());
}

TEST_F(ModifyCommandsTest, ExplodeSelectsThePiecesThenWhatCannotExplode) {
    cad::Block& wing = doc().addBlock("Rib", {0, 0, 0});
    wing.add(cad::EntityValue{{}, cad::LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    wing.add(cad::EntityValue{{}, cad::CircleData{{0, 0, 0}, 1.0}, {}});
    cad::Entity& insert = doc().addInsert("Rib", {10, 0, 0});
    cad::Entity& line = doc().add(cad::LineData{{0, 5, 0}, {1, 5, 0}});
    doc().clearUndo();
    Actions::selectEntity(&insert);
    Actions::selectEntity(&line);
    run("EXPLODE");
    const std::vector<cad::Entity*> now = selection().entities();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0]->data<cad::LineData>(), (cad::LineData{{10, 0, 0}, {11, 0, 0}}));
    EXPECT_EQ(now[1]->data<cad::CircleData>(), (cad::CircleData{{10, 0, 0}, 1.0}));
    EXPECT_EQ(now[2], &line);
    for (const cad::Entity* e : now) EXPECT_TRUE(e->gripsShown());
    EXPECT_TRUE(selection().highlight);
    EXPECT_EQ(doc().findSelectionSet("TempSelectionSet"), nullptr);
    EXPECT_EQ(count(), 3);   // the insert went
    ASSERT_TRUE(doc().undo());
    EXPECT_FALSE(doc().canUndo());
    EXPECT_EQ(count(), 2);
    EXPECT_NE(doc().findEntity(insert.handle()), nullptr);

    // nothing explodable: the same selection, in order, and still one step
    selection().clear();
    Actions::selectEntity(&line);
    run("EXPLODE");
    EXPECT_EQ(selection().entities(), std::vector<cad::Entity*>{&line});
    EXPECT_EQ(doc().findSelectionSet("TempSelectionSet"), nullptr);
}

TEST_F(ModifyCommandsTest, ACommandOnManyEntitiesPaintsTheViewOnceAtTheEnd) {
    for (int i = 0; i < 200; ++i) {
        const double x = i % 20 - 10, y = i / 20 - 5;
        doc().add(cad::RectData{{x, y, 0}, 0.5, 0.25, 0.0});
    }
    doc().clearUndo();
    Actions::SelectAll();
    int paints = 0;
    QObject::connect(&view(), &cad::CadView::drawn, &view(), [&paints] { ++paints; });
    QApplication::processEvents();

    paints = 0;
    run("EXPLODE");
    QApplication::processEvents();
    EXPECT_EQ(count(), 800);
    EXPECT_EQ(paints, 1);

    // each point asked shows the view once, for its rubber band; the move itself once more
    paints = 0;
    script->type("0,0").type("5,5");
    run("MOVE");
    QApplication::processEvents();
    EXPECT_EQ(doc().modelSpace().entityAt(0)->data<cad::LineData>().start, (cad::Point{-5, 0, 0}));
    EXPECT_EQ(paints, 3);
}
