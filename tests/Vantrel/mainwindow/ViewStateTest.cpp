// The View menu's check marks, the stored placement and layout, the caption
// and the recent-file list of the main window.

#include "MainWindowFixture.h"

#include "cad/model/Document.h"
#include "mainwindow/MRUFileList.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/frmCAD.h"
#include "registry/SettingsStore.h"

#include <QDockWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// Drives a main window through its menu checks, saved layout, placement, caption, recent files and
// closing. What the window keeps lies in the settings store, which setting and store reach under
// one section, so a test can plant a value, drop the window with reset and see what the next load
// makes of it; restart serves where the window's own saving is under test. The placement helpers
// are also tested alone, on plain texts and rectangles. Stored placements are in twips, 15 to a
// pixel, so a width of 700 pixels is kept as 10500.
std::string setting(const char* key) { return keystore::getSetting("Vantrel", "Settings", key, "<none>"); }
void store(const char* key, const std::string& value) { keystore::saveSetting("Vantrel", "Settings", key, value); }

// Reads the checks in a fixed order, so that whole vectors can be compared: four panes and bars,
// then nine toolbars. A name added here needs the length of allChecked raised with it.
std::vector<bool> viewChecks(const frmMain& w) {
    std::vector<bool> out;
    for (const char* name : {"mnuViewComponents", "mnuViewProperties", "mnuViewCommandBar", "mnuViewStatusBar",
                             "mnuViewToolbarsFile", "mnuViewToolbarsUndo", "mnuViewToolbarsHelp", "mnuViewToolbarsDraw",
                             "mnuViewToolbarsBlocks", "mnuViewToolbarsZoom", "mnuViewToolbarsModify",
                             "mnuViewToolbarsOSnap", "mnuViewToolbarsDim"})
        out.push_back(w.tool(name)->isChecked());
    return out;
}

const std::vector<bool> allChecked(13, true);

}  // namespace

TEST_F(MainWindowFixture, TogglesTwiceRestoreStateAndCheck) {
    window->show();
    struct Case {
        std::function<void()> toggle;
        std::function<bool()> shown;
        const char* check;
    };
    // The lambdas ask for the widget on each call and test isHidden, which tells whether the
    // widget itself was hidden; isVisible would also turn false when the window around it is
    // hidden.
    const Case cases[] = {
        {[&] { window->toggleToolbar("tbarDraw"); }, [&] { return !window->commandBar("tbarDraw")->isHidden(); },
         "mnuViewToolbarsDraw"},
        {[&] { window->toggleDockWindow("PropertiesWindow"); },
         [&] { return !window->dockWindow("PropertiesWindow")->isHidden(); }, "mnuViewProperties"},
        {[&] { window->toggleDockWindow("CommandWindow"); },
         [&] { return !window->dockWindow("CommandWindow")->isHidden(); }, "mnuViewCommandBar"},
        {[&] { window->toggleStatusBar(); }, [&] { return !window->statusBar()->isHidden(); }, "mnuViewStatusBar"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.shown()) << c.check;
        c.toggle();
        EXPECT_FALSE(c.shown()) << c.check;
        EXPECT_FALSE(window->tool(c.check)->isChecked()) << c.check;
        c.toggle();
        EXPECT_TRUE(c.shown()) << c.check;
        EXPECT_TRUE(window->tool(c.check)->isChecked()) << c.check;
    }
    window->toggleToolbar("noSuchBar");   // skipped, checks still brought up to date
    EXPECT_EQ(viewChecks(*window), allChecked);
}

