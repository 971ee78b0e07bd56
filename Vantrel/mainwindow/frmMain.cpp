#include "mainwindow/frmMain.h"

#include "core/errors/ErrorCapture.h"
#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "mainwindow/LoadedWindows.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/ToolIcons.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/frmCAD.h"
#include "registry/RegistryStore.h"
#include "registry/SettingsStore.h"
#include "ui/TypedKey.h"

#include "cad/model/Document.h"
#include "cad/view/CadView.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <array>

namespace {

constexpr const char* kApp = "Vantrel";
constexpr const char* kSection = "Settings";
constexpr int kTwipsPerPixel = 15;

struct DockDef {
    const char* key;
    const char* caption;
    const char* viewTool;
};
constexpr std::array<DockDef, 3> kDocks{{
    {"ComponentsWindow", "Aircraft Components", "mnuViewComponents"},
    {"PropertiesWindow", "Entity Properties", "mnuViewProperties"},
    {"CommandWindow", "Commands", "mnuViewCommandBar"},
}};

// The tools whose check mark shows a state: the View menu's and the drafting modes'.
constexpr std::array<const char*, 28> kCheckableTools{
    "mnuViewComponents", "mnuViewProperties", "mnuViewCommandBar", "mnuViewStatusBar",
    "mnuViewToolbarsFile", "mnuViewToolbarsUndo", "mnuViewToolbarsHelp", "mnuViewToolbarsDraw",
    "mnuViewToolbarsBlocks", "mnuViewToolbarsZoom", "mnuViewToolbarsModify", "mnuViewToolbarsOSnap",
    "mnuViewToolbarsDim", "mnuSettingsGrid", "mnuSettingsSnap", "mnuSettingsDrawOrthogonal",
    "mnuSettingsEntitySnapNearest", "mnuSettingsEntitySnapEndpoint", "mnuSettingsEntitySnapMidpoint",
    "mnuSettingsEntitySnapCenter", "mnuSettingsEntitySnapPerpendicular", "mnuSettingsEntitySnapTangent",
    "mnuSettingsEntitySnapQuadrant", "mnuSettingsEntitySnapInsertionPoint", "mnuSettingsEntitySnapPoint",
    "mnuSettingsEntitySnapIntersection", "mnuSettingsEntitySnapClear", "mnuViewScrollBars"};

struct PanelDef {
    const char* key;
    const char* tag;
    int widthTwips;
};
constexpr std::array<PanelDef, 6> kPanels{{
    {"Status", "", 1440},
    {"Cursor", "", 3500},
    {"GRID", "GRID", 750},
    {"SNAP", "SNAP", 750},
    {"ESNAP", "NONE", 750},
    {"ORTHO", "ORTHO", 750},
}};

/// A status-bar panel: a label that reports clicks, also while it shows an indicator off.
class StatusPanel : public QLabel {
public:
    StatusPanel(const QString& text, frmMain* owner) : QLabel(text), m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLabel::mousePressEvent(event);
        m_owner->MainStatusBar_PanelClick(this);
    }

private:
    frmMain* m_owner;
};

// Trims blanks only, as the command words are written.
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

std::map<std::string, frmMain::LoadStep>& loadSteps(frmMain::LoadPhase phase) {
    static std::map<std::string, frmMain::LoadStep> forms, afterForms;
    return phase == frmMain::LoadPhase::Forms ? forms : afterForms;
}

QString menuText(const std::string& path) {
    return QString::fromStdString(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    LoadedWindows::instance();
    setObjectName("frmMain");
    setWindowTitle("Vantrel");
    setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AnimatedDocks);
    // The command window spans the whole width above the side pane.
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    buildTools();
    buildBars();
    buildDockWindows();
    buildStatusBar();
}

frmMain::~frmMain() {
    // The bars and dock windows report their hiding while the window is taken apart.
    for (auto& [key, dock] : m_docks) dock->disconnect(this);
    for (auto& [name, bar] : m_toolbars) bar->disconnect(this);
}

