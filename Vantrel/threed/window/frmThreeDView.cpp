/*
 * Shows the 3-D model in a single application-modal window that is hidden between uses and filled
 * anew for the next model. runForm sets the view and waits in its own event loop until hideEvent
 * ends it. Tools and lists report by key to toolbars_CommandClick and toolbars_CommandChange,
 * which act on cad3d or start the animation, saving or printing. Picks are held twice, as
 * highlights in cad3d and as a selection set in m_model, and the two are changed together.
 * Form_Unload stores placement and bars at the end of the program, and the window is deleted after
 * it.
 */
#include "threed/window/frmThreeDView.h"

#include "cad/commands/CadControl.h"
#include "cad/view/CadView.h"
#include "cad/view/DrawingPrinter.h"
#include "cad/view3d/CadView3D.h"
#include "commands/DocumentCommands.h"
#include "core/errors/ErrorCapture.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "document/ICadControl.h"
#include "mainwindow/ComDlg.h"
#include "mainwindow/ToolIcons.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/frmColors.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/PrintOrSetup.h"
#include "mainwindow/frmPrintPreview.h"
#include "registry/RegistryStore.h"
#include "registry/SettingsStore.h"
#include "threed/window/frmTransparency.h"
#include "ui/MessageBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QToolBar>
#include <QWidgetAction>

#include <cmath>

// The tools' pictures join the main window's, under their keys; the resource lives in a static library.
static void loadToolIcons() { Q_INIT_RESOURCE(threed_icons); }

namespace {

constexpr const char* kApp = "Vantrel";
constexpr const char* kSection = "Settings";
constexpr double kLargestPrintFrame = 4096.0;   // pixels along the printed frame's longer side

// The one window, set by instance() and reset by the destructor, so existing() answers null before
// the first use and after deletion.
frmThreeDView* g_window = nullptr;

// Degrees added per animation step. The names must match the entries of the miIncrement list, as
// updateDelta finds the value by its text.
const std::pair<const char*, double> kIncrements[] = {{"Very Fine", 1}, {"Fine", 5}, {"Medium", 10}, {"Coarse", 15}};
// Milliseconds between steps, so the smaller value is the faster one. The names must match the
// entries of the miSpeed list.
const std::pair<const char*, double> kSpeeds[] = {{"Slow", 500}, {"Medium", 200}, {"Fast", 50}, {"Very Fast", 5}};

/// The tools that run a view word of the view, by key.
const std::pair<const char*, const char*> kViewTools[] = {
    {"miView3D_Top", "VTOP"},       {"miView3D_Bottom", "VBOTTOM"},  {"miView3D_Left", "VBACK"},
    {"miView3D_Right", "VFRONT"},   {"miView3D_Front", "VLEFT"},     {"miView3D_Back", "VRIGHT"},
    {"miView3D_SW", "VINW"},        {"miView3D_SE", "VISW"},         {"miView3D_NE", "VISE"},
    {"miView3D_NW", "VINE"},        {"miView3D_Render", "RENDER"},   {"miView3D_Shade", "SHADE"},
    {"miView3D_ShadeExt", "SHADEON"}, {"miView3D_Hide", "HIDE"},     {"miView3D_Wire", "WIRE"},
    {"miView3D_Orbit", "VROT"},
};

}  // namespace

frmThreeDView& frmThreeDView::instance() {
    if (!g_window) g_window = new frmThreeDView();
    return *g_window;
}

frmThreeDView* frmThreeDView::existing() { return g_window; }

