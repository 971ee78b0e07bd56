#include "cad/model/CadError.h"
#include "cad/model/ChangedAreas.h"
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "cad/model/UndoRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

using namespace cad;

TEST(CadUndo, NestedGroupsMergeIntoOneStep) {
    Document doc;
    doc.undoCommand("BEGIN");
    doc.add(LineData{});
    doc.undoCommand("BEGIN");
    doc.add(CircleData{{0, 0, 0}, 1});
    doc.layers().add("L");
    doc.undoCommand("END");
    EXPECT_EQ(doc.undoDepth(), 1);
    doc.undoCommand("END");
    EXPECT_EQ(doc.modelSpace().count(), 2);
    doc.undoCommand("");
    EXPECT_EQ(doc.modelSpace().count(), 0);
    EXPECT_EQ(doc.layers().find("L"), nullptr);
    EXPECT_FALSE(doc.canUndo());
    doc.redo();
    EXPECT_EQ(doc.modelSpace().count(), 2);
    EXPECT_NE(doc.layers().find("L"), nullptr);
}

TEST(CadUndo, AnEmptyGroupIsDroppedAndKeepsTheRedoSteps) {
    Document doc;
    doc.add(LineData{});
    doc.undo();
    ASSERT_TRUE(doc.canRedo());
    { UndoGroup nothing(doc); }
    EXPECT_TRUE(doc.canRedo());
    EXPECT_FALSE(doc.canUndo());
    doc.add(PointData{});   // a real change ends the redo tail
    EXPECT_FALSE(doc.canRedo());
}

TEST(CadUndo, AGroupJoiningTheLastStepIsUndoneWithItAndEndsTheRedoTail) {
    Document doc;
    Entity& first = doc.add(LineData{{0, 0, 0}, {1, 0, 0}});
    doc.add(CircleData{{0, 0, 0}, 1});
    // A redraw replaces an entity by a copy of it, as a save's read-back does.
    auto redraw = [](Document& d, Entity& e) {
        d.add(LineData{{0, 0, 0}, {1, 0, 0}});
        d.deleteEntity(e);
    };
    { UndoGroup joins(doc, UndoGroup::Step::JoinsLast); redraw(doc, first); }
    EXPECT_EQ(doc.modelSpace().count(), 2);
    ASSERT_TRUE(doc.undo());   // the circle and the redraw together
    EXPECT_EQ(doc.modelSpace().count(), 1);
    const Handle firstHandle = first.handle();
    EXPECT_EQ(doc.modelSpace().entityAt(0)->handle(), firstHandle);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.modelSpace().count(), 2);
    EXPECT_FALSE(doc.findEntity(firstHandle));

    // After an undo the redo step was recorded before the redraw: it goes, or it would name
    // an entity the redraw replaced.
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.canRedo());
    { UndoGroup joins(doc, UndoGroup::Step::JoinsLast); redraw(doc, *doc.modelSpace().entityAt(0)); }
    EXPECT_FALSE(doc.canRedo());
    while (doc.undo()) {}
    EXPECT_EQ(doc.modelSpace().count(), 0);

    // With no step before, the redraw is no step at all; a group that changed nothing keeps the redo steps.
    Document fresh;
    Entity& only = fresh.add(PointData{});
    fresh.clearUndo();
    { UndoGroup joins(fresh, UndoGroup::Step::JoinsLast); redraw(fresh, only); }
    EXPECT_FALSE(fresh.canUndo());
    EXPECT_EQ(fresh.modelSpace().count(), 1);
    fresh.add(PointData{});
    fresh.undo();
    { UndoGroup joins(fresh, UndoGroup::Step::JoinsLast); }
    EXPECT_TRUE(fresh.canRedo());
}

