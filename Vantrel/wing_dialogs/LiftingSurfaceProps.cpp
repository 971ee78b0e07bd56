// The dialog's window, its pages and the handlers of its controls.

#include "wing_dialogs/LiftingSurfaceProps.h"

#include "cad/model/Document.h"
#include "components_window/ComponentEditors.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/AppClass.h"
#include "document/DesignEditGroup.h"
#include "document/drawing.h"
#include "gear_cabin/FuelTankClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "LiftingLine/IAirfoil.h"
#include "LiftingLine/IAirfoilList.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/MessageBox.h"
#include "wing_dialogs/ControlSurfaceProps.h"
#include "wing_dialogs/DialogSupport.h"
#include "ui/CaptionFit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include <optional>
#include <sstream>

namespace {

QLabel* caption(QWidget* parent, const char* text, int left, int top, int width) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(left, top, width, 21);
    return label;
}

QLineEdit* valueBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(left, top, 96, 21);
    return box;
}

QLabel* unitLabel(QWidget* parent, int left, int top) {
    auto* label = new QLabel(parent);
    label->setGeometry(left, top, 70, 21);
    return label;
}

QComboBox* list(QWidget* parent, const char* name, int left, int top, int width) {
    auto* l = new QComboBox(parent);
    l->setObjectName(name);
    l->setGeometry(left, top, width, 22);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int left, int top, int width = 96) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setGeometry(left, top, width, 24);
    return b;
}

QRadioButton* option(QWidget* parent, const char* name, const char* text, int left, int top) {
    auto* o = new QRadioButton(QString::fromUtf8(text), parent);
    o->setObjectName(name);
    o->setGeometry(left, top, 140, 20);
    return o;
}

}  // namespace