frmThreeDView::frmThreeDView() : QMainWindow(nullptr) {
    // Must run before the first addTool, which looks up its picture by key.
    loadToolIcons();
    setWindowTitle("3-Dimensional View");
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The desktop's close keys, whichever control has the focus.
    auto* closing = new QAction(this);
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)})
        if (!keys.contains(key)) keys << key;   // one key twice would be ambiguous and act not at all
    closing->setShortcuts(keys);
    addAction(closing);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    QToolBar* animation = addBar("tbarAnimation", "Animation");
    addTool(animation, "miAnimate", "Animate", "Start Animation");
    addTool(animation, "miStopAnimation", "Stop Animation", "Stop Animation");
    addTool(animation, "miRoll", "Roll", "Roll", true);
    addTool(animation, "miPitch", "Pitch", "Pitch", true);
    addTool(animation, "miYaw", "Yaw", "Yaw", true);
    addCombo(animation, "miIncrement", "Motion Increment", {"Very Fine", "Fine", "Medium", "Coarse"});
    addCombo(animation, "miSpeed", "", {"Slow", "Medium", "Fast", "Very Fast"});
    // Three rows, so that every tool shows at the window's first size.
    addToolBarBreak();
    QToolBar* zoom = addBar("tbarZoom", "Zoom");
    addTool(zoom, "miExtends", "Extends", "Zoom Extents");
    addTool(zoom, "miZoomIn", "ZoomIn", "Zoom In");
    addTool(zoom, "miZoomOut", "ZoomOut", "Zoom Out");
    addTool(zoom, "miPan", "Pan", "Pan");
    QToolBar* file = addBar("tbarFile", "File");
    addTool(file, "miSave", "&Save", "Save");
    addTool(file, "miPrint", "&Print...", "Print");
    addTool(file, "miPrintPreview", "Print Pre&view", "Print Preview");
    QToolBar* entity = addBar("tbarEntityProperties", "Entity Properties");
    addTool(entity, "miSetColor", "Set Color", "Set Entity Color");
    addTool(entity, "miSetTransparency", "Set Transparency", "Set Transparency for Drawing Colors");
    addToolBarBreak();
    // A key and the view word it runs can name different sides: miView3D_Left runs VBACK and shows
    // the model from starboard. The pairs are in kViewTools, and a new view tool needs an entry
    // there.
    QToolBar* views = addBar("tbar3D", "3D");
    addTool(views, "miView3D_Top", "View3D_Top", "View from Top");
    addTool(views, "miView3D_Bottom", "View3D_Bottom", "View from Bottom");
    addTool(views, "miView3D_Left", "View3D_Left", "View from Starboard");
    addTool(views, "miView3D_Right", "View3D_Right", "View from Port");
    addTool(views, "miView3D_Front", "View3D_Front", "View from Front");
    addTool(views, "miView3D_Back", "View3D_Back", "View from Back");
    addTool(views, "miView3D_SW", "View3D_SW", "View from Starboard/Front");
    addTool(views, "miView3D_SE", "View3D_SE", "View from Port/Front");
    addTool(views, "miView3D_NE", "View3D_NE", "View from Port/Rear");
    addTool(views, "miView3D_NW", "View3D_NW", "View from Starboard/Rear");
    addTool(views, "miView3D_Render", "Render", "Render");
    addTool(views, "miView3D_Shade", "Shade", "Shade");
    addTool(views, "miView3D_ShadeExt", "ShadeExt", "Shade with Lines");
    addTool(views, "miView3D_Hide", "Hide", "Hide");
    addTool(views, "miView3D_Wire", "Wire", "Wireframe");
    addTool(views, "miView3D_Orbit", "Orbit", "Rotate");

    // Without a platform that shows OpenGL widgets the view stays out of the window, which
    // would otherwise be composed with OpenGL too; it keeps the model's view and picks.
    const bool shown = cad::CadView3D::platformShowsOpenGL();
    // Without a parent Qt does not delete the view, so the destructor does it in that case.
    cad3d = new cad::CadView3D(shown ? this : nullptr);
    cad3d->setObjectName("CAD");
    if (shown) setCentralWidget(cad3d);
    else setCentralWidget(new QLabel("The 3-D view needs a display with OpenGL.", this));
    cad3d->setDocument(&m_model);
    connect(cad3d, &cad::CadView3D::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
        guarded("frmThreeDView.cad3d_MouseDown", [&] { cad3d_MouseDown(x, y); });
    });
    // The key arrives by reference, so that cad3d_KeyDown can set it to 0 once it has dealt with
    // it.
    connect(cad3d, &cad::CadView3D::keyPressed, this, [this](int& key, Qt::KeyboardModifiers) {
        guarded("frmThreeDView.cad3d_KeyDown", [&] { cad3d_KeyDown(key); });
    });
    // The program ends with its main window, without leaving its event loop: the placement
    // and bars are kept then.
    if (theApp && theApp->fMainForm) connect(theApp->fMainForm, &QObject::destroyed, this, &frmThreeDView::Form_Unload);
    // Printing and preview share this printer, and both get their page from paintSheet.
    m_printer = std::make_unique<cad::DrawingPrinter>(&m_model);
    m_printer->setSheetPainter([this](QPainter& p, const QRectF& area, double) { paintSheet(p, area); });
    connect(&Timer1, &QTimer::timeout, this, [this] { guarded("frmThreeDView.Timer1_Timer", [&] { Timer1_Timer(); }); });
    // Comes last because it restores the bars and sets the lists and the view created above.
    Form_Load();
}