// A step that moved an entity to another layer, or removed it, tells the layer it found the
// entity on; one that added an entity, or left its layer, tells only what it found.
TEST(CadUndo, AStepTellsTheLayersItFoundItsEntitiesOn) {
    Document doc;
    doc.layers().add("TOP-CABIN");
    doc.layers().add("FRONT-CABIN");
    Entity& seat = doc.add(CircleData{{0, 0, 0}, 1});
    seat.setLayer("TOP-CABIN");
    Entity& other = doc.add(LineData{{0, 0, 0}, {1, 0, 0}});
    other.setLayer("TOP-CABIN");
    {
        UndoGroup moved(doc);
        seat.setLayer("FRONT-CABIN");
        seat.setLayer("0");
        other.changeCommon().color = 3;
    }
    EXPECT_EQ(doc.lastStepEarlierLayers(seat.handle()), (std::vector<std::string>{"TOP-CABIN", "FRONT-CABIN"}));
    EXPECT_EQ(doc.lastStepEarlierLayers(other.handle()), std::vector<std::string>{"TOP-CABIN"});
    const Handle removed = other.handle();
    {
        UndoGroup gone(doc);
        doc.deleteEntity(other);
        doc.add(PointData{});
    }
    EXPECT_EQ(doc.lastStepEarlierLayers(removed), std::vector<std::string>{"TOP-CABIN"});
    EXPECT_TRUE(doc.lastStepEarlierLayers(seat.handle()).empty());
}

TEST(CadUndo, AStepJustEndedIsToldAndCanBeJoinedOrWithdrawnWhole) {
    Document doc;
    Entity& line = doc.add(LineData{{0, 0, 0}, {1, 0, 0}});
    const Handle circle = doc.add(CircleData{{0, 0, 0}, 1}).handle();
    // The listener stands for a reader of the drawing: it answers each step with a change of
    // its own joining it, and takes back a step that moved the line's end past x = 10.
    std::vector<std::vector<Handle>> told;
    doc.stepEnded.connect([&] {
        told.push_back(doc.lastStepEntities());
        { UndoGroup answer(doc, UndoGroup::Step::JoinsLast); doc.add(PointData{}); }
        if (line.data<LineData>().end.x > 10.0) doc.withdrawLastStep();
    });
    { UndoGroup outer(doc); UndoGroup inner(doc); line.setValue({line.common(), LineData{{0, 0, 0}, {2, 0, 0}}, {}}); }
    ASSERT_EQ(told.size(), 1u);   // once, as the outermost group ends
    EXPECT_EQ(told[0], std::vector<Handle>{line.handle()});
    EXPECT_EQ(doc.modelSpace().count(), 3);   // the answer joined the step

    doc.deleteEntity(*doc.findEntity(circle));   // no group: a step, but none ended
    EXPECT_EQ(told.size(), 1u);
    doc.setModified(false);   // saved
    { UndoGroup refused(doc); line.setValue({line.common(), LineData{{0, 0, 0}, {20, 0, 0}}, {}}); }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_FALSE(doc.isModified());   // as the save left it
    EXPECT_EQ(line.data<LineData>().end, (Point{2, 0, 0}));   // the edit and its answer are gone
    EXPECT_EQ(doc.modelSpace().count(), 2);
    EXPECT_FALSE(doc.canRedo());
    ASSERT_TRUE(doc.undo());   // the delete before it
    EXPECT_TRUE(doc.findEntity(circle));
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(line.data<LineData>().end, (Point{1, 0, 0}));
    EXPECT_EQ(doc.modelSpace().count(), 2);
}