void frmMain::buildTools() {
    for (const mainwindow::ToolDef& def : mainwindow::toolTable()) {
        auto* action = new QAction(QString::fromUtf8(def.caption), this);
        action->setObjectName(def.name);
        if (def.kind != mainwindow::ToolKind::Popup) action->setData(QString::fromUtf8(def.command));
        if (*def.description) action->setStatusTip(QString::fromUtf8(def.description));
        action->setToolTip(QString::fromUtf8(*def.tooltip ? def.tooltip : def.caption).remove(QLatin1Char('&')));
        QList<QKeySequence> keys;
        for (const QString& k : QString::fromUtf8(def.shortcuts).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keys << QKeySequence::fromString(k, QKeySequence::PortableText);
        action->setShortcuts(keys);
        QIcon icon = toolIcon(def.name);
        if (!icon.isNull()) action->setIcon(icon);
        if (def.kind == mainwindow::ToolKind::Button)
            connect(action, &QAction::triggered, this, [this, action] { toolbars_CommandClick(action); });
        m_tools.emplace(def.name, action);
    }
    for (const char* name : kCheckableTools) tool(name)->setCheckable(true);
    // Shortcuts work wherever the focus is in the window, also for tools that
    // stand only in a menu.
    for (auto& [name, action] : m_tools)
        if (!action->shortcuts().isEmpty()) addAction(action);
}

void frmMain::buildBars() {
    using mainwindow::BarKind;
    // Popups first, innermost last built: a submenu's tool is placed in its parent's menu.
    for (const mainwindow::BarDef& bar : mainwindow::barTable()) {
        if (bar.kind != BarKind::Popup) continue;
        auto* menu = new QMenu(tool(bar.name)->text(), this);
        menu->setObjectName(bar.name);
        tool(bar.name)->setMenu(menu);
        m_popups.emplace(bar.name, menu);
    }
    for (const mainwindow::BarDef& bar : mainwindow::barTable()) {
        QWidget* target = nullptr;
        if (bar.kind == BarKind::MenuBar) {
            menuBar()->setObjectName(bar.name);
            target = menuBar();
        } else if (bar.kind == BarKind::Popup) {
            target = m_popups.at(bar.name);
        } else {
            auto* tb = new QToolBar(QString::fromUtf8(bar.name), this);
            tb->setObjectName(bar.name);
            tb->setIconSize(QSize(16, 16));
            tb->installEventFilter(this);
            const std::string name = bar.name;
            connect(tb, &QToolBar::visibilityChanged, this,
                    [this, tb, name] { setMenuCheckbox(findCheckboxName(name), !tb->isHidden()); });
            m_toolbars.emplace(bar.name, tb);
            target = tb;
        }
        for (const mainwindow::PlacementDef& p : mainwindow::barPlacements(bar.name)) {
            if (p.beginGroup) {
                if (auto* tb = qobject_cast<QToolBar*>(target)) tb->addSeparator();
                else if (auto* menu = qobject_cast<QMenu*>(target)) menu->addSeparator();
            }
            target->addAction(tool(p.tool));
        }
    }
    // The first arrangement: the menu bar, then four rows of toolbars.
    const std::array<std::vector<const char*>, 4> rows{{
        {"tbarFile", "tbarUndo", "tbarZoom", "tbarHelp"},
        {"tbarModify"},
        {"tbarDraw", "tbarBlocks", "tbarDimensions"},
        {"tbarOSnap"},
    }};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) addToolBarBreak(Qt::TopToolBarArea);
        for (const char* name : rows[r]) addToolBar(Qt::TopToolBarArea, m_toolbars.at(name));
    }
    // The list tool only marks where its entries go: an empty list shows nothing there.
    tool("mnuFileMRUList")->setVisible(false);
}

void frmMain::buildDockWindows() {
    for (const DockDef& def : kDocks) {
        auto* dock = new QDockWidget(QString::fromUtf8(def.caption), this);
        dock->setObjectName(def.key);
        dock->installEventFilter(this);
        connect(dock, &QDockWidget::visibilityChanged, this, [this] { updateViewCheckboxes(); });
        m_docks.emplace(def.key, dock);
    }
    addDockWidget(Qt::TopDockWidgetArea, m_docks.at("CommandWindow"));
    addDockWidget(Qt::RightDockWidgetArea, m_docks.at("ComponentsWindow"));
    tabifyDockWidget(m_docks.at("ComponentsWindow"), m_docks.at("PropertiesWindow"));
    m_docks.at("ComponentsWindow")->raise();
    // A narrower pane would cut its tabs' captions short; the pane widens rather than elide.
    const int tabsWidth = wholeTabsWidth({m_docks.at("ComponentsWindow"), m_docks.at("PropertiesWindow")});
    for (const char* key : {"ComponentsWindow", "PropertiesWindow"}) m_docks.at(key)->setMinimumWidth(tabsWidth);
    resizeDocks({m_docks.at("CommandWindow")}, {47}, Qt::Vertical);
    resizeDocks({m_docks.at("ComponentsWindow")}, {std::max(181, tabsWidth)}, Qt::Horizontal);
}

