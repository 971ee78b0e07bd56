// The guards shared by the commands and the commands on the whole selection:
// select all, cancel, the clipboard and delete, with design components.

#include "CommandsFixture.h"

#include "../document/FakeComponents.h"
#include "cad/model/Tables.h"
#include "cad/view/CadView.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

using ParseCommands::runCommand;

namespace {

// A component that takes its entities and itself out of the design when deleted.
template <class Base>
class Leaving : public Base {
public:
    Leaving(fakes::Log& log, std::string word, std::function<void(IComponent*)> leave)
        : Base(log, std::move(word)), m_leave(std::move(leave)) {}
    void Delete() override {
        ++deletions;
        cad::Document& doc = *theApp->current_drawing()->mydoc;
        for (const std::string& h : this->handles)
            if (cad::Entity* e = doc.findEntity(h)) doc.deleteEntity(*e);
        m_leave(this);   // the design may hold the last reference
    }
    int deletions = 0;

private:
    std::function<void(IComponent*)> m_leave;
};

template <class Members>
auto leaveFrom(Members& members) {
    return [&members](IComponent* c) {
        members.erase(std::remove_if(members.begin(), members.end(), [c](const auto& m) { return m.get() == c; }),
                      members.end());
    };
}

}  // namespace

class SelectionTest : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        app->newDrawing(doc());
        draw = app->current_drawing().get();
        engine = std::make_shared<Leaving<fakes::EngineMember>>(log, "engine", leaveFrom(draw->engines));
        draw->engines.push_back(engine);
        item = std::make_shared<Leaving<fakes::MemberOf<fakes::QuietEquipment>>>(log, "item", leaveFrom(draw->equipment));
        draw->equipment.push_back(item);
        tank = std::make_shared<Leaving<fakes::TankMember>>(log, "tank", leaveFrom(draw->fuel_tanks));
        draw->fuel_tanks.push_back(tank);
        fuselage = std::make_shared<fakes::Fuselage>(log, "fuselage");
        draw->Fuselage = fuselage;
        draw->checkpoint();
        doc().clearUndo();
        doc().setModified(false);
    }

    cad::Entity& line(double y) { return doc().add(cad::LineData{{0, y, 0}, {1, y, 0}}); }
    template <class C>
    cad::Entity& ownedBy(C& c, double y) {
        cad::Entity& e = line(y);
        c.handles.insert(e.handle().text());
        return e;
    }
    cad::SelectionSet& select(std::initializer_list<cad::Entity*> entities) {
        for (cad::Entity* e : entities) Actions::selectEntity(e);
        return Actions::getMainSelectionSet();
    }
    std::vector<std::string> parameterBlock() const {
        XData x;
        x.loadVTLParameters(doc());
        return x.entries();
    }
    std::size_t undoSteps() {
        std::size_t n = 0;
        while (doc().undo()) ++n;
        for (std::size_t i = 0; i < n; ++i) doc().redo();
        return n;
    }

    fakes::Log log;
    drawing* draw = nullptr;
    std::shared_ptr<Leaving<fakes::EngineMember>> engine;
    std::shared_ptr<Leaving<fakes::MemberOf<fakes::QuietEquipment>>> item;
    std::shared_ptr<Leaving<fakes::TankMember>> tank;
    std::shared_ptr<fakes::Fuselage> fuselage;
};

TEST_F(SelectionTest, LayerLocksCountOnlyAsOne) {
    for (const auto& [lock, locked] : {std::pair{1, true}, std::pair{-1, false}, std::pair{0, false}, std::pair{2, false}}) {
        doc().layers().add("L");
        doc().layers().change("L").locked = lock;
        doc().setCurrentLayer("L");
        EXPECT_EQ(Actions::activeLayerLocked(), locked) << lock;
        cad::Entity& e = line(0);
        e.setLayer("L");
        cad::SelectionSet& set = select({&e});
        EXPECT_EQ(Actions::ssIncludesLockedEntities(set), locked) << lock;
        Actions::ClearGripSet(false);
    }
    doc().setCurrentLayer("0");
    doc().layers().remove("L");   // gone while current: counts as unlocked
    EXPECT_FALSE(Actions::activeLayerLocked());
    app->CAD = nullptr;   // no control, no document
    EXPECT_FALSE(Actions::activeLayerLocked());
    EXPECT_FALSE(Actions::commandActive());
}

