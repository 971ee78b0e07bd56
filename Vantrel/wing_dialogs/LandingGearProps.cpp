#include "wing_dialogs/LandingGearProps.h"

#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/RelationRefusal.h"
#include "document/DesignRelations.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/drawing.h"
#include "gear_cabin/LandingGearClass.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/CaptionFit.h"
#include "wing_dialogs/DialogSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <sstream>

struct LandingGearProps::LengthBox {
    QLineEdit* LandingGearProps::*box;
    QLabel* LandingGearProps::*units;
    double LandingGearClass::*value;
};

namespace {

using P = LandingGearProps;

// In the order they are filled, read and tabbed through.
const P::LengthBox kLengths[] = {
    {&P::Track, &P::TrackUnits, &LandingGearClass::Track},
    {&P::MainDiameter, &P::MainDiameterUnits, &LandingGearClass::main_diameter},
    {&P::MainRRadius, &P::MainRRadiusUnits, &LandingGearClass::main_rradius},
    {&P::MainWidth, &P::MainWidthUnits, &LandingGearClass::main_width},
    {&P::NoseDiameter, &P::NoseDiameterUnits, &LandingGearClass::nose_diameter},
    {&P::NoseRRadius, &P::NoseRRadiusUnits, &LandingGearClass::nose_rradius},
    {&P::NoseWidth, &P::NoseWidthUnits, &LandingGearClass::nose_width},
};
constexpr int kWheelCounts = 4;

int rowTop(int row) { return 240 + 480 * (row - 1); }

QLabel* caption(QWidget* parent, const char* text, int row) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(tahoma(8.25));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(0, twips(rowTop(row)), twips(2640), twips(315));
    return label;
}

QLineEdit* valueBox(QWidget* parent, const char* name, int row) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(tahoma(7.5));
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(twips(2760), twips(rowTop(row)), twips(1560), twips(315));
    return box;
}

QLabel* unitLabel(QWidget* parent, int row) {
    auto* label = new QLabel(parent);
    label->setFont(tahoma(8.25));
    label->setGeometry(twips(4440), twips(rowTop(row)), twips(1500), twips(315));
    return label;
}

QComboBox* list(QWidget* parent, const char* name, int row, int width) {
    auto* l = new QComboBox(parent);
    l->setObjectName(name);
    l->setFont(tahoma(8.25));
    l->setGeometry(twips(2760), twips(rowTop(row)), twips(width), twips(315));
    return l;
}

}  // namespace

