// The layer control through its command word: the boxes show the group flags,
// every change switches its group in the current view at once, Clear All is one
// undo step that UNDO and REDO carry together with the flags, and another
// reader sees the frozen layers in the saved drawing.

#include "WindowFixture.h"

#include "AnswerWindow.h"
#include "PythonScript.h"
#include "TempFolder.h"
#include "cad/model/Tables.h"
#include "document/drawing.h"
#include "viewtools/LayerControl.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <set>
#include <string>
#include <vector>

using ParseCommands::runCommand;

namespace {

const char* const kGroups[12] = {"USER", "AFTWING", "CABIN", "FORWARDWING", "FUSELAGE", "GEAR", "HORIZTAIL",
                                 "PROPULSION", "VERTICALTAIL", "FUELTANK", "REFERENCELINES", "CGINDICATOR"};

}  // namespace

class LayerControlTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        app.newDrawing(doc());
        dialogs.queueFile((folder.path() / "Design.dxf").string());
        runCommand("SAVEAS", "", true);   // the design's parameter block, which UNDO reads back
        doc().clearUndo();
    }

    std::set<std::string> frozenLayers() {
        std::set<std::string> names;
        for (const cad::Layer& layer : doc().layers().items())
            if (layer.frozen) names.insert(layer.name);
        return names;
    }
    std::vector<bool> flags() const {
        std::vector<bool> v;
        for (const char* g : kGroups) v.push_back(app.isLayerVisible(g));
        return v;
    }
    /// TOGGLELAYERS with script acting in the dialog.
    void toggleLayers(std::function<void(LayerControl&)> script) {
        whenShown<LayerControl>(std::move(script));
        runCommand("TOGGLELAYERS", "", true);
    }

    testing_support::TempFolder folder;
};