int frmMain::wholeTabsWidth(const std::vector<QDockWidget*>& tabbed) const {
    QTabBar measure;
    measure.setElideMode(Qt::ElideNone);
    measure.setDocumentMode(documentMode());
    measure.setShape(tabShape() == QTabWidget::Rounded ? QTabBar::RoundedSouth : QTabBar::TriangularSouth);
    for (const QDockWidget* dock : tabbed) measure.addTab(dock->windowTitle());
    return measure.sizeHint().width();
}

void frmMain::buildStatusBar() {
    statusBar()->setObjectName("MainStatusBar");
    statusBar()->setSizeGripEnabled(false);
    for (const PanelDef& def : kPanels) {
        auto* panel = new StatusPanel(QString::fromUtf8(def.key), this);
        panel->setObjectName(def.key);
        panel->setProperty("tag", QString::fromUtf8(def.tag));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(def.widthTwips / kTwipsPerPixel);
        if (*def.tag) panel->setAlignment(Qt::AlignCenter);
        statusBar()->addPermanentWidget(panel, def.key == std::string_view("Status") ? 1 : 0);
        m_panels.emplace(def.key, panel);
    }
    statusBar()->setFixedHeight(375 / kTwipsPerPixel);
}

void frmMain::Form_Load() {
    loadPlacement();
    // From here an error goes to the report; Retry runs the failing step again,
    // RetryNext goes on with the next one.
    const Procedure procedure = Procedure("frmMain.Form_Load").locals([this](VariableDump& d) {
        d.add("cad_form", m_cadForm ? std::string("frmCAD") : std::string("Nothing"));
        for (const DockDef& def : kDocks) {
            const QDockWidget* dock = dockWindow(def.key);
            const QWidget* form = dock ? dock->widget() : nullptr;
            d.add(def.key, form ? form->objectName().toStdString() : std::string("Nothing"));
        }
    });
    auto step = [&](auto&& body) { guarded(procedure, body); };
    step([this] {
        m_cadForm = new frmCAD(this);
        setCentralWidget(m_cadForm);
    });
    // A dock window whose subsystem adds no form holds an empty one.
    step([this] {
        for (const DockDef& def : kDocks) {
            auto* form = new QWidget(m_docks.at(def.key));
            form->setObjectName(QString::fromUtf8(def.key) + "Form");
            m_docks.at(def.key)->setWidget(form);
        }
    });
    for (const auto& [name, load] : loadSteps(LoadPhase::Forms)) step([&] { load(*this); });
    step([this] {
        if (theApp) theApp->setForms(theApp->fComponentsForm, theApp->fPropertiesForm, theApp->fCommandForm, m_cadForm);
    });
    for (const auto& [name, load] : loadSteps(LoadPhase::AfterForms)) step([&] { load(*this); });
    // The docks take their kept sizes only once the drawing holds the centre; before, they
    // would be laid out over the whole window.
    loadLayout();
    step([this] {
        m_mru.initialize([this](const std::string& name) { return tool(name); });
        refreshMRUList();
        updateViewCheckboxes();
    });
    // The keyboard belongs to the drawing from the start, not to the first pane that takes it.
    focusDrawing();
}

void frmMain::setLoadStep(LoadPhase phase, const std::string& name, LoadStep step) {
    loadSteps(phase)[name] = std::move(step);
}

void frmMain::setDockForm(const std::string& key, QWidget* form) {
    QDockWidget* dock = dockWindow(key);
    if (!dock) return;
    if (QWidget* old = dock->widget()) old->deleteLater();
    dock->setWidget(form);
}

void frmMain::loadPlacement() {
    // Before any placement was kept, the window takes most of the screen it opens on.
    restorePlacement(*this, "Main", firstRunPlacement(primaryScreenArea()));
}

