// The sink's own state: what opening a drawing resets, the redraw on a size
// event, and the properties pane's refreshes after jobs and grip clicks.

#include "SinkFixture.h"

#include "cad/model/EntityData.h"
#include "cad/model/Tables.h"
#include "document/ICadControl.h"

namespace {

// Records each refresh with the number of entities it was given.
class RecordingPane : public IPropertiesForm {
public:
    void RefreshProps(cad::SelectionSet* SelSet) override { shown.push_back(SelSet ? SelSet->count() : -1); }
    void followSelection() override {}
    std::vector<int> shown;
};

class SinkState : public SinkFixture {
protected:
    void SetUp() override {
        SinkFixture::SetUp();
        app->fPropertiesForm = &pane;
    }
    void TearDown() override {
        app->fPropertiesForm = nullptr;
        SinkFixture::TearDown();
    }
    bool dumpHas(const std::string& member, const std::string& value) const {
        return sink->memberDump().find("<" + member + ">" + value + "</" + member + ">") != std::string::npos;
    }
    RecordingPane pane;
};

}  // namespace

TEST_F(SinkState, OpeningADrawingRereadsThePickSize) {
    ASSERT_TRUE(dumpHas("IsOnMoveGrip", "False")) << sink->memberDump();
    cad::DisplaySettings s = view().displaySettings();
    s.pickSize = 9;
    view().setDisplaySettings(s);
    EXPECT_FALSE(dumpHas("cursor_pick_size", "9"));
    control().documentOpened();
    EXPECT_TRUE(dumpHas("cursor_pick_size", "9")) << sink->memberDump();
}

TEST_F(SinkState, JobEndsRefreshThePaneWithTheSelection) {
    struct Case {
        int job;
        bool refreshed;
        bool emptied;
    };
    const Case cases[] = {{112, true, false}, {115, true, false}, {116, true, true},  {117, false, false},
                          {126, false, false}, {127, true, true}, {129, false, false}, {130, true, false},
                          {138, true, false},  {139, false, false}, {170, false, false}, {171, true, false}};
    cad::Entity& line = doc().add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    for (const Case& c : cases) {
        grips().clear();
        grips().add(line);
        pane.shown.clear();
        Q_EMIT control().input().jobEnd(c.job);
        EXPECT_EQ(pane.shown, c.refreshed ? std::vector<int>{c.emptied ? 0 : 1} : std::vector<int>{}) << c.job;
        EXPECT_EQ(grips().count(), c.emptied ? 0 : 1) << c.job;
    }
    EXPECT_EQ(doc().modelSpace().count(), 1);
}

TEST_F(SinkState, AGripOnALockedLayerOnlyRefreshesThePane) {
    cad::Entity& e = doc().add(cad::LineData{{0, 0, 0}, {10, 0, 0}});
    doc().layers().add("Locked");
    doc().layers().change("Locked").locked = 1;
    e.setLayer("Locked");
    e.setGripsShown(true);
    grips().add(e);
    doc().clearUndo();
    const std::string before = history();
    press(Qt::LeftButton, pixel({10, 0, 0}) + QPoint(1, 0));
    EXPECT_EQ(pane.shown, std::vector<int>{1});
    EXPECT_EQ(history(), before);   // no prompt
    EXPECT_FALSE(doc().canUndo());
    EXPECT_EQ(e.data<cad::LineData>().end, (cad::Point{10, 0, 0}));
}

TEST_F(SinkState, ClicksOnEntitiesRefreshThePaneEachTime) {
    doc().add(cad::LineData{{0, 0, 0}, {10, 0, 0}});
    press(Qt::LeftButton, pixel({5, 0, 0}));
    press(Qt::LeftButton, pixel({3, 0, 0}));
    EXPECT_EQ(pane.shown, (std::vector<int>{1, 0}));
}
