#include "wing_dialogs/ControlSurfaceProps.h"

#include "control_surfaces/ControlSurfaceClass.h"
#include "core/errors/ErrorCapture.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/RelationRefusal.h"
#include "document/DesignRelations.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "wing_dialogs/DialogSupport.h"
#include "ui/CaptionFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

const QStringList kTypes = {"None", "Rudder", "Ailerons", "Elevator", "Flaps", "Flaperons", "Stabilator", "Elevons"};
const QStringList kFlapTypes = {"Plain Flap", "Fowler Flap", "Split Flap", "Slotted Flap"};
const QStringList kGeometries = {"Constant Percent Chord", "Perpendicular Hinge Line"};

int rowTop(int row) { return 240 + 420 * row; }

void caption(QWidget* parent, const char* text, int row) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twips(120), twips(rowTop(row)), twips(2280), twips(315));
}

QLineEdit* box(QWidget* parent, const char* name, const char* text, int row) {
    caption(parent, text, row);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setGeometry(twips(2520), twips(rowTop(row)), twips(1560), twips(315));
    return e;
}

QComboBox* list(QWidget* parent, const char* name, const char* text, int row) {
    caption(parent, text, row);
    auto* l = new QComboBox(parent);
    l->setObjectName(name);
    l->setGeometry(twips(2520), twips(rowTop(row)), twips(2280), twips(315));
    return l;
}

}  // namespace

ControlSurfaceProps::ControlSurfaceProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Control Surface Properties");
    setFixedSize(twips(5160), twips(4860));
    ControlType = list(this, "ControlType", "Control Type", 0);
    Span = box(this, "Span", "Control Span (%)", 1);
    Chord = box(this, "Chord", "Mean Chord (%)", 2);
    InboardEdge = box(this, "InboardEdge", "Inboard Edge (%)", 3);
    Geometry = list(this, "Geometry", "Geometry", 4);
    Coupling = box(this, "Coupling", "Coupling", 5);
    FlapType = list(this, "FlapType", "Flap Type", 6);
    ChordExtensionFactor = box(this, "ChordExtensionFactor", "Chord Extension Ratio", 7);
    Help = dialogButton(this, "Help", 960, 3720);
    Reset = dialogButton(this, "Reset", 2640, 3720);
    OK = dialogButton(this, "OK", 960, 4260);
    Cancel = dialogButton(this, "Cancel", 2640, 4260);
    setCancelButton(Cancel);
    watchControls();
    Form_Load();
    EntryBounds& b = bounds();
    b.bound(*Span, nullptr, "Control Span (%)", quantity::controlSurfaceShare, 100.0);
    b.bound(*Chord, nullptr, "Mean Chord (%)", quantity::controlSurfaceShare, 100.0);
    b.bound(*InboardEdge, nullptr, "Inboard Edge (%)", quantity::share, 100.0);
    b.bound(*Coupling, nullptr, "Coupling", quantity::code);
    b.bound(*ChordExtensionFactor, nullptr, "Chord Extension Ratio", quantity::chordExtension);
    // The lists are as wide as the longest entry in the font the platform gives, the dialog
    // wide enough for them, so no entry shows cut.
    int wide = ControlType->width();
    for (QComboBox* l : {ControlType, Geometry, FlapType}) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        wide = std::max(wide, l->sizeHint().width());
        l->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    }
    int right = 0;
    for (QComboBox* l : {ControlType, Geometry, FlapType}) {
        l->resize(wide, l->height());
        right = std::max(right, l->geometry().right());
    }
    setFixedSize(std::max(width(), right + twips(240)), height());
    connect(ControlType, &QComboBox::currentIndexChanged, this,
            [this] { guarded("ControlSurfaceProps.ControlType_Click", *this, [&] { enableDisableControls(); }); });
    connect(FlapType, &QComboBox::currentIndexChanged, this,
            [this] { guarded("ControlSurfaceProps.FlapType_Click", *this, [&] { FlapType_Click(); }); });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("ControlSurfaceProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        cancelCleanUp();
        hide();
    });
    connect(Reset, &QPushButton::clicked, this,
            [this] { guarded("ControlSurfaceProps.Reset_Click", *this, [&] { loadValues(); }); });
    connect(Help, &QPushButton::clicked, this, [this] {
        guarded("ControlSurfaceProps.Help_Click", *this, [&] { Help::showHelp("Control Surface Properties.htm"); });
    });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void ControlSurfaceProps::Form_Load() {
    ControlType->addItems(kTypes);
    Geometry->addItems(kGeometries);
    FlapType->addItems(kFlapTypes);
}

