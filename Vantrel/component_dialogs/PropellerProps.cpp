#include "component_dialogs/PropellerProps.h"

#include "commands/ViewCommands.h"
#include "component_dialogs/EngineChoices.h"
#include "component_dialogs/FormLayout.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/RelationRefusal.h"
#include "document/DesignRelations.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "propulsion/PropellerClass.h"
#include "wing_dialogs/DialogSupport.h"
#include "ui/CaptionFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <sstream>

struct PropellerProps::LengthBox {
    QLineEdit* PropellerProps::*box;
    QLabel* PropellerProps::*units;
    double PropellerClass::*value;
    double shown_as;   ///< the box shows the value times this (a diameter for a radius)
};

namespace {

using P = PropellerProps;
using namespace form_layout;

// In the order they are filled and written.
const P::LengthBox kLengths[] = {
    {&P::Chord, &P::ChordUnits, &PropellerClass::mean_chord, 1.0},
    {&P::Diameter, &P::DiameterUnits, &PropellerClass::radius, 2.0},
    {&P::Pitch, &P::PitchUnits, &PropellerClass::Pitch, 1.0},
    {&P::HubDiameter, &P::HubDiameterUnits, &PropellerClass::hub_radius, 2.0},
    {&P::HubThickness, &P::HubThicknessUnits, &PropellerClass::hub_thickness, 1.0},
    {&P::SpinnerLength, &P::SpinnerLengthUnits, &PropellerClass::spinner_length, 1.0},
};

int rowTop(int row) { return 240 + 360 * row; }

QGroupBox* frame(QWidget* parent, const char* title, int left, int top, int width, int height) {
    auto* f = new QGroupBox(QString::fromUtf8(title), parent);
    f->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return f;
}

/// A row of a frame: caption, box and, with units_name, its unit label.
QLineEdit* frameRow(QWidget* frame, const char* text, const char* name, int row, const char* units_name,
                    QLabel** units) {
    caption(frame, text, 60, rowTop(row), 1620);
    if (units) *units = unitLabel(frame, units_name, 3060, rowTop(row), 960);
    return numberBox(frame, name, 1800, rowTop(row), 1200);
}

}  // namespace

