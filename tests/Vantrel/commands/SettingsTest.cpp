// The "CADSettings" section, the current colour and layer, and the colour picker.

#include "CommandsFixture.h"

#include "AnswerWindow.h"
#include "cad/model/Tables.h"
#include "cad/view/Palette.h"
#include "commands/CADSettings.h"
#include "core/errors/VtError.h"
#include "mainwindow/frmColors.h"
#include "registry/SettingsStore.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

using ParseCommands::runCommand;

class SettingsTest : public CommandsFixture {
protected:
    std::string key(const char* name) const { return keystore::getSetting("Vantrel", "CADSettings", name, "<missing>"); }
};

TEST_F(SettingsTest, FirstRunThenSaveWritesTheTwelveKeys) {
    // The load of the window read the empty section.
    const cad::DisplaySettings& d = control().view().displaySettings();
    EXPECT_EQ(d.curveResolution, 10000);
    EXPECT_TRUE(d.reverseWheelMouseZoom);
    EXPECT_EQ(app->ref_line_color, 8);
    EXPECT_EQ(app->frame_line_color, 2);
    Actions::saveCADSettings();
    const cad::DisplaySettings defaults;
    const std::pair<const char*, std::string> keys[] = {
        {"BackgroundColor", std::to_string(defaults.backgroundColor)}, {"CrossSize", std::to_string(defaults.crossSize)},
        {"PickSize", std::to_string(defaults.pickSize)},               {"GripColor", std::to_string(defaults.gripColor)},
        {"GripSize", std::to_string(defaults.gripSize)},               {"CurveResolution", "10000"},
        {"EntitySnapColor", std::to_string(defaults.entitySnapColor)}, {"EntitySnapSize", std::to_string(defaults.entitySnapSize)},
        {"PenCaps", std::to_string(defaults.penCaps)},                 {"ReverseWheelMouseZoom", "True"},
        {"RefLineColor", "8"},                                         {"FrameLineColor", "2"}};
    for (const auto& [name, value] : keys) EXPECT_EQ(key(name), value) << name;
}

TEST_F(SettingsTest, StoredValuesAreTakenAndABadOneKeepsItsDefault) {
    const std::pair<const char*, const char*> stored[] = {
        {"CrossSize", "40"},          {"PickSize", "abc"},        {"GripSize", "70000"},   // beyond 16 bits
        {"CurveResolution", "x"},     {"EntitySnapSize", "6.5"},  {"ReverseWheelMouseZoom", "False"},
        {"RefLineColor", "3"},        {"FrameLineColor", "1e3x"}};
    for (const auto& [name, value] : stored) keystore::saveSetting("Vantrel", "CADSettings", name, value);
    const cad::DisplaySettings before = control().view().displaySettings();
    testing::internal::CaptureStderr();
    Actions::loadCADSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    // one line for each value the control cannot take, naming the key
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 4) << said;
    for (const char* name : {"PickSize", "GripSize", "CurveResolution", "FrameLineColor"})
        EXPECT_NE(said.find(name), std::string::npos) << name;
    const cad::DisplaySettings& d = control().view().displaySettings();
    EXPECT_EQ(d.crossSize, 40);
    EXPECT_EQ(d.pickSize, before.pickSize);
    EXPECT_EQ(d.gripSize, before.gripSize);
    EXPECT_EQ(d.curveResolution, 10000);
    EXPECT_EQ(d.entitySnapSize, 6);   // a half goes to the even neighbour
    EXPECT_FALSE(d.reverseWheelMouseZoom);
    EXPECT_EQ(app->ref_line_color, 3);
    EXPECT_EQ(app->frame_line_color, 2);
}

TEST_F(SettingsTest, TheMainWindowTakesTheStoredSettingsWhenItLoadsAndMirrorsEachOpenedDrawingsModes) {
    keystore::saveSetting("Vantrel", "CADSettings", "CrossSize", "40");
    keystore::saveSetting("Vantrel", "CADSettings", "RefLineColor", "3");
    window = std::make_unique<frmMain>();
    app->fMainForm = window.get();
    window->Form_Load();
    EXPECT_EQ(control().view().displaySettings().crossSize, 40);
    EXPECT_EQ(app->ref_line_color, 3);
    EXPECT_FALSE(window->tool("mnuSettingsGrid")->isChecked());
    // a drawing taken with its grid and ortho on shows them checked at once
    doc().changeSettings().gridMode = true;
    doc().changeSettings().orthoMode = true;
    control().documentOpened();
    EXPECT_TRUE(window->tool("mnuSettingsGrid")->isChecked());
    EXPECT_TRUE(window->tool("mnuSettingsDrawOrthogonal")->isChecked());
}

