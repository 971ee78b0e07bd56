#include "wing_dialogs/frmAddLiftingSurface.h"

#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/AppClass.h"
#include "document/DesignEditGroup.h"
#include "document/DesignPick.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/OwnedForm.h"
#include "ui/MessageBox.h"
#include "wing_dialogs/DialogSupport.h"
#include "ui/CaptionFit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <numbers>

namespace {

QLabel* label(QWidget* parent, const char* text, int left, int top, int width, Qt::Alignment align) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(315));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, int top, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(twips(2400), twips(top), twips(width), twips(315));
    return e;
}

QRadioButton* option(QWidget* parent, const char* text, int left) {
    auto* o = new QRadioButton(QString::fromUtf8(text), parent);
    o->setGeometry(twips(left), twips(300), twips(1300), twips(300));
    return o;
}

}  // namespace

frmAddLiftingSurface::frmAddLiftingSurface(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Add Lifting Surface");
    setFixedSize(twips(5400), twips(3960));
    label(this, "Lifting Surface Type:", 120, 240, 2160, Qt::AlignRight);
    LSType = new QComboBox(this);
    LSType->setObjectName("LSType");
    LSType->setGeometry(twips(2400), twips(240), twips(2040), twips(315));
    label(this, "Lifting Surface Name:", 120, 720, 2160, Qt::AlignRight);
    LSName = box(this, "LSName", 720, 2040);
    label(this, "Span:", 120, 1200, 2160, Qt::AlignRight);
    LSSpan = box(this, "LSSpan", 1200, 1320);
    LSSpan->setAlignment(Qt::AlignRight);
    LSSpanUnits = label(this, "", 3840, 1200, 1200, Qt::AlignLeft);
    label(this, "Mean Chord:", 120, 1680, 2160, Qt::AlignRight);
    LSMeanChord = box(this, "LSMeanChord", 1680, 1320);
    LSMeanChord->setAlignment(Qt::AlignRight);
    LSMeanChordUnits = label(this, "", 3840, 1680, 1200, Qt::AlignLeft);
    auto* symmetry = new QGroupBox("Lifting Surface Symmetry", this);
    symmetry->setGeometry(twips(240), twips(2160), twips(4920), twips(720));
    LSSymmetric = option(symmetry, "Symmetric", 240);
    LSHalfSpan = option(symmetry, "One Sided", 1800);
    LSTwin = option(symmetry, "Twin", 3360);
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    OK->setGeometry(twips(1080), twips(3240), twips(1440), twips(360));
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Cancel->setGeometry(twips(2880), twips(3240), twips(1440), twips(360));
    setDefaultAndCancel(OK, Cancel);
    watchControls();
    bounds().bound(*LSSpan, LSSpanUnits, "Span", quantity::surfaceSpan);
    bounds().bound(*LSMeanChord, LSMeanChordUnits, "Mean Chord", quantity::chord);
    connect(OK, &QPushButton::clicked, this, [this] { guarded("frmAddLiftingSurface.OK_Click", [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        cancelCleanUp();
        hide();
    });
    Form_Load();
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void frmAddLiftingSurface::Form_Load() {
    LSType->addItems({"AFTWING", "FORWARDWING", "HORIZTAIL", "VERTICALTAIL"});
    LSSymmetric->setChecked(true);
    LSType->setCurrentText("AFTWING");
    LSName->setText("Main Wing");
    const double span = Ostrand::ConvertUnits(20.0, "ft", "m");
    m_shown.show(*LSSpan, *LSSpanUnits, span, "m", UnitSystems::user_length);
    m_shown.show(*LSMeanChord, *LSMeanChordUnits, span / sf().wing_ar_avg(), "m", UnitSystems::user_length);
}

frmAddLiftingSurface& frmAddLiftingSurface::instance() { return formOwnedBy<frmAddLiftingSurface>(dialogOwner()); }

bool frmAddLiftingSurface::checkEntry(QLineEdit& e) {
    if (&e == LSSpan) return parseEntry(e, *LSSpanUnits, "m");
    if (&e == LSMeanChord) return parseEntry(e, *LSMeanChordUnits, "m");
    return true;
}

void frmAddLiftingSurface::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    // A span of 0 would give an aspect ratio of 0, which every analysis refuses.
    for (QLineEdit* e : {LSSpan, LSMeanChord}) {
        QLabel* units = e == LSSpan ? LSSpanUnits : LSMeanChordUnits;
        if (!(m_shown.value(*e, *units, "m") > 0.0)) {
            ui::msgBox(sizeMessage);
            e->setFocus();
            e->selectAll();
            return;
        }
    }
    hide();
}

void frmAddLiftingSurface::runForm() {
    if (!theApp || !theApp->current_drawing()) return;
    frmAddLiftingSurface& form = instance();
    form.user_cancelled = false;
    form.runModal();
    if (form.user_cancelled) return;
    guarded("frmAddLiftingSurface.runForm", [&] { form.addSurface(); });
}

void frmAddLiftingSurface::addSurface() {
    drawing& draw = *theApp->current_drawing();
    const DesignPick pick = pickForDesign(draw, "Please select reference point for lifting surface: ");
    if (pick.designGone) return;
    if (pick.point) {
        // Its end may refuse the surface and read the design anew: draw is not touched after it.
        const DesignEditGroup step(draw);
        Point3 ref = *pick.point;
        // The halves of a symmetric surface meet on the centre line, where every view's read-back
        // puts its root: a root picked beside it would read back as edges crossing there.
        if (LSSymmetric->isChecked()) ref.y = 0.0;
        auto component = std::make_shared<LiftingSurfaceComponent>();
        LiftingSurfaceClass& ls = component->surface;
        component->attach(draw);
        ls.Symmetric = LSSymmetric->isChecked();
        ls.Twin = LSTwin->isChecked();
        const double mean_chord = m_shown.value(*LSMeanChord, *LSMeanChordUnits, "m");
        double semi_span = m_shown.value(*LSSpan, *LSSpanUnits, "m");
        if (ls.Symmetric) semi_span /= 2.0;
        const double dihedral = LSType->currentText() == "VERTICALTAIL" ? std::numbers::pi / 2.0 : 0.0;
        const double taper = sf().wing_taper_ratio();
        ls.initializeDefaults(*ls.mydocument, ref, LSType->currentText().toStdString(), LSName->text().toStdString(),
                              semi_span, taper, dihedral, 0.0, 0.0, sf().wing_sweep(), 2.0 * mean_chord / (1.0 + taper));
        ls.interference_factor = 1.1;
        draw.wings.push_back(component);
        if (ls.Symmetric || ls.Twin) draw.runUpdateMirrorObjects();
    } else if (theApp->fComponentsForm) {   // a step's end rebuilds the tree itself
        theApp->fComponentsForm->updateForm(&draw);
    }
    if (theApp->CAD) theApp->CAD->redraw();
}