LiftingSurfaceProps::LiftingSurfaceProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Lifting Surface Properties");
    setFixedSize(twips(8475), twips(6330));
    auto* title = new QLabel("Lifting Surface", this);
    title->setGeometry(12, 8, 100, 20);
    LiftingSurfaceName = new QLabel(this);
    LiftingSurfaceName->setObjectName("LiftingSurfaceName");
    LiftingSurfaceName->setGeometry(116, 8, 400, 20);
    PropTabs = new QTabBar(this);
    PropTabs->setObjectName("PropTabs");
    for (const char* tab : {"General", "Geometry", "Aerodynamics", "Weight"}) PropTabs->addTab(tab);
    PropTabs->setGeometry(8, 32, width() - 16, 26);
    PropFrames = new QStackedWidget(this);
    PropFrames->setObjectName("PropFrames");
    PropFrames->setFrameShape(QFrame::NoFrame);
    PropFrames->setGeometry(8, 58, width() - 16, 280);
    const char* frames[] = {"General", "Geometry", "Aerodynamics", "Weight", "Complex Geometry"};
    for (const char* name : frames) {
        auto* page = new QWidget;
        page->setObjectName(name);
        PropFrames->addWidget(page);
    }
    buildGeneralPage(PropFrames->widget(0));
    buildGeometryPage(PropFrames->widget(1));
    buildAerodynamicsPage(PropFrames->widget(2));
    buildWeightPage(PropFrames->widget(3));
    geometryTable = new Grid(PropFrames->widget(4));
    geometryTable->setObjectName("geometryTable");
    geometryTable->setGeometry(0, 0, PropFrames->width(), PropFrames->height());

    Help = button(this, "Help", "Help", 160, 346);
    Reset = button(this, "Reset", "Reset", 310, 346);
    OK = button(this, "OK", "OK", 160, 382);
    Cancel = button(this, "Cancel", "Cancel", 310, 382);
    setDefaultAndCancel(OK, Cancel);
    geometryTable->setCancelButton(Cancel);
    watchControls();
    Form_Load();
    EntryBounds& b = bounds();
    b.bound(*RefPosX, RefPosXUnits, "Ref Position X", quantity::position);
    b.bound(*RefPosY, RefPosYUnits, "Ref Position Y", quantity::position);
    b.bound(*RefPosZ, RefPosZUnits, "Ref Position Z", quantity::position);
    b.bound(*Span, SpanUnits, "Span", quantity::surfaceSpan);
    b.bound(*Incidence, IncidenceUnits, "Root Incidence Angle", quantity::incidenceAngle);
    b.bound(*Twist, TwistUnits, "Twist Angle", quantity::incidenceAngle);
    b.bound(*Chord, ChordUnits, "Root Chord", quantity::chord);
    b.bound(*Taper, nullptr, "Taper Ratio", quantity::taperRatio);
    b.bound(*Sweep, SweepUnits, "Sweep Angle", quantity::sweepAngle);
    b.bound(*Dihedral, DihedralUnits, "Dihedral Angle", quantity::dihedralAngle);
    b.bound(*Efficiency, nullptr, "Efficiency Factor", quantity::spanEfficiency);
    b.bound(*InterferenceFactor, nullptr, "Interference Factor", quantity::interferenceFactor);
    b.bound(*Weight, WeightUnits, "Weight Estimate", quantity::componentMass);

    auto mark = [this] { markDirty(); };
    for (QLineEdit* box : {Span, Incidence, Twist, Chord, Taper, Sweep, Dihedral, RefPosX, RefPosY, RefPosZ, Efficiency,
                           InterferenceFactor, Weight})
        connect(box, &QLineEdit::textChanged, this, mark);
    for (QComboBox* l : {RootSection, TipSection}) connect(l, &QComboBox::currentIndexChanged, this, mark);
    for (QRadioButton* o : {SingleSided, Symmetric, Twin, Simple, Multisegment}) connect(o, &QRadioButton::toggled, this, mark);
    connect(PropTabs, &QTabBar::currentChanged, this,
            [this] { guarded("LiftingSurfaceProps.PropTabs_Click", *this, [&] { PropTabs_Click(); }); });
    connect(EstimationType, &QComboBox::currentIndexChanged, this,
            [this] { guarded("LiftingSurfaceProps.EstimationType_Click", *this, [&] { EstimationType_Click(); }); });
    connect(ConstructionType, &QComboBox::currentIndexChanged, this,
            [this] { guarded("LiftingSurfaceProps.ConstructionType_Click", *this, [&] { EstimationType_Click(); }); });
    connect(geometryTable, &Grid::cellValidate, this, [this](std::int32_t col, std::int32_t row, QString& v, bool& cancel) {
        guarded("LiftingSurfaceProps.geometryTable_cellValidate", *this,
                [&] { geometryTable_cellValidate(col, row, v, cancel); });
    });
    connect(geometryTable, &Grid::rowChanged, this, [this](Grid::RowOperation operation, std::int32_t row) {
        guarded("LiftingSurfaceProps.geometryTable_rowChanged", *this, [&] { geometryTable_rowChanged(operation, row); });
    });
    auto openControl = [this](bool inboard) {
        if (!curr_ls) return;
        auto& slot = inboard ? curr_ls->inboard_cs : curr_ls->outboard_cs;
        ControlSurfaceProps::runForm(dynamic_cast<ControlSurfaceClass*>(slot.get()), *curr_ls, inboard ? "inboard" : "outboard");
    };
    connect(InboardCS, &QPushButton::clicked, this,
            [this, openControl] { guarded("LiftingSurfaceProps.InboardCS_Click", *this, [&] { openControl(true); }); });
    connect(OutboardCS, &QPushButton::clicked, this,
            [this, openControl] { guarded("LiftingSurfaceProps.OutboardCS_Click", *this, [&] { openControl(false); }); });
    connect(FuelTank, &QPushButton::clicked, this, [this] {
        guarded("LiftingSurfaceProps.FuelTank_Click", *this, [&] {
            const auto& tankDialog = components_window::componentEditors().fuelTank;
            if (curr_ls && tankDialog) tankDialog(dynamic_cast<FuelTankClass*>(curr_ls->fuel_tank), curr_ls);
        });
    });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("LiftingSurfaceProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        cancelCleanUp();
        hide();
    });
    connect(Reset, &QPushButton::clicked, this,
            [this] { guarded("LiftingSurfaceProps.Reset_Click", *this, [&] { loadValues(); }); });
    connect(Help, &QPushButton::clicked, this, [this] {
        guarded("LiftingSurfaceProps.Help_Click", *this, [&] { Help::showHelp("Lifting Surface Properties.htm"); });
    });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void LiftingSurfaceProps::buildGeneralPage(QWidget* page) {
    auto* symmetry = new QGroupBox("Lateral Symmetry", page);
    symmetry->setGeometry(8, 8, 170, 100);
    SingleSided = option(symmetry, "SingleSided", "Single Sided", 10, 22);
    Symmetric = option(symmetry, "Symmetric", "Symmetric", 10, 46);
    Twin = option(symmetry, "Twin", "Twin", 10, 70);
    auto* planform = new QGroupBox("Planform", page);
    planform->setGeometry(8, 116, 170, 76);
    Simple = option(planform, "Simple", "Simple", 10, 22);
    Multisegment = option(planform, "Multisegment", "Multiple Segments", 10, 46);
    const char* names[] = {"RefPosX", "RefPosY", "RefPosZ"};
    const char* captions[] = {"Ref Position X", "Y", "Z"};
    QLineEdit** boxes[] = {&RefPosX, &RefPosY, &RefPosZ};
    QLabel** units[] = {&RefPosXUnits, &RefPosYUnits, &RefPosZUnits};
    for (int i = 0; i < 3; ++i) {
        caption(page, captions[i], 190, 14 + 30 * i, 110);
        *boxes[i] = valueBox(page, names[i], 306, 14 + 30 * i);
        *units[i] = unitLabel(page, 408, 14 + 30 * i);
    }
    InboardCS = button(page, "InboardCS", "Inboard Control Surface", 230, 116, 200);
    OutboardCS = button(page, "OutboardCS", "Outboard Control Surface", 230, 146, 200);
    FuelTank = button(page, "FuelTank", "Fuel Tank Properties", 230, 176, 200);
}

