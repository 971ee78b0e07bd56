/*
 * Runs the modal print preview of one drawing printer, whose settings it reads and writes
 * directly. A main window inside the dialog supplies what a dialog lacks: a toolbar, a dock for
 * the shared page setup form, and the preview in the centre. The constructor builds these,
 * restores the saved arrangement, then fits the drawing to the page. Later entries come through
 * update(), which applies margins, area, scale and centring in that order, since centring reads
 * the other three.
 */
#include "mainwindow/frmPrintPreview.h"

#include "cad/model/Document.h"
#include "cad/view/DrawingPrinter.h"
#include "cad/view/PagePreview.h"
#include "core/errors/ErrorCapture.h"
#include "core/units/DesignQuantities.h"
#include "core/text/ProgramServices.h"
#include "core/units/Ostrand.h"
#include "mainwindow/Help.h"
#include "mainwindow/PrintOrSetup.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/frmPrintLayout.h"
#include "registry/SettingsStore.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kApp = "Vantrel";
constexpr const char* kSection = "Settings";
constexpr const char* kLayoutVersion = "200407";
constexpr int kTwipsPerPixel = 15;

struct Tool {
    const char* name;
    const char* caption;
    const char* description;
};
constexpr Tool kTools[] = {{"PageSetup", "Page Setup", "Edit the print layout"},
                           {"PrintSetup", "Print Setup", "Show the printer setup window"},
                           {"Print", "Print", "Print now"},
                           {"Help", "Help", ""}};

/// Rounds half to even, as the page's printable millimetres are kept whole.
double roundHalfEven(double v) { return std::nearbyint(v); }

}  // namespace

frmPrintPreview::frmPrintPreview(cad::DrawingPrinter& doc_in, QWidget* owner)
    : QDialog(owner), doc(&doc_in), CommandDock1(new QMainWindow(this)) {
    setObjectName("frmPrintPreview");
    setWindowTitle("Vantrel Print Preview");
    resize(9375 / kTwipsPerPixel, 6810 / kTwipsPerPixel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CommandDock1->setObjectName("CommandDock1");
    // A QMainWindow is a top-level window by default, even with a parent; as a plain widget it can
    // sit in the dialog's layout.
    CommandDock1->setWindowFlags(Qt::Widget);
    layout->addWidget(CommandDock1);

    auto* bar = new QToolBar("PrintToolbar", CommandDock1);
    bar->setObjectName("PrintToolbar");
    for (const Tool& t : kTools) {
        QAction* a = bar->addAction(t.caption);
        a->setObjectName(t.name);
        a->setToolTip(t.caption);
        a->setStatusTip(t.description);
        connect(a, &QAction::triggered, this, [this, name = QString(t.name)] {
            guarded("frmPrintPreview.CommandDock1_CommandClick", [&] { CommandDock1_CommandClick(name); });
        });
    }
    CommandDock1->addToolBar(Qt::TopToolBarArea, bar);

    ps_dockwin = new QDockWidget("Page Setup", CommandDock1);
    // saveState() and restoreState() find docks and toolbars by object name, so a renamed one
    // loses its saved position.
    ps_dockwin->setObjectName("Page Setup");
    CommandDock1->addDockWidget(Qt::LeftDockWidgetArea, ps_dockwin);

    PreviewWindow = new cad::PagePreview(*doc, CommandDock1);
    PreviewWindow->setObjectName("PreviewWindow");
    CommandDock1->setCentralWidget(PreviewWindow);

    // Comes after the toolbar and dock are added, since restoreState() can only place what is
    // already there.
    Form_Load();

    frmPrintLayout& form = frmPrintLayout::instance();
    form.initialize(this, *doc);
    const QSize size = form.minimumSize();   // the design size, widened to fit its captions
    form.resize(size);
    ps_dockwin->setMinimumSize(size);
    ps_dockwin->setWidget(&form);
    form.show();

    doc->windowToExtents();
    doc->scaleToFit();
    centerPrintWindow();
    repaintPreview();
}

frmPrintPreview::~frmPrintPreview() {
    Form_Unload();
    // The page setup pane outlives this window; it is filled again by the next one.
    frmPrintLayout& form = frmPrintLayout::instance();
    // setWidget() made the form a child of the dock, so it would be deleted along with this
    // window. The test leaves the form alone when it has meanwhile moved to another dock.
    if (ps_dockwin->widget() == &form) {
        form.hide();
        form.setParent(nullptr);
    }
}

void frmPrintPreview::Run(cad::DrawingPrinter& doc_in) {
    frmPrintPreview window(doc_in);
    window.exec();
}

void frmPrintPreview::Form_Load() {
    auto value = [](const char* key, const char* fallback) {
        return keystore::getSetting(kApp, kSection, key, fallback);
    };
    restorePlacement(*this, "PrintPreview", firstRunPlacement(primaryScreenArea()));
    try {
        const std::string layout = value("PrintPreviewLayout", "");
        const std::string version = value("PrintPreviewLayoutVersion", "");
        // A layout is used only when saved under the same version; otherwise, or when reading
        // fails, the constructor's arrangement stays.
        if (version != kLayoutVersion || layout.empty() || Functions::runningFromIDE()) return;
        CommandDock1->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(layout)));
    } catch (...) {
    }
}

