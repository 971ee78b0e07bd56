#include "component_dialogs/AddEngine.h"

#include "component_dialogs/EngineChoices.h"
#include "component_dialogs/FormLayout.h"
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
#include "fuselage/NacelleClass.h"
#include "mainwindow/OwnedForm.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineList.h"
#include "propulsion/PropellerClass.h"
#include "ui/MessageBox.h"
#include "wing_dialogs/DialogSupport.h"
#include "ui/CaptionFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <sstream>

namespace {

using namespace form_layout;

constexpr int kCaptionWidth = 2040;
constexpr int kBoxLeft = 2280;
constexpr int kBoxWidth = 1560;
constexpr int kUnitLeft = 3960;

int rowTop(int row) { return 240 + 480 * row; }

const QString kCustom = EngineRecord::customName;

double defaultPower() { return Ostrand::ConvertUnits(100.0, "HP", "watts"); }

}  // namespace

AddEngine::AddEngine(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Add Engine");
    setFixedSize(twips(7200), twips(3960));
    caption(this, "Engine Type:", 120, rowTop(0), kCaptionWidth);
    EngineType = dropDown(this, "EngineType", kBoxLeft, rowTop(0), kBoxWidth);
    EngineSelect = dropDown(this, "EngineSelect", kUnitLeft, rowTop(0), 3000);
    EnginePowerCaption = caption(this, "Engine Power:", 120, rowTop(1), kCaptionWidth);
    EnginePowerCaption->setObjectName("EnginePowerCaption");
    EnginePower = numberBox(this, "EnginePower", kBoxLeft, rowTop(1), kBoxWidth);
    EnginePowerUnits = unitLabel(this, "EnginePowerUnits", kUnitLeft, rowTop(1), 1440);
    caption(this, "Engine Configuration:", 120, rowTop(2), kCaptionWidth);
    EngineConfiguration = dropDown(this, "EngineConfiguration", kBoxLeft, rowTop(2), kBoxWidth);
    caption(this, "Propeller Diameter:", 120, rowTop(3), kCaptionWidth);
    PropDiameter = numberBox(this, "PropDiameter", kBoxLeft, rowTop(3), kBoxWidth);
    PropDiameterUnits = unitLabel(this, "PropDiameterUnits", kUnitLeft, rowTop(3), 1440);
    caption(this, "Propeller # of Blades:", 120, rowTop(4), kCaptionWidth);
    NumberOfBlades = numberBox(this, "NumberOfBlades", kBoxLeft, rowTop(4), kBoxWidth);
    InNacelle = checkBox(this, "InNacelle", "Engine in Nacelle", kBoxLeft, rowTop(5), 2400);
    OK = dialogButton(this, "OK", 2040, rowTop(6) + 120);
    Cancel = dialogButton(this, "Cancel", 3720, rowTop(6) + 120);
    setDefaultAndCancel(OK, Cancel);

    QWidget* order[] = {EngineType, EngineSelect, EnginePower, EngineConfiguration, PropDiameter, NumberOfBlades,
                        InNacelle, OK, Cancel};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    watchControls();
    bounds().bound(
        *EnginePower, EnginePowerUnits, [this] { return isJet() ? "Engine Thrust" : "Engine Power"; },
        [this] { return isJet() ? quantity::engineThrust : quantity::enginePower; });
    bounds().bound(*PropDiameter, PropDiameterUnits, "Propeller Diameter", quantity::propellerRadius, 2.0);
    bounds().bound(*NumberOfBlades, nullptr, "Propeller # of Blades", quantity::blades);

    guarded("AddEngine.Form_Load", *this, [&] { Form_Load(); });
    connect(EngineType, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) guarded("AddEngine.EngineType_Click", *this, [&] { EngineType_Click(); });
    });
    connect(EngineSelect, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) guarded("AddEngine.EngineSelect_Click", *this, [&] { EngineSelect_Click(); });
    });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("AddEngine.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        cancelCleanUp();
        hide();
    });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void AddEngine::Form_Load() {
    EngineConfiguration->addItems({"Tractor", "Pusher"});
    EngineType->addItems(engine_choices::engineKinds());
    EngineType->setCurrentText("Piston");
    EngineType_Click();
    EngineSelect->setCurrentText(kCustom);
    EngineSelect_Click();
    EngineConfiguration->setCurrentText("Tractor");
    m_shown.show(*PropDiameter, *PropDiameterUnits, Ostrand::ConvertUnits(6.0, "ft", "m"), "m",
                 UnitSystems::user_length);
    NumberOfBlades->setText("2");
    InNacelle->setChecked(true);
}

AddEngine& AddEngine::instance() { return formOwnedBy<AddEngine>(dialogOwner()); }

bool AddEngine::isJet() const { return EngineType->currentText() == "TurboJet"; }