TEST(CadUndo, ARedrawLeavesTheModifiedFlagAsItFoundIt) {
    // The redraw replaces the line by a copy of it, as a read-back of the views does.
    auto redraw = [](Document& d) {
        Entity& old = *d.modelSpace().entityAt(0);
        d.add(LineData{{0, 0, 0}, {1, 0, 0}});
        d.deleteEntity(old);
    };
    const struct {
        const char* what;
        bool edited;          // a step of the user's before the redraw
        bool saved;           // then saved: unmodified with a step to join
        bool fails;           // the redraw throws after its change
        bool modifiedAfter;
    } cases[] = {
        {"just opened", false, false, false, false},
        {"just opened, the redraw fails", false, false, true, false},
        {"edited", true, false, false, true},
        {"edited, the redraw fails", true, false, true, true},
        {"edited and saved", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        doc.add(LineData{{0, 0, 0}, {1, 0, 0}});
        doc.clearUndo();
        doc.setModified(false);
        if (c.edited) doc.add(CircleData{{0, 0, 0}, 1});
        if (c.saved) doc.setModified(false);
        try {
            UndoGroup group(doc, UndoGroup::Step::Redraws);
            redraw(doc);
            if (c.fails) throw CadError("the redraw failed");
        } catch (const CadError&) {
        }
        EXPECT_EQ(doc.isModified(), c.modifiedAfter);
        EXPECT_EQ(doc.canUndo(), c.edited) << "a redraw is no step of its own";
        if (!c.edited) continue;
        ASSERT_TRUE(doc.undo());   // the edit and the redraw together
        EXPECT_EQ(doc.modelSpace().count(), 1);
        EXPECT_FALSE(doc.canUndo());
    }
}

TEST(CadUndo, RestoresEntitiesTablesAndExtendedDataExactly) {
    Document doc;
    Entity& e = doc.add(PolylineData{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0, SplineFlag::Straight});
    e.changeXData().add({"APP", 1000, std::string("kept")});
    doc.layers().add("Wing");
    doc.changeSettings().gridX = 2.0;
    const EntityValue before = e.value();
    const auto layersBefore = doc.layers().items();
    const auto settingsBefore = doc.settings();
    {
        UndoGroup group(doc);
        e.changeCommon().color = 3;
        e.insertVertex(1, {0.5, -1, 0});
        e.change<PolylineData>().flag = 1;
        e.changeXData().removeAll();
        e.changeXData().add({"APP", 1040, 1.5});
        doc.layers().change("Wing").locked = 1;
        doc.layers().remove("Wing");
        doc.changeSettings().gridX = 5.0;
        doc.add(LineData{});
    }
    EXPECT_NE(e.value(), before);
    doc.undo();
    EXPECT_EQ(e.value(), before);
    EXPECT_EQ(doc.layers().items(), layersBefore);
    EXPECT_EQ(doc.settings(), settingsBefore);
    EXPECT_EQ(doc.modelSpace().count(), 1);
    doc.redo();
    EXPECT_EQ(e.data<PolylineData>().vertices.size(), 4u);
    EXPECT_EQ(doc.layers().find("Wing"), nullptr);
    EXPECT_EQ(doc.modelSpace().count(), 2);
}

TEST(CadUndo, AnExceptionRollsTheGroupBack) {
    Document doc;
    Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
    try {
        UndoGroup group(doc);
        c.change<CircleData>().radius = 9;
        doc.add(LineData{});
        throw CadError("stop");
    } catch (const CadError&) {
    }
    EXPECT_DOUBLE_EQ(c.data<CircleData>().radius, 1.0);
    EXPECT_EQ(doc.modelSpace().count(), 1);
    EXPECT_EQ(doc.undoDepth(), 0);
    EXPECT_FALSE(doc.canRedo());
}

// Rolled back whole, a group leaves the drawing as saved or as changed, as it found it; an
// inner group rolled back leaves the outer one's changes, and the flag, to the outer one.
TEST(CadUndo, AGroupRolledBackWholeLeavesTheModifiedFlagAsItFoundIt) {
    for (const bool modifiedBefore : {false, true}) {
        Document doc;
        Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
        doc.setModified(modifiedBefore);
        doc.beginUndoGroup();
        c.change<CircleData>().radius = 2;
        doc.beginUndoGroup();
        c.change<CircleData>().radius = 3;
        doc.rollBackUndoGroup();
        EXPECT_DOUBLE_EQ(c.data<CircleData>().radius, 2.0);
        EXPECT_TRUE(doc.isModified()) << "the outer group's change stands";
        doc.rollBackUndoGroup();
        EXPECT_DOUBLE_EQ(c.data<CircleData>().radius, 1.0);
        EXPECT_EQ(doc.isModified(), modifiedBefore);
    }
}

TEST(CadUndo, ModifiedFlagFollowsChanges) {
    Document doc;
    EXPECT_FALSE(doc.isModified());
    doc.add(LineData{});
    EXPECT_TRUE(doc.isModified());
    doc.setModified(false);
    doc.findBlock(Document::modelSpaceName)->entityAt(0)->changeCommon().color = 1;
    EXPECT_TRUE(doc.isModified());
    EXPECT_THROW(doc.undoCommand("MAYBE"), CadError);
}

// A listener that throws while a step is replayed: the step is still replayed
// whole, the error reaches the caller, and the edits after it are recorded.
TEST(CadUndo, AThrowingListenerLeavesReplayWholeAndLaterEditsRecorded) {
    enum class Replay { Undo, Redo, RollBack };
    for (const Replay how : {Replay::Undo, Replay::Redo, Replay::RollBack}) {
        SCOPED_TRACE(static_cast<int>(how));
        Document doc;
        Entity& a = doc.add(CircleData{{0, 0, 0}, 1});
        Entity& b = doc.add(CircleData{{5, 0, 0}, 1});
        doc.clearUndo();
        doc.beginUndoGroup();
        a.change<CircleData>().radius = 2;
        b.change<CircleData>().radius = 3;
        if (how != Replay::RollBack) doc.endUndoGroup();
        if (how == Replay::Redo) doc.undo();
        doc.entityChanged.connect([](const Entity&) { throw CadError("listener failed"); });

        switch (how) {
            case Replay::Undo: EXPECT_THROW(doc.undo(), CadError); break;
            case Replay::Redo: EXPECT_THROW(doc.redo(), CadError); break;
            case Replay::RollBack: EXPECT_THROW(doc.rollBackUndoGroup(), CadError); break;
        }

        EXPECT_DOUBLE_EQ(a.data<CircleData>().radius, how == Replay::Redo ? 2.0 : 1.0);
        EXPECT_DOUBLE_EQ(b.data<CircleData>().radius, how == Replay::Redo ? 3.0 : 1.0);
        EXPECT_EQ(doc.undoDepth(), 0);

        doc.setModified(false);
        doc.add(LineData{});
        EXPECT_TRUE(doc.isModified());
        EXPECT_TRUE(doc.canUndo());
        EXPECT_FALSE(doc.canRedo());
    }
}

TEST(CadUndo, AGroupRolledBackByAnExceptionSurvivesAThrowingListener) {
    Document doc;
    Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
    doc.entityChanged.connect([](const Entity&) { throw CadError("listener failed"); });
    EXPECT_THROW(
        {
            UndoGroup group(doc);
            c.change<CircleData>().radius = 9;
            throw std::runtime_error("command failed");
        },
        std::runtime_error);
    EXPECT_DOUBLE_EQ(c.data<CircleData>().radius, 1.0);
    EXPECT_EQ(doc.undoDepth(), 0);
}

TEST(CadUndo, ARecordWhoseEntityIsGoneIsAnErrorNotACrash) {
    Document doc;
    const Handle gone = doc.newHandle();
    EntityPresence presence(&doc.modelSpace(), gone, nullptr);
    EXPECT_THROW(presence.toggle(doc), CadError);
    EntityValueRecord value(gone, EntityValue{});
    EXPECT_THROW(value.toggle(doc), CadError);
}

// A step naming an entity something removed outside the history (a change made while undo
// was paused) is not taken half: the records already toggled go back, the drawing stays as
// it was, and the steps beyond it on that side, which cannot be reached past it, are dropped.
TEST(CadUndo, AStaleStepIsNotTakenAndTheHistoryBeyondItIsDropped) {
    for (const bool undoing : {true, false}) {
        SCOPED_TRACE(undoing ? "undo" : "redo");
        Document doc;
        Entity& gone = doc.add(LineData{{0, 0, 0}, {1, 0, 0}});   // step 1
        Entity& a = doc.add(CircleData{{0, 0, 0}, 1});            // step 2
        doc.add(PointData{});                                     // step 3
        const Handle goneHandle = gone.handle();
        {
            UndoGroup step(doc);   // step 4: a changed, then the line that goes
            a.change<CircleData>().radius = 2;
            gone.change<LineData>().end = {2, 0, 0};
        }
        doc.add(PointData{{9, 9, 0}});   // step 5
        if (!undoing) {
            doc.undo();
            doc.undo();
        }
        {
            Document::UndoPause outside(doc);
            doc.deleteEntity(*doc.findEntity(goneHandle));
        }
        if (undoing) {
            ASSERT_TRUE(doc.undo());   // step 5 is whole
        }
        doc.setModified(false);
        const auto count = doc.modelSpace().count();
        EXPECT_THROW(undoing ? doc.undo() : doc.redo(), StaleUndoStep);
        EXPECT_DOUBLE_EQ(a.data<CircleData>().radius, undoing ? 2.0 : 1.0);
        EXPECT_EQ(doc.modelSpace().count(), count);
        EXPECT_FALSE(doc.isModified());
        if (undoing) {
            EXPECT_FALSE(doc.canUndo());
            ASSERT_TRUE(doc.canRedo());   // step 5 is still there to redo
            EXPECT_TRUE(doc.redo());
        } else {
            EXPECT_FALSE(doc.canRedo());
            ASSERT_TRUE(doc.canUndo());   // step 3, short of the line, is still there to undo
            EXPECT_TRUE(doc.undo());
        }
    }
}

// The views paint grips from the block's list of entities showing them, not a walk of all.
TEST(CadUndo, TheEntitiesShowingGripsFollowDeleteUndoAndRedo) {
    Document doc;
    Entity& a = doc.add(LineData{});
    Entity& b = doc.add(CircleData{{0, 0, 0}, 1});
    doc.add(PointData{});
    auto showing = [&] {
        std::vector<const Entity*> out;
        doc.modelSpace().forEachShowingGrips([&](const Entity& e) { out.push_back(&e); });
        return out;
    };
    b.setGripsShown(true);
    a.setGripsShown(true);
    a.setGripsShown(true);
    EXPECT_EQ(showing(), (std::vector<const Entity*>{&a, &b}));   // in the block's order, once each
    doc.clearUndo();
    doc.deleteEntity(b);
    EXPECT_EQ(showing(), (std::vector<const Entity*>{&a}));
    ASSERT_TRUE(doc.undo());
    const Entity* back = doc.modelSpace().entityAt(1);
    EXPECT_TRUE(back->gripsShown());
    EXPECT_EQ(showing(), (std::vector<const Entity*>{&a, back}));
    a.setGripsShown(false);
    EXPECT_EQ(showing(), (std::vector<const Entity*>{back}));
    doc.redo();
    EXPECT_TRUE(showing().empty());
}

// Grips hidden by a filter (those an UNDO brought back that the selection dropped): repainted
// where they are, in a few areas however many they are, never the whole drawing.
TEST(CadUndo, GripsHiddenByAFilterAreRepaintedWhereTheyLie) {
    for (const int count : {3, 200}) {
        Document doc;
        std::vector<Entity*> all;
        for (int i = 0; i < count; ++i) {
            all.push_back(&doc.add(LineData{{double(i), 0, 0}, {double(i) + 0.5, 1, 0}}));
            all.back()->setGripsShown(true);
        }
        std::vector<Bounds> asked;
        doc.redrawRequested.connect([&](const Bounds& area, bool, const OrderSpan&) { asked.push_back(area); });
        doc.modelSpace().hideGripsWhere([](const Entity& e) { return e.as<LineData>()->start.x != 1.0; });
        std::vector<const Entity*> showing;
        doc.modelSpace().forEachShowingGrips([&](const Entity& e) { showing.push_back(&e); });
        EXPECT_EQ(showing, std::vector<const Entity*>{all[1]}) << count;
        for (int i = 0; i < count; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)]->gripsShown(), i == 1) << count;
        ASSERT_LE(asked.size(), ChangedAreas::mostAreas) << count;
        for (int i = 0; i < count; ++i) {
            if (i == 1) continue;
            const Point middle{i + 0.25, 0.5, 0};
            const auto holds = [&](const Bounds& b) { return b.min.x <= middle.x && middle.x <= b.max.x && b.min.y <= middle.y && middle.y <= b.max.y; };
            EXPECT_TRUE(std::ranges::any_of(asked, holds)) << count << ": line " << i;
        }
        if (count == 3) {
            ASSERT_EQ(asked.size(), 2u);
            EXPECT_EQ(asked[0].min.x, 0.0);
            EXPECT_EQ(asked[1].min.x, 2.0);
        }
        all[1]->setGripsShown(false);   // still found in its block's list
        EXPECT_EQ(doc.modelSpace().showingGripsCount(), 0u);
    }
}

