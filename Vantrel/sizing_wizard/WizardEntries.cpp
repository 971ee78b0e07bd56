// The entries of the wizard: the lists filled at loading, the defaults, the
// check of a value box when the focus leaves it, the fixed-size switches and
// the choices that follow other choices.

#include "sizing_wizard/AirplaneSizingWizard.h"

#include "core_dialogs/EntryWidgets.h"
#include "core_dialogs/FocusLeaveGuard.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/text/FormMacros.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/AppClass.h"
#include "factors/SizingFactorsList.h"
#include "propulsion/EngineList.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

struct AirplaneSizingWizard::ValueBox {
    QLineEdit* AirplaneSizingWizard::*box;
    QLabel* AirplaneSizingWizard::*label;
    const char* siUnit;
    const std::string* userUnit;
    bool checkedWhenEmpty;
};

struct AirplaneSizingWizard::FixedSwitch {
    QCheckBox* AirplaneSizingWizard::*check;
    QLineEdit* AirplaneSizingWizard::*value;
    QLabel* AirplaneSizingWizard::*label;
    const char* siUnit;
    const std::string* userUnit;
};

namespace {

using W = AirplaneSizingWizard;

// The six requirement boxes in the order the defaults are shown, then the fixed sizes and the drag area.
const W::ValueBox kValueBoxes[] = {
    {&W::PassengerWeight, &W::PassengerWeightUnits, "kg", &UnitSystems::user_weight, true},
    {&W::Cargo, &W::CargoUnits, "kg", &UnitSystems::user_weight, true},
    {&W::Range, &W::RangeUnits, "m", &UnitSystems::user_distance, true},
    {&W::CruiseSpeed, &W::CruiseSpeedUnits, "m/s", &UnitSystems::user_airspeed, true},
    {&W::MaxROC, &W::MaxROCUnits, "m/s", &UnitSystems::user_rate_of_climb, true},
    {&W::StallSpeed, &W::StallSpeedUnits, "m/s", &UnitSystems::user_airspeed, true},
    // left empty, the sizing estimates it: the box stays empty rather than read as 0
    {&W::DragArea, &W::DragAreaUnits, "m^2", &UnitSystems::user_area, false},
    {&W::FixedGWValue, &W::FixedGWUnits, "kg", &UnitSystems::user_weight, false},
    {&W::FixedWingAreaValue, &W::FixedWingAreaUnits, "m^2", &UnitSystems::user_area, false},
    {&W::FixedWingSpanValue, &W::FixedWingSpanUnits, "m", &UnitSystems::user_length, false},
    {&W::FixedFusLengthValue, &W::FixedFusLengthUnits, "m", &UnitSystems::user_length, false},
};
constexpr int kRequirementBoxes = 6;

// In the order gross weight, wing area, wing span, length.
const W::FixedSwitch kFixedSwitches[] = {
    {&W::FixedGW, &W::FixedGWValue, &W::FixedGWUnits, "kg", &UnitSystems::user_weight},
    {&W::FixedWingArea, &W::FixedWingAreaValue, &W::FixedWingAreaUnits, "m^2", &UnitSystems::user_area},
    {&W::FixedWingSpan, &W::FixedWingSpanValue, &W::FixedWingSpanUnits, "m", &UnitSystems::user_length},
    {&W::FixedFusLength, &W::FixedFusLengthValue, &W::FixedFusLengthUnits, "m", &UnitSystems::user_length},
};

/// The whole number nearest to value, a half to the even neighbour.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string text(const QLineEdit* box) { return box->text().toStdString(); }

void select(QComboBox* list, const QString& entry) {
    const int i = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) list->setCurrentIndex(i);
}