void AddEngine::EngineType_Click() {
    {
        const QSignalBlocker quiet(EngineSelect);
        EngineSelect->clear();
        EngineSelect->addItems(engine_choices::engineModels(EngineType->currentText()));
        EngineSelect->setCurrentIndex(-1);
    }
    EngineSelect->setCurrentIndex(0);
    const bool jet = isJet();
    EnginePowerCaption->setText(jet ? "Engine Thrust:" : "Engine Power:");
    // The number stays as written: only its unit's name changes.
    EnginePowerUnits->setText(QString::fromStdString(jet ? UnitSystems::user_thrust : UnitSystems::user_power));
    for (QWidget* w : std::initializer_list<QWidget*>{EngineConfiguration, PropDiameter, NumberOfBlades})
        w->setEnabled(!jet);
}

void AddEngine::EngineSelect_Click() {
    if (EngineSelect->currentText() == kCustom) {
        m_shown.show(*EnginePower, *EnginePowerUnits, defaultPower(), "watts", UnitSystems::user_power);
        EnginePower->setEnabled(true);
    } else {
        // A catalogue engine brings its own rating.
        EnginePower->clear();
        EnginePowerUnits->clear();
        m_shown.forget(*EnginePower);
        EnginePower->setEnabled(false);
    }
}

bool AddEngine::checkEntry(QLineEdit& box) {
    if (&box == EnginePower) return parseEntry(box, *EnginePowerUnits, isJet() ? "N" : "watts");
    if (&box == PropDiameter) return parseEntry(box, *PropDiameterUnits, "m");
    return true;
}

void AddEngine::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    if (!isJet() && !engine_choices::propellerSizeAcceptable(
                        *PropDiameter, m_shown.value(*PropDiameter, *PropDiameterUnits, "m"), *NumberOfBlades))
        return;
    hide();
}

void AddEngine::runForm() {
    if (!theApp || !theApp->current_drawing()) return;
    AddEngine& form = instance();
    form.user_cancelled = false;
    form.runModal();
    if (form.closedByBox()) {
        delete &form;
        return;
    }
    if (form.user_cancelled) return;
    guarded("AddEngine.acceptForm", form, [&] { form.acceptForm(); });
}

void AddEngine::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    drawing& draw = *theApp->current_drawing();
    const std::string kind = EngineType->currentText().toStdString();
    const bool jet = isJet();
    std::shared_ptr<EngineRecord> eng_rec;
    double Power = 0.0;
    if (EngineSelect->currentText() == kCustom) {
        eng_rec = std::make_shared<EngineRecord>();
        if (!jet) {
            Power = m_shown.value(*EnginePower, *EnginePowerUnits, "watts");
            eng_rec->initializeCustomEngine(kind, Power, 0.0);
        } else {
            eng_rec->initializeCustomEngine(kind, 0.0, m_shown.value(*EnginePower, *EnginePowerUnits, "N"));
        }
    } else {
        eng_rec = theApp->engines().getEngineRecord(EngineSelect->currentText().toStdString());
        if (eng_rec) Power = eng_rec->max_power_thrust;
    }
    if (!eng_rec) {
        ui::msgBox(invalidMessage, ui::Buttons::OK, ui::Icon::None, "Vantrel Warning");
        return;
    }

    const DesignPick pick = pickForDesign(draw, pickPrompt);
    if (pick.designGone) return;
    // A cancelled pick builds the engine at the origin.
    const Point3 ref_point = pick.point.value_or(Point3{0.0, 0.0, 0.0});
    // Its end may refuse the engine and read the design anew: nothing of draw is touched after.
    const DesignEditGroup step(draw);
    const std::string config = EngineConfiguration->currentText().toStdString();
    auto eng = std::make_shared<EngineClass>();
    eng->initialize(draw, eng_rec, ref_point, config);
    draw.engines.push_back(eng);
    if (!jet) {
        const double Diameter = m_shown.value(*PropDiameter, *PropDiameterUnits, "m");
        const std::int16_t n_blades = engine_choices::bladeCount(NumberOfBlades->text().toStdString()).value_or(1);
        auto prop = std::make_shared<PropellerClass>();
        prop->initialize(draw, ref_point, Diameter, Diameter / 2.0 / sf().prop_mean_ar(), n_blades, 0.0, Power, *eng);
        draw.propellers.push_back(prop);
    }
    if (InNacelle->isChecked()) {
        const SizingFactorsList& f = sf();
        const double h = eng->getEngineTop() - eng->getEngineBottom();
        const double w = eng->getEngineWidth();
        double l = std::max(std::max(h, w) * f.nacelle_fineness_ratio(), 1.25 * eng->getEngineLength());
        // The engine and propeller keep their own copies of the point.
        Point3 nacelle_point = ref_point;
        if (config == "Tractor") {
            nacelle_point.x += f.prop_fuselage_clearance();
        } else {
            l = std::max(0.66 * l, 1.25 * eng->getEngineLength());
            nacelle_point.x -= l + f.prop_fuselage_clearance();
        }
        auto nac = std::make_shared<NacelleClass>();
        nac->initialize(draw, nacelle_point, l, *eng);
        draw.nacelles.push_back(nac);
    }
    if (theApp->CAD) theApp->CAD->redraw();
    // the step's end shows the new components in the tree
}

std::string AddEngine::memberDump() const {
    std::ostringstream s;
    s << "user_cancelled = " << (user_cancelled ? "True" : "False") << "\r\n";
    return s.str();
}