frmThreeDView::~frmThreeDView() {
    if (!cad3d->parent()) delete cad3d;
    // Clearing the pointer lets instance() create a fresh window instead of handing out a deleted
    // one.
    if (g_window == this) g_window = nullptr;
}

QToolBar* frmThreeDView::addBar(const char* name, const char* title) {
    QToolBar* bar = addToolBar(title);
    // Qt's saveState and restoreState identify bars by object name. Renaming one makes stored
    // layouts lose track of it.
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

// The key serves three purposes: it picks the icon, names the action so that tool() can find it,
// and tells toolbars_CommandClick what to do. The ampersand is dropped from the caption, so
// "&Save" becomes "Save".
void frmThreeDView::addTool(QToolBar* bar, const char* key, const char* caption, const char* description,
                            bool checkable) {
    QAction* action = bar->addAction(toolIcon(key), QString(caption).remove('&'));
    action->setObjectName(key);
    action->setToolTip(description);
    action->setStatusTip(description);
    action->setCheckable(checkable);
    const QString k(key);
    connect(action, &QAction::triggered, this, [this, k] {
        guarded("frmThreeDView.toolbars_CommandClick", [&] { toolbars_CommandClick(k); });
    });
}

QComboBox* frmThreeDView::addCombo(QToolBar* bar, const char* key, const char* description, const QStringList& items) {
    auto* box = new QComboBox(bar);
    box->setObjectName(key);
    box->addItems(items);
    box->setToolTip(description);
    bar->addWidget(box);
    const QString k(key);
    // textActivated fires for the user's choices and not for setCurrentText, so code that sets a
    // list must also call updateDelta or updateSpeed, as Form_Load does.
    connect(box, &QComboBox::textActivated, this, [this, k](const QString& text) {
        guarded("frmThreeDView.toolbars_CommandChange", [&] { toolbars_CommandChange(k, text); });
    });
    return box;
}

QAction* frmThreeDView::tool(const QString& key) const { return findChild<QAction*>(key); }
QComboBox* frmThreeDView::combo(const QString& key) const { return findChild<QComboBox*>(key); }

void frmThreeDView::Form_Load() {
    auto value = [](const char* key, const char* fallback) { return keystore::getSetting(kApp, kSection, key, fallback); };
    restorePlacement(*this, "3D");
    combo("miIncrement")->setCurrentText("Medium");
    combo("miSpeed")->setCurrentText("Medium");
    try {
        const std::string layout = value("3DLayout", "");
        // A layout is restored only if it was stored under the present kLayoutVersion; otherwise
        // the arrangement made by the constructor stays. Changing the bars calls for a new
        // version.
        if (value("3DLayoutVersion", "") == kLayoutVersion && !layout.empty() && !Functions::runningFromIDE())
            restoreState(QByteArray::fromBase64(QByteArray::fromStdString(layout)));
    } catch (...) {
        // a damaged or foreign layout leaves the first arrangement in force
    }
    m_model.clear();
    cad::ViewState3D& view = cad3d->view();
    view.setModeValue(cad::ViewState3D::defaultModeValue);
    view.setTarget({5, 5, 5});
    view.setCenter({0, 0, 0});
    view.setHeight(40);
    updateDelta("Medium");
    updateSpeed("Medium");
}

// Shows the window and returns once it is hidden. The caller must have filled the model
// beforehand, because the zoom to extents is taken here.
void frmThreeDView::runForm(std::unique_ptr<progress::Work> opening) {
    m_opening = std::move(opening);
    if (m_opening) {
        // The handler has to disconnect itself, but its connection is known only after connect
        // returns. The shared pointer lets it read the value later and keeps it alive beyond this
        // function.
        const auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(cad3d, &QOpenGLWidget::frameSwapped, this, [this, connection] {
            m_opening.reset();
            disconnect(*connection);
        });
    }
    if (theApp && theApp->CAD)
        if (cad::CadControl* control = theApp->CAD->control()) cad3d->setDisplaySettings(control->view().displaySettings());
    // With the name empty, the first save of this model asks for a file. Later saves during the
    // same showing go to that file without asking.
    m_model.setFileName("");
    // Direction and render mode are set before the zoom, so the extents are fitted to the view the
    // user will see.
    cad3d->runViewWord("VISW");
    cad3d->runViewWord("RENDER");
    cad3d->zoomExtents();
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // hideEvent quits the loop through this pointer. It refers to a local object and must be null
    // again before the function returns.
    m_modalLoop = &loop;
    loop.exec();
    m_modalLoop = nullptr;
    m_opening.reset();   // closed before it drew
}

void frmThreeDView::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Any way of hiding the window ends here and releases runForm. Outside runForm the pointer is
    // null and nothing happens.
    if (m_modalLoop) m_modalLoop->quit();
}