ControlSurfaceProps& ControlSurfaceProps::instance() { return formOwnedBy<ControlSurfaceProps>(dialogOwner()); }

void ControlSurfaceProps::runForm(ControlSurfaceClass* cs, LiftingSurfaceClass& ls, const std::string& which) {
    ControlSurfaceProps& form = instance();
    form.showForm(cs, ls, which);
    if (form.closedByBox()) delete &form;
}

void ControlSurfaceProps::showForm(ControlSurfaceClass* cs, LiftingSurfaceClass& ls, const std::string& which) {
    curr_cs = cs;
    curr_ls = &ls;
    curr_cs_select = which;
    guarded("ControlSurfaceProps.runForm", *this, [&] {
        if (drawing* design = designOf(ls)) design->readBackViews();
        loadValues();
    });
    runModal();
}

void ControlSurfaceProps::setOwnText(QLineEdit& box, const QString& text) {
    box.setText(text);
    m_shown.forget(box);
}

void ControlSurfaceProps::loadValues() {
    if (!curr_cs) {
        showChoice(*ControlType, static_cast<int>(kTypes.size()), "None");
        enableDisableControls();
        return;
    }
    // A code with no entry ("Unknown") stands as an extra entry and keeps its code on OK.
    showChoice(*ControlType, static_cast<int>(kTypes.size()), QString::fromStdString(curr_cs->csType()));
    m_shown.showPlain(*Span, curr_cs->Span, 100.0);
    m_shown.showPlain(*Chord, curr_cs->mean_chord, 100.0);
    m_shown.showPlain(*InboardEdge, curr_cs->inboard_edge, 100.0);
    Geometry->setCurrentText(curr_cs->constant_percent_chord ? "Constant Percent Chord" : "Perpendicular Hinge Line");
    m_shown.showPlain(*Coupling, curr_cs->Coupling());
    setOwnText(*ChordExtensionFactor, "1.0");
    const bool slotted = std::abs(curr_cs->extended_chord_ratio - 1.0) < 1e-8;
    switch (curr_cs->flap_type) {
    case 2:
        if (slotted) {
            FlapType->setCurrentText("Slotted Flap");
        } else {
            FlapType->setCurrentText("Fowler Flap");
            m_shown.showPlain(*ChordExtensionFactor, curr_cs->extended_chord_ratio);
        }
        break;
    case 3: FlapType->setCurrentText("Split Flap"); break;
    default: FlapType->setCurrentText("Plain Flap"); break;
    }
    enableDisableControls();
}

void ControlSurfaceProps::enableDisableControls() {
    const QString type = ControlType->currentText();
    const bool enable_controls = type != "None";
    if (type == "Stabilator") {
        // The whole surface moves.
        setOwnText(*Span, "100");
        setOwnText(*Chord, "100");
        setOwnText(*InboardEdge, "0");
        Geometry->setCurrentText("Constant Percent Chord");
        for (QWidget* w : std::initializer_list<QWidget*>{Span, Chord, InboardEdge, Geometry}) w->setEnabled(false);
        Coupling->setEnabled(true);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{Span, Chord, InboardEdge, Geometry, Coupling})
            w->setEnabled(enable_controls);
    }
    if (type == "Flaps" || type == "Flaperons") {
        FlapType->setEnabled(true);
        ChordExtensionFactor->setEnabled(true);
    } else {
        FlapType->setEnabled(false);
        ChordExtensionFactor->setEnabled(false);
        FlapType->setCurrentText("Plain Flap");
        setOwnText(*ChordExtensionFactor, "1.0");
    }
    FlapType_Click();
}