void LiftingSurfaceProps::buildGeometryPage(QWidget* page) {
    caption(page, "Span", 8, 12, 140);
    Span = valueBox(page, "Span", 154, 12);
    SpanUnits = unitLabel(page, 256, 12);
    caption(page, "Root Airfoil Section", 8, 42, 140);
    RootSection = list(page, "RootSection", 154, 42, 150);
    caption(page, "Tip Airfoil Section", 8, 72, 140);
    TipSection = list(page, "TipSection", 154, 72, 150);
    caption(page, "Root Incidence Angle", 8, 102, 140);
    Incidence = valueBox(page, "Incidence", 154, 102);
    IncidenceUnits = unitLabel(page, 256, 102);
    caption(page, "Twist Angle", 8, 132, 140);
    Twist = valueBox(page, "Twist", 154, 132);
    TwistUnits = unitLabel(page, 256, 132);
    caption(page, "Root Chord", 8, 162, 140);
    Chord = valueBox(page, "Chord", 154, 162);
    ChordUnits = unitLabel(page, 256, 162);
    caption(page, "Taper Ratio", 8, 192, 140);
    Taper = valueBox(page, "Taper", 154, 192);
    caption(page, "Sweep Angle", 8, 222, 140);
    Sweep = valueBox(page, "Sweep", 154, 222);
    SweepUnits = unitLabel(page, 256, 222);
    caption(page, "Dihedral Angle", 8, 252, 140);
    Dihedral = valueBox(page, "Dihedral", 154, 252);
    DihedralUnits = unitLabel(page, 256, 252);
}

void LiftingSurfaceProps::buildAerodynamicsPage(QWidget* page) {
    caption(page, "Efficiency Factor", 8, 14, 160);
    Efficiency = valueBox(page, "Efficiency", 174, 14);
    caption(page, "Interference Factor", 8, 44, 160);
    InterferenceFactor = valueBox(page, "InterferenceFactor", 174, 44);
}

