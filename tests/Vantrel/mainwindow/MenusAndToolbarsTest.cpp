// The layout of tools and bars against the design's own counts and examples,
// and what a click or a shortcut sends.

#include "MainWindowFixture.h"

#include "mainwindow/MainTools.h"
#include "mainwindow/frmCAD.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

// Adds each comparison as 0 or 1, so the result is the number of table rows whose kind equals the
// one asked for, and 0 for a kind no row has.
int countKind(mainwindow::ToolKind kind) {
    int n = 0;
    for (const auto& t : mainwindow::toolTable()) n += t.kind == kind;
    return n;
}

}  // namespace

TEST(MainToolsTable, HoldsTheDesignedToolsAndBars) {
    // The three kinds below add up to the whole table: 17 + 1 + 161 = 179. A tool added to or
    // dropped from the table must change the total and the count of its kind together.
    EXPECT_EQ(mainwindow::toolTable().size(), 179u);
    EXPECT_EQ(countKind(mainwindow::ToolKind::Popup), 17);
    EXPECT_EQ(countKind(mainwindow::ToolKind::List), 1);
    EXPECT_EQ(countKind(mainwindow::ToolKind::Button), 161);

    std::set<std::string> names;
    // insert() reports false in second when the name is already in the set, so a repeated tool
    // name fails here and is printed. Names have to be unique because findToolDef() and the
    // window's tool() look a tool up by name.
    for (const auto& t : mainwindow::toolTable()) EXPECT_TRUE(names.insert(t.name).second) << t.name;

    std::set<std::string> placed;
    for (const auto& p : mainwindow::placementTable()) placed.insert(p.tool);
    // Collects the tools that no placement row mentions. A placed tool may stand in several rows;
    // the set of placed names folds these into one.
    std::set<std::string> unplaced;
    for (const auto& t : mainwindow::toolTable())
        if (!placed.count(t.name)) unplaced.insert(t.name);
    const std::set<std::string> expected{
        "mnuFileMRU1", "mnuFileMRU2", "mnuFileMRU3", "mnuFileMRU4", "mnuModifyJoin", "mnuModifyMeasure",
        "mnuModifyDivide", "mnuSettingsThickness", "mnuViewQuickRender", "mnuViewFullRender", "mnuViewMaterials",
        "mnuViewBackground", "mnuViewLighting", "mnuViewRenderSettings"};
    // Comparing whole sets catches both directions: a listed tool that gains a place, and an
    // unlisted tool that loses its last one.
    EXPECT_EQ(unplaced, expected);

    // Spot checks of the tables: separators, a toolbar-only tool, categories.
    const auto modify = mainwindow::barPlacements("tbarModify");
    // Fatal on a wrong size, because elements 7 and 8 are read next.
    ASSERT_EQ(modify.size(), 14u);
    EXPECT_STREQ(modify[7].tool, "mnuModifyBreak");
    // The group flag belongs to the tool that follows the separator: the eighth tool starts a
    // group and the ninth continues it.
    EXPECT_TRUE(modify[7].beginGroup);
    EXPECT_FALSE(modify[8].beginGroup);
    EXPECT_STREQ(mainwindow::findToolDef("mnuFileQuickPrint")->command, "QPRINT");
    EXPECT_STREQ(mainwindow::findToolDef("mnuFileQuickPrint")->category, "File");
    EXPECT_STREQ(mainwindow::findToolDef("mnuViewRegen")->category, "View");
    EXPECT_STREQ(mainwindow::findToolDef("mnuSettingsThickness")->category, "Settings");
    // The comparison is by characters and a null pointer does not equal "", so a tool without a
    // category has to hold an empty string, not null.
    EXPECT_STREQ(mainwindow::findToolDef("mnuModifyFair")->category, "");
    EXPECT_STREQ(mainwindow::findToolDef("mnuViewPan")->category, "View");
    EXPECT_STREQ(mainwindow::findToolDef("mnuViewZoom")->category, "");
    EXPECT_STREQ(mainwindow::findToolDef("mnuViewZoomIn")->category, "View");
    EXPECT_STREQ(mainwindow::findToolDef("mnuInsertWing")->tooltip, "Insert wing, canard, or stabilizer surface");
}