TEST_F(MainWindowFixture, ChecksFollowHiddenStateNotExposure) {
    window->show();
    // Waiting until the window is on screen makes an empty visible region below mean covered by
    // the other tab, not merely not yet shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The properties tab lies under the components tab, yet counts as shown.
    EXPECT_TRUE(window->dockWindow("PropertiesWindow")->visibleRegion().isEmpty());
    window->updateViewCheckboxes();
    EXPECT_EQ(viewChecks(*window), allChecked);
    // A minimised window shows nothing, and everything on it still counts as shown.
    window->showMinimized();
    window->updateViewCheckboxes();
    EXPECT_EQ(viewChecks(*window), allChecked);

    // A toolbar closed by the user clears its check; shown again it sets it.
    window->showNormal();
    // hide is called on the toolbar itself and updateViewCheckboxes is not, so the check has to
    // follow the toolbar's own change.
    window->commandBar("tbarZoom")->hide();
    EXPECT_FALSE(window->tool("mnuViewToolbarsZoom")->isChecked());
    window->commandBar("tbarZoom")->show();
    EXPECT_TRUE(window->tool("mnuViewToolbarsZoom")->isChecked());
}

TEST_F(MainWindowFixture, ShowDockWindowBringsItsTabToTheFront) {
    window->show();
    window->toggleDockWindow("ComponentsWindow");
    window->showDockWindow("ComponentsWindow");
    EXPECT_FALSE(window->dockWindow("ComponentsWindow")->isHidden());
    EXPECT_TRUE(window->tool("mnuViewComponents")->isChecked());
}

TEST_F(MainWindowFixture, TheRightPaneShowsItsTabsCaptionsWhole) {
    window->resize(597, 400);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTabBar* tabs = nullptr;
    // Qt makes the tab bar of docked panes itself, so it is picked out by being visible and having
    // two tabs.
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisible() && bar->count() == 2) tabs = bar;
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), "Aircraft Components");
    EXPECT_EQ(tabs->tabText(1), "Entity Properties");
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i)));
    }
}

TEST_F(MainWindowFixture, LayoutAndPlacementSurviveARestart) {
    window->show();
    window->move(120, 90);
    window->resize(700, 520);
    window->toggleToolbar("tbarBlocks");
    window->toggleDockWindow("CommandWindow");
    restart();
    EXPECT_EQ(setting("LayoutVersion"), "200407");
    EXPECT_FALSE(setting("Layout").empty());
    EXPECT_EQ(setting("MainWidth"), "10500");
    EXPECT_EQ(setting("MainHeight"), "7800");
    EXPECT_TRUE(window->commandBar("tbarBlocks")->isHidden());
    EXPECT_TRUE(window->dockWindow("CommandWindow")->isHidden());
    EXPECT_FALSE(window->tool("mnuViewToolbarsBlocks")->isChecked());
    EXPECT_FALSE(window->tool("mnuViewCommandBar")->isChecked());
    EXPECT_EQ(window->size(), QSize(700, 520));
}

TEST_F(MainWindowFixture, ALayoutOfAnotherVersionOrEmptyIsIgnored) {
    // The hidden toolbar marks the saved layout: if a load uses that layout, tbarBlocks is hidden,
    // and if the load ignores it, the bar is shown.
    window->toggleToolbar("tbarBlocks");
    restart();
    const std::string saved = setting("Layout");
    // The version must match character for character: a space on either side is enough to have the
    // layout ignored.
    for (const std::string& version : {std::string(" 200407"), std::string("200407 "), std::string("200406"),
                                       std::string("")}) {
        store("Layout", saved);
        store("LayoutVersion", version);
        window.reset();
        window = load();
        EXPECT_FALSE(window->commandBar("tbarBlocks")->isHidden()) << "'" << version << "'";
    }
    store("Layout", "");
    store("LayoutVersion", "200407");
    window.reset();
    window = load();
    EXPECT_FALSE(window->commandBar("tbarBlocks")->isHidden());
    // The version stored above is still the right one, so here the layout text itself is what
    // fails.
    store("Layout", "not a layout at all");
    window.reset();
    window = load();   // a damaged layout leaves the first arrangement
    EXPECT_FALSE(window->commandBar("tbarBlocks")->isHidden());
}