// An UNDO or REDO of drawn entities repaints where they were and are, as the edit did, apart
// where they lie apart, however many they are; of a block's entities or of a table, the whole
// drawing (an empty area); of layers or settings, what the views compare with their pictures.
TEST(CadUndo, AStepOfDrawnEntitiesAsksForARepaintOfWhereTheyWereAndAre) {
    struct Case {
        const char* step;
        std::function<void(Document&)> make;
        std::vector<Bounds> areas;   // none: the whole drawing, unless nothing shows anew
        bool showsNothing = false;
        bool swapsLayersOrSettings = false;
    };
    const auto box = [](Point a, Point b) {
        Bounds out;
        out.add(a);
        out.add(b);
        return out;
    };
    const auto addLines = [](Document& doc, std::size_t count) {
        const UndoGroup group(doc);
        for (std::size_t i = 0; i < count; ++i) doc.add(LineData{{0, 0, 0}, {1, 1, 0}});
    };
    const Case cases[] = {
        {"a line moved",
         [](Document& doc) {
             const UndoGroup group(doc);
             Entity& line = *doc.modelSpace().entityAt(0);
             line.change<LineData>().end = {30, 4, 0};
             line.update();
         },
         {box({0, 0, 0}, {30, 4, 0})}},
        {"a line deleted", [](Document& doc) { doc.deleteEntity(*doc.modelSpace().entityAt(0)); }, {box({0, 0, 0}, {2, 1, 0})}},
        {"a line added", [](Document& doc) { doc.add(LineData{{5, 5, 0}, {6, 7, 0}}); }, {box({5, 5, 0}, {6, 7, 0})}},
        {"two far apart moved",
         [](Document& doc) {
             const UndoGroup group(doc);
             Matrix up;
             up.translate(0, 1, 0);
             doc.modelSpace().entityAt(0)->transform(up);
             doc.modelSpace().entityAt(1)->transform(up);
         },
         {box({0, 0, 0}, {2, 2, 0}), box({95, 95, 0}, {105, 106, 0})}},
        {"a hundred lines added in one place", [&](Document& doc) { addLines(doc, 100); }, {box({0, 0, 0}, {1, 1, 0})}},
        {"twenty thousand lines added in one place", [&](Document& doc) { addLines(doc, 20000); }, {box({0, 0, 0}, {1, 1, 0})}},
        {"a text style added", [](Document& doc) { doc.textStyles().add("Wing"); }, {}},
        {"a layer added", [](Document& doc) { doc.layers().add("Wing"); }, {}, true, true},
        {"layer 0 frozen and the view moved",
         [](Document& doc) {
             const UndoGroup group(doc);
             doc.layers().change("0").frozen = true;
             doc.changeSettings().viewCenter = {100, 100, 0};
         },
         {},
         true,
         true},
        {"a line moved and a layer added",
         [](Document& doc) {
             const UndoGroup group(doc);
             doc.layers().add("Wing");
             Entity& line = *doc.modelSpace().entityAt(0);
             line.change<LineData>().end = {30, 4, 0};
             line.update();
         },
         {box({0, 0, 0}, {30, 4, 0})},
         false,
         true},
        {"a line added to a block placed nowhere",
         [](Document& doc) { doc.addBlock("Seat", {}).add(EntityValue{{}, LineData{{0, 0, 0}, {1, 1, 0}}, {}}); },
         {},
         true},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.add(LineData{{0, 0, 0}, {2, 1, 0}});
        doc.add(CircleData{{100, 100, 0}, 5});
        doc.clearUndo();
        c.make(doc);
        std::vector<Bounds> asked;
        doc.redrawRequested.connect([&](const Bounds& area, bool, const OrderSpan&) { asked.push_back(area); });
        int swaps = 0;
        doc.layersOrSettingsSwapped.connect([&] { ++swaps; });
        for (const bool undo : {true, false}) {
            asked.clear();
            swaps = 0;
            ASSERT_TRUE(undo ? doc.undo() : doc.redo()) << c.step;
            EXPECT_EQ(swaps, c.swapsLayersOrSettings ? 1 : 0) << c.step;
            if (c.showsNothing) {
                EXPECT_TRUE(asked.empty()) << c.step;
                continue;
            }
            if (c.areas.empty()) {
                ASSERT_EQ(asked.size(), 1u) << c.step;
                EXPECT_TRUE(asked[0].empty()) << c.step;
                continue;
            }
            ASSERT_EQ(asked.size(), c.areas.size()) << c.step << (undo ? " undone" : " redone");
            for (const Bounds& area : c.areas)
                EXPECT_TRUE(std::ranges::any_of(asked, [&](const Bounds& a) { return a.min == area.min && a.max == area.max; }))
                    << c.step << ": no repaint of " << area.min.x << "," << area.min.y << " .. " << area.max.x << "," << area.max.y;
        }
    }
}