TEST_F(MainWindowFixture, BuildsNineMenusEightSubmenusAndNineToolbarsInTheFirstArrangement) {
    QStringList menus;
    for (QAction* a : window->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Insert", "&Modify", "&Settings", "&Tools", "&Analysis",
                                  "&Help"}));
    // Counts the entries that open a further menu just one level below the bar; a submenu nested
    // deeper would not be counted. Each top entry must carry a menu, since it is followed without
    // a check.
    int submenus = 0;
    for (QAction* top : window->menuBar()->actions())
        for (QAction* a : top->menu()->actions()) submenus += a->menu() != nullptr;
    EXPECT_EQ(submenus, 8);

    // Five rows: the menu bar, then File Undo Zoom Help / Modify / Draw Blocks Dimensions / OSnap.
    const std::vector<std::vector<std::string>> rows{
        {"tbarFile", "tbarUndo", "tbarZoom", "tbarHelp"}, {"tbarModify"}, {"tbarDraw", "tbarBlocks", "tbarDimensions"},
        {"tbarOSnap"}};
    // Toolbars and docks get their final geometry when the shown window is laid out, so the
    // positions below are read after it is exposed.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Starts below zero so that a first row at y = 0 would still count as lower than the previous
    // one.
    int previousY = -1;
    for (const auto& row : rows) {
        // The first bar sets the height of its row. The other bars of the row must have exactly
        // this y, and it must be greater than that of the row before, which proves both the
        // grouping and the order from top to bottom.
        const int y = window->commandBar(row[0])->geometry().y();
        EXPECT_GT(y, previousY) << row[0];
        // Restarts for each row, as x has to grow from bar to bar within a row but begins again at
        // the left in the next.
        int previousX = -1;
        for (const std::string& name : row) {
            QToolBar* bar = window->commandBar(name);
            ASSERT_NE(bar, nullptr) << name;
            EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
            EXPECT_EQ(bar->geometry().y(), y) << name;
            EXPECT_GT(bar->geometry().x(), previousX) << name;
            previousX = bar->geometry().x();
        }
        previousY = y;
    }

    QDockWidget* cmd = window->dockWindow("CommandWindow");
    QDockWidget* comp = window->dockWindow("ComponentsWindow");
    QDockWidget* prop = window->dockWindow("PropertiesWindow");
    EXPECT_EQ(cmd->windowTitle(), "Commands");
    EXPECT_EQ(comp->windowTitle(), "Aircraft Components");
    EXPECT_EQ(prop->windowTitle(), "Entity Properties");
    EXPECT_EQ(window->dockWidgetArea(cmd), Qt::TopDockWidgetArea);
    EXPECT_EQ(window->dockWidgetArea(comp), Qt::RightDockWidgetArea);
    // The list holds the other docks sharing the place of the one asked about, so a single entry
    // means the components and properties panes are tabs of one another and nothing else is
    // stacked there.
    EXPECT_EQ(window->tabifiedDockWidgets(comp), QList<QDockWidget*>{prop});
    // The command window spans the width above the side pane.
    EXPECT_LT(cmd->geometry().bottom(), comp->geometry().top());
    // One pixel of slack on either side allows for a border; beyond that the command window must
    // reach from the left edge to the right edge of the side pane.
    EXPECT_LE(cmd->geometry().left(), 0 + 1);
    EXPECT_GE(cmd->geometry().right(), comp->geometry().right() - 1);
}