TEST_F(SelectionTest, ComponentsRefuseCutAlwaysAndDeleteWhenTheyMayNotGo) {
    cad::Entity& free = line(0);
    struct Case {
        const char* what;
        std::function<cad::Entity&()> entity;
        bool deletable;
    };
    const Case cases[] = {
        {"engine", [&]() -> cad::Entity& { return ownedBy(*engine, 1); }, true},
        {"tank", [&]() -> cad::Entity& { return ownedBy(*tank, 2); }, true},
        {"fuselage", [&]() -> cad::Entity& { return ownedBy(*fuselage, 3); }, false},
    };
    for (const Case& c : cases) {
        Actions::ClearGripSet(false);
        cad::SelectionSet& set = select({&free, &c.entity()});
        EXPECT_EQ(Actions::okayToDelete(set), c.deletable) << c.what;
        EXPECT_FALSE(Actions::okayToCut(set)) << c.what;
    }
    Actions::ClearGripSet(false);
    cad::SelectionSet& empty = Actions::getMainSelectionSet();
    EXPECT_TRUE(Actions::okayToDelete(empty));
    EXPECT_TRUE(Actions::okayToCut(empty));
    EXPECT_FALSE(Actions::ssIncludesLockedEntities(empty));
    EXPECT_EQ(&Actions::getMainSelectionSet(), &empty);
    app->closeDrawing();   // without a design every selection passes
    cad::SelectionSet& set = select({&free, doc().findEntity(*fuselage->handles.begin())});
    EXPECT_TRUE(Actions::okayToDelete(set));
    EXPECT_TRUE(Actions::okayToCut(set));
}

TEST_F(SelectionTest, RefusalsWriteTheirLineAndOpenNoUndoGroup) {
    cad::Entity& free = line(0);
    cad::Entity& body = ownedBy(*fuselage, 1);
    cad::Entity& tankLine = ownedBy(*tank, 2);
    doc().clearUndo();
    struct Case {
        const char* word;
        std::vector<cad::Entity*> selection;
        const char* refusal;
    };
    const Case cases[] = {
        {"DELETE", {&free, &body}, "Please don't delete predefined aircraft components."},
        {"CUTCLIP", {&free, &tankLine}, "Please don't cut predefined aircraft components."},
        {"DELETE", {}, "No entities are selected.  Please select entities before executing this command."},
        {"CUTCLIP", {}, "No entities are selected.  Please select entities before executing this command."},
        {"COPYCLIP", {}, "No entities are selected.  Please select entities before executing this command."},
    };
    for (const Case& c : cases) {
        Actions::ClearGripSet(false);
        for (cad::Entity* e : c.selection) Actions::selectEntity(e);
        commandLine().ClearHistory();
        runCommand(c.word, "", true);
        EXPECT_EQ(history(), std::string(": ") + c.word + "\r\n" + c.refusal + "\r\n: ") << c.word;
        EXPECT_FALSE(doc().canUndo()) << c.word;
    }
    doc().layers().add("LOCKED");
    doc().layers().change("LOCKED").locked = 1;
    free.setLayer("LOCKED");
    doc().clearUndo();
    for (const char* word : {"DELETE", "CUTCLIP"}) {
        Actions::ClearGripSet(false);
        Actions::selectEntity(&free);
        commandLine().ClearHistory();
        runCommand(word, "", true);
        EXPECT_EQ(history(), std::string(": ") + word + "\r\nCan't modify entities on locked layers.\r\n: ");
        EXPECT_FALSE(doc().canUndo()) << word;
    }
    doc().setCurrentLayer("LOCKED");
    doc().clearUndo();
    commandLine().ClearHistory();
    runCommand("PASTECLIP", "", true);
    EXPECT_EQ(history(), ": PASTECLIP\r\nActive layer is locked.\r\n: ");
    EXPECT_FALSE(doc().canUndo());
}

TEST_F(SelectionTest, DeleteTakesWholeComponentsOnceAndFreeEntitiesInOneUndoStep) {
    cad::Entity& free1 = line(0);
    cad::Entity& free2 = line(1);
    cad::Entity& keep = line(2);
    cad::Entity& item1 = ownedBy(*item, 3);
    cad::Entity& item2 = ownedBy(*item, 4);
    ownedBy(*item, 5);   // not selected, goes with its component
    const std::string keepHandle = keep.handle().text();
    draw->checkpoint();
    doc().clearUndo();
    const std::vector<std::string> blockBefore = parameterBlock();
    const int before = doc().modelSpace().count();
    IComponentsForm* refreshed = nullptr;
    struct ComponentsForm : IComponentsForm {
        explicit ComponentsForm(IComponentsForm*& seen) : seen(seen) {}
        void updateForm(drawing*) override { seen = this; }
        IComponentsForm*& seen;
    } form(refreshed);
    app->fComponentsForm = &form;

    select({&item1, &free1, &item2, &free2});
    runCommand("DELETE", "", true);
    const auto surviving = item;   // the fixture still holds it: its count stays readable
    EXPECT_EQ(surviving->deletions, 1);
    EXPECT_EQ(doc().modelSpace().count(), before - 5);
    EXPECT_NE(doc().findEntity(keepHandle), nullptr);
    EXPECT_EQ(Actions::getMainSelectionSet().count(), 0);
    EXPECT_TRUE(draw->equipment.empty());
    EXPECT_EQ(refreshed, &form);
    EXPECT_NE(parameterBlock(), blockBefore);
    EXPECT_EQ(undoSteps(), 1u);

    ASSERT_TRUE(doc().undo());   // entities and parameter block come back together
    EXPECT_EQ(doc().modelSpace().count(), before);
    EXPECT_EQ(parameterBlock(), blockBefore);
    app->fComponentsForm = nullptr;
}