/// Runs one step of the default loading; a step that fails is skipped.
template <class Step>
void ignoringErrors(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

void AirplaneSizingWizard::Form_Load() {
    guarded("AirplaneSizingWizard.Form_Load", *this, [&] {
        const QStringList placements = {"Low Wing", "Mid Wing", "High Wing"};
        WingConfiguration->addItems({"Monoplane", "Biplane", "Canard", "FlyingWing"});
        AftWingPlacement->addItems(placements);
        ForwardWingPlacement->addItems(placements);
        // Filling selected the first entries; the page is laid out by the first real selection.
        for (QComboBox* l : {WingConfiguration, AftWingPlacement, ForwardWingPlacement}) {
            const QSignalBlocker quiet(l);
            l->setCurrentIndex(-1);
        }
        WingConfiguration_Click();
        LandingGear->addItems({"Tricycle", "Tail Dragger"});
        LandingGear->setCurrentIndex(-1);
        setSeatingOptions(std::clamp(roundHalfEven(Functions::getNumber(text(NumberPassengers))), 0, 12));
        {
            const QSignalBlocker quiet(EngineType);
            EngineType->addItems({"Piston", "TurboProp", "TurboJet", "None"});
            EngineType->setCurrentIndex(-1);
        }
        EngineType_Click();
        for (const FixedSwitch& s : kFixedSwitches) (this->*s.check)->setChecked(false);
        for (const FixedSwitch& s : kFixedSwitches) fixedSwitch_Click(s);
        Clmax->setText(QString::fromStdString(Macros::formatNumber(sf().approx_clmax_plain())));
        {
            const QSignalBlocker quiet(FlapType);
            FlapType->clear();
            FlapType->addItems({"None", "Plain Flaps", "Fowler Flaps", "Split Flaps"});
            FlapType->setCurrentIndex(-1);
        }
        DragArea->clear();
        DragAreaUnits->setText(QString::fromStdString(UnitSystems::user_area));
        for (const FixedSwitch& s : kFixedSwitches) {
            connect(this->*s.check, &QCheckBox::stateChanged, this, [this, &s] { fixedSwitch_Click(s); });
            // A ticked size's box may be left empty while the user goes on (Finish asks for
            // its number), and its tick can always be taken back, whatever the box holds.
            m_bounds.emptyMeansNotGiven(*(this->*s.value));
            m_guard->takesBack(this->*s.check, *(this->*s.value));
        }
    });
}

void AirplaneSizingWizard::loadDefaults() {
    m_shown.clear();
    // 1: every control from its tag.
    for (QLineEdit* b : findChildren<QLineEdit*>())
        ignoringErrors([&] { b->setText(b->property("Tag").toString()); });
    for (QComboBox* l : findChildren<QComboBox*>()) {
        const QString tag = l->property("Tag").toString();
        if (!tag.isEmpty() && l->count() > 0) ignoringErrors([&] { select(l, tag); });
    }
    for (QCheckBox* c : findChildren<QCheckBox*>())
        ignoringErrors([&] {
            c->setCheckState(Functions::getNumber(c->property("Tag").toString().toStdString()) != 0.0 ? Qt::Checked
                                                                                                   : Qt::Unchecked);
        });
    // 2: today.
    ignoringErrors([&] { DesignDate->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)); });
    // 3: the requirement defaults in the user's units, each remembered exactly.
    for (int i = 0; i < kRequirementBoxes; ++i) {
        const ValueBox& v = kValueBoxes[i];
        ignoringErrors([&] {
            validateValueBox(v);
            QLineEdit* b = this->*v.box;
            QLabel* l = this->*v.label;
            const double si = Ostrand::ConvertUnits(Functions::getNumber(text(b)), l->text().toStdString(), v.siUnit);
            m_shown.show(*b, *l, si, v.siUnit, *v.userUnit);
        });
    }
    // 4: no fixed sizes.
    for (const FixedSwitch& s : kFixedSwitches)
        ignoringErrors([&] {
            (this->*s.check)->setChecked(false);
            fixedSwitch_Click(s);
        });
    // 5-7
    ignoringErrors([&] { Clmax->setText(QString::fromStdString(Macros::formatNumber(sf().approx_clmax_plain()))); });
    ignoringErrors([&] { select(FlapType, "Plain Flaps"); });
    ignoringErrors([&] {
        DragArea->clear();
        DragAreaUnits->setText(QString::fromStdString(UnitSystems::user_area));
    });
    // 8
    ignoringErrors([&] {
        setSeatingOptions(std::clamp(roundHalfEven(Functions::getNumber(text(NumberPassengers))), 0, 12));
    });
}