void ControlSurfaceProps::FlapType_Click() {
    if (FlapType->currentText() == "Fowler Flap") {
        if (!ChordExtensionFactor->isEnabled()) {
            ChordExtensionFactor->setEnabled(true);
            const double proposal = 1.0 + Functions::getNumber(Chord->text().toStdString()) / 100.0;
            setOwnText(*ChordExtensionFactor, QString::fromStdString(Macros::formatNumber(proposal)));
        }
    } else {
        setOwnText(*ChordExtensionFactor, "1.0");
        ChordExtensionFactor->setEnabled(false);
    }
}

void ControlSurfaceProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    LiftingSurfaceClass& ls = *curr_ls;
    drawing* design = designOf(ls);
    const QString type = ControlType->currentText();
    if (type == "None") {
        if (curr_cs) ls.takeControlSurface(curr_cs);   // lets go of it, its outline erased
        curr_cs = nullptr;
    } else {
        if (!curr_cs) {
            auto made = std::make_unique<ControlSurfaceClass>();
            curr_cs = made.get();
            (QString::fromStdString(curr_cs_select).toLower() == "inboard" ? ls.inboard_cs : ls.outboard_cs) = std::move(made);
        }
        const bool cpc = Geometry->currentText() != "Perpendicular Hinge Line";
        double coupling_val = m_shown.plainValue(*Coupling);
        // Only the two directions are couplings; anything else keeps the old one.
        if (coupling_val != -1.0 && coupling_val != 1.0) coupling_val = curr_cs->Coupling() != 0.0 ? curr_cs->Coupling() : -1.0;
        const double chord_factor = m_shown.plainValue(*ChordExtensionFactor);
        const QString flap = FlapType->currentText();
        const std::int16_t flap_type = flap == "Fowler Flap" || flap == "Slotted Flap" ? 2 : flap == "Split Flap" ? 3 : 1;
        const std::int16_t kept_code = curr_cs->cs_type();
        const double span = m_shown.plainValue(*Span, 100.0);
        const double inboard = m_shown.plainValue(*InboardEdge, 100.0);
        const double chord = m_shown.plainValue(*Chord, 100.0);
        curr_cs->initialize(ls, type.toStdString(), span, inboard, chord, coupling_val, cpc, false, flap_type, chord_factor);
        if (type == "Unknown") curr_cs->keepTypeCode(kept_code);
        // The surface keeps within the wing; the user learns where his numbers were cut.
        const struct {
            QLineEdit* box;
            double typed;
            double kept;
        } cuts[] = {{InboardEdge, inboard, curr_cs->inboard_edge}, {Span, span, curr_cs->Span}, {Chord, chord, curr_cs->mean_chord}};
        for (const auto& c : cuts)
            if (c.box->isEnabled() && std::abs(c.kept - c.typed) > 1e-9)
                noticeEntry(*c.box, Macros::generalNumberText(100.0 * c.typed) + " % is cut to " +
                                        Macros::generalNumberText(100.0 * c.kept) + " % to fit the wing.");
    }
    if (design) design->runUpdateMirrorObjects();
    // After initialize, so that a new control surface is listed by its type.
    if (theApp && theApp->fComponentsForm) theApp->fComponentsForm->updateForm(theApp->current_drawing().get());
}

void ControlSurfaceProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    if (ControlType->currentText() != "None" &&
        !holdsTogether(relation::controlSurfaceWithinSurface(m_shown.plainValue(*InboardEdge, 100.0),
                                                             m_shown.plainValue(*Span, 100.0)),
                       *Span, "Inboard Edge (%) and Control Span (%)"))
        return;
    acceptForm();
    cancelCleanUp();
    hide();
}

void ControlSurfaceProps::cancelCleanUp() {
    curr_cs = nullptr;
    curr_ls = nullptr;
    curr_cs_select.clear();
}

std::string ControlSurfaceProps::memberDump() const {
    std::ostringstream s;
    s << "curr_cs = " << (curr_cs ? "{ControlSurfaceClass}" : "Nothing") << "\r\n";
    s << "curr_ls = " << (curr_ls ? "{LiftingSurfaceClass}" : "Nothing") << "\r\n";
    s << "curr_cs_select = \"" << curr_cs_select << "\"\r\n";
    return s.str();
}
