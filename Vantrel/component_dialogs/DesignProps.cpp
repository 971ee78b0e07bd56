#include "component_dialogs/DesignProps.h"

#include "component_dialogs/FormLayout.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryWidgets.h"
#include "core_dialogs/TargetBounds.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "wing_dialogs/DialogSupport.h"
#include "ui/CaptionFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <sstream>

struct DesignProps::Goal {
    QLineEdit* DesignProps::*box;
    QLabel* DesignProps::*units;
    double DesignParameters::*value;
    std::string DesignParameters::*unitsText;
    const char* si_unit;
    const std::string* user_unit;
};

namespace {

using D = DesignProps;
using namespace form_layout;

// In the order they are filled and read.
const D::Goal kGoals[] = {
    {&D::Range, &D::RangeUnits, &DesignParameters::Range, &DesignParameters::RangeUnits, "m",
     &UnitSystems::user_distance},
    {&D::CruiseSpeed, &D::CruiseSpeedUnits, &DesignParameters::CruiseSpeed, &DesignParameters::CruiseSpeedUnits, "m/s",
     &UnitSystems::user_airspeed},
    {&D::CruiseAltitude, &D::CruiseAltitudeUnits, &DesignParameters::CruiseAltitude,
     &DesignParameters::CruiseAltitudeUnits, "m", &UnitSystems::user_altitude},
    {&D::MaxROC, &D::MaxROCUnits, &DesignParameters::MaxROC, &DesignParameters::MaxROCUnits, "m/s",
     &UnitSystems::user_rate_of_climb},
    {&D::StallSpeed, &D::StallSpeedUnits, &DesignParameters::StallSpeed, &DesignParameters::StallSpeedUnits, "m/s",
     &UnitSystems::user_airspeed},
};

// A drag area up to this counts as none fixed.
constexpr double kNoDragArea = 1e-8;
constexpr int kBoxLeft = 2640;
constexpr int kUnitLeft = 4320;

int rowTop(int row) { return 120 + 360 * row; }

}  // namespace