TEST_F(SettingsTest, ColourWordsAndSetLayer) {
    const std::pair<const char*, int> words[] = {{"COLWHITE", 7}, {"COLBLUE", 5},    {"COLCYAN", 4}, {"COLGREEN", 3},
                                                 {"COLYELLOW", 2}, {"COLRED", 1}, {"COLMAGENTA", 6}, {"COLBYLAYER", 0}};
    for (const auto& [word, number] : words) {
        runCommand(word, "", true);
        EXPECT_EQ(doc().settings().currentColor, number) << word;
    }
    Actions::setColor("red");   // names compare with their case
    EXPECT_EQ(doc().settings().currentColor, 0);

    commandLine().ClearHistory();
    runCommand("SETLAYER", "", true);
    EXPECT_EQ(history(),
              ": SETLAYER\r\nNo entities are selected.  Please select an entity before executing this command.\r\n: ");
    doc().layers().add("A");
    doc().layers().add("B");
    cad::Entity& a = doc().add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    cad::Entity& b = doc().add(cad::LineData{{0, 1, 0}, {1, 1, 0}});
    a.setLayer("B");
    b.setLayer("A");
    cad::SelectionSet& set = doc().selectionSet("Grip_SET");
    set.add(a);
    set.add(b);
    runCommand("SETLAYER", "", true);
    EXPECT_EQ(doc().currentLayer(), "B");
    EXPECT_EQ(set.count(), 2);
}

TEST_F(SettingsTest, ColorThroughThePickerInOneUndoStep) {
    runCommand("COLRED", "", true);
    doc().clearUndo();
    testing_support::whenModalUp<frmColors>([](frmColors& p) { p.accept(); });   // OK without a click: the preselected colour
    runCommand("COLOR", "", true);
    EXPECT_EQ(doc().settings().currentColor, 1);
    EXPECT_TRUE(doc().canUndo());
    doc().clearUndo();

    testing_support::whenModalUp<frmColors>([](frmColors& p) {
        p.ColorBtn(15)->click();
        p.ColorBtn(200)->click();
        p.findChild<QPushButton*>("CancelButton")->click();
    });
    runCommand("COL", "", true);
    EXPECT_EQ(doc().settings().currentColor, 1);
    EXPECT_FALSE(doc().canUndo());   // cancelled: no undo group

    testing_support::whenModalUp<frmColors>([](frmColors& p) {
        p.ColorBtn(33)->click();
        QCloseEvent close;   // the close box is Cancel
        QApplication::sendEvent(&p, &close);
    });
    runCommand("DDCOLOUR", "", true);
    EXPECT_EQ(doc().settings().currentColor, 1);
    EXPECT_EQ(frmColors::instance(window.get()).clicked, -1);

    testing_support::whenModalUp<frmColors>([](frmColors& p) {
        p.ColorBtn(256)->click();
        p.findChild<QPushButton*>("OkButton")->click();
    });
    runCommand("SETCOLOR", "", true);
    EXPECT_EQ(doc().settings().currentColor, 256);
}

TEST(frmColorsLayout, SwatchesStandWhereTheirIndexSays) {
    frmColors picker;
    EXPECT_EQ(picker.windowTitle(), "Select Color");
    EXPECT_EQ(picker.clicked, 7);
    auto column = [&](int i) { return picker.ColorBtn(i)->x(); };
    auto top = [&](int i) { return picker.ColorBtn(i)->y(); };
    // column 0 top to bottom: 19, 17, 15, 13, 11, 10, 12, 14, 16, 18
    std::vector<int> rows;
    for (int i = 10; i <= 19; ++i) rows.push_back(i);
    std::sort(rows.begin(), rows.end(), [&](int a, int b) { return top(a) < top(b); });
    EXPECT_EQ(rows, (std::vector<int>{19, 17, 15, 13, 11, 10, 12, 14, 16, 18}));
    EXPECT_EQ(rows[2], 15);
    EXPECT_EQ(rows[5], 10);
    for (int i = 10; i <= 19; ++i) EXPECT_EQ(column(i), column(10));
    for (int c = 1; c < 24; ++c) EXPECT_GT(column(10 * c + 10), column(10 * c));
    EXPECT_EQ(column(249), column(240));
    EXPECT_EQ(top(249), top(19));   // atop the last column
    for (int i = 250; i <= 255; ++i) {   // over the six right-most columns, above the grid
        EXPECT_EQ(column(i), column(10 * (18 + i - 250) + 10));
        EXPECT_LT(top(i), top(19));
        EXPECT_GT(top(i), top(1));
    }
    for (int i = 2; i <= 9; ++i) EXPECT_GT(column(i), column(i - 1));
    EXPECT_LT(top(0), top(256));
    for (int i = 1; i <= 255; ++i) {
        EXPECT_EQ(picker.ColorBtn(i)->toolTip(), QString::number(i));
        EXPECT_TRUE(picker.ColorBtn(i)->text().isEmpty());
        EXPECT_TRUE(picker.ColorBtn(i)->styleSheet().contains(cad::paletteColor(i).name())) << i;
    }
    picker.setColor(0);
    EXPECT_EQ(picker.Current()->text(), "By Layer");
    picker.setColor(256);
    EXPECT_EQ(picker.Current()->text(), "By Block");
    picker.setColor(1);
    EXPECT_EQ(picker.Current()->text(), "1");
    EXPECT_TRUE(picker.Current()->styleSheet().contains(cad::paletteColor(1).name()));
    EXPECT_THROW(picker.setColor(257), VtError);

    ui::MessageBoxRecorder boxes;
    picker.findChild<QPushButton*>("HelpButton")->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Not Implemented");
    EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(picker.clicked, 1);   // help chooses nothing
}
