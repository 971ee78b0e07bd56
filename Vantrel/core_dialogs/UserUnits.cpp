/*
 * Builds and runs the dialog that picks the program's unit system, with one table driving the
 * creation, filling and reading of its unit boxes. Choosing Metric or British in the list writes
 * the program-wide names at once and reloads the boxes from them, while Custom only opens the
 * boxes for typing. OK asks the focus guard first, then copies custom texts into the names and
 * saves; Cancel and Reset both initialize the names again. The list's change signal drives much of
 * this, so it matters when it fires and when it is blocked.
 */
#include "core_dialogs/UserUnits.h"

#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryWidgets.h"
#include "core_dialogs/FocusLeaveGuard.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/MessageBox.h"
#include "ui/CaptionFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>


namespace {

// One row ties a box to its caption, its unit and the program-wide name it edits. Positions are in
// twips, converted when the widgets are placed.
struct UnitBoxRow {
    // A pointer to member, so the constructor's loop can set the dialog's public box pointers from
    // the table.
    QLineEdit* UserUnits::*box;
    const char* name;
    const char* caption;
    const char* referenceUnit;
    // Points at the program-wide string itself: loadValues reads through it and acceptForm writes
    // through it.
    std::string* variable;
    int labelLeft;
    int boxLeft;
    int top;
};

// The order of filling, reading and tabbing.
const UnitBoxRow kBoxes[16] = {
    {&UserUnits::LengthEntry, "LengthEntry", "Length", "m", &UnitSystems::user_length, 240, 1800, 720},
    {&UserUnits::Distance, "Distance", "Distance", "m", &UnitSystems::user_distance, 240, 1800, 1080},
    {&UserUnits::Altitude, "Altitude", "Altitude", "m", &UnitSystems::user_altitude, 240, 1800, 1440},
    {&UserUnits::CGExcursion, "CGExcursion", "CG Excursion", "m", &UnitSystems::user_cg_excursion, 240, 1800, 1800},
    {&UserUnits::Airspeed, "Airspeed", "Airspeed", "m/s", &UnitSystems::user_airspeed, 240, 1800, 2160},
    {&UserUnits::ROC, "ROC", "Rate of Climb", "m/s", &UnitSystems::user_rate_of_climb, 240, 1800, 2520},
    {&UserUnits::Weight, "Weight", "Weight", "kg", &UnitSystems::user_weight, 240, 1800, 2880},
    {&UserUnits::Thrust, "Thrust", "Thrust & Drag", "N", &UnitSystems::user_thrust, 240, 1800, 3240},
    {&UserUnits::Power, "Power", "Power", "W", &UnitSystems::user_power, 3600, 5160, 720},
    {&UserUnits::Moments, "Moments", "Torque & Moments", "N-m", &UnitSystems::user_moment, 3600, 5160, 1080},
    {&UserUnits::Area, "Area", "Area", "m^2", &UnitSystems::user_area, 3600, 5160, 1440},
    {&UserUnits::InteriorVolume, "InteriorVolume", "Interior Volume", "m^3", &UnitSystems::user_interior_volume, 3600, 5160, 1800},
    {&UserUnits::FuelVolume, "FuelVolume", "Fuel Volume", "m^3", &UnitSystems::user_fuel_volume, 3600, 5160, 2160},
    {&UserUnits::FuelFlow, "FuelFlow", "Fuel Flow", "m^3/s", &UnitSystems::user_fuel_flow, 3600, 5160, 2520},
    {&UserUnits::Temperature, "Temperature", "Temperature", "K", &UnitSystems::user_temperature, 3600, 5160, 2880},
    {&UserUnits::Angle, "Angle", "Angle", "rad", &UnitSystems::user_angle, 3600, 5160, 3240},
};

QLabel* rightLabel(QWidget* parent, const char* text, int left, int top, int width, int height) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(tahoma(8.25));
    label->setGeometry(twips(left), twips(top), twips(width), twips(height));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

UserUnits::UserUnits(QWidget* parent) : QDialog(parent) {
    setWindowTitle("User Unit System");
    setFixedSize(twips(7245), twips(5100));
    rightLabel(this, "Unit System", 240, 120, 1440, 300);
    UnitSystem = new QComboBox(this);
    UnitSystem->setObjectName("UnitSystem");
    UnitSystem->setGeometry(twips(1800), twips(120), twips(1560), twips(300));
    UnitSystem->setFont(tahoma(7.5));
    // Box i always belongs to row i of kBoxes; loadValues and acceptForm rely on the two arrays
    // keeping the same order and length.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        const UnitBoxRow& row = kBoxes[i];
        rightLabel(this, row.caption, row.labelLeft, row.top, 1440, 315);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromUtf8(row.name));
        box->setGeometry(twips(row.boxLeft), twips(row.top), twips(1560), twips(320));
        box->setFont(tahoma(7.5));
        // The unit travels with the box, so checkEntry, which is handed only the box, needs no
        // search of the table.
        box->setProperty("Tag", QString::fromUtf8(row.referenceUnit));
        this->*row.box = box;
        m_boxes[i] = box;
    }
    Help = dialogButton(this, "Help", 1920, 3840);
    Reset = dialogButton(this, "Reset", 3600, 3840);
    OK = dialogButton(this, "OK", 1920, 4440);
    Cancel = dialogButton(this, "Cancel", 3600, 4440);

    QWidget* previous = UnitSystem;
    for (QLineEdit* box : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    // OK comes straight after the last box, which differs from the order the buttons were created
    // in.
    for (QWidget* next : {static_cast<QWidget*>(OK), static_cast<QWidget*>(Help), static_cast<QWidget*>(Reset),
                          static_cast<QWidget*>(Cancel)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    m_guard = new FocusLeaveGuard(this, [this](QLineEdit& box) { return checkEntry(box); });
    m_guard->watch(UnitSystem);
    for (QLineEdit* box : m_boxes) m_guard->watch(box);
    for (QPushButton* b : {Help, Reset, OK, Cancel}) m_guard->watch(b);

    // Connected before the first load, because loadValues(true) counts on this signal to run the
    // selected entry's choice.
    connect(UnitSystem, &QComboBox::currentIndexChanged, this, [this] { UnitSystem_Click(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(Reset, &QPushButton::clicked, this, [this] { Reset_Click(); });
    connect(Help, &QPushButton::clicked, this, [this] { Help_Click(); });

    // Form_Load
    guarded("UserUnits.Form_Load", [&] {
        {
            // Filling the list chooses nothing: its first entry would switch to Metric.
            const QSignalBlocker quiet(UnitSystem);
            UnitSystem->clear();
            UnitSystem->addItems({"Metric", "British", "Custom"});
            // Adding entries to an empty list selects the first one. Back at -1, a later selection
            // of Metric is a change from -1 to 0 and so emits the signal; from 0 to 0 it would
            // not.
            UnitSystem->setCurrentIndex(-1);
        }
        loadValues(true);
    });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

UserUnits& UserUnits::instance(QWidget* owner) { return formOwnedBy<UserUnits>(owner); }

void UserUnits::runForm() { exec(); }

void UserUnits::showEvent(QShowEvent* event) {
    // What an earlier opening left in the list and boxes may no longer be what
    // the names hold (after a cancelled Metric, say).
    guarded("UserUnits.loadValues", [&] { loadValues(true); });
    m_guard->forget();
    // Each opening starts in the list, since the boxes are disabled unless the system is Custom.
    UnitSystem->setFocus();
    QDialog::showEvent(event);
}

// Pass true to select the current system in the list as well, false when the list already stands
// right, as from UnitSystem_Click. A system name that matches no entry exactly, case included,
// gives index -1: nothing is selected and the boxes are disabled.
void UserUnits::loadValues(bool set_unit_system) {
    if (set_unit_system) {
        // Selecting the entry runs its choice, which loads the names it already holds.
        UnitSystem->setCurrentIndex(
            UnitSystem->findText(QString::fromStdString(UnitSystems::user_units), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // Needed even after a selection: if the index did not change no signal came, and the Custom
    // choice does not fill the boxes.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) m_boxes[i]->setText(QString::fromStdString(*kBoxes[i].variable));
    enableDisableFields();
}

void UserUnits::enableDisableFields() {
    const bool enable_disable = UnitSystem->currentText() == "Custom";
    for (QLineEdit* box : m_boxes) box->setEnabled(enable_disable);
}

// The names must be set before loadValues reads them. Custom changes no name, so going from
// British to Custom leaves the British names in the boxes as a starting point. An empty selection
// matches no branch.
void UserUnits::UnitSystem_Click() {
    guarded("UserUnits.UnitSystem_Click", [&] {
        const QString system = UnitSystem->currentText();
        if (system == "Metric") {
            UnitSystems::SetMetricUnits();
            loadValues(false);
        } else if (system == "British") {
            UnitSystems::SetBritishUnits();
            loadValues(false);
        } else if (system == "Custom") {
            enableDisableFields();
        }
    });
}

// Run by the focus guard for a box about to lose the focus; LengthEntry's text, for instance, is
// tested against "m". False comes only after the user has been told why.
bool UserUnits::checkEntry(QLineEdit& entry) {
    return guarded(Procedure("UserUnits.checkEntry").parameters([](VariableDump& d) { d.external("entry"); }), [&] {
        const std::string text = entry.text().toStdString();
        const std::string reference = entry.property("Tag").toString().toStdString();
        const bool good = Ostrand::checkUnits(text, reference) == 1;
        if (!good)
            ui::msgBox("Units entered '" + text + "' are not compatible with internal units '" + reference +
                       "'.  Please enter compatible units.");
        return good;
    });
}

void UserUnits::OK_Click() {
    guarded("UserUnits.OK_Click", [&] {
        // OK can be triggered from the keyboard without the focus moving, so the box being edited
        // may not have been checked yet.
        if (!m_guard->focusMayLeave(OK)) return;
        // Comes before accept, so a failure while storing or saving does not close the dialog as
        // accepted.
        acceptForm();
        accept();
    });
}

void UserUnits::acceptForm() {
    UnitSystems::user_units = UnitSystem->currentText().toStdString();
    // Metric and British names were already written when chosen; only custom texts still have to
    // be copied, and that before SaveUnits.
    if (UnitSystems::user_units == "Custom")
        for (std::size_t i = 0; i < m_boxes.size(); ++i) *kBoxes[i].variable = m_boxes[i]->text().toStdString();
    UnitSystems::SaveUnits();
}

// Qt calls this virtual for Escape and for the close box, so they take the same path as the Cancel
// button.
void UserUnits::reject() { Cancel_Click(); }

void UserUnits::Cancel_Click() {
    // The qualified call is essential: plain reject() would come back here without end. It stands
    // outside the guarded step, so the dialog closes even if restoring the names fails.
    QDialog::reject();
    guarded("UserUnits.Cancel_Click", [&] { UnitSystems::InitializeUnits(); });
}

void UserUnits::Reset_Click() {
    guarded("UserUnits.Reset_Click", [&] {
        // Must precede loadValues, which shows whatever the names then hold. With Metric chosen
        // over a stored Custom, the index goes from 0 to 2, which enables the boxes, and the
        // restored names then replace the Metric ones.
        UnitSystems::InitializeUnits();
        loadValues(true);
    });
}

void UserUnits::Help_Click() {
    // Before :: only namespaces and types are looked up, so the button member Help does not hide
    // this one.
    guarded("UserUnits.Help_Click", [&] { Help::showHelp("Unit Types.htm"); });
}