void frmPrintPreview::Form_Unload() {
    // Both closeEvent() and the destructor come here; the flag is set before saving, so a failed
    // save is not tried again.
    if (m_unloaded) return;
    m_unloaded = true;
    // An exception leaving the destructor would end the program, so a failed save is dropped.
    try {
        storePlacement(*this, "PrintPreview");
        keystore::saveSetting(kApp, kSection, "PrintPreviewLayout", CommandDock1->saveState().toBase64().toStdString());
        keystore::saveSetting(kApp, kSection, "PrintPreviewLayoutVersion", kLayoutVersion);
    } catch (...) {
    }
}

void frmPrintPreview::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmPrintPreview::repaintPreview() { PreviewWindow->update(); }

void frmPrintPreview::CommandDock1_CommandClick(const QString& name) {
    if (name == "Print") {
        printOrOfferSetup(doc->printer(), [&] { doc->print(); }, [&] { return doc->setupDialog(this); });
        repaintPreview();
    } else if (name == "PrintSetup") {
        doc->setupDialog(this);
        repaintPreview();
    } else if (name == "PageSetup") {
        ps_dockwin->setVisible(true);
    } else if (name == "Help") {
        Help::showHelp("Print.htm");
    }
}

void frmPrintPreview::update(const std::string& top, const std::string& left, const std::string& Right,
                             const std::string& Bottom, bool extents, bool auto_center, bool scale_to_fit,
                             double new_scale, bool black_and_white) {
    doc->setBlackAndWhite(black_and_white);
    // Reordered from the parameters' top, left to the printer's left, top, right, bottom, so that
    // side indexes both arrays alike.
    const std::optional<double> typed[] = {toMM(left), toMM(top), toMM(Right), toMM(Bottom)};
    // Each margin on its own: one that is no margin, or leaves no paper to print on, keeps the
    // one in force, and the others are applied.
    std::array<double, 4> margins = doc->margins();
    for (std::size_t side = 0; side < margins.size(); ++side) {
        if (!typed[side]) continue;
        std::array<double, 4> with = margins;
        with[side] = *typed[side];
        // Sides are tested in turn against those already accepted. On a page 210 mm wide with 10
        // mm margins, a typed left of 205 leaves -5 mm and is dropped, while a right of 20 leaves
        // 180 and is kept.
        if (leavePaper(with)) margins = with;
    }
    doc->setMargins(margins);
    if (extents) doc->windowToExtents();
    else doc->setPrintWindow(doc->currentView());
    // A scale of 0, which the form gives for unreadable text, leaves the one in force; so do
    // infinity and NaN.
    if (scale_to_fit) doc->scaleToFit();
    else if (new_scale > 0.0 && std::isfinite(new_scale)) doc->setPrintScale(new_scale, 1.0);
    if (auto_center) centerPrintWindow();
    repaintPreview();
}

void frmPrintPreview::setPortrait() { doc->setOrientation(1); }

void frmPrintPreview::setLandscape() { doc->setOrientation(2); }

void frmPrintPreview::centerPrintWindow() {
    const std::array<double, 4> w = doc->printWindow();
    const std::array<double, 2> ps = doc->printScale();
    const cad::PrinterInfo info = doc->printerInfo();
    const std::array<double, 4> m = doc->margins();
    const double width_mm = roundHalfEven(info.widthMm - m[0] - m[2]);
    const double height_mm = roundHalfEven(info.heightMm - m[1] - m[3]);
    // The scale is a pair, paper millimetres to drawing units: at 0.5 to 1, 190 mm of paper covers
    // 190 * 1 / 0.5 = 380 units. About a centre of 100 the window then runs from -90 to 290.
    const double width_du = width_mm * ps[1] / ps[0];
    const double height_du = height_mm * ps[1] / ps[0];
    const double centerx = (w[0] + w[2]) * 0.5, centery = (w[1] + w[3]) * 0.5;
    doc->setPrintWindow(
        {centerx - 0.5 * width_du, centery - 0.5 * height_du, centerx + 0.5 * width_du, centery + 0.5 * height_du});
}

bool frmPrintPreview::leavePaper(const std::array<double, 4>& margins) const {
    const cad::PrinterInfo info = doc->printerInfo();
    return info.widthMm - margins[0] - margins[2] >= 1.0 && info.heightMm - margins[1] - margins[3] >= 1.0;
}

std::optional<double> frmPrintPreview::toMM(const std::string& s) {
    // Read in the bound's own unit so that holds() compares like with like, and turned into
    // millimetres last. With inches as the margin unit, 0.5 gives 12.7.
    const std::optional<double> margin = typedQuantity(s, frmPrintLayout::marginUnit(), quantity::printMargin.si_unit);
    if (!margin || !quantity::printMargin.holds(*margin)) return std::nullopt;
    return Ostrand::ConvertUnits(*margin, quantity::printMargin.si_unit, "mm");
}