void LiftingSurfaceProps::buildWeightPage(QWidget* page) {
    caption(page, "Weight Estimation Approach", 8, 14, 180);
    EstimationType = list(page, "EstimationType", 194, 14, 160);
    caption(page, "Construction Type", 8, 44, 180);
    ConstructionType = list(page, "ConstructionType", 194, 44, 160);
    caption(page, "Weight Estimate", 8, 74, 180);
    Weight = valueBox(page, "Weight", 194, 74);
    WeightUnits = unitLabel(page, 296, 74);
}

void LiftingSurfaceProps::Form_Load() {
    geometryTable->setNcols(8);
    geometryTable->setNFixedCols(2);
    geometryTable->setNRows(11);
    geometryTable->setNFixedRows(2);
    geometryTable->setComboColumn(3);
    geometryTable->comboClear();
    geometryTable->setInsertColumn(0);
    geometryTable->setDeleteColumn(1);
    start_col = geometryTable->nFixedCols();
    const char* headers[] = {"Semispan", "Airfoil", "Chord", "Dihedral", "Sweep", "Incidence"};
    for (int i = 0; i < 6; ++i) geometryTable->setTextCell(start_col + i, 0, headers[i]);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) geometryTable->setTextCell(c, r, "");
    RootSection->clear();
    TipSection->clear();
    if (theApp) {
        std::shared_ptr<murvane::IEnumAirfoil> all;
        if (theApp->airfoils() && theApp->airfoils()->_NewEnum(&all) == com::S_OK && all) {
            std::shared_ptr<murvane::IAirfoil> airfoil;
            while (all->Next(&airfoil) == com::S_OK && airfoil) {
                std::string name;
                airfoil->getName(&name);
                const QString n = QString::fromStdString(name);
                RootSection->addItem(n);
                TipSection->addItem(n);
                geometryTable->comboAddItem(n);
            }
        }
    }
    m_airfoils = RootSection->count();
    RootSection->setCurrentText("0012");
    TipSection->setCurrentText("0012");
    EstimationType->clear();
    EstimationType->addItems(weightApproaches());
    EstimationType->setCurrentText("Average Method");
    ConstructionType->clear();
    ConstructionType->addItems({"Cantilevered", "Braced Monoplane", "Braced Biplane"});
    ConstructionType->setCurrentText("Cantilevered");
}

LiftingSurfaceProps& LiftingSurfaceProps::instance() { return formOwnedBy<LiftingSurfaceProps>(dialogOwner()); }

void LiftingSurfaceProps::runForm(LiftingSurfaceClass& ls) { instance().showForm(ls); }

void LiftingSurfaceProps::showForm(LiftingSurfaceClass& ls) {
    // The read-back, the edit and its redraw are one undo step whoever opens the dialog: a
    // caller without a step open gets one here.
    std::optional<DesignEditGroup> step;
    if (drawing* design = designOf(ls); design && design->mydoc && design->mydoc->undoDepth() == 0) step.emplace(*design);
    curr_ls = &ls;
    guarded("LiftingSurfaceProps.runForm", *this, [&] {
        if (drawing* design = designOf(ls)) design->readBackViews();
        loadValues();
        PropTabs->setCurrentIndex(0);
        PropTabs_Click();
    });
    runModal();
}

void LiftingSurfaceProps::PropTabs_Click() {
    const QString tab = PropTabs->tabText(PropTabs->currentIndex());
    int page = PropTabs->currentIndex();
    if (tab == "Geometry") page = Multisegment->isChecked() ? 4 : 1;
    PropFrames->setCurrentIndex(page);
}

void LiftingSurfaceProps::EstimationType_Click() {
    if (!curr_ls) return;
    dirty = true;
    if (EstimationType->currentText() == "User Defined") {
        Weight->setEnabled(true);
        return;
    }
    Weight->setEnabled(false);
    m_shown.showWeight(*Weight, *WeightUnits, [&] {
        return curr_ls->Weight(EstimationType->currentText().toStdString(), ConstructionType->currentText().toStdString());
    });
}

