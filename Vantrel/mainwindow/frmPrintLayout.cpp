/*
 * Builds the page setup form of the print preview and keeps its boxes in step with the printer's
 * current settings. initialize must bind the preview and the printer first, since the handlers do
 * nothing without them. A change by the user then goes through update, which hands every setting
 * to the preview and reads margins and scale back from the printer, so the boxes show what holds
 * there. Margins take one more step: marginEdited refuses a bad value with a message before update
 * can run. The scale is shown relative to real size but exchanged with the printer per drawing
 * unit, so currPrintScale and updateScale convert in opposite directions.
 */
#include "mainwindow/frmPrintLayout.h"

#include "cad/view/DrawingPrinter.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "core/units/QuantityBounds.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "mainwindow/frmPrintPreview.h"
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

// Twips count 15 to a pixel at 96 dpi, so a width of 3375 becomes 225 pixels; the integer division
// drops any remainder.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QGroupBox* frame(QWidget* parent, const char* caption, QRect at) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(at);
    return box;
}

template <class W> W* control(QWidget* parent, const char* name, QRect at) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(at);
    return w;
}

void label(QWidget* parent, const char* text, QRect at, bool right) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

/// Drawing units per metre of the current design; 1 without one.
double drawingScale() {
    return theApp && theApp->current_drawing() ? theApp->current_drawing()->drawing_scale : 1.0;
}

}  // namespace

// One form serves every preview, so its boxes still hold the last preview's values until
// initialize runs again.
frmPrintLayout& frmPrintLayout::instance() {
    static frmPrintLayout* form = new frmPrintLayout;   // lives with the program, parented by each preview
    return *form;
}

frmPrintLayout::frmPrintLayout() {
    setObjectName("frmPrintLayout");
    setWindowTitle("Page Setup");
    setMinimumSize(3615 / 15, 5760 / 15);

    QGroupBox* margins = frame(this, "Margins", twips(120, 120, 3375, 1695));
    TopMargin = control<QLineEdit>(margins, "TopMargin", twips(1200, 240, 975, 375));
    LeftMargin = control<QLineEdit>(margins, "LeftMargin", twips(480, 720, 975, 375));
    RightMargin = control<QLineEdit>(margins, "RightMargin", twips(1680, 720, 975, 375));
    BottomMargin = control<QLineEdit>(margins, "BottomMargin", twips(1200, 1200, 975, 375));
    label(margins, "Top", twips(360, 240, 735, 255), true);
    label(margins, "Left", twips(120, 720, 255, 255), true);
    label(margins, "Right", twips(2760, 720, 495, 255), false);
    label(margins, "Bottom", twips(360, 1320, 735, 255), true);

    QGroupBox* paper = frame(this, "Paper Orientation", twips(120, 1920, 3375, 735));
    Portrait = control<QRadioButton>(paper, "Portrait", twips(240, 240, 975, 375));
    Portrait->setText("Portrait");
    Landscape = control<QRadioButton>(paper, "Landscape", twips(1800, 240, 1215, 375));
    Landscape->setText("Landscape");

    QGroupBox* scale = frame(this, "Printing Scale", twips(120, 2760, 3375, 975));
    PrintScale = control<QComboBox>(scale, "PrintScale", twips(480, 240, 2295, 315));
    PrintScale->setEditable(true);
    // Without this, pressing Enter on a typed scale would add it to the list of named scales.
    PrintScale->setInsertPolicy(QComboBox::NoInsert);
    PrintScale->setToolTip("Physical units per drawing units.  1 = full scale, 0.5 = half scale");
    ScaleToFit = control<QCheckBox>(scale, "ScaleToFit", twips(960, 600, 1215, 255));
    ScaleToFit->setText("Scale to Fit");

    QGroupBox* area = frame(this, "Print Area", twips(120, 3840, 3375, 735));
    Extent = control<QRadioButton>(area, "Extent", twips(240, 240, 1455, 375));
    Extent->setText("Drawing Extent");
    View = control<QRadioButton>(area, "View", twips(1800, 240, 1215, 375));
    View->setText("Current View");

    QGroupBox* options = frame(this, "Options", twips(120, 4680, 3375, 975));
    Center = control<QCheckBox>(options, "Center", twips(360, 240, 1815, 255));
    Center->setText("Center Drawing");
    BlackAndWhite = control<QCheckBox>(options, "BlackAndWhite", twips(360, 600, 2175, 255));
    BlackAndWhite->setText("Pure Black and White");

    fitToText();

    // Leaving a box applies what it holds; Enter in the scale box and a picked entry too.
    for (QLineEdit* box : {TopMargin, LeftMargin, RightMargin, BottomMargin})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { marginEdited(*box); });
    connect(PrintScale->lineEdit(), &QLineEdit::editingFinished, this, [this] { update(); });
    // activated comes only from a user's pick, so filling the list in initialize does not set off
    // an update.
    connect(PrintScale, qOverload<int>(&QComboBox::activated), this, [this](int) { update(); });
    // The two buttons exclude each other within their group box, so one click toggles both;
    // testing on lets only the newly chosen one act, and the page is updated once. Extent and View
    // work the same way.
    connect(Portrait, &QRadioButton::toggled, this, [this](bool on) {
        if (on) orientation_Click();
    });
    connect(Landscape, &QRadioButton::toggled, this, [this](bool on) {
        if (on) orientation_Click();
    });
    connect(ScaleToFit, &QCheckBox::toggled, this, [this] { ScaleToFit_Click(); });
    connect(Extent, &QRadioButton::toggled, this, [this](bool on) {
        if (on) update();
    });
    connect(View, &QRadioButton::toggled, this, [this](bool on) {
        if (on) update();
    });
    connect(Center, &QCheckBox::toggled, this, [this] { update(); });
    connect(BlackAndWhite, &QCheckBox::toggled, this, [this] { update(); });
}