TEST_F(MainWindowFixture, EveryToolbarToolAndCutCopyPasteHaveAPicture) {
    // A set of actions, so a tool that stands on two bars is counted and examined once. Separators
    // are actions too and are left out, having no picture to check.
    std::set<QAction*> pictured;
    for (const auto& bar : {"tbarFile", "tbarUndo", "tbarHelp", "tbarDraw", "tbarBlocks", "tbarZoom", "tbarModify",
                            "tbarOSnap", "tbarDimensions"})
        for (QAction* a : window->commandBar(bar)->actions())
            if (!a->isSeparator()) pictured.insert(a);
    for (const char* name : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste"}) pictured.insert(window->tool(name));
    // Counts distinct tools over the nine bars plus cut, copy and paste. Three of them already
    // being on a bar would not raise the number.
    EXPECT_EQ(pictured.size(), 62u);
    for (QAction* a : pictured) {
        // An action without an icon yields a null image, and the fatal check stops before its
        // pixels are read.
        const QImage image = a->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << a->objectName().toStdString();
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) inked += qAlpha(image.pixel(x, y)) > 0;
        // A picture can load and still be fully transparent, so more than 10 of the 256 pixels
        // must have some opacity.
        EXPECT_GT(inked, 10) << a->objectName().toStdString();
    }
}

TEST_F(MainWindowFixture, MenuItemsSendTheirWordsAndPopupsSendNone) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases{
        {{"Settings", "Entity Snap", "Point"}, "NODE"},
        {{"Settings", "Entity Snap", "Clear Entity Snaps"}, "NONE"},
        {{"Settings", "Colors", "Default"}, "COLWHITE"},
        {{"Insert", "Block"}, "INSERT"},
        {{"Edit", "Select All"}, "SELGRIPS"},
        {{"View", "3D View"}, "3D"},
        {{"Help", "About "}, "ABOUT"},
    };
    // Each path is followed by menuItem(), which strips "&" and then compares the whole caption.
    // That is why the About entry is written with its trailing blank; without it the search
    // returns null and the fatal check ends the test.
    for (const auto& [path, word] : cases) {
        // Emptied before every case, so that the comparison also fails when one click sends its
        // word twice.
        sent.clear();
        QAction* item = menuItem(path);
        ASSERT_NE(item, nullptr) << word;
        item->trigger();
        EXPECT_EQ(sent, std::vector<Sent>({{word, ""}})) << word;
    }
    // A path ending at a popup returns the popup's own action. Triggering that action must leave
    // the record empty, although its children send words.
    sent.clear();
    menuItem({"View", "Pan"})->trigger();
    menuItem({"Settings", "Colors"})->trigger();
    EXPECT_TRUE(sent.empty());
}

TEST_F(MainWindowFixture, OneToolInTwoPlacesSharesItsCheckMarkAndWord) {
    window->setMenuCheckbox("mnuSettingsEntitySnapEndpoint", true);
    QAction* inMenu = menuItem({"Settings", "Entity Snap", "Endpoint"});
    // widgetForAction() returns null unless this very action is on the bar, so a button found here
    // proves that the toolbar uses the action that tool() hands out and not a copy with its own
    // state.
    auto* button = qobject_cast<QToolButton*>(
        window->commandBar("tbarOSnap")->widgetForAction(window->tool("mnuSettingsEntitySnapEndpoint")));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(inMenu->isChecked());
    EXPECT_TRUE(button->isChecked());
    window->setMenuCheckbox("mnuSettingsEntitySnapEndpoint", false);
    EXPECT_FALSE(button->isChecked());
    window->setMenuCheckbox("noSuchTool", true);   // nothing happens

    // One trigger through the menu and one click on the button give exactly two entries; a word
    // sent by both places for a single click would give more.
    sent.clear();
    inMenu->trigger();
    button->click();
    EXPECT_EQ(sent, std::vector<Sent>({{"ENDPOINT", ""}, {"ENDPOINT", ""}}));
}