// What a cache found of a whole drawing holds again only where the drawing is provably the
// same: each way of coming back to a state, and each change that leaves nothing to come back to.
TEST(CadUndo, AStateBroughtBackWholeBringsBackItsIdentity) {
    Document doc;
    Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
    const std::uint64_t start = doc.contentIdentity();
    EXPECT_EQ(doc.contentIdentity(), start) << "asked again, nothing changed";
    {
        UndoGroup step(doc);
        c.change<CircleData>().radius = 2;
        doc.add(LineData{});
    }
    const std::uint64_t edited = doc.contentIdentity();
    EXPECT_NE(edited, start);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.contentIdentity(), start);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.contentIdentity(), edited);

    // a trial rolled back, inner groups and all
    doc.beginUndoGroup();
    c.change<CircleData>().radius = 5;
    {
        UndoGroup inner(doc);
        doc.add(PointData{});
    }
    EXPECT_NE(doc.contentIdentity(), edited);
    doc.rollBackUndoGroup();
    EXPECT_EQ(doc.contentIdentity(), edited);

    // a redraw joining the step is undone with it: back to where the step began
    {
        UndoGroup joins(doc, UndoGroup::Step::JoinsLast);
        c.change<CircleData>().radius = 3;
    }
    const std::uint64_t redrawn = doc.contentIdentity();
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.contentIdentity(), start);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.contentIdentity(), redrawn);

    // the same change made anew is another state as far as anyone can prove
    ASSERT_TRUE(doc.undo());
    {
        UndoGroup again(doc);
        c.change<CircleData>().radius = 3;
    }
    EXPECT_NE(doc.contentIdentity(), redrawn);

    Document other;
    EXPECT_NE(other.contentIdentity(), doc.contentIdentity()) << "unique among documents";
}