void frmMain::loadLayout() {
    try {
        const std::string layout = keystore::getSetting(kApp, kSection, "Layout", "");
        const std::string version = keystore::getSetting(kApp, kSection, "LayoutVersion", "");
        if (version != kLayoutVersion || layout.empty() || Functions::runningFromIDE()) return;
        // A damaged or foreign layout leaves the first arrangement in force.
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(layout)));
    } catch (...) {
    }
}

void frmMain::closeEvent(QCloseEvent* event) {
    const bool keepOpen = guarded("frmMain.Form_QueryUnload", [&] {
        return !m_unloaded && m_closeQuestion && !(theApp && theApp->shutting_down) && !m_closeQuestion();
    });
    if (keepOpen) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    try {
        if (theApp && theApp->CAD) theApp->CAD->cancelCommand();
    } catch (...) {
    }
    try {
        if (cad_window) cad_window->terminate();
    } catch (...) {
    }
    LoadedWindows::instance().closeAllBut(this);
    try {
        const keystore::WriteBatch once;   // the placement and the bars in one write
        storePlacement(*this, "Main");
        keystore::saveSetting(kApp, kSection, "Layout", saveState().toBase64().toStdString());
        keystore::saveSetting(kApp, kSection, "LayoutVersion", kLayoutVersion);
    } catch (...) {
    }
}

QAction* frmMain::tool(const std::string& name) const {
    auto it = m_tools.find(name);
    return it == m_tools.end() ? nullptr : it->second;
}

QToolBar* frmMain::commandBar(const std::string& name) const {
    auto it = m_toolbars.find(name);
    return it == m_toolbars.end() ? nullptr : it->second;
}

QMenu* frmMain::popupBar(const std::string& name) const {
    auto it = m_popups.find(name);
    return it == m_popups.end() ? nullptr : it->second;
}

QDockWidget* frmMain::dockWindow(const std::string& key) const {
    auto it = m_docks.find(key);
    return it == m_docks.end() ? nullptr : it->second;
}

QLabel* frmMain::statusPanel(const std::string& key) const {
    auto it = m_panels.find(key);
    return it == m_panels.end() ? nullptr : it->second;
}

void frmMain::updateFileName() {
    std::string name;
    if (theApp && theApp->CAD) name = Paths::getShortFileName(theApp->CAD->activeDocument().fileName());
    if (name.empty()) name = "untitled";
    setWindowTitle(QString::fromStdString("Vantrel - [" + name + "]"));
}

void frmMain::setMenuCheckbox(const std::string& menu_btn, bool tf) {
    if (QAction* a = tool(menu_btn)) a->setChecked(tf);
}

void frmMain::setCheckbox(const std::string& tbar, const std::string& menu_btn) {
    // Hidden, not exposed: a bar of a minimised window still counts as shown.
    if (QToolBar* bar = commandBar(tbar)) setMenuCheckbox(menu_btn, !bar->isHidden());
}

void frmMain::toggleToolbar(const std::string& toolbarname) {
    if (QToolBar* bar = commandBar(toolbarname)) bar->setVisible(bar->isHidden());
    updateViewCheckboxes();
}

void frmMain::toggleDockWindow(const std::string& dockwinname) {
    if (QDockWidget* dock = dockWindow(dockwinname)) dock->setVisible(dock->isHidden());
    updateViewCheckboxes();
}

void frmMain::showDockWindow(const std::string& dockwinname) {
    if (QDockWidget* dock = dockWindow(dockwinname)) {
        dock->show();
        dock->raise();
    }
    updateViewCheckboxes();
}

void frmMain::toggleStatusBar() {
    statusBar()->setVisible(statusBar()->isHidden());
    updateViewCheckboxes();
}

void frmMain::updateViewCheckboxes() {
    for (const DockDef& def : kDocks) {
        if (QDockWidget* dock = dockWindow(def.key)) setMenuCheckbox(def.viewTool, !dock->isHidden());
    }
    setMenuCheckbox("mnuViewStatusBar", !statusBar()->isHidden());
    for (const mainwindow::ToolbarCheck& t : mainwindow::toolbarChecks()) setCheckbox(t.bar, t.viewTool);
}

std::string frmMain::findCheckboxName(const std::string& toolbarname) {
    for (const mainwindow::ToolbarCheck& t : mainwindow::toolbarChecks())
        if (toolbarname == t.bar) return t.viewTool;
    return {};
}