TEST_F(MainWindowFixture, EveryShortcutRunsItsWord) {
    // A key with its modifiers and the one command word it has to send.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* word;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                                shift = Qt::ShiftModifier;
    // Several keys may share a word, and the modifiers alone can change it: F12 sends SAVEAS, with
    // Shift SAVE, with Ctrl OPEN and with Ctrl and Shift PRINT.
    const Case cases[] = {
        {Qt::Key_N, ctrl, "NEW"},           {Qt::Key_O, ctrl, "OPEN"},          {Qt::Key_F12, ctrl, "OPEN"},
        {Qt::Key_F12, ctrl | alt, "OPEN"},  {Qt::Key_S, ctrl, "SAVE"},          {Qt::Key_F12, shift, "SAVE"},
        {Qt::Key_F12, alt | shift, "SAVE"}, {Qt::Key_F12, none, "SAVEAS"},      {Qt::Key_P, ctrl, "PRINT"},
        {Qt::Key_F12, ctrl | shift, "PRINT"}, {Qt::Key_Z, ctrl, "UNDO"},       {Qt::Key_Backspace, alt, "UNDO"},
        {Qt::Key_Y, ctrl, "REDO"},          {Qt::Key_X, ctrl, "CUTCLIP"},       {Qt::Key_Delete, shift, "CUTCLIP"},
        {Qt::Key_C, ctrl, "COPYCLIP"},      {Qt::Key_V, ctrl, "PASTECLIP"},     {Qt::Key_Insert, shift, "PASTECLIP"},
        {Qt::Key_A, ctrl, "SELGRIPS"},      {Qt::Key_F7, none, "GRID"},         {Qt::Key_F9, none, "SNAP"},
        {Qt::Key_F8, none, "ORTHOGONAL"},   {Qt::Key_F1, none, "HELP"},
    };
    // Shortcuts are matched in the active window, so the keys are sent after activation has been
    // confirmed.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Case& c : cases) {
        sent.clear();
        // Qt does not trigger an action whose shortcut is ambiguous, so a key sequence given to
        // two tools would leave the record empty and fail here, just as a missing one does.
        QTest::keyClick(window.get(), c.key, c.mods);
        EXPECT_EQ(sent, std::vector<Sent>({{c.word, ""}})) << c.word << " " << QKeySequence(c.key | c.mods).toString().toStdString();
    }
}

TEST_F(MainWindowFixture, ClickTrimsOneNulAndBlanksAndTurnsTheRecentListIntoOpen) {
    struct Case {
        QVariant text;
        std::vector<Sent> expected;
    };
    // An unset value and a null string both send nothing. One closing NUL is dropped, so with two
    // of them one remains; blanks go from both ends. The expected text of that case needs its
    // length of 5, since a string built from the bare literal would stop at the NUL.
    const Case cases[] = {
        {QVariant(), {}},
        {QString(), {}},
        {QString("ZOOM") + QChar(0), {{"ZOOM", ""}}},
        {QString("ZOOM") + QChar(0) + QChar(0), {{std::string("ZOOM\0", 5), ""}}},
        {QString(" LINE "), {{"LINE", ""}}},
        {QString("mru"), {{"mru", ""}}},
    };
    QAction* tool = window->tool("mnuViewZoomIn");
    for (const Case& c : cases) {
        sent.clear();
        // The word is replaced on the action itself, which shows that the click reads it at that
        // moment and not when the window was loaded. Each test loads its own window, so the
        // changed tool does not reach other tests.
        tool->setData(c.text);
        tool->trigger();
        EXPECT_EQ(sent, c.expected) << c.text.toString().toStdString();
    }
}

TEST_F(MainWindowFixture, StatusPanelsSendTheirTagsAlsoWhenGreyedOut) {
    QStringList keys;
    for (const char* key : {"Status", "Cursor", "GRID", "SNAP", "ESNAP", "ORTHO"}) {
        QLabel* panel = window->statusPanel(key);
        ASSERT_NE(panel, nullptr) << key;
        // The caption of each panel is also the key it is found by, which the comparison after the
        // loop relies on.
        keys << panel->text();
    }
    EXPECT_EQ(keys, QStringList({"Status", "Cursor", "GRID", "SNAP", "ESNAP", "ORTHO"}));
    // Greys out the GRID panel before the clicks; its word must still come first in the record.
    window->setIndicator("GRID", false);
    for (const char* key : {"Status", "Cursor", "GRID", "SNAP", "ESNAP", "ORTHO"})
        QTest::mouseClick(window->statusPanel(key), Qt::LeftButton);
    // Six clicks leave four entries in click order: Status and Cursor send nothing, and ESNAP
    // sends NONE in place of its own name. The record is not emptied beforehand, so this also
    // shows that loading the window sent nothing.
    EXPECT_EQ(sent, std::vector<Sent>({{"GRID", ""}, {"SNAP", ""}, {"NONE", ""}, {"ORTHO", ""}}));
}