PropellerProps::PropellerProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Propeller Properties");
    setFixedSize(twips(8640), twips(5505));
    QGroupBox* blade = frame(this, "Blade Geometry", 120, 0, 4095, 2535);
    Diameter = frameRow(blade, "Diameter", "Diameter", 0, "DiameterUnits", &DiameterUnits);
    NBlades = frameRow(blade, "# of Blades", "NBlades", 1, nullptr, nullptr);
    Chord = frameRow(blade, "Mean Chord", "Chord", 2, "ChordUnits", &ChordUnits);
    Pitch = frameRow(blade, "Mean Pitch", "Pitch", 3, "PitchUnits", &PitchUnits);
    ConstSpeed = checkBox(blade, "ConstSpeed", "Constant Speed", 1800, rowTop(4), 2160);
    Incidence = frameRow(blade, "Blade Set Angle", "Incidence", 5, "IncidenceUnits", &IncidenceUnits);
    QGroupBox* hub = frame(this, "Hub and Spinner Geometry", 4320, 0, 4215, 2535);
    HubThickness = frameRow(hub, "Hub Thickness", "HubThickness", 0, "HubThicknessUnits", &HubThicknessUnits);
    HubDiameter = frameRow(hub, "Hub Diameter", "HubDiameter", 1, "HubDiameterUnits", &HubDiameterUnits);
    SpinnerLength = frameRow(hub, "Spinner Length", "SpinnerLength", 2, "SpinnerLengthUnits", &SpinnerLengthUnits);
    SpinnerCurvature = frameRow(hub, "Spinner Curvature", "SpinnerCurvature", 3, nullptr, nullptr);
    QGroupBox* performance = frame(this, "Performance Modeling Options", 120, 2640, 4095, 1095);
    UseConstEfficiency = checkBox(performance, "UseConstEfficiency", "Assume Constant Efficiency Performance", 120,
                                  rowTop(0), 3840);
    PropEfficiency = frameRow(performance, "Assumed Efficiency", "PropEfficiency", 1, nullptr, nullptr);
    QGroupBox* weight = frame(this, "Weight", 4320, 2640, 4215, 1095);
    Weight = frameRow(weight, "Installed Weight", "Weight", 0, "WeightUnits", &WeightUnits);
    ApplyToAll = checkBox(this, "ApplyToAll", "Apply Properties to All Propellers", 2880, 3960, 3600);
    Help = dialogButton(this, "Help", 2760, 4440);
    Reset = dialogButton(this, "Reset", 4440, 4440);
    OK = dialogButton(this, "OK", 2760, 4920);
    Cancel = dialogButton(this, "Cancel", 4440, 4920);

    QWidget* order[] = {Diameter, NBlades, Chord, Pitch, ConstSpeed, Incidence, HubThickness, HubDiameter,
                        SpinnerLength, SpinnerCurvature, UseConstEfficiency, PropEfficiency, Weight, ApplyToAll,
                        OK, Cancel, Reset, Help};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    setDefaultAndCancel(OK, Cancel);
    watchControls();
    EntryBounds& b = bounds();
    b.bound(*Diameter, DiameterUnits, "Diameter", quantity::propellerRadius, 2.0);
    b.bound(*NBlades, nullptr, "# of Blades", quantity::blades);
    b.bound(*Chord, ChordUnits, "Mean Chord", quantity::bladeChord);
    b.bound(*Pitch, PitchUnits, "Mean Pitch", quantity::propellerPitch);
    b.bound(*Incidence, IncidenceUnits, "Blade Set Angle", quantity::bladeAngle);
    b.bound(*HubThickness, HubThicknessUnits, "Hub Thickness", quantity::propellerPart);
    b.bound(*HubDiameter, HubDiameterUnits, "Hub Diameter", quantity::propellerPart, 2.0);
    b.bound(*SpinnerLength, SpinnerLengthUnits, "Spinner Length", quantity::propellerPart);
    b.bound(*SpinnerCurvature, nullptr, "Spinner Curvature", quantity::share);
    b.bound(*PropEfficiency, nullptr, "Assumed Efficiency", quantity::assumedPropellerEfficiency);
    b.bound(*Weight, WeightUnits, "Installed Weight", quantity::componentMass);
    tickGoverns(ConstSpeed, *Incidence);
    tickGoverns(UseConstEfficiency, *PropEfficiency);

    for (QCheckBox* box : {ConstSpeed, UseConstEfficiency})
        connect(box, &QCheckBox::toggled, this,
                [this] { guarded("PropellerProps.enableDisableControls", *this, [&] { enableDisableControls(); }); });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("PropellerProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { guarded("PropellerProps.Cancel_Click", *this, [&] { Cancel_Click(); }); });
    connect(Reset, &QPushButton::clicked, this, [this] { guarded("PropellerProps.Reset_Click", *this, [&] { loadForm(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("PropellerProps.Help_Click", *this, [&] { Help::showHelp("Propeller Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

PropellerProps& PropellerProps::instance() { return formOwnedBy<PropellerProps>(dialogOwner()); }

void PropellerProps::runForm(PropellerClass* prop) {
    if (!prop) return;
    PropellerProps& form = instance();
    form.showForm(*prop);
    if (form.closedByBox()) delete &form;
}

void PropellerProps::showForm(PropellerClass& prop) {
    curr_prop = &prop;
    guarded("PropellerProps.runForm", *this, [&] { loadForm(); });
    runModal();
}

void PropellerProps::loadForm() {
    if (!curr_prop) return;
    const PropellerClass& p = *curr_prop;
    m_shown.clear();
    for (const LengthBox& l : kLengths)
        m_shown.show(*(this->*l.box), *(this->*l.units), l.shown_as * (p.*l.value), "m", UnitSystems::user_length);
    NBlades->setText(QString::number(p.number_blades));
    m_shown.showPlain(*SpinnerCurvature, p.spinner_curvature);
    m_shown.show(*Weight, *WeightUnits, p.installed_weight, "kg", UnitSystems::user_weight);
    {
        // Both boxes are set before the enabling runs once.
        const QSignalBlocker quiet_speed(ConstSpeed), quiet_efficiency(UseConstEfficiency);
        ConstSpeed->setChecked(p.const_speed);
        UseConstEfficiency->setChecked(p.use_const_efficiency);
    }
    m_shown.showPlain(*PropEfficiency, p.prop_efficiency);
    enableDisableControls();
}

void PropellerProps::enableDisableControls() {
    if (!curr_prop) return;
    if (ConstSpeed->isChecked()) {
        Incidence->clear();
        IncidenceUnits->clear();
        m_shown.forget(*Incidence);
        Incidence->setEnabled(false);
    } else {
        m_shown.show(*Incidence, *IncidenceUnits, curr_prop->Incidence, "rad", UnitSystems::user_angle);
        Incidence->setEnabled(true);
    }
    if (UseConstEfficiency->isChecked()) {
        m_shown.showPlain(*PropEfficiency, curr_prop->prop_efficiency);
        PropEfficiency->setEnabled(true);
    } else {
        PropEfficiency->clear();
        m_shown.forget(*PropEfficiency);
        PropEfficiency->setEnabled(false);
    }
}

bool PropellerProps::checkEntry(QLineEdit& box) {
    for (const LengthBox& l : kLengths)
        if (this->*l.box == &box) return parseEntry(box, *(this->*l.units), "m");
    if (&box == Weight) return parseEntry(box, *WeightUnits, "kg");
    if (&box == Incidence) return parseEntry(box, *IncidenceUnits, "rad");
    return true;
}

void PropellerProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    if (!engine_choices::propellerSizeAcceptable(*Diameter, m_shown.value(*Diameter, *DiameterUnits, "m"), *NBlades))
        return;
    const auto radius = [this](QLineEdit* box, QLabel* units) {
        return relation::Length(m_shown.value(*box, *units, "m") / 2.0, units->text().toStdString());
    };
    if (!holdsTogether(relation::hubWithinPropeller(radius(HubDiameter, HubDiameterUnits), radius(Diameter, DiameterUnits)),
                       *HubDiameter, "Hub Diameter and Diameter"))
        return;
    // A box left as shown is not checked on leaving: an efficiency of 0 stored before would take the thrust away.
    if (UseConstEfficiency->isChecked())
        if (const std::optional<std::string> refusal = bounds().refusal(*PropEfficiency)) {
            refuseEntry(*PropEfficiency, *refusal);
            return;
        }
    acceptForm();
    Cancel_Click();
}

void PropellerProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_prop) return;
    if (!ApplyToAll->isChecked()) {
        applyChangesToProp(curr_prop);
    } else if (curr_prop->mydrawing) {
        for (const auto& component : curr_prop->mydrawing->propellers)
            applyChangesToProp(dynamic_cast<PropellerClass*>(component.get()));
    }
    Actions::regenDrawing();
}

void PropellerProps::applyChangesToProp(PropellerClass* prop) {
    if (!prop) return;
    if (prop->mydrawing) {
        // The position stays the propeller's own, as the view shows it now.
        const std::string& view = prop->mydrawing->current_view;
        if (view == "TOP") prop->resyncTopView();
        else if (view == "SIDE") prop->resyncSideView();
        else if (view == "FRONT") prop->resyncFrontView();
    } else if (theApp) {
        prop->mydrawing = theApp->current_drawing().get();
    }
    for (const LengthBox& l : kLengths)
        prop->*l.value = m_shown.value(*(this->*l.box), *(this->*l.units), "m") / l.shown_as;
    prop->number_blades = *engine_choices::bladeCount(NBlades->text().toStdString());
    prop->spinner_curvature = m_shown.plainValue(*SpinnerCurvature);
    prop->const_speed = ConstSpeed->isChecked();
    prop->Incidence = prop->const_speed ? 0.0 : m_shown.value(*Incidence, *IncidenceUnits, "rad");
    // The box is blank while off: nothing typed, so nothing read.
    prop->setConstantEfficiency(UseConstEfficiency->isChecked() ? std::optional<double>(m_shown.plainValue(*PropEfficiency))
                                                                : std::nullopt);
    prop->installed_weight = m_shown.value(*Weight, *WeightUnits, "kg");
    prop->update();
}

void PropellerProps::Cancel_Click() {
    cancelCleanUp();
    hide();
}

std::string PropellerProps::memberDump() const {
    std::ostringstream s;
    s << "curr_prop = " << (curr_prop ? "{PropellerClass}" : "Nothing") << "\r\n";
    return s.str();
}