void frmThreeDView::keyPressEvent(QKeyEvent* event) {
    // Closed from the keyboard as a dialog is, also where no window manager gives it a frame.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmThreeDView::closeEvent(QCloseEvent* event) {
    // Closing hides the window; it stays loaded for the next model. The program unloads it
    // at its end (Form_Unload).
    guarded("frmThreeDView.Form_QueryUnload", [&] {
        // The animation is stopped first, so that no timer step turns the view while the window is
        // hidden.
        stopAnimation();
        cad3d->cancelInteraction();
        clearSelectionSet();
    });
    // The close is refused and the window hidden by hand instead, which leads to hideEvent and so
    // ends the wait in runForm.
    event->ignore();
    hide();
}

// Called when the main window is destroyed and again when the application is about to quit,
// whichever comes first. The flag is set before the work, so the second call does nothing even if
// the first one failed to store.
void frmThreeDView::Form_Unload() {
    if (m_unloaded) return;
    m_unloaded = true;
    stopAnimation();
    try {
        const keystore::WriteBatch once;   // the placement and the bars in one write
        storePlacement(*this, "3D");
        keystore::saveSetting(kApp, kSection, "3DLayout", saveState().toBase64().toStdString());
        keystore::saveSetting(kApp, kSection, "3DLayoutVersion", kLayoutVersion);
    } catch (...) {
    }
}

void frmThreeDView::toolbars_CommandClick(const QString& key) {
    // View tools are looked up in the table first, and the remaining keys are handled one by one
    // below. An unknown key does nothing.
    for (const auto& [k, word] : kViewTools)
        if (key == k) {
            cad3d->runViewWord(word);
            return;
        }
    if (key == "miSave") save3DDrawingAs();
    else if (key == "miPrint") printModel(false);
    else if (key == "miPrintPreview") printModel(true);
    else if (key == "miPan") cad3d->startPan();
    else if (key == "miExtends") cad3d->zoomExtents();
    else if (key == "miZoomOut") cad3d->zoomBy(1.0 / 1.2);
    else if (key == "miZoomIn") cad3d->zoomBy(1.2);
    else if (key == "miAnimate") startAnimation();
    else if (key == "miStopAnimation") stopAnimation();
    else if (key == "miSetColor") {
        setColor();
        cad3d->redraw();
    } else if (key == "miSetTransparency") {
        frmTransparency::showForm(cad3d, this);
        cad3d->redraw();
    }
    // Roll, Pitch and Yaw toggle themselves (checkable); Increment and Speed change by their lists.
}

void frmThreeDView::toolbars_CommandChange(const QString& key, const QString& text) {
    if (key == "miIncrement") updateDelta(text);
    else if (key == "miSpeed") updateSpeed(text);
}

// A text that is not in the table leaves the present step unchanged. The animation reads Delta
// afresh at each step, so a change takes effect while it runs.
void frmThreeDView::updateDelta(const QString& str) {
    for (const auto& [text, degrees] : kIncrements)
        if (str == text) Delta = degrees;
}

void frmThreeDView::updateSpeed(const QString& str) {
    for (const auto& [text, ms] : kSpeeds)
        if (str == text) delay = ms;
}