namespace {

// The key presses a widget is given, as their texts or, for a key without one, its code.
class KeyRecorder final : public QObject {
public:
    // Watches the widget from outside as an event filter. Qt drops the filter when the recorder is
    // destroyed, so a recorder local to a loop pass hears the keys of that pass alone.
    explicit KeyRecorder(QWidget& w) { w.installEventFilter(this); }
    // Texts are appended in order, so a key delivered twice shows up as "ll" instead of "l".
    QString typed;

protected:
    // Notes key presses and returns false, which lets the widget handle the event as if nobody
    // were watching. A key without text is written as its hexadecimal code, for example
    // "<1000015>" for the down arrow.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            typed += key->text().isEmpty() ? QString("<%1>").arg(key->key(), 0, 16) : key->text();
        }
        return false;
    }
};

// A pane's widget that hands its keys to the drawing itself and then leaves them unused, as a
// widget does that passes on copies of its keys.
class ForwardingPane final : public QWidget {
public:
    explicit ForwardingPane(frmMain& main) : m_main(main) { setFocusPolicy(Qt::StrongFocus); }

protected:
    // The base class ignores the key after it was passed on, so the same event travels up to the
    // parents as unused. The window then has to notice that the drawing already had it, or the
    // drawing would receive it twice.
    void keyPressEvent(QKeyEvent* event) override {
        m_main.passKeyToDrawing(event);
        QWidget::keyPressEvent(event);
    }

private:
    frmMain& m_main;
};

}  // namespace

// Adds to the loaded window what key tests need: it is shown and active, and its drawing widget is
// at hand. The base SetUp() runs first because it creates the window; a fatal failure in here
// keeps the test body from running.
class KeysToTheDrawing : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Looks the drawing up by its object name among the descendants of the CAD form.
        drawing = window->cadForm()->findChild<QWidget*>("CAD");
        ASSERT_NE(drawing, nullptr);
    }

    // Borrowed from the window, which owns it; not to be used once TearDown() has destroyed the
    // window.
    QWidget* drawing = nullptr;
};

// The drawing has the keyboard from the start; a key typed on a bar, on a dock window's tab, or
// on the window itself while nothing has the focus, goes to the drawing once and is not lost.
TEST_F(KeysToTheDrawing, KeysOnTheBarsAndTheWindowGoToTheDrawing) {
    EXPECT_EQ(QApplication::focusWidget(), drawing);
    // The components pane shares its place with the properties pane: the window shows their tabs.
    QTabBar* docksTabs = nullptr;
    // The main window keeps the tab bars of stacked docks as its direct children, so the search
    // stays at that level and passes over tab bars inside a pane. The right one is visible and has
    // two tabs, one for each pane.
    for (QTabBar* bar : window->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && bar->count() == 2) docksTabs = bar;
    ASSERT_NE(docksTabs, nullptr);
    docksTabs->setFocusPolicy(Qt::StrongFocus);   // as a style may have it: a click focuses the tab
    const struct {
        QWidget* typedOn;
        Qt::Key key;
        const char* text;
    } cases[] = {
        {window->commandBar("tbarDraw"), Qt::Key_L, "l"},
        {window.get(), Qt::Key_3, "3"},
        {docksTabs, Qt::Key_D, "d"},
        {drawing, Qt::Key_E, "e"},   // unused by the drawing itself, and not given to it again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedOn->metaObject()->className());
        // The previous case leaves the focus on the drawing. Taking it away first makes every case
        // begin without the drawing having the keyboard, apart from the one that types on the
        // drawing itself.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        c.typedOn->setFocus();
        KeyRecorder recorder(*drawing);
        QTest::keyClick(c.typedOn, c.key);
        EXPECT_EQ(QApplication::focusWidget(), drawing);
        // Equality with the single letter rules out a lost key (empty) as well as a doubled one
        // ("dd").
        EXPECT_EQ(recorder.typed.toStdString(), c.text);
    }
}