TEST(CadUndo, AChangeNoRecordHoldsLeavesNoStateToComeBackTo) {
    struct Case {
        const char* what;
        std::function<void(Document&, Entity&)> between;   // while the step or group is open
        bool rollBack;
    };
    const std::vector<Case> cases{
        {"a change made while undo is paused, rolled back", [](Document& d, Entity& c) {
             const Document::UndoPause pause(d);
             c.change<CircleData>().radius = 7;
         }, true},
        {"an entity read in, rolled back", [](Document& d, Entity&) { d.adoptEntity(d.modelSpace(), EntityValue{}, Handle()); },
         true},
        {"a layer added while undo is paused, undone", [](Document& d, Entity&) {
             const Document::UndoPause pause(d);
             d.layers().add("L");
         }, false},
    };
    for (const Case& test : cases) {
        Document doc;
        Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
        const std::uint64_t start = doc.contentIdentity();
        doc.beginUndoGroup();
        doc.add(LineData{});
        test.between(doc, c);
        if (test.rollBack) {
            doc.rollBackUndoGroup();
        } else {
            doc.endUndoGroup();
            ASSERT_TRUE(doc.undo());
        }
        EXPECT_NE(doc.contentIdentity(), start) << test.what;
    }
    // a redraw joining a step that something changed after, beside its records
    Document doc;
    Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
    const std::uint64_t start = doc.contentIdentity();
    {
        UndoGroup step(doc);
        doc.add(LineData{});
    }
    {
        const Document::UndoPause pause(doc);
        c.change<CircleData>().radius = 4;
    }
    {
        UndoGroup joins(doc, UndoGroup::Step::JoinsLast);
        doc.add(PointData{});
    }
    ASSERT_TRUE(doc.undo());
    EXPECT_NE(doc.contentIdentity(), start);
}