void frmPrintLayout::fitToText() {
    // The design sizes suit a narrower font than the desktop's: widen the form
    // evenly until every button's caption fits, then let labels grow into the space.
    double k = 1.0;
    // The neediest caption sets the factor for the whole form: a button 97 pixels wide whose text
    // needs 120 gives about 1.24. A width of zero is passed over because it would divide by zero.
    for (const QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->width() > 0) k = std::max(k, double(b->sizeHint().width()) / b->width());
    // The form at most doubles in width, even if a caption would still be cut.
    k = std::min(k, 2.0);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->parentWidget() != this && !qobject_cast<QGroupBox*>(w->parentWidget())) continue;   // parts of a control
        const QRect r = w->geometry();
        // Only x and width are stretched, by the same factor everywhere, so columns stay aligned
        // and rows keep their heights.
        w->setGeometry(qRound(r.x() * k), r.y(), qRound(r.width() * k), r.height());
    }
    for (QLabel* l : findChildren<QLabel*>()) {
        const int missing = l->sizeHint().width() - l->width();
        if (missing <= 0) continue;
        const QRect r = l->geometry();
        // A right-aligned label keeps its right edge beside its box and grows to the left,
        // stopping at the parent's edge: one at x 24, 49 wide and needing 60, moves to x 13. Other
        // labels grow to the right.
        if (l->alignment() & Qt::AlignRight) l->setGeometry(QRect(QPoint(std::max(0, r.x() - missing), r.y()), r.bottomRight()));
        else l->setGeometry(r.adjusted(0, 0, missing, 0));
    }
    setMinimumSize(qRound(minimumWidth() * k), minimumHeight());
}

// Both pointers are set before any control is touched, because the setChecked calls below can run
// update at once. Margins are overwritten without keepRefused, so no refused text from an earlier
// preview survives.
void frmPrintLayout::initialize(frmPrintPreview* main_form_in, cad::DrawingPrinter& doc_in) {
    main_form = main_form_in;
    doc = &doc_in;
    updateMargins();
    PrintScale->clear();
    PrintScale->addItems({"1.              (Full Scale)", "0.5            (Half Scale)", "0.25          (Quarter Scale)",
                          "0.1            (One Tenth Scale)", "0.08333    (1/12 Scale)"});
    updateScale();
    // Each of these runs its handler when its value changes, as the user's change would.
    Extent->setChecked(true);
    ScaleToFit->setChecked(true);
    Center->setChecked(true);
    if (doc->orientation() == 1) Portrait->setChecked(true);
    else Landscape->setChecked(true);
    // toggled is not emitted when the box was ticked already, so the enabled state is set here
    // without relying on the handler.
    PrintScale->setEnabled(!ScaleToFit->isChecked());
}

// Turns the typed scale into paper millimetres per drawing unit: 0.5 in a design of 1000 units per
// metre gives 0.5 / 1000 * 1000 = 0.5, and in one of 1 unit per metre 500.
double frmPrintLayout::currPrintScale() const {
    // An entry of the list names its scale after the number: "0.5   (Half Scale)".
    const std::string typed = PrintScale->currentText().section('(', 0, 0).toStdString();
    const std::optional<double> scale = typedQuantity(typed, "", quantity::printScale.si_unit);
    if (!scale || !quantity::printScale.holds(*scale)) return 0.0;   // not applied
    return *scale / drawingScale() * 1000.0;
}

std::string frmPrintLayout::marginUnit() { return UnitSystems::user_units == "Metric" ? "mm" : "in"; }