TEST_F(LayerControlTest, OpensWithTheGroupFlagsAndChangesNothing) {
    app.changeLayerVisibility(5, false);   // the gear hidden before the dialog opens
    doc().clearUndo();
    const std::set<std::string> before = frozenLayers();
    struct Box {
        std::string name, caption, tag, tip;
        bool checked;
    };
    std::vector<Box> shown;
    toggleLayers([&](LayerControl& d) {
        EXPECT_EQ(d.windowTitle(), "Layer Control");
        EXPECT_EQ(d.parentWidget(), window.get());
        for (QCheckBox* b : d.checkBoxes())
            shown.push_back({b->objectName().toStdString(), b->text().toStdString(),
                             b->property("Tag").toString().toStdString(), b->toolTip().toStdString(), b->isChecked()});
        QTest::mouseClick(d.CloseWindow, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    const std::vector<Box> want = {
        {"User", "User", "USER", "Layer for user information", true},
        {"AftWing", "Aft Wing", "AFTWING", "Layer containing aft wing", true},
        {"ForwardWing", "Forward Wing", "FORWARDWING", "Layer containing forward wing", true},
        {"HorizTail", "Horizontal Tail", "HORIZTAIL", "Layer containing horizontal tail", true},
        {"VerticalTail", "Vertical Tail", "VERTICALTAIL", "Layer containing vertical tail", true},
        {"Fuselage", "Fuselage", "FUSELAGE", "Layer containing fuselage", true},
        {"Cabin", "Cabin", "CABIN", "Layer containing cabin interior", true},
        {"Gear", "Landing Gear", "GEAR", "Layer containing landing gear", false},
        {"Propulsion", "Propulsion", "PROPULSION", "Layer containing propulsion system (engine & propeller)", true},
        {"ReferenceLines", "Reference Lines", "REFERENCELINES", "Layer containing reference lines", true},
        {"FuelTank", "Fuel Tanks", "FUELTANK", "Layer containing fuel tanks", true},
        {"CGIndicator", "CG Indicator", "CGINDICATOR", "Layer containing CG indicator", true},
    };
    ASSERT_EQ(shown.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(shown[i].name, want[i].name);
        EXPECT_EQ(shown[i].caption, want[i].caption);
        EXPECT_EQ(shown[i].tag, want[i].tag);
        EXPECT_EQ(shown[i].tip, want[i].tip);
        EXPECT_EQ(shown[i].checked, want[i].checked);
    }
    EXPECT_EQ(frozenLayers(), before);
    EXPECT_FALSE(doc().canUndo());   // nothing changed, so no step
}

TEST_F(LayerControlTest, AGroupSwitchesOnlyItsLayersOfTheCurrentView) {
    struct Case {
        const char* view;
        std::set<std::string> switched;
    };
    const Case cases[] = {
        {"SIDE", {"SIDE-FUSELAGE"}},   // the side view has no mirror layers
        {"TOP", {"TOP-FUSELAGE", "TOP-FUSELAGE-MIRROR"}},
        {"FRONT", {"FRONT-FUSELAGE", "FRONT-FUSELAGE-MIRROR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        app.current_drawing()->setView(c.view);
        const std::set<std::string> before = frozenLayers();
        std::set<std::string> afterOff;
        toggleLayers([&](LayerControl& d) {
            QTest::mouseClick(d.Fuselage, Qt::LeftButton, {}, QPoint(8, d.Fuselage->height() / 2));   // on its square
            EXPECT_FALSE(d.Fuselage->isChecked());
            afterOff = frozenLayers();
            EXPECT_FALSE(app.isLayerVisible("FUSELAGE"));
            QTest::keyClick(d.Fuselage, Qt::Key_Space);   // and on again, from the keyboard
            QTest::keyClick(&d, Qt::Key_Escape);          // Escape hides it as Close does
            EXPECT_FALSE(d.isVisible());
        });
        std::set<std::string> newlyFrozen;
        for (const std::string& name : afterOff)
            if (!before.count(name)) newlyFrozen.insert(name);
        EXPECT_EQ(newlyFrozen, c.switched);
        EXPECT_EQ(afterOff.size(), before.size() + c.switched.size());
        EXPECT_EQ(frozenLayers(), before);
        EXPECT_TRUE(app.isLayerVisible("FUSELAGE"));
    }
}

TEST_F(LayerControlTest, ClearAllIsOneUndoStepThatCarriesTheFlagsAndAnotherReaderSeesIt) {
    const std::set<std::string> before = frozenLayers();
    toggleLayers([](LayerControl& d) {
        QTest::mouseClick(d.ClearAll, Qt::LeftButton);
        for (QCheckBox* b : d.checkBoxes()) EXPECT_FALSE(b->isChecked());
        d.close();   // the close box hides it as Close does
    });
    std::set<std::string> cleared = before;
    for (const char* g : kGroups) cleared.insert(std::string("SIDE-") + g);
    EXPECT_EQ(frozenLayers(), cleared);
    EXPECT_EQ(flags(), std::vector<bool>(12, false));

    runCommand("UNDO", "", true);
    EXPECT_EQ(frozenLayers(), before);
    EXPECT_EQ(flags(), std::vector<bool>(12, true));
    EXPECT_FALSE(doc().canUndo());   // all twelve groups came back in one step
    std::vector<bool> shownAfterUndo;
    toggleLayers([&](LayerControl& d) {
        for (QCheckBox* b : d.checkBoxes()) shownAfterUndo.push_back(b->isChecked());
    });
    EXPECT_EQ(shownAfterUndo, std::vector<bool>(12, true));
    EXPECT_EQ(frozenLayers(), before);

    runCommand("REDO", "", true);
    EXPECT_EQ(frozenLayers(), cleared);
    EXPECT_EQ(flags(), std::vector<bool>(12, false));

    runCommand("SAVE", "", true);
    const auto run = testing_support::runPythonScript(VIEWTOOLS_TEST_SCRIPTS "/frozen_layers.py",
                                                      {(folder.path() / "Design.dxf").string()}, folder.path() / "ezdxf.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string want;
    for (const std::string& name : cleared) want += name + "\n";
    EXPECT_EQ(run.output, want);

    toggleLayers([](LayerControl& d) { QTest::mouseClick(d.SelectAll, Qt::LeftButton); });
    EXPECT_EQ(frozenLayers(), before);
    EXPECT_EQ(flags(), std::vector<bool>(12, true));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LayerControlTest, NothingOpensWithoutADesign) {
    app.closeDrawing();
    testing_support::WindowAnswer opened("a modal window", testing_support::modalUp<QWidget>, [](QWidget& w) { w.close(); });
    runCommand("TOGGLELAYERS", "", true);
    QApplication::processEvents();
    EXPECT_FALSE(opened.answered());
}