// A check that reads back only what a step changed asks whether the step's records are all that
// changed since a state: anything else between (a change not recorded, a table, a step undone,
// the step itself grown later) answers nothing, and the whole is read instead.
TEST(CadUndo, TheLastStepsEntitiesAreAllThatChangedSinceAStateOnlyWhenProvable) {
    struct Case {
        const char* what;
        std::function<void(Document&, Entity&)> after;   // once the step from the state has ended
        bool told;
    };
    const std::vector<Case> cases{
        {"nothing after the step", [](Document&, Entity&) {}, true},
        {"a redraw joining the step", [](Document& d, Entity& c) {
             UndoGroup joins(d, UndoGroup::Step::JoinsLast);
             c.change<CircleData>().radius = 3;
         }, true},
        {"a change while undo is paused", [](Document& d, Entity& c) {
             const Document::UndoPause pause(d);
             c.change<CircleData>().radius = 7;
         }, false},
        {"a layer added in a step joining it", [](Document& d, Entity&) {
             UndoGroup joins(d, UndoGroup::Step::JoinsLast);
             d.layers().add("L");
         }, false},
        {"a layer locked and unlocked again in a step joining it", [](Document& d, Entity&) {
             UndoGroup joins(d, UndoGroup::Step::JoinsLast);
             d.layers().change("0").locked = 1;
             d.layers().change("0").locked = 0;
         }, true},
        {"a layer locked in a step joining it", [](Document& d, Entity&) {
             UndoGroup joins(d, UndoGroup::Step::JoinsLast);
             d.layers().change("0").locked = 1;
         }, false},
        {"an entity added and removed again in a step joining it", [](Document& d, Entity&) {
             UndoGroup joins(d, UndoGroup::Step::JoinsLast);
             d.deleteEntity(d.add(CircleData{{5, 5, 0}, 1}));
         }, true},
        {"the current layer set and set back in a step joining it", [](Document& d, Entity&) {
             UndoGroup joins(d, UndoGroup::Step::JoinsLast);
             d.setCurrentLayer("0");
         }, true},
        {"the step undone", [](Document& d, Entity&) { d.undo(); }, false},
        {"a step after it", [](Document& d, Entity& c) {
             UndoGroup next(d);
             c.change<CircleData>().radius = 9;
         }, false},
        {"a group open", [](Document& d, Entity&) { d.beginUndoGroup(); }, false},
    };
    for (const Case& test : cases) {
        Document doc;
        Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
        Entity& kept = doc.add(LineData{});
        const std::uint64_t start = doc.contentIdentity();
        Handle added;
        {
            UndoGroup step(doc);
            c.change<CircleData>().radius = 2;
            added = doc.add(PointData{}).handle();
        }
        test.after(doc, c);
        const std::optional<std::vector<Handle>> since = doc.lastStepEntitiesSince(start);
        ASSERT_EQ(since.has_value(), test.told) << test.what;
        if (!since) continue;
        EXPECT_NE(std::ranges::find(*since, c.handle()), since->end()) << test.what;
        EXPECT_NE(std::ranges::find(*since, added), since->end()) << test.what;
        EXPECT_EQ(std::ranges::find(*since, kept.handle()), since->end()) << test.what;
        EXPECT_EQ(since->size(), 2u + (test.what == std::string("a redraw joining the step"))) << test.what;
        EXPECT_FALSE(doc.lastStepEntitiesSince(doc.contentIdentity())) << test.what << ": from where it ended";
    }
}