// Moves the turning point to the middle of the model, keeping the user's rotation and render mode,
// then takes the first step at once. Redrawing is suspended meanwhile, so the passage through
// VWORLD does not show.
void frmThreeDView::startAnimation() {
    cad3d->setRedrawSuspended(true);
    cad::ViewState3D& view = cad3d->view();
    // Saved because the switch to VWORLD below replaces the view's direction; both values are put
    // back afterwards.
    const auto rotations = view.rotation();
    const int view_mode = view.modeValue();
    view.runViewWord("VWORLD");
    const auto e = cad::modelExtents(m_model);
    // The rotation first: the new target keeps the picture as the user sees it, not as VWORLD would.
    view.setRotation(rotations);
    // The extents hold x and y of the lower corner, x and y of the upper corner, then the two z
    // limits. An x range from 0 to 12 puts the target at 6.
    view.setTarget({(e[0] + e[2]) * 0.5, (e[1] + e[3]) * 0.5, (e[4] + e[5]) * 0.5});
    view.setModeValue(view_mode);
    clearSelectionSet();
    cad3d->setRedrawSuspended(false);
    stop_timer = false;
    Timer1_Timer();
}

void frmThreeDView::stopAnimation() {
    // The flag is needed besides the timer: Timer1_Timer starts the timer again at its end unless
    // the flag is set.
    stop_timer = true;
    Timer1.stop();
    Timer1.setInterval(0);
}

void frmThreeDView::Timer1_Timer() {
    auto curr_rot = cad3d->view().rotation();
    // The order matches the three angles in the view's rotation. With no tool checked the timer
    // keeps running, so checking one later starts the motion at the next step.
    const char* axes[] = {"miRoll", "miPitch", "miYaw"};
    for (int i = 0; i < 3; ++i)
        if (tool(axes[i])->isChecked()) {
            curr_rot[static_cast<std::size_t>(i)] += Delta;
            // 355 plus 10 gives 365 and wraps to 5, while exactly 360 stays. One subtraction is
            // enough because the largest step is 15.
            if (curr_rot[static_cast<std::size_t>(i)] > 360) curr_rot[static_cast<std::size_t>(i)] -= 360;
        }
    cad3d->view().setRotation(curr_rot);
    cad3d->redraw();
    if (!stop_timer) {
        // Starting the timer anew at each step picks up the current delay, so a change of speed
        // applies from the next step on.
        Timer1.start(static_cast<int>(std::lround(delay)));
    } else {
        Timer1.stop();
        Timer1.setInterval(0);
    }
}

void frmThreeDView::panView(const std::string& dir) {
    cad::ViewState3D& view = cad3d->view();
    // A key press moves the view by a tenth of its visible size, so the step suits any zoom: at a
    // height of 40 it is 4 units.
    if (dir == "UP") view.pan(0, 0.1 * view.height());
    else if (dir == "DOWN") view.pan(0, -0.1 * view.height());
    else if (dir == "LEFT") view.pan(-0.1 * view.width(), 0);
    else if (dir == "RIGHT") view.pan(0.1 * view.width(), 0);
    else return;
    cad3d->redraw();
}

void frmThreeDView::cad3d_KeyDown(int& KeyCode) {
    switch (KeyCode) {
    case Qt::Key_Escape:
    case Qt::Key_Cancel:
        // A selection goes first; with none, the key closes the window (keyPressEvent).
        if (getSelectionSet().count() == 0) return;
        clearSelectionSet();
        break;
    case Qt::Key_Left: panView("LEFT"); break;
    case Qt::Key_Right: panView("RIGHT"); break;
    case Qt::Key_Up: panView("UP"); break;
    case Qt::Key_Down: panView("DOWN"); break;
    default: return;
    }
    // Zero marks the key as used up. The early returns above leave the code as it was, so an
    // unused Escape goes on and closes the window.
    KeyCode = 0;
}

void frmThreeDView::cad3d_MouseDown(double x, double y) {
    cad3d->setFocus();
    // While the animation timer is active, a click sets the focus but picks nothing.
    if (Timer1.isActive()) return;
    cad::SelectionSet& picks = getSelectionSet();
    cad::Entity* ent = cad3d->entityAt(x, y);
    if (!ent) return;
    // A click on a picked entity releases it. Highlight and selection set change in the same
    // branch, since setColor works from the set while the user sees the highlight.
    if (cad3d->isHighlighted(*ent)) {
        cad3d->setHighlighted(*ent, false);
        picks.remove(*ent);
    } else {
        cad3d->setHighlighted(*ent, true);
        picks.add(*ent);
    }
}