bool LiftingSurfaceProps::checkEntry(QLineEdit& box) {
    struct Check {
        QLineEdit* box;
        QLabel* units;
        const char* unit_type;
        bool holds;
    };
    const Check checks[] = {
        {RefPosX, RefPosXUnits, "m", true},       {RefPosY, RefPosYUnits, "m", true},
        {RefPosZ, RefPosZUnits, "m", true},       {Span, SpanUnits, "m", false},
        {Chord, ChordUnits, "m", false},          {Incidence, IncidenceUnits, "rad", false},
        {Twist, TwistUnits, "rad", false},        {Sweep, SweepUnits, "rad", false},
        {Dihedral, DihedralUnits, "rad", false},  {Weight, WeightUnits, "kg", false},
    };
    for (const Check& c : checks)
        if (c.box == &box) return parseEntry(box, *c.units, c.unit_type) || !c.holds;
    if (&box == Taper && !(Functions::getNumber(Taper->text().toStdString()) >= quantity::enteredTaperRatio.low)) {
        ui::msgBox(taperMessage);
        Taper->setText(QString::fromStdString(Macros::formatNumber(quantity::enteredTaperRatio.low)));
        return false;
    }
    return true;
}

void LiftingSurfaceProps::geometryTable_cellValidate(std::int32_t col, std::int32_t row, QString& new_val, bool& Cancel) {
    dirty = true;
    const std::string units_needed = geometryTable->textCell(col, 1).toStdString();
    if (units_needed.empty()) return;
    // A cell left as it stands holds what the dialog filled in or took before (the tip row's
    // semispan "0" among them): only what the user typed is checked.
    if (new_val == geometryTable->textCell(col, row)) return;
    // The columns with a unit hold a semispan, a chord or an angle, each of the quantity its segment stores.
    const std::string column = geometryTable->textCell(col, 0).toStdString();
    const QuantityBounds& range = column == "Semispan"   ? quantity::segmentSpan
                                  : column == "Chord"    ? quantity::chord
                                  : column == "Dihedral" ? quantity::dihedralAngle
                                  : column == "Sweep"    ? quantity::sweepAngle
                                                         : quantity::incidenceAngle;
    if (const auto refusal =
            boundsRefusal(new_val.toStdString(), units_needed, column, range)) {
        ui::msgBox(*refusal, ui::Buttons::OK, ui::Icon::Exclamation);
        Cancel = true;
        return;
    }
    // Taken by the range, so a number, with no unit or one that converts to the column's.
    const Functions::TypedNumber typed = Functions::readTypedNumber(new_val.toStdString());
    const double value = typed.unit.empty() ? typed.value : Ostrand::ConvertUnits(typed.value, typed.unit, units_needed);
    new_val = QString::fromStdString(Macros::formatNumber(value));
}

void LiftingSurfaceProps::geometryTable_rowChanged(Grid::RowOperation operation, std::int32_t row) {
    dirty = true;
    // The values behind the rows follow them: a copy carries its source's.
    switch (operation) {
    case Grid::Inserted: m_cells.rowCopied(row, row); break;
    case Grid::Appended: m_cells.rowCopied(row, row - 1); break;
    case Grid::Deleted: m_cells.rowDeleted(row); break;
    }
}

void LiftingSurfaceProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    if (dirty) {
        if (!valuesAcceptable()) return;
        acceptForm();
    }
    cancelCleanUp();
    hide();
}

void LiftingSurfaceProps::cancelCleanUp() {
    curr_ls = nullptr;
    dirty = false;
}

std::string LiftingSurfaceProps::memberDump() const {
    std::ostringstream s;
    s << "curr_ls = " << (curr_ls ? "{LiftingSurfaceClass}" : "Nothing") << "\r\n";
    s << "dirty = " << (dirty ? "True" : "False") << "\r\n";
    s << "start_col = " << start_col << "\r\n";
    return s.str();
}
