#include "component_dialogs/EngineProps.h"

#include "commands/ViewCommands.h"
#include "component_dialogs/EngineChoices.h"
#include "component_dialogs/FormLayout.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "factors/WeightEstimationCessna.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineList.h"
#include "ui/MessageBox.h"
#include "wing_dialogs/DialogSupport.h"
#include "ui/CaptionFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>
#include <sstream>

namespace {

using namespace form_layout;

constexpr int kCaptionWidth = 2280;
constexpr int kBoxLeft = 2520;
constexpr int kBoxWidth = 1560;
constexpr int kUnitLeft = 4200;
constexpr double kPitchLimit = 30.0;   // deg

int rowTop(int row) { return 120 + 400 * row; }

const QString kCustom = EngineRecord::customName;

}  // namespace

EngineProps::EngineProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Engine Properties");
    setFixedSize(twips(6000), twips(6600));
    QLabel* row_caption = nullptr;
    const auto entry = [&](const char* text, const char* name, const char* units, int row, QLabel*& unit_label) {
        row_caption = caption(this, text, 120, rowTop(row), kCaptionWidth);
        unit_label = unitLabel(this, units, kUnitLeft, rowTop(row), 1680);
        return numberBox(this, name, kBoxLeft, rowTop(row), kBoxWidth);
    };
    caption(this, "Engine Type", 120, rowTop(0), kCaptionWidth);
    EngineType = dropDown(this, "EngineType", kBoxLeft, rowTop(0), kBoxWidth);
    caption(this, "Engine Model", 120, rowTop(1), kCaptionWidth);
    EngineSelect = dropDown(this, "EngineSelect", kBoxLeft, rowTop(1), 3360);
    Power = entry("Power Rating", "Power", "PowerUnits", 2, PowerUnits);
    PowerCaption = row_caption;
    PowerCaption->setObjectName("PowerCaption");
    WidthEntry = entry("Width", "WidthEntry", "WidthEntryUnits", 3, WidthEntryUnits);
    HeightEntry = entry("Height", "HeightEntry", "HeightEntryUnits", 4, HeightEntryUnits);
    LengthEntry = entry("Length", "LengthEntry", "LengthEntryUnits", 5, LengthEntryUnits);
    DryWeight = entry("Dry Weight", "DryWeight", "DryWeightUnits", 6, DryWeightUnits);
    SFC = entry("Specific Fuel Consumption", "SFC", "SFCUnits", 7, SFCUnits);
    caption(this, "Cooling", 120, rowTop(8), kCaptionWidth);
    Cooling = dropDown(this, "Cooling", kBoxLeft, rowTop(8), kBoxWidth);
    InstalledWeight = entry("Installed Weight", "InstalledWeight", "InstalledWeightUnits", 9, InstalledWeightUnits);
    caption(this, "Mounting", 120, rowTop(10), kCaptionWidth);
    Mounting = dropDown(this, "Mounting", kBoxLeft, rowTop(10), kBoxWidth);
    PitchAngle = entry("Engine Pitch Angle", "PitchAngle", "PitchAngleUnits", 11, PitchAngleUnits);
    ApplyToAll = checkBox(this, "ApplyToAll", "Apply Properties to All Engines", 1320, rowTop(12) + 60, 3600);
    Help = dialogButton(this, "Help", 1320, 5520);
    Reset = dialogButton(this, "Reset", 3240, 5520);
    OK = dialogButton(this, "OK", 1320, 6000);
    Cancel = dialogButton(this, "Cancel", 3240, 6000);
    setDefaultAndCancel(OK, Cancel);

    QWidget* order[] = {EngineType, EngineSelect, Power, WidthEntry, HeightEntry, LengthEntry, DryWeight, SFC, Cooling,
                        InstalledWeight, Mounting, PitchAngle, ApplyToAll, OK, Cancel, Help, Reset};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    watchControls();
    EntryBounds& b = bounds();
    b.bound(
        *Power, PowerUnits, [this] { return PowerCaption->text().toStdString(); },
        [this] { return power_mode ? quantity::enginePower : quantity::engineThrust; });
    b.bound(*WidthEntry, WidthEntryUnits, "Width", quantity::engineSize);
    b.bound(*HeightEntry, HeightEntryUnits, "Height", quantity::engineSize);
    b.bound(*LengthEntry, LengthEntryUnits, "Length", quantity::engineSize);
    b.bound(*DryWeight, DryWeightUnits, "Dry Weight", quantity::engineMass);
    b.bound(
        *SFC, SFCUnits, [] { return std::string("Specific Fuel Consumption"); },
        [this] { return power_mode ? quantity::powerSFC : quantity::thrustSFC; });
    b.bound(*InstalledWeight, InstalledWeightUnits, "Installed Weight", quantity::componentMass);
    b.bound(*PitchAngle, PitchAngleUnits, "Engine Pitch Angle", quantity::engineAngle);

    Form_Load();
    connect(EngineType, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) guarded("EngineProps.EngineType_Click", *this, [&] { EngineType_Click(); });
    });
    connect(EngineSelect, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) guarded("EngineProps.EngineSelect_Click", *this, [&] { EngineSelect_Click(); });
    });
    connect(Cooling, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) guarded("EngineProps.Cooling_Click", *this, [&] { updateInstalledWeight(); });
    });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("EngineProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { guarded("EngineProps.Cancel_Click", *this, [&] { Cancel_Click(); }); });
    connect(Reset, &QPushButton::clicked, this,
            [this] { guarded("EngineProps.Reset_Click", *this, [&] { loadDefaults(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("EngineProps.Help_Click", *this, [&] { Help::showHelp("Engine Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void EngineProps::Form_Load() {
    // Nothing is loaded yet: the lists are filled without running their choices.
    const QSignalBlocker quiet_type(EngineType), quiet_cooling(Cooling), quiet_mounting(Mounting);
    EngineType->clear();
    EngineType->addItems(engine_choices::engineKinds());
    EngineType->setCurrentText("Piston");
    Cooling->clear();
    Cooling->addItems({"Air", "Liquid"});
    Mounting->clear();
    Mounting->addItems({"Tractor", "Pusher"});
    Mounting->setCurrentText("Tractor");
}

EngineProps& EngineProps::instance() { return formOwnedBy<EngineProps>(dialogOwner()); }

void EngineProps::runForm(EngineClass* engine) {
    if (!engine || !engine->draw) return;
    EngineProps& form = instance();
    form.showForm(*engine);
    if (form.closedByBox()) delete &form;
}

void EngineProps::showForm(EngineClass& engine) {
    curr_engine = &engine;
    guarded("EngineProps.runForm", *this, [&] {
        engine.draw->readBackViews();
        loadDefaults();
    });
    runModal();
}

std::string EngineProps::sfcUnit() const { return power_mode ? UnitSystems::si_PSFC() : UnitSystems::si_TSFC(); }

std::shared_ptr<EngineRecord> EngineProps::modelRecord(const QString& name) const {
    if (!theApp) return nullptr;
    if (auto record = theApp->engines().getEngineRecord(name.toStdString())) return record;
    if (m_unlisted && QString::fromStdString(m_unlisted->Name) == name) return m_unlisted;
    return nullptr;
}

void EngineProps::loadDefaults() {
    if (!curr_engine || !curr_engine->engine) return;
    const std::shared_ptr<EngineRecord> record = curr_engine->engine;
    m_shown.clear();
    const std::string& kind = record->engine_type;
    if (kind == "piston" || kind == "diesel") EngineType->setCurrentText("Piston");
    else if (kind == "turboprop") EngineType->setCurrentText("TurboProp");
    else if (kind == "turbojet") EngineType->setCurrentText("TurboJet");
    loadEngines();
    const QString name = QString::fromStdString(record->Name);
    // A design may name an engine the catalogue no longer has: it is offered as it stands.
    m_unlisted = name != kCustom && EngineSelect->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0
                     ? record
                     : nullptr;
    showChoice(*EngineSelect, EngineSelect->count(), name);
    loadEngineValues(*record, true);
    m_shown.show(*InstalledWeight, *InstalledWeightUnits, curr_engine->Weight(), "kg", UnitSystems::user_weight);
    {
        // The mounting has no choice of its own to run.
        const QSignalBlocker quiet(Mounting);
        showChoice(*Mounting, 2, QString::fromStdString(curr_engine->installation));
    }
    m_shown.show(*PitchAngle, *PitchAngleUnits, curr_engine->pitch_angle, "rad", UnitSystems::user_angle);
    setEnabledControls();
}

void EngineProps::loadEngines() {
    const QSignalBlocker quiet(EngineSelect);
    EngineSelect->clear();
    EngineSelect->addItems(engine_choices::engineModels(EngineType->currentText()));
    EngineSelect->setCurrentIndex(-1);
}

void EngineProps::loadEngineValues(const EngineRecord& engine, bool init_power) {
    const bool do_power = engine.outputsPower();
    if (init_power) {
        last_p_t_val = engine.max_power_thrust;
        m_shown.show(*Power, *PowerUnits, engine.max_power_thrust, do_power ? "watts" : "N",
                     do_power ? UnitSystems::user_power : UnitSystems::user_thrust);
    }
    m_shown.show(*WidthEntry, *WidthEntryUnits, engine.Width, "m", UnitSystems::user_length);
    m_shown.show(*HeightEntry, *HeightEntryUnits, engine.Height, "m", UnitSystems::user_length);
    m_shown.show(*LengthEntry, *LengthEntryUnits, engine.Length, "m", UnitSystems::user_length);
    m_shown.show(*DryWeight, *DryWeightUnits, engine.dry_weight, "kg", UnitSystems::user_weight);
    if (do_power)
        m_shown.show(*SFC, *SFCUnits, engine.SFC, UnitSystems::si_PSFC(), UnitSystems::user_PSFC());
    else
        m_shown.show(*SFC, *SFCUnits, engine.SFC, UnitSystems::si_TSFC(), UnitSystems::user_TSFC());
    Cooling->setCurrentText(engine.Cooling == "air" ? "Air" : "Liquid");
    updateInstalledWeight();
}

void EngineProps::setEnabledControls() {
    power_mode = EngineType->currentText() != "TurboJet";
    PowerCaption->setText(power_mode ? "Power Rating" : "Thrust Rating");
    // A switch between power and thrust relabels the numbers as they stand; a unit of the
    // right kind (one the user typed) stays, so the number keeps its meaning.
    const auto relabel = [](QLabel& label, const std::string& si_unit, const std::string& user_unit) {
        if (Ostrand::checkUnits(label.text().toStdString(), si_unit) != 1)
            label.setText(QString::fromStdString(user_unit));
    };
    relabel(*PowerUnits, powerUnit(), power_mode ? UnitSystems::user_power : UnitSystems::user_thrust);
    relabel(*SFCUnits, sfcUnit(), power_mode ? UnitSystems::user_PSFC() : UnitSystems::user_TSFC());
    const bool enable_controls = EngineSelect->currentText() == kCustom;
    for (QWidget* w : std::initializer_list<QWidget*>{Power, WidthEntry, HeightEntry, LengthEntry, DryWeight, SFC, Cooling})
        w->setEnabled(enable_controls);
    if (power_mode) {
        Mounting->setEnabled(true);
        Cooling->setEnabled(true);
    } else {
        Mounting->setCurrentText("Tractor");
        Mounting->setEnabled(false);
        Cooling->setCurrentText("Air");
        Cooling->setEnabled(false);
    }
}

void EngineProps::EngineType_Click() {
    loadEngines();
    EngineSelect->setCurrentIndex(0);
    setEnabledControls();
}

void EngineProps::EngineSelect_Click() {
    const QString name = EngineSelect->currentText();
    if (name != kCustom) {
        const std::shared_ptr<EngineRecord> record = modelRecord(name);
        if (!record) {
            EngineSelect->setCurrentIndex(0);   // runs this again for "Custom Engine"
            return;
        }
        loadEngineValues(*record, true);
    }
    setEnabledControls();
}

void EngineProps::updateInstalledWeight() {
    const double dry_weight = m_shown.value(*DryWeight, *DryWeightUnits, "kg");
    const double power = m_shown.value(*Power, *PowerUnits, "watts");
    const double installed =
        WeightEstimationCessna::engineInstalledWeightCessna(dry_weight, power, Cooling->currentText().toStdString());
    m_shown.show(*InstalledWeight, *InstalledWeightUnits, installed, "kg", UnitSystems::user_weight);
}

bool EngineProps::Power_Validate() {
    const bool good = parseEntry(*Power, *PowerUnits, powerUnit());
    const double p_t_val = m_shown.value(*Power, *PowerUnits, powerUnit());
    if (std::fabs(p_t_val - last_p_t_val) > 1e-8) {
        EngineRecord record;
        record.initializeCustomEngine(EngineType->currentText().toStdString(), p_t_val, p_t_val);
        loadEngineValues(record, false);
        last_p_t_val = p_t_val;
    }
    return good;
}

bool EngineProps::PitchAngle_Validate() {
    if (!parseEntry(*PitchAngle, *PitchAngleUnits, "rad")) return false;
    const double pa = Ostrand::ConvertUnits(m_shown.value(*PitchAngle, *PitchAngleUnits, "rad"), "rad", "deg");
    if (std::fabs(pa) > kPitchLimit) {
        ui::msgBox(pitchMessage);
        const double limit = Ostrand::ConvertUnits(pa > 0.0 ? kPitchLimit : -kPitchLimit, "deg", "rad");
        m_shown.show(*PitchAngle, *PitchAngleUnits, limit, "rad", PitchAngleUnits->text().toStdString());
    }
    return true;
}

bool EngineProps::checkEntry(QLineEdit& box) {
    if (&box == Power) return Power_Validate();
    if (&box == PitchAngle) return PitchAngle_Validate();
    if (&box == WidthEntry) return parseEntry(box, *WidthEntryUnits, "m");
    if (&box == HeightEntry) return parseEntry(box, *HeightEntryUnits, "m");
    if (&box == LengthEntry) return parseEntry(box, *LengthEntryUnits, "m");
    if (&box == DryWeight) {
        const bool good = parseEntry(box, *DryWeightUnits, "kg");
        updateInstalledWeight();
        return good;
    }
    if (&box == SFC) return parseEntry(box, *SFCUnits, sfcUnit());
    if (&box == InstalledWeight) return parseEntry(box, *InstalledWeightUnits, "kg");
    return true;
}

void EngineProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    acceptForm();
    Cancel_Click();
}

void EngineProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_engine) return;
    if (!ApplyToAll->isChecked()) {
        applyChangesToEngine(*curr_engine);
    } else {
        for (const auto& component : curr_engine->draw->engines)
            if (EngineClass* engine = engineOf(component.get())) applyChangesToEngine(*engine);
    }
    Actions::regenDrawing();
}

void EngineProps::applyChangesToEngine(EngineClass& engine) {
    std::shared_ptr<EngineRecord> eng_rec;
    if (EngineSelect->currentText() == kCustom) {
        // Every engine changed gets a custom record of its own.
        eng_rec = std::make_shared<EngineRecord>();
        const double pt = m_shown.value(*Power, *PowerUnits, powerUnit());
        eng_rec->initializeCustomEngine(EngineType->currentText().toStdString(), pt, pt);
        eng_rec->Width = m_shown.value(*WidthEntry, *WidthEntryUnits, "m");
        eng_rec->Height = m_shown.value(*HeightEntry, *HeightEntryUnits, "m");
        eng_rec->Length = m_shown.value(*LengthEntry, *LengthEntryUnits, "m");
        eng_rec->dry_weight = m_shown.value(*DryWeight, *DryWeightUnits, "kg");
        eng_rec->SFC = m_shown.value(*SFC, *SFCUnits, sfcUnit());
        eng_rec->Cooling = Cooling->currentText().toLower().toStdString();
        // An imported engine's own rating, which no box shows, stays while its kind does.
        if (const EngineRecord* was = engine.engine.get();
            was && was->own_rating && was->engine_type == eng_rec->engine_type) {
            eng_rec->own_rating = true;
            eng_rec->max_power_omega = was->max_power_omega;
            eng_rec->critical_altitude = was->critical_altitude;
        }
    } else {
        eng_rec = modelRecord(EngineSelect->currentText());
        if (!eng_rec) return;
    }
    const double inst_weight = m_shown.value(*InstalledWeight, *InstalledWeightUnits, "kg");
    engine.pitch_angle = m_shown.value(*PitchAngle, *PitchAngleUnits, "rad");
    engine.update(eng_rec, Mounting->currentText().toStdString(), inst_weight);
}

void EngineProps::Cancel_Click() {
    cancelCleanUp();
    hide();
}

void EngineProps::cancelCleanUp() {
    curr_engine = nullptr;
    m_unlisted.reset();
}

std::string EngineProps::memberDump() const {
    std::ostringstream s;
    s << "curr_engine = " << (curr_engine ? "{EngineClass}" : "Nothing") << "\r\n";
    s << "power_mode = " << (power_mode ? "True" : "False") << "\r\n";
    s << "last_p_t_val = " << Macros::formatNumber(last_p_t_val) << "\r\n";
    return s.str();
}