TEST_F(MainWindowFixture, ClosingMinimisedKeepsThePlacementButStoresTheLayout) {
    store("MainLeft", "1500");
    store("MainTop", "1200");
    store("MainWidth", "9000");
    // 7000 twips are 466.7 pixels, so a height written back from whole pixels would be a multiple
    // of 15, such as 6990 or 7005. Finding 7000 unchanged shows that the minimised close wrote no
    // new height.
    store("MainHeight", "7000");
    window.reset();
    window = load();
    window->show();
    window->toggleToolbar("tbarHelp");
    window->showMinimized();
    window->close();
    EXPECT_EQ(setting("MainLeft"), "1500");
    EXPECT_EQ(setting("MainTop"), "1200");
    EXPECT_EQ(setting("MainWidth"), "9000");
    EXPECT_EQ(setting("MainHeight"), "7000");
    EXPECT_EQ(setting("LayoutVersion"), "200407");
    EXPECT_FALSE(setting("Layout").empty());
}

TEST(WindowPlacement, ReadsTwipsAndGivesBadValuesTheirDefaults) {
    struct Case {
        std::array<std::string, 4> texts;
        WindowPlacement expected;
    };
    // Each text is judged alone. Fractions, outer spaces and negative places are read; words,
    // empty text, trailing letters, nan and inf give the default, which is 1000 for left and top
    // and 6500 for width and height.
    const Case cases[] = {
        {{"1000", "1000", "6500", "6500"}, {1000, 1000, 6500, 6500}},
        {{"1500.5", " 30 ", "9000", "7000"}, {1500.5, 30, 9000, 7000}},
        {{"abc", "", "12x", "nan"}, {1000, 1000, 6500, 6500}},
        {{"-300", "1e3", "inf", "7000"}, {-300, 1000, 6500, 7000}},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = placementFromSettings(c.texts);
        EXPECT_DOUBLE_EQ(p.left, c.expected.left) << c.texts[0];
        EXPECT_DOUBLE_EQ(p.top, c.expected.top) << c.texts[1];
        EXPECT_DOUBLE_EQ(p.width, c.expected.width) << c.texts[2];
        EXPECT_DOUBLE_EQ(p.height, c.expected.height) << c.texts[3];
    }
}

TEST(WindowPlacement, OffScreenWindowsComeBackIntoTheArea) {
    const QRect area(0, 0, 1280, 1000);
    EXPECT_EQ(clampToArea(QRect(66, 66, 433, 433), area), QRect(66, 66, 433, 433));
    // Too far right, so left becomes 1280 - 433 = 847; above the top, so top becomes 0. The size
    // is kept.
    EXPECT_EQ(clampToArea(QRect(5000, -400, 433, 433), area), QRect(847, 0, 433, 433));
    // The width is cut to the area's 1280, which leaves 0 as the only possible left; top becomes
    // 1000 - 433 = 567.
    EXPECT_EQ(clampToArea(QRect(-50, 900, 2000, 433), area), QRect(0, 567, 1280, 433));
}

TEST(WindowPlacement, AFirstRunTakesNineTenthsOfTheAreaCentred) {
    EXPECT_EQ(firstRunPlacement(QRect(0, 0, 1280, 1000)), QRect(64, 50, 1152, 900));
    // An area away from the origin carries its offset along: 1920 + (1000 - 900) / 2 = 1970 and 30
    // + (700 - 630) / 2 = 65.
    EXPECT_EQ(firstRunPlacement(QRect(1920, 30, 1000, 700)), QRect(1970, 65, 900, 630));
}