void frmMain::addMRUFilename(const std::string& Name) {
    if (Name.empty()) return;
    m_mru.addFile(Name);
    m_mru.save();
    refreshMRUList();
}

void frmMain::refreshMRUList() {
    QMenu* file = popupBar("mnuFile");
    QAction* list = tool("mnuFileMRUList");
    for (QAction* entry : m_mruEntries) {
        file->removeAction(entry);
        entry->deleteLater();
    }
    m_mruEntries.clear();
    for (const std::string& path : m_mru.files()) {
        if (path.empty()) continue;
        auto* entry = new QAction(menuText(path), this);
        entry->setObjectName("mnuFileMRUListEntry");
        entry->setData(list->data());
        entry->setProperty("listEntry", QString::fromStdString(path));
        connect(entry, &QAction::triggered, this, [this, entry] { toolbars_CommandClick(entry); });
        file->insertAction(list, entry);
        m_mruEntries.push_back(entry);
    }
}

void frmMain::setIndicator(const std::string& key, bool on) {
    if (QLabel* panel = statusPanel(key)) {
        panel->setProperty("indicatorOn", on);
        QPalette pal = statusBar()->palette();
        if (!on) pal.setColor(QPalette::WindowText, pal.color(QPalette::Disabled, QPalette::WindowText));
        panel->setPalette(pal);
    }
}

void frmMain::toolbars_CommandClick(QAction* Command) {
    const QVariant text = Command->data();
    if (!text.isValid()) return;
    QString cmd = text.toString();
    if (cmd.isEmpty()) return;
    QString arg;
    if (cmd.back() == QChar(0)) cmd.chop(1);
    cmd = trimBlanks(cmd);
    // Paste, by its keys or the menu, at a prompt asking for a text pastes into the answer, as in a text box.
    if (cmd == QLatin1String("PASTECLIP") && cad_window && cad_window->pasteIntoAnswer()) return;
    if (cmd == QLatin1String("MRU")) {
        cmd = QStringLiteral("OPEN");
        arg = Command->property("listEntry").toString();
    }
    emit commandClick(cmd, arg);
}

void frmMain::MainStatusBar_PanelClick(QLabel* Panel) {
    const QString tag = Panel->property("tag").toString();
    if (!tag.isEmpty()) emit commandClick(tag, QString());
}

QWidget* frmMain::drawingWidget() const {
    return theApp && theApp->CAD && m_cadForm ? m_cadForm->CAD() : nullptr;
}

void frmMain::focusDrawing() {
    if (QWidget* drawing = drawingWidget()) drawing->setFocus();
}

// Keys typed in the window belong to the drawing's command line. Passing one accepts it, so it
// goes no further up, and gives the drawing the focus first: a key that comes up unused while
// the focus of its window is in the drawing was typed there or passed there already.
bool frmMain::passKeyToDrawing(QKeyEvent* event) {
    QWidget* drawing = drawingWidget();
    if (m_passingKey || !drawing) return false;
    drawing->setFocus();
    const QScopedValueRollback passing(m_passingKey, true);
    QCoreApplication::sendEvent(drawing, event);
    event->accept();
    return true;
}

bool frmMain::passUnusedKey(const QWidget* arrivedAt, QKeyEvent* event) {
    const QWidget* drawing = drawingWidget();
    const QWidget* focused = arrivedAt->window()->focusWidget();
    if (drawing && focused && (focused == drawing || drawing->isAncestorOf(focused))) return false;
    // From a pane or a bar only a word's letters and Escape go on: Return or Space there would
    // end an entry the user never typed (an empty one runs the last word again), Delete would
    // delete the selection, an arrow pan the view.
    if (focused && !ui::typesText(*event) && event->key() != Qt::Key_Escape) return false;
    return passKeyToDrawing(event);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Here come keys that nothing on their way used: also one typed on the window itself while
    // nothing has the focus, or on a dock window's tab.
    if (passUnusedKey(this, event)) return;
    QMainWindow::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The bars and the dock windows' panes keep the keys they use; the rest goes to the
    // drawing here, also from one that floats as a window of its own.
    const bool passed = event->type() == QEvent::KeyPress &&
                        passUnusedKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return passed || QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded("frmMain.Form_Activate", [this] { updateViewCheckboxes(); });
    QMainWindow::changeEvent(event);
}