namespace {

// The box is a pointer to member, so the constant table needs no form and is resolved through
// this. caption opens a refusal message, while name stands inside the sentence when the side is
// the opposite one.
struct MarginSide {
    QLineEdit* frmPrintLayout::*box;
    const char* caption;
    const char* name;
};

// In the printer's order: left, top, right, bottom; the opposite side two on.
const MarginSide kSides[] = {{&frmPrintLayout::LeftMargin, "Left Margin", "left"},
                             {&frmPrintLayout::TopMargin, "Top Margin", "top"},
                             {&frmPrintLayout::RightMargin, "Right Margin", "right"},
                             {&frmPrintLayout::BottomMargin, "Bottom Margin", "bottom"}};

}  // namespace

// Rewrites the boxes from the printer's millimetres in the user's unit. With keepRefused, a box
// whose text would be refused keeps it for mending; the others are brought to the printer's
// values. doc must be set.
void frmPrintLayout::updateMargins(bool keepRefused) {
    const std::array<double, 4> m = doc->margins();
    const std::string unit = marginUnit();
    auto marginText = [&](double mm) {
        return QString::fromStdString(Macros::formatNumber(Ostrand::ConvertUnits(mm, "mm", unit)) + " " + unit);
    };
    for (std::size_t side = 0; side < std::size(kSides); ++side) {
        QLineEdit& box = *(this->*kSides[side].box);
        if (!keepRefused || !marginRefusal(box)) box.setText(marginText(m[side]));
    }
}


// Returns the message for a margin that cannot be applied, or nothing when it is acceptable, the
// form is not yet bound or the box is no margin box. The range is tested first, then whether paper
// remains.
std::optional<std::string> frmPrintLayout::marginRefusal(const QLineEdit& box) const {
    if (!doc || !main_form) return std::nullopt;
    const auto side = std::find_if(std::begin(kSides), std::end(kSides),
                                   [&](const MarginSide& s) { return this->*s.box == &box; });
    if (side == std::end(kSides)) return std::nullopt;
    const std::string text = box.text().toStdString();
    const std::string unit = marginUnit();
    if (auto why = boundsRefusal(text, unit, side->caption, quantity::printMargin)) return why;
    const std::optional<double> mm = frmPrintPreview::toMM(text);
    if (!mm) return std::nullopt;   // a unit the range took yet no millimetre reads: the preview's own business
    // The new value is tried against the other three margins as the printer holds them, not as
    // their boxes read.
    std::array<double, 4> margins = doc->margins();
    const auto index = static_cast<std::size_t>(side - std::begin(kSides));
    margins[index] = *mm;
    if (main_form->leavePaper(margins)) return std::nullopt;
    // Two steps round the four sides reach the opposite one: top (1) gives bottom (3), and right
    // (2) wraps to left (0).
    const std::size_t opposite = (index + 2) % 4;
    return std::string(side->caption) + ": \"" + text + "\" leaves no paper to print on beside the " +
           kSides[opposite].name + " margin of " + spokenQuantity(margins[opposite], "mm", unit) + "; enter a smaller margin.";
}

void frmPrintLayout::marginEdited(QLineEdit& box) {
    if (const std::optional<std::string> why = marginRefusal(box)) {
        // As every dialog refuses a box: told once, the text kept for mending, nothing of it applied.
        ui::msgBox(*why, ui::Buttons::OK, ui::Icon::Exclamation);
        box.setFocus();
        box.selectAll();
        return;
    }
    update();
}

// The inverse of currPrintScale: a printer ratio of 0.5 to 1 at 1000 units per metre shows 0.5.
// Setting the text does not emit editingFinished, so update can call this without running itself
// again.
void frmPrintLayout::updateScale() {
    if (!doc) return;
    const std::array<double, 2> ps = doc->printScale();
    const double print_scale = ps[0] / ps[1] / 1000.0 * drawingScale();
    PrintScale->setEditText(QString::fromStdString(Macros::formatNumber(print_scale)));
}

// Hides QWidget's own update, so a plain call in this class applies the settings instead of asking
// for a repaint.
void frmPrintLayout::update() {
    if (!main_form || !doc) return;
    main_form->update(TopMargin->text().toStdString(), LeftMargin->text().toStdString(),
                      RightMargin->text().toStdString(), BottomMargin->text().toStdString(), Extent->isChecked(),
                      Center->isChecked(), ScaleToFit->isChecked(), currPrintScale(), BlackAndWhite->isChecked());
    updateMargins(true);
    // Unlike a refused margin, a scale that was not applied is not kept: the printer's scale
    // replaces it.
    updateScale();
}

// The page is turned before update, which then sends the remaining settings for the new
// orientation and refreshes the boxes.
void frmPrintLayout::orientation_Click() {
    if (!main_form) return;
    if (Portrait->isChecked()) main_form->setPortrait();
    else main_form->setLandscape();
    update();
}

// A fitted scale leaves nothing to type, so the scale box is open only while the tick is off.
void frmPrintLayout::ScaleToFit_Click() {
    PrintScale->setEnabled(!ScaleToFit->isChecked());
    update();
}