TEST_F(MainWindowFixture, AFirstRunFillsMostOfTheScreenAStoredPlacementIsKept) {
    const QRect area = primaryScreenArea();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(window->size(), QSize(area.width() * 9 / 10, area.height() * 9 / 10));
    store("MainLeft", "1000");
    store("MainTop", "1000");
    store("MainWidth", "6500");
    store("MainHeight", "6500");
    window.reset();
    window = load();
    // Rounded to the nearest pixel: 1000 / 15 = 66.7 gives 67, and 6500 / 15 = 433.3 gives 433.
    EXPECT_EQ(window->pos(), QPoint(67, 67));   // 1000 twips
    EXPECT_EQ(window->size(), QSize(433, 433));
}

TEST_F(MainWindowFixture, ANonNumberPlacementKeyTakesItsDefault) {
    // One bad key does not spoil the others: the width falls back to 6500 twips, 433 pixels, while
    // the left of 3000 still gives 200.
    store("MainWidth", "wide");
    store("MainLeft", "3000");
    window.reset();
    window = load();
    EXPECT_EQ(window->pos().x(), 200);
    EXPECT_EQ(window->width(), 433);
}

TEST_F(MainWindowFixture, CaptionShowsTheFileNameAfterTheLastSeparator) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Vantrel - [untitled]"},
        {"C:\\Designs\\Cub.dwg", "Vantrel - [Cub.dwg]"},
        {"C:/Designs/Cub.dwg", "Vantrel - [Cub.dwg]"},
        {"/home/pilot/my designs/Cub.dxf", "Vantrel - [Cub.dxf]"},
    };
    for (const auto& [file, caption] : cases) {
        window->cadForm()->activeDocument().setFileName(file);
        window->updateFileName();
        EXPECT_EQ(window->windowTitle().toStdString(), caption);
    }
}

TEST(MRUFileList, KeepsFourNamesNewestFirst) {
    testing_support::TempConfigHome home;
    using Files = std::array<std::string, 4>;
    MRUFileList list;
    list.initialize(nullptr);
    EXPECT_EQ(list.files(), Files({"", "", "", ""}));
    list.addFile("a");
    EXPECT_EQ(list.files(), Files({"a", "", "", ""}));
    list.addFile("b");
    // The entries are not packed: with two names the older stands last, behind two empty ones, so
    // code that reads the list must skip empty entries rather than stop at the first.
    EXPECT_EQ(list.files(), Files({"b", "", "", "a"}));
    list.addFile("c");
    list.addFile("d");
    EXPECT_EQ(list.files(), Files({"d", "c", "b", "a"}));
    list.addFile("b");   // moves to the front without a duplicate
    EXPECT_EQ(list.files(), Files({"b", "d", "c", "a"}));
    list.addFile("e");   // a fifth name drops the oldest
    EXPECT_EQ(list.files(), Files({"e", "b", "d", "c"}));
    list.addFile("E");   // case counts
    EXPECT_EQ(list.files(), Files({"E", "e", "b", "d"}));
    list.addFile("");    // an empty name drops the oldest and leaves an empty first entry
    EXPECT_EQ(list.files(), Files({"", "E", "e", "b"}));

    list.save();
    // The empty first entry is stored as an empty text, not left out; the default returned for a
    // missing key would show the difference. The first pair sets the type for the bare braces
    // after it.
    for (const auto& [key, value] : {std::pair{"MRU1", ""}, {"MRU2", "E"}, {"MRU3", "e"}, {"MRU4", "b"}})
        EXPECT_EQ(keystore::getSetting("Vantrel", "Settings", key, "<absent>"), value) << key;
    MRUFileList again;
    QAction tools[4] = {QAction("x"), QAction("x"), QAction("x"), QAction("x")};
    // Only the second action is found; initialize has to cope with the null it gets for the other
    // names.
    again.initialize([&](const std::string& name) { return name == "mnuFileMRU2" ? &tools[1] : nullptr; });
    EXPECT_EQ(again.files(), list.files());
    EXPECT_EQ(tools[1].text(), "E");
    EXPECT_TRUE(tools[1].isVisible());
}