cad::SelectionSet& frmThreeDView::getSelectionSet() { return m_model.selectionSet(kSelectionSet); }

// Must run before the model is emptied or rebuilt, as create3DView and copyTo3D do, because the
// picks refer to entities of the old model.
void frmThreeDView::clearSelectionSet() {
    cad3d->clearHighlights();
    getSelectionSet().clear();
}

void frmThreeDView::setColor() {
    cad::SelectionSet& picks = getSelectionSet();
    if (picks.count() < 1) {
        // the window has no command line to say it in
        ui::msgBox("No entities are selected.  Please click the entities to colour, then Set Color.", ui::Buttons::OK,
                   ui::Icon::Exclamation, "3-Dimensional View");
        return;
    }
    frmColors& colors = frmColors::instance(this);
    // The dialog opens with the colour of the first pick, even if the others differ.
    colors.setColor(picks.item(0)->common().color);
    colors.exec();
    const int nColor = colors.clicked;
    // A negative number means that no colour was chosen, and the entities keep theirs.
    if (nColor < 0) return;
    for (int i = 0; i < picks.count(); ++i) picks.item(i)->changeCommon().color = nColor;
    cad3d->redraw();
}

void frmThreeDView::save3DDrawingAs() {
    std::string path = m_model.fileName();
    if (path.empty()) {
        ComDlg Cd;
        Cd.setDirectory(ComDlg::startFolder(theApp ? theApp->curr_path : std::string()));
        Cd.setExtension(".dxf");
        Cd.setDialogTitle("Save Drawing File");
        Cd.setFilter(Actions::kDrawingFilter);
        Cd.setFilterIndex(1);
        Cd.setExistFlags(ComDlg::OFN_PATHMUSTEXIST);
        Cd.setRestoreCurDir(true);
        if (!Cd.ShowSave() || Cd.Filename().empty()) return;
        // The folder is remembered before the file is written, so the next dialog starts there
        // even when the save fails.
        if (theApp) theApp->curr_path = Cd.Directory();
        path = Cd.Filename();
    }
    try {
        m_model.saveAs(path);
    } catch (const std::exception& e) {
        // Forgetting the name makes the next save ask for a path again instead of repeating the
        // failed one.
        m_model.setFileName("");
        ui::msgBox("The drawing could not be saved as \"" + path + "\".\r\n" + e.what(), ui::Buttons::OK,
                   ui::Icon::Critical, "Vantrel File Save Error");
    }
}

void frmThreeDView::printModel(bool preview) {
    if (preview) {
        frmPrintPreview::Run(*m_printer);
        return;
    }
    printOrOfferSetup(m_printer->printer(), [&] { m_printer->print(); }, [&] { return m_printer->setupDialog(this); });
}

void frmThreeDView::paintSheet(QPainter& p, const QRectF& area) {
    // The model fitted into the printable area. A printer's own resolution would make a
    // frame of a hundred million pixels; it is drawn finer than the eye can tell and scaled.
    const double scale = std::min(1.0, kLargestPrintFrame / std::max(area.width(), area.height()));
    // An area of 9600 by 7200 is scaled to 4096 by 3072, and one of 800 by 600 keeps its size. At
    // least one pixel per side remains for a very thin area.
    const QSize pixels = (area.size() * scale).toSize().expandedTo(QSize(1, 1));
    // The page borrows the window's own view, so its state is kept here and put back right after
    // the frame is made, before the result is tested. A failed print therefore leaves the screen's
    // view as it was.
    const cad::ViewState3D before = cad3d->view();
    // The size comes before the zoom, because fitting the model depends on the shape of the frame.
    cad3d->view().setWindowSize(pixels.width(), pixels.height());
    cad3d->view().zoomExtents(m_model);
    QString why;
    const QImage frame = cad3d->renderFrame(pixels, &why);
    cad3d->view() = before;
    // No image means that the frame could not be drawn, and the reason is printed on the sheet in
    // its place.
    if (frame.isNull()) {
        p.drawText(area, Qt::AlignCenter, "The 3-D view cannot be printed: " + why);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into the full area enlarges the frame again where it was reduced. Both sides were
    // scaled alike, so the model keeps its proportions.
    p.drawImage(area, frame);
}