bool AirplaneSizingWizard::validateValueBox(const ValueBox& v) {
    QLineEdit* box = this->*v.box;
    return guarded("AirplaneSizingWizard." + box->objectName().toStdString() + "_Validate", *this, [&] {
        return parseEntry(*box, *(this->*v.label), v.siUnit);
    });
}

bool AirplaneSizingWizard::NumberPassengers_Validate() {
    return guarded("AirplaneSizingWizard.NumberPassengers_Validate", *this, [&] {
        // the box's range has refused a count the cabin layouts cannot seat
        const int n = roundHalfEven(Functions::getNumber(text(NumberPassengers)));
        setSeatingOptions(n);
        return true;
    });
}

void AirplaneSizingWizard::fixedSwitch_Click(const FixedSwitch& s) {
    guarded("AirplaneSizingWizard.FixedSwitch_Click", *this, [&] {
        QLineEdit* value = this->*s.value;
        QLabel* label = this->*s.label;
        const bool on = (this->*s.check)->checkState() != Qt::Unchecked;
        m_shown.forget(*value);
        value->setEnabled(on);
        label->setEnabled(on);
        // Ticked, the box starts empty, which the sizing reads as not given: a 0 would be
        // refused by the box's own range the moment the user left it.
        value->clear();
        label->setText(on ? QString::fromStdString(*s.userUnit) : QString());
    });
}

double AirplaneSizingWizard::getApproxClmax(const std::string& ftype) const {
    const SizingFactorsList& f = sf();
    if (ftype == "None") return f.approx_clmax_none();
    if (ftype == "Fowler Flaps") return f.approx_clmax_fowler();
    if (ftype == "Split Flaps") return f.approx_clmax_split();
    return f.approx_clmax_plain();
}

void AirplaneSizingWizard::FlapType_Click() {
    guarded("AirplaneSizingWizard.FlapType_Click", *this, [&] {
        Clmax->setText(QString::fromStdString(Macros::formatNumber(getApproxClmax(FlapType->currentText().toStdString()))));
    });
}

void AirplaneSizingWizard::EngineType_Click() {
    guarded("AirplaneSizingWizard.EngineType_Click", *this, [&] {
        const QString type = EngineType->currentText();
        const std::string first = type.toLower().toStdString();
        const std::string second = first == "piston" ? "diesel" : "";
        EngineSelect->clear();
        if (first == "none") {
            EngineSelect->addItem("None");
        } else {
            EngineSelect->addItem(EngineRecord::customName);
            if (theApp)
                for (const auto& rec : theApp->engines().list)
                    if (rec->engine_type == first || rec->engine_type == second)
                        EngineSelect->addItem(QString::fromStdString(rec->Name));
        }
        EngineSelect->setCurrentIndex(0);
        EngineConfiguration->clear();
        if (type == "TurboJet")
            EngineConfiguration->addItems({"Single - in Tail", "Twin - Wing Nacelles"});
        else if (type == "None")
            EngineConfiguration->addItem("None");
        else
            EngineConfiguration->addItems({"Tractor", "Pusher", "Side-by-Side Twin - Tractor",
                                           "Side-by-Side Twin - Pusher", "Push-Pull Twin"});
        EngineConfiguration->setCurrentIndex(0);
    });
}