TEST_F(MainWindowFixture, RecentFilesAreFourNewestFirstWithoutDuplicatesOrEmptyNames) {
    // Reads the whole path from the listEntry property, since an ampersand in a caption is taken
    // as a shortcut mark.
    auto listed = [&] {
        std::vector<std::string> out;
        for (QAction* a : window->popupBar("mnuFile")->actions())
            if (a->objectName() == "mnuFileMRUListEntry") out.push_back(a->property("listEntry").toString().toStdString());
        return out;
    };
    auto shownCaptions = [&] {
        std::vector<std::string> out;
        for (QAction* a : window->popupBar("mnuFile")->actions())
            if (a->isVisible() && !a->isSeparator()) out.push_back(a->text().remove('&').toStdString());
        return out;
    };
    EXPECT_TRUE(listed().empty());
    for (const std::string& caption : shownCaptions()) EXPECT_EQ(caption.find("Recently"), std::string::npos) << caption;
    window->addMRUFilename("/d/one.dxf");
    window->addMRUFilename("/d/one.dxf");
    window->addMRUFilename("");
    EXPECT_EQ(listed(), std::vector<std::string>({"/d/one.dxf"}));
    EXPECT_EQ(setting("MRU1"), "/d/one.dxf");   // kept at once
    for (const char* path : {"/d/two.dxf", "/d/three.dxf", "/d/four & more.dxf", "/d/five.dxf"})
        window->addMRUFilename(path);
    const std::vector<std::string> expected{"/d/five.dxf", "/d/four & more.dxf", "/d/three.dxf", "/d/two.dxf"};
    EXPECT_EQ(listed(), expected);
    EXPECT_FALSE(window->tool("mnuFileMRUList")->isVisible());
    const std::vector<std::string> shown = shownCaptions();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "/d/five.dxf"), 1);

    restart();
    // The lambda looks window up at each call, so after the restart it reads the new window's
    // menu.
    EXPECT_EQ(listed(), expected);
    sent.clear();
    for (QAction* a : window->popupBar("mnuFile")->actions())
        if (a->property("listEntry").toString() == "/d/four & more.dxf") a->trigger();
    EXPECT_EQ(sent, std::vector<Sent>({{"OPEN", "/d/four & more.dxf"}}));
}

namespace {

class CloseRecorder : public QObject {
public:
    std::vector<std::string> closed;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close) closed.push_back(o->objectName().toStdString());
        // False lets the event go on to the window, which therefore still closes; the filter only
        // notes the order.
        return false;
    }
};

}  // namespace

TEST_F(MainWindowFixture, ClosingClosesTheOtherWindowsNewestFirst) {
    window->show();
    QWidget older, newer;
    older.setObjectName("older");
    newer.setObjectName("newer");
    CloseRecorder recorder;
    for (QWidget* w : {&older, &newer}) {
        w->installEventFilter(&recorder);
        w->show();
    }
    window->close();
    EXPECT_EQ(recorder.closed, std::vector<std::string>({"newer", "older"}));
    EXPECT_FALSE(older.isVisible());
    EXPECT_FALSE(newer.isVisible());
}

TEST_F(MainWindowFixture, ClosingCancelsTheWaitingCadCommand) {
    window->show();
    frmCAD* cad = window->cadForm();
    // Stays -1 if the timer never runs, which a start value of 0 could not tell from no running
    // command.
    int runningAtClose = -1;
    // getPoint blocks until it has an answer, so the close is queued first; the zero timer fires
    // within that wait, when one command is running.
    QTimer::singleShot(0, window.get(), [&] {
        runningAtClose = cad->runningCommands();
        window->close();
    });
    const std::optional<cad::Point> picked = cad->getPoint("Pick a point");
    EXPECT_EQ(runningAtClose, 1);
    EXPECT_FALSE(picked.has_value());
    EXPECT_EQ(cad->runningCommands(), 0);
    EXPECT_FALSE(window->isVisible());
}