TEST_F(SelectionTest, WithoutADesignDeleteErasesTheSelection) {
    app->closeDrawing();
    cad::Entity& a = line(0);
    line(1);
    const int before = doc().modelSpace().count();
    doc().clearUndo();
    select({&a});
    runCommand("E", "", true);
    EXPECT_EQ(doc().modelSpace().count(), before - 1);
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(SelectionTest, SelectAllCancelAndGrips) {
    cad::Entity& a = line(0);
    cad::Entity& b = line(1);
    Actions::selectEntity(nullptr);
    EXPECT_EQ(Actions::getMainSelectionSet().count(), 0);
    runCommand("SELGRIP", "", true);
    cad::SelectionSet& set = Actions::getMainSelectionSet();
    EXPECT_EQ(set.count(), doc().modelSpace().count());
    EXPECT_TRUE(set.highlight);
    EXPECT_TRUE(a.gripsShown() && b.gripsShown());
    Actions::hideGrips();
    EXPECT_FALSE(a.gripsShown());
    EXPECT_EQ(set.count(), doc().modelSpace().count());
    Actions::showGrips();
    EXPECT_TRUE(a.gripsShown() && b.gripsShown());

    // CANCEL while a pick waits ends the pick and keeps the selection
    QTimer::singleShot(0, [] { runCommand("CANCEL", "", true); });
    EXPECT_FALSE(control().input().getPoint().has_value());
    EXPECT_EQ(set.count(), doc().modelSpace().count());
    // a real-time pan or zoom waits for no pick; CANCEL ends it too and keeps the selection
    for (const bool zoom : {false, true}) {
        QTimer::singleShot(0, [] { runCommand("CANCEL", "", true); });
        bool leftRunning = false;
        QTimer fallback;   // should CANCEL fail, the test still ends
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&] {
            leftRunning = true;
            window->cadForm()->cancelCommand();
        });
        fallback.start(3000);
        if (zoom) window->cadForm()->CAD()->realTimeZoom();
        else window->cadForm()->CAD()->realTimePan();
        EXPECT_FALSE(leftRunning) << zoom;
        EXPECT_EQ(set.count(), doc().modelSpace().count()) << zoom;
    }
    // with nothing running it empties the selection
    runCommand("CANCEL", "", true);
    EXPECT_EQ(set.count(), 0);
    EXPECT_FALSE(set.highlight);
    EXPECT_FALSE(a.gripsShown());
}

TEST_F(SelectionTest, ThePropertiesPaneSeesTheSelectionAfterSelectAllAndCancelOnly) {
    struct Pane : IPropertiesForm {
        void RefreshProps(cad::SelectionSet* SelSet) override { shown.push_back(SelSet ? SelSet->count() : -1); }
        void followSelection() override {}
        std::vector<int> shown;
    } pane;
    app->fPropertiesForm = &pane;
    line(0);
    line(1);
    const int all = doc().modelSpace().count();
    runCommand("SELGRIPS", "", true);
    Actions::ClearGripSet(false);   // the components window refreshes the pane itself
    runCommand("SELGRIPS", "", true);
    Actions::ClearGripSet(true);
    runCommand("CANCEL", "", true);   // nothing running: empties and refreshes
    EXPECT_EQ(pane.shown, (std::vector<int>{all, all, 0, 0}));
    app->fPropertiesForm = nullptr;
}

TEST_F(SelectionTest, CopyAndPasteThroughTheClipboard) {
    QGuiApplication::clipboard()->clear();
    commandLine().ClearHistory();
    runCommand("PASTECLIP", "", true);   // says why, asks nothing
    EXPECT_EQ(history(), ": PASTECLIP\r\nThe clipboard holds no entities.  Please copy or cut entities before "
                         "executing this command.\r\n: ");
    EXPECT_FALSE(doc().canUndo());

    doc().layers().add("LOCKED");
    doc().layers().change("LOCKED").locked = 1;
    cad::Entity& a = line(0);
    a.setLayer("LOCKED");   // copying does not change the drawing: a locked layer is no obstacle
    select({&a});
    doc().clearUndo();
    runCommand("COPYCLIP", "", true);
    EXPECT_FALSE(doc().canUndo());
    doc().layers().change("LOCKED").locked = 0;   // what is pasted lands on its own layer
    doc().clearUndo();
    const int before = doc().modelSpace().count();
    withAnswers({"10,10"}, [] { runCommand("PASTECLIP", "", true); });
    EXPECT_EQ(doc().modelSpace().count(), before + 1);
    EXPECT_EQ(undoSteps(), 1u);
    const auto* pasted = doc().modelSpace().entities().back()->as<cad::LineData>();
    ASSERT_NE(pasted, nullptr);
    EXPECT_DOUBLE_EQ(pasted->start.x, 10.0);   // the copy's base is the lower left of what was copied
    EXPECT_DOUBLE_EQ(pasted->start.y, 10.0);
}