void AirplaneSizingWizard::fillList(QComboBox* list, std::initializer_list<const char*> entries, const char* selected) {
    list->clear();
    for (const char* e : entries) list->addItem(QString::fromUtf8(e));
    select(list, selected);
}

void AirplaneSizingWizard::setNormalEmpennageOptions() {
    fillList(Empennage, {"Conventional", "T Tail", "V Tail", "H Tail"}, "Conventional");
}

void AirplaneSizingWizard::setCanardEmpennageOptions() {
    fillList(Empennage,
             {"Conventional", "T Tail", "V Tail", "H Tail", "Vertical Tail Only", "Wing Tip Vertical Tails"},
             "Vertical Tail Only");
}

void AirplaneSizingWizard::setBiplaneEmpennageOptions() {
    fillList(Empennage, {"Conventional", "T Tail", "V Tail", "H Tail", "Vertical Tail Only"}, "Conventional");
}

void AirplaneSizingWizard::setFlyingWingEmpennageOptions() {
    fillList(Empennage, {"Vertical Tail Only", "Wing Tip Vertical Tails"}, "Vertical Tail Only");
}

void AirplaneSizingWizard::WingConfiguration_Click() {
    guarded("AirplaneSizingWizard.WingConfiguration_Click", *this, [&] {
        const QString config = WingConfiguration->currentText();
        const bool canard = config == "Canard";
        const bool biplane = config == "Biplane";
        if (config != "Monoplane" && !canard && !biplane && config != "FlyingWing") return;
        if (canard) ForwardWingLabel->setText("Canard");
        ForwardWingLabel->setVisible(canard);
        ForwardWingPlacement->setVisible(canard);
        if (!biplane) AftWingLabel->setText("Main Wing");
        AftWingLabel->setVisible(!biplane);
        AftWingPlacement->setVisible(!biplane);
        if (config == "Monoplane") setNormalEmpennageOptions();
        else if (canard) setCanardEmpennageOptions();
        else if (biplane) setBiplaneEmpennageOptions();
        else setFlyingWingEmpennageOptions();
        if (biplane) {
            // Under a jet or no engine the list has no "Tractor": it keeps its entry, locked.
            select(EngineConfiguration, "Tractor");
            EngineConfiguration->setEnabled(false);
        } else {
            EngineConfiguration->setEnabled(true);
        }
    });
}

void AirplaneSizingWizard::setSeatingOptions(int nseats) {
    guarded("AirplaneSizingWizard.setSeatingOptions", *this, [&] {
        const QString current = Seating->currentText();
        const int curr_seating = current.size() > 1 ? static_cast<int>(Functions::getNumber(current.left(1).toStdString())) : 2;
        Seating->clear();
        for (int n = 1; n <= 4; ++n)
            if (nseats >= n) Seating->addItem(QString("%1 Across").arg(n));
        Seating->setCurrentIndex(-1);
        if (nseats == 0) return;
        const int chosen = curr_seating <= nseats ? curr_seating : std::min(nseats, 4);
        select(Seating, QString("%1 Across").arg(chosen));
    });
}

bool AirplaneSizingWizard::fixedSizesGiven() {
    // Left while empty, a ticked size is still wanted: Finish asks for it instead of fixing
    // whatever the sizing finds.
    for (const FixedSwitch& s : kFixedSwitches) {
        QLineEdit* value = this->*s.value;
        if ((this->*s.check)->checkState() == Qt::Unchecked || m_bounds.holdsGiven(*value)) continue;
        showEntry(value);
        return false;
    }
    return true;
}

bool AirplaneSizingWizard::checkEntered(QLineEdit& entered) {
    QLineEdit* box = &entered;
    if (box == NumberPassengers) return NumberPassengers_Validate();
    for (const ValueBox& v : kValueBoxes) {
        if (this->*v.box != box) continue;
        if (!v.checkedWhenEmpty && box->text().isEmpty()) return true;
        return validateValueBox(v);
    }
    return true;
}