// In a dock window's pane, a widget clicked or tabbed to keeps the keys it uses; a key of a word
// it has no use for reaches the drawing once, and the drawing has the keyboard again; any other
// key it has no use for goes nowhere. A tab bar takes the focus by a click on a tab.
TEST_F(KeysToTheDrawing, KeysAPaneHasNoUseForGoToTheDrawingOnce) {
    // One kind of widget in the pane and the fate of one key. An empty toDrawing also means that
    // the focus stays on the widget; paneState, where given, reads back what the widget did with
    // the key.
    struct Case {
        const char* kind;
        // A function rather than a widget, so that each widget is created when its case runs and
        // goes straight into the dock.
        std::function<QWidget*()> make;
        Qt::Key key;
        std::string toDrawing;   // empty: the pane's widget keeps the key
        std::function<std::string(QWidget*)> paneState = {};
        std::string paneStateAfter = {};
    };
    // Returns a new bar on each call, as three cases use it. The focus policy is set so that a
    // click on a tab takes the focus under whatever style the test runs.
    const auto tabBar = [] {
        auto* tabs = new QTabBar;
        tabs->addTab("one");
        tabs->addTab("two");
        tabs->setFocusPolicy(Qt::StrongFocus);
        return tabs;
    };
    // The two cases that keep the key prove its use: the edit field ends up holding "l", and the
    // table's current row moves from 0 to 1.
    const Case cases[] = {
        {"tab bar", tabBar, Qt::Key_L, "l"},
        {"toolbar button",
         [] {
             auto* button = new QToolButton;
             button->setText("Zoom");
             button->setFocusPolicy(Qt::StrongFocus);
             return button;
         },
         Qt::Key_L, "l"},
        {"read-only text",
         [] {
             auto* text = new QPlainTextEdit("Fuselage\nWing");
             text->setReadOnly(true);
             return text;
         },
         Qt::Key_L, "l"},
        // Return or Space would end an entry never typed (an empty one runs the last word again).
        {"return on a tab bar", tabBar, Qt::Key_Return, ""},
        {"space on a tab bar", tabBar, Qt::Key_Space, ""},
        {"edit field", [] { return new QLineEdit; }, Qt::Key_L, "",
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text().toStdString(); }, "l"},
        {"table",
         [] {
             auto* table = new QTableWidget(3, 2);
             table->setCurrentCell(0, 1);
             return table;
         },
         Qt::Key_Down, "",
         [](QWidget* w) { return std::to_string(static_cast<QTableWidget*>(w)->currentRow()); }, "1"},
        {"widget that passed the key itself", [this] { return new ForwardingPane(*window); }, Qt::Key_L, "l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget* widget = c.make();
        // The widget becomes the content of the components dock. That dock shares its place with
        // the properties dock, so it is raised; behind the other tab the widget would not be
        // exposed and could not take the focus.
        window->setDockForm("ComponentsWindow", widget);
        window->dockWindow("ComponentsWindow")->raise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        // A tab bar gets the focus as a user gives it, by a click in the middle of its last tab;
        // the other widgets are focused directly.
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tabs->count() - 1).center());
        else
            widget->setFocus();
        // Without the focus on the widget the key would prove nothing about the pane, so the test
        // stops here if focusing failed.
        ASSERT_EQ(QApplication::focusWidget(), widget);
        KeyRecorder recorder(*drawing);
        QTest::keyClick(widget, c.key);
        EXPECT_EQ(recorder.typed.toStdString(), c.toDrawing);
        EXPECT_EQ(QApplication::focusWidget(), c.toDrawing.empty() ? widget : drawing);
        // Most widgets have no state worth reading; calling an empty std::function would throw.
        if (c.paneState) {
            EXPECT_EQ(c.paneState(widget), c.paneStateAfter);
        }
    }
}