DesignProps::DesignProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Design Properties");
    setFixedSize(twips(6015), twips(6810));
    const auto textRow = [this](const char* text, const char* name, int row) {
        caption(this, text, 120, rowTop(row), 2400);
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setFont(tahoma(7.5));
        box->setGeometry(twips(kBoxLeft), twips(rowTop(row)), twips(3240), twips(315));
        return box;
    };
    AircraftName = textRow("Aircraft Name:", "AircraftName", 0);
    Designer = textRow("Designer:", "Designer", 1);
    DesignDate = textRow("Design Date:", "DesignDate", 2);
    auto* heading = new QLabel("Performance Goals", this);
    heading->setFont(tahoma(9.75));
    heading->setGeometry(twips(120), twips(rowTop(3) + 60), twips(3000), twips(315));

    const auto numberRow = [this](const char* text, const char* name, const char* units, int top, QLabel** unit_label) {
        QLabel* label = caption(this, text, 0, top, 2520);
        QLineEdit* box = numberBox(this, name, kBoxLeft, top, 1560);
        if (unit_label) *unit_label = unitLabel(this, units, kUnitLeft, top, 1560);
        return std::pair{label, box};
    };
    Range = numberRow("Range Target", "Range", "RangeUnits", rowTop(4), &RangeUnits).second;
    CruiseSpeed = numberRow("Cruise Speed Target", "CruiseSpeed", "CruiseSpeedUnits", rowTop(5), &CruiseSpeedUnits).second;
    CruiseAltitude =
        numberRow("Cruise Altitude", "CruiseAltitude", "CruiseAltitudeUnits", rowTop(6), &CruiseAltitudeUnits).second;
    auto roc = numberRow("Max ROC Target (@ sea level)", "MaxROC", "MaxROCUnits", rowTop(7), &MaxROCUnits);
    MaxROCLabel = roc.first;
    MaxROCLabel->setObjectName("MaxROCLabel");
    MaxROC = roc.second;
    StallSpeed = numberRow("Stall Speed Target (power off, full flaps)", "StallSpeed", "StallSpeedUnits", rowTop(8),
                           &StallSpeedUnits).second;
    const auto lower = [](int row) { return rowTop(row) + 120; };   // a little apart from the goals
    LimitLoad = numberRow("Limit Load", "LimitLoad", nullptr, lower(9), nullptr).second;
    unitLabel(this, "LimitLoadUnits", kUnitLeft, lower(9), 600)->setText("g");

    FixedDesignGrossWeight = checkBox(this, "FixedDesignGrossWeight", "Fixed Design Gross Weight", 120, lower(10) + 120, 2520);
    GrossWeight = numberBox(this, "GrossWeight", kBoxLeft, lower(10) + 120, 1560);
    GrossWeightUnits = unitLabel(this, "GrossWeightUnits", kUnitLeft, lower(10) + 120, 1560);
    FixedDragArea = checkBox(this, "FixedDragArea", "Fixed Equivalent Drag Area", 120, lower(11) + 120, 2520);
    DragArea = numberBox(this, "DragArea", kBoxLeft, lower(11) + 120, 1560);
    DragAreaUnits = unitLabel(this, "DragAreaUnits", kUnitLeft, lower(11) + 120, 1560);

    Help = dialogButton(this, "Help", 1320, 5160);
    Reset = dialogButton(this, "Reset", 3240, 5160);
    OK = dialogButton(this, "OK", 1320, 5760);
    Cancel = dialogButton(this, "Cancel", 3240, 5760);
    setCancelButton(Cancel);

    QWidget* order[] = {AircraftName, Designer, DesignDate, Range, CruiseSpeed, CruiseAltitude, MaxROC, StallSpeed,
                        LimitLoad, FixedDesignGrossWeight, GrossWeight, FixedDragArea, DragArea, OK, Cancel, Help, Reset};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    watchControls();
    EntryBounds& b = bounds();
    b.bound(*Range, RangeUnits, "Range Target", targetBounds(m_shown, *Range, *RangeUnits, target::range));
    b.bound(*CruiseSpeed, CruiseSpeedUnits, "Cruise Speed Target",
            targetBounds(m_shown, *CruiseSpeed, *CruiseSpeedUnits, target::cruiseSpeed));
    b.bound(*CruiseAltitude, CruiseAltitudeUnits, "Cruise Altitude", quantity::cruiseAltitude);
    b.bound(*MaxROC, MaxROCUnits, [this] { return MaxROCLabel->text().section(" (", 0, 0).toStdString(); },
            targetBounds(m_shown, *MaxROC, *MaxROCUnits, target::climbRate));
    b.bound(*StallSpeed, StallSpeedUnits, "Stall Speed Target",
            targetBounds(m_shown, *StallSpeed, *StallSpeedUnits, target::stallSpeed));
    b.bound(*LimitLoad, nullptr, "Limit Load",
            [this] { return m_shown.untouchedPlain(*LimitLoad) ? quantity::limitLoad : quantity::limitLoadGoal; });
    b.bound(*GrossWeight, GrossWeightUnits, "Design Gross Weight", quantity::grossWeight);
    b.bound(*DragArea, DragAreaUnits, "Equivalent Drag Area", quantity::dragArea);
    // Ticked again the drag-area box is empty, which fixes no drag area.
    b.emptyMeansNotGiven(*DragArea);
    tickGoverns(FixedDesignGrossWeight, *GrossWeight);
    tickGoverns(FixedDragArea, *DragArea);

    for (QCheckBox* box : {FixedDesignGrossWeight, FixedDragArea})
        connect(box, &QCheckBox::toggled, this,
                [this] { guarded("DesignProps.enableDisableControls", *this, [&] { enableDisableControls(); }); });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("DesignProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { guarded("DesignProps.Cancel_Click", *this, [&] { Cancel_Click(); }); });
    connect(Reset, &QPushButton::clicked, this, [this] { guarded("DesignProps.Reset_Click", *this, [&] { loadValues(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("DesignProps.Help_Click", *this, [&] { Help::showHelp("Design Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

DesignProps& DesignProps::instance() { return formOwnedBy<DesignProps>(dialogOwner()); }

void DesignProps::runForm() {
    if (!theApp || !theApp->current_drawing()) return;
    DesignProps& form = instance();
    form.showForm(*theApp->current_drawing());
    if (form.closedByBox()) delete &form;
}

void DesignProps::showForm(drawing& draw) {
    curr_drawing = &draw;
    guarded("DesignProps.runForm", *this, [&] {
        draw.readBackViews();
        loadValues();
    });
    runModal();
}

std::string DesignProps::dragAreaUnit() const {
    const std::string& stored = curr_drawing->params.DragAreaUnits;
    return Ostrand::checkUnits(stored, "m^2") == 1 ? stored : UnitSystems::user_area;
}

void DesignProps::loadValues() {
    if (!curr_drawing) return;
    const DesignParameters& p = curr_drawing->params;
    m_shown.clear();
    MaxROCLabel->setText(curr_drawing->engines.empty() ? "Min Sink Rate Target (@ sea level)"
                                                       : "Max ROC Target (@ sea level)");
    AircraftName->setText(QString::fromStdString(p.AircraftName));
    Designer->setText(QString::fromStdString(p.Designer));
    DesignDate->setText(QString::fromStdString(p.DesignDate));
    m_shown.showPlain(*LimitLoad, p.LimitLoad);
    for (const Goal& g : kGoals) m_shown.show(*(this->*g.box), *(this->*g.units), p.*g.value, g.si_unit, *g.user_unit);
    m_shown.show(*GrossWeight, *GrossWeightUnits, p.GrossWeight, "kg", UnitSystems::user_weight);
    {
        // The boxes are set in the load's order; enabling follows once, at its end.
        const QSignalBlocker quiet(FixedDesignGrossWeight);
        FixedDesignGrossWeight->setChecked(p.FixedGrossWeight);
    }
    m_shown.show(*DragArea, *DragAreaUnits, p.DragArea, "m^2", dragAreaUnit());
    {
        const QSignalBlocker quiet(FixedDragArea);
        FixedDragArea->setChecked(p.DragArea > kNoDragArea);
    }
    enableDisableControls();
}

void DesignProps::enableDisableControls() {
    if (!curr_drawing) return;
    const bool gross_weight = FixedDesignGrossWeight->isChecked();
    GrossWeight->setEnabled(gross_weight);
    if (!gross_weight)
        m_shown.show(*GrossWeight, *GrossWeightUnits, curr_drawing->params.GrossWeight, "kg", UnitSystems::user_weight);
    const bool drag_area = FixedDragArea->isChecked();
    DragArea->setEnabled(drag_area);
    if (!drag_area) {
        DragArea->clear();
        DragAreaUnits->clear();
        m_shown.forget(*DragArea);
    } else if (DragAreaUnits->text().isEmpty()) {
        // Without a unit a typed area could not be converted.
        DragAreaUnits->setText(QString::fromStdString(dragAreaUnit()));
    }
}

bool DesignProps::checkEntry(QLineEdit& box) {
    for (const Goal& g : kGoals)
        if (this->*g.box == &box) parseEntry(box, *(this->*g.units), g.si_unit);
    if (&box == GrossWeight) parseEntry(box, *GrossWeightUnits, "kg");
    if (&box == DragArea) parseEntry(box, *DragAreaUnits, "m^2");
    return true;
}

void DesignProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_drawing) return;
    DesignParameters& p = curr_drawing->params;
    p.AircraftName = AircraftName->text().toStdString();
    p.Designer = Designer->text().toStdString();
    p.DesignDate = DesignDate->text().toStdString();
    p.LimitLoad = m_shown.plainValue(*LimitLoad);
    for (const Goal& g : kGoals) {
        p.*g.value = m_shown.value(*(this->*g.box), *(this->*g.units), g.si_unit);
        p.*g.unitsText = (this->*g.units)->text().toStdString();
    }
    if (FixedDesignGrossWeight->isChecked()) {
        p.FixedGrossWeight = true;
        p.GrossWeight = m_shown.value(*GrossWeight, *GrossWeightUnits, "kg");
        p.GrossWeightUnits = GrossWeightUnits->text().toStdString();
    } else {
        p.FixedGrossWeight = false;
        curr_drawing->updateGrossWeight();
    }
    if (FixedDragArea->isChecked()) {
        p.DragArea = m_shown.value(*DragArea, *DragAreaUnits, "m^2");
        p.DragAreaUnits = DragAreaUnits->text().toStdString();
    } else {
        p.DragArea = 0.0;
        p.DragAreaUnits = UnitSystems::user_area;
    }
}

void DesignProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    acceptForm();
    Cancel_Click();
}

void DesignProps::Cancel_Click() {
    cancelCleanUp();
    hide();
}

std::string DesignProps::memberDump() const {
    std::ostringstream s;
    s << "curr_drawing = " << (curr_drawing ? "{drawing}" : "Nothing") << "\r\n";
    return s.str();
}