LandingGearProps::LandingGearProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Landing Gear Properties");
    setFixedSize(twips(6060), twips(6750));
    caption(this, "Number of Wheels", 1);
    NWheels = list(this, "NWheels", 1, 840);
    Retractable = new QCheckBox("Retractable", this);
    Retractable->setObjectName("Retractable");
    Retractable->setFont(tahoma(8.25));
    Retractable->setGeometry(twips(4080), twips(rowTop(1)), twips(1800), twips(315));
    const char* captions[] = {"Wheel Track", "Main Tire Diameter", "Main Tire Rolling Radius", "Main Tire Width",
                              "Nose/Tail Tire Diameter", "Nose/Tail Tire Rolling Radius", "Nose/Tail Tire Width"};
    const char* names[] = {"Track", "MainDiameter", "MainRRadius", "MainWidth", "NoseDiameter", "NoseRRadius", "NoseWidth"};
    for (int i = 0; i < 7; ++i) {
        caption(this, captions[i], 2 + i);
        this->*kLengths[i].box = valueBox(this, names[i], 2 + i);
        this->*kLengths[i].units = unitLabel(this, 2 + i);
        QLineEdit& box = *(this->*kLengths[i].box);
        QLabel& units = *(this->*kLengths[i].units);
        // A gear not sized yet stores tyres of 0, which its boxes keep while left as shown.
        if (i == 0) bounds().bound(box, &units, captions[i], quantity::size);
        else bounds().bound(box, &units, captions[i], m_shown.keptOr(box, units, "m", quantity::tyreSize, quantity::enteredTyreSize));
    }
    caption(this, "Weight Estimation Approach", 9);
    EstimationType = list(this, "EstimationType", 9, 2280);
    caption(this, " Main Gear Weight Estimate", 10);
    MainWeight = valueBox(this, "MainWeight", 10);
    MainWeightUnits = unitLabel(this, 10);
    caption(this, "Nose/Tail Gear Weight Estimate", 11);
    NoseWeight = valueBox(this, "NoseWeight", 11);
    NoseWeightUnits = unitLabel(this, 11);
    bounds().bound(*MainWeight, MainWeightUnits, "Main Gear Weight Estimate", quantity::componentMass);
    bounds().bound(*NoseWeight, NoseWeightUnits, "Nose/Tail Gear Weight Estimate", quantity::componentMass);
    Help = dialogButton(this, "Help", 1440, 5640);
    Reset = dialogButton(this, "Reset", 3120, 5640);
    OK = dialogButton(this, "OK", 1440, 6240);
    Cancel = dialogButton(this, "Cancel", 3120, 6240);
    setCancelButton(Cancel);

    QWidget* order[] = {NWheels, Retractable, Track, MainDiameter, MainRRadius, MainWidth, NoseDiameter,
                        NoseRRadius, NoseWidth, EstimationType, MainWeight, NoseWeight, OK, Help, Reset, Cancel};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    watchControls();

    Form_Load();
    connect(NWheels, &QComboBox::currentIndexChanged, this,
            [this] { guarded("LandingGearProps.NWheels_Click", *this, [&] { NWheels_Click(); }); });
    connect(Retractable, &QCheckBox::toggled, this,
            [this] { guarded("LandingGearProps.Retractable_Click", *this, [&] { updateWeights(); }); });
    connect(EstimationType, &QComboBox::currentIndexChanged, this,
            [this] { guarded("LandingGearProps.EstimationType_Click", *this, [&] { EstimationType_Click(); }); });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("LandingGearProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { guarded("LandingGearProps.Cancel_Click", *this, [&] { Cancel_Click(); }); });
    connect(Reset, &QPushButton::clicked, this, [this] { guarded("LandingGearProps.Reset_Click", *this, [&] { loadValues(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("LandingGearProps.Help_Click", *this, [&] { Help::showHelp("Landing Gear Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void LandingGearProps::Form_Load() {
    NWheels->clear();
    NWheels->addItems({"1", "2", "3", "4"});
    EstimationType->clear();
    EstimationType->addItems(weightApproaches());
    EstimationType->setCurrentText("Average Method");
}

LandingGearProps& LandingGearProps::instance() { return formOwnedBy<LandingGearProps>(dialogOwner()); }

void LandingGearProps::runForm(LandingGearClass* lg) {
    LandingGearProps& form = instance();
    form.showForm(lg);
    if (form.closedByBox()) delete &form;
}

void LandingGearProps::showForm(LandingGearClass* lg) {
    curr_lg = lg;
    if (!lg) return;
    guarded("LandingGearProps.runForm", *this, [&] {
        if (curr_lg->mydrawing) curr_lg->mydrawing->readBackViews();
        loadValues();
    });
    runModal();
}

void LandingGearProps::loadValues() {
    if (!curr_lg) return;
    m_shown.clear();
    showChoice(*NWheels, kWheelCounts, QString::number(curr_lg->n_wheels));
    Retractable->setChecked(curr_lg->Retractable);
    for (const LengthBox& l : kLengths)
        m_shown.show(*(this->*l.box), *(this->*l.units), curr_lg->*l.value, "m", UnitSystems::user_length);
    showChoice(*EstimationType, static_cast<int>(weightApproaches().size()), QString::fromStdString(curr_lg->weight_est_type));
    m_shown.showWeight(*MainWeight, *MainWeightUnits, [&] { return curr_lg->MainWeight(""); });
    m_shown.showWeight(*NoseWeight, *NoseWeightUnits, [&] { return curr_lg->NoseWeight(""); });
    const bool user = curr_lg->weight_est_type == "User Defined";
    MainWeight->setEnabled(user);
    NoseWeight->setEnabled(user);
    NWheels_Click();
}

void LandingGearProps::NWheels_Click() {
    const QString count = NWheels->currentText();
    for (QLineEdit* box : {NoseDiameter, NoseRRadius, NoseWidth}) box->setEnabled(count != "1");
    if (count == "1" || count == "2") {
        Track->setText("0");
        m_shown.forget(*Track);
        Track->setEnabled(false);
    } else {
        Track->setEnabled(true);
        if (Track->text() == "0") {
            Track->setText("1");
            m_shown.forget(*Track);
        }
    }
}

void LandingGearProps::EstimationType_Click() {
    if (!curr_lg) return;
    const bool user = EstimationType->currentText() == "User Defined";
    MainWeight->setEnabled(user);
    NoseWeight->setEnabled(user);
    // Under "User Defined" the estimates last shown are the starting weights.
    if (!user) updateWeights();
}

void LandingGearProps::updateWeights() {
    if (!curr_lg) return;
    const std::string method = EstimationType->currentText().toStdString();
    if (method == "User Defined") return;
    // The estimate follows the check box; the gear gets its own flag back however this ends.
    struct Restore {
        LandingGearClass& gear;
        bool kept;
        ~Restore() { gear.Retractable = kept; }
    } restore{*curr_lg, curr_lg->Retractable};
    curr_lg->Retractable = Retractable->isChecked();
    m_shown.showWeight(*MainWeight, *MainWeightUnits, [&] { return curr_lg->MainWeight(method); });
    m_shown.showWeight(*NoseWeight, *NoseWeightUnits, [&] { return curr_lg->NoseWeight(method); });
}

bool LandingGearProps::checkEntry(QLineEdit& box) {
    for (const LengthBox& l : kLengths)
        if (this->*l.box == &box) parseEntry(box, *(this->*l.units), "m");
    if (&box == MainWeight) parseEntry(box, *MainWeightUnits, "kg");
    if (&box == NoseWeight) parseEntry(box, *NoseWeightUnits, "kg");
    return true;
}

void LandingGearProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_lg) return;
    LandingGearClass& lg = *curr_lg;
    lg.Retractable = Retractable->isChecked();
    for (const LengthBox& l : kLengths) lg.*l.value = m_shown.value(*(this->*l.box), *(this->*l.units), "m");
    lg.weight_est_type = EstimationType->currentText().toStdString();
    if (lg.weight_est_type == "User Defined") {
        lg.user_def_main_weight = m_shown.value(*MainWeight, *MainWeightUnits, "kg");
        lg.user_def_nose_weight = m_shown.value(*NoseWeight, *NoseWeightUnits, "kg");
    }
    const auto count = static_cast<std::int32_t>(std::lround(Functions::getNumber(NWheels->currentText().toStdString())));
    if (count != lg.n_wheels) {
        lg.n_wheels = count;
        if (lg.n_wheels < 3) lg.Track = 0.0;
        if (lg.n_wheels < 4) lg.nose_pos.y = 0.0;
        if (lg.n_wheels == 4) lg.nose_pos.y = lg.Track / 2.0;
    }
    lg.update();
}

void LandingGearProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    const auto length = [this](QLineEdit* box, QLabel* units) {
        return relation::Length(m_shown.value(*box, *units, "m"), units->text().toStdString());
    };
    if (!holdsTogether(relation::rollingRadiusWithinTyre(length(MainRRadius, MainRRadiusUnits),
                                                         length(MainDiameter, MainDiameterUnits)),
                       *MainRRadius, "Main Tire Rolling Radius and Main Tire Diameter") ||
        !holdsTogether(relation::rollingRadiusWithinTyre(length(NoseRRadius, NoseRRadiusUnits),
                                                         length(NoseDiameter, NoseDiameterUnits)),
                       *NoseRRadius, "Nose/Tail Tire Rolling Radius and Nose/Tail Tire Diameter"))
        return;
    acceptForm();
    Cancel_Click();
}

void LandingGearProps::Cancel_Click() {
    cancelCleanUp();
    hide();
}

std::string LandingGearProps::memberDump() const {
    std::ostringstream s;
    s << "curr_lg = " << (curr_lg ? "{LandingGearClass}" : "Nothing") << "\r\n";
    return s.str();
}
