#include "component_dialogs/FuselageProps.h"

#include "component_dialogs/FormLayout.h"
#include "component_dialogs/FuelTankProps.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/CaptionFit.h"
#include "ui/MessageBox.h"
#include "wing_dialogs/DialogSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <sstream>

using namespace form_layout;

namespace {

constexpr int kRightCaption = 4200;
constexpr int kRightBox = 6360;
constexpr int kUnits = 8040;

}  // namespace

FuselageProps::FuselageProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Fuselage Properties");
    setFixedSize(twips(9405), twips(6630));
    heading(this, "Fuselage Drag", 1440, 120);
    heading(this, "Weights", 5520, 120);
    drag = std::make_unique<BodyDragBoxes>(this, BodyDragBoxes::Layout{600, 120, 1560, Qt::AlignLeft});
    heading(this, "Cabin Capacities", 1200, 3120);
    largerCaption(this, "Number of Passengers", 120, 3600, 2040);
    NumberOfPassengers = numberBox(this, "NumberOfPassengers", 2280, 3600, 1560);
    largerCaption(this, "Seats Across", 120, 4080, 2040);
    SeatsAcross = numberBox(this, "SeatsAcross", 2280, 4080, 1560);
    // The drag and cabin boxes are left-aligned, the weights right-aligned.
    for (QLineEdit* box : {NumberOfPassengers, SeatsAcross}) box->setAlignment(Qt::AlignLeft);

    largerCaption(this, "Weight Estimation Approach", kRightCaption, 600, 2040);
    EstimationType = dropDown(this, "EstimationType", kRightBox, 600, 2280);
    struct WeightRow {
        const char* caption;
        const char* name;
        int top;
        QLineEdit** box;
        QLabel** units;
    };
    const WeightRow rows[] = {
        {"Fuselage Weight", "Weight", 1080, &Weight, &WeightUnits},
        {"Electical System Weight", "ElectricalSystemWeight", 1560, &ElectricalSystemWeight, &ElectricalSystemWeightUnits},
        {"Flight Controls Weight", "FlightControlsWeight", 2040, &FlightControlsWeight, &FlightControlsWeightUnits},
        {"Fuel System Weight", "FuelSystemWeight", 2520, &FuelSystemWeight, &FuelSystemWeightUnits},
        {"Avionics Weight", "AvionicsWeight", 3000, &AvionicsWeight, &AvionicsWeightUnits},
        {"Furnishings Weight", "FurnishingsWeight", 3480, &FurnishingsWeight, &FurnishingsWeightUnits},
        {"Passenger Weight", "PassengerWeight", 3960, &PassengerWeight, &PassengerWeightUnits},
        {"Cargo Weight", "CargoWeight", 4440, &CargoWeight, &CargoWeightUnits},
    };
    for (const WeightRow& r : rows) {
        QLabel* label = largerCaption(this, r.caption, kRightCaption, r.top, 2040);
        *r.box = numberBox(this, r.name, kRightBox, r.top, 1560);
        *r.units = unitLabel(this, (std::string(r.name) + "Units").c_str(), kUnits, r.top, 1200);
        if (*r.box == CargoWeight) CargoCaption = label;
        bounds().bound(**r.box, *r.units, r.caption, *r.box == PassengerWeight ? quantity::passengerMass : quantity::componentMass);
    }
    drag->bound(bounds());
    bounds().bound(*NumberOfPassengers, nullptr, "Number of Passengers", quantity::passengers);
    bounds().bound(*SeatsAcross, nullptr, "Seats Across", quantity::seatsAcross);

    FuelTank = button(this, "FuelTank", "Fuel Tank Properties", 960, 4560, 2160);
    Help = dialogButton(this, "Help", 2880, 5280);
    Reset = dialogButton(this, "Reset", 4560, 5280);
    OK = dialogButton(this, "OK", 2880, 5880);
    Cancel = dialogButton(this, "Cancel", 4560, 5880);
    setCancelButton(Cancel);

    QWidget* order[] = {drag->Finish, drag->LaminarFlowPercentage, drag->LnPDragFactor, drag->BaseArea,
                        drag->CoolingDrag, NumberOfPassengers, SeatsAcross, FuelTank, EstimationType, Weight,
                        ElectricalSystemWeight, FlightControlsWeight, FuelSystemWeight, AvionicsWeight,
                        FurnishingsWeight, PassengerWeight, CargoWeight, OK, Cancel, Help, Reset};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    watchControls();

    // The six estimates of the fuselage's structure and systems, read from it when shown.
    auto estimate = [this](double (FuselageClass::*weight)(const std::string&) const) {
        return [this, weight](const std::string& method) { return (curr_fus->*weight)(method); };
    };
    auto store = [this](void (FuselageClass::*set)(double)) {
        return [this, set](double kg) { (curr_fus->*set)(kg); };
    };
    m_estimates = {{
        {Weight, WeightUnits, estimate(&FuselageClass::Weight), store(&FuselageClass::user_weight_fuselage)},
        {ElectricalSystemWeight, ElectricalSystemWeightUnits, estimate(&FuselageClass::weight_electrical),
         store(&FuselageClass::user_weight_electrical)},
        {FlightControlsWeight, FlightControlsWeightUnits, estimate(&FuselageClass::weight_flight_controls),
         store(&FuselageClass::user_weight_flight_controls)},
        {FuelSystemWeight, FuelSystemWeightUnits, estimate(&FuselageClass::weight_fuel_system),
         store(&FuselageClass::user_weight_fuel_system)},
        {AvionicsWeight, AvionicsWeightUnits, estimate(&FuselageClass::weight_avionics),
         store(&FuselageClass::user_weight_avionics)},
        {FurnishingsWeight, FurnishingsWeightUnits, estimate(&FuselageClass::weight_furnishings),
         store(&FuselageClass::user_weight_furnishings)},
    }};

    Form_Load();
    connect(EstimationType, &QComboBox::currentIndexChanged, this,
            [this] { guarded("FuselageProps.EstimationType_Click", *this, [&] { EstimationType_Click(); }); });
    connect(FuelTank, &QPushButton::clicked, this,
            [this] { guarded("FuselageProps.FuelTank_Click", *this, [&] { FuelTank_Click(); }); });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("FuselageProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { guarded("FuselageProps.Cancel_Click", *this, [&] { Cancel_Click(); }); });
    connect(Reset, &QPushButton::clicked, this,
            [this] { guarded("FuselageProps.Reset_Click", *this, [&] { loadValues(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("FuselageProps.Help_Click", *this, [&] { Help::showHelp("Fuselage Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

FuselageProps::~FuselageProps() = default;

void FuselageProps::Form_Load() {
    drag->fillFinishes();
    fillWeightMethods(*EstimationType);
}

FuselageProps& FuselageProps::instance() { return formOwnedBy<FuselageProps>(dialogOwner()); }

void FuselageProps::runForm(FuselageClass* fus, CabinClass* cabin) {
    FuselageProps& form = instance();
    form.showForm(fus, cabin);
    if (form.closedByBox()) delete &form;
}

void FuselageProps::showForm(FuselageClass* fus, CabinClass* cabin) {
    curr_fus = fus;
    curr_cabin = cabin;
    if (!fus || !cabin) {
        curr_fus = nullptr;
        return;
    }
    guarded("FuselageProps.runForm", *this, [&] {
        if (curr_fus->document()) curr_fus->document()->readBackViews();
        loadValues();
    });
    runModal();
}

void FuselageProps::loadValues() {
    if (!curr_fus) return;
    m_shown.clear();
    drag->load(*curr_fus, m_shown);
    m_shown.showPlain(*NumberOfPassengers, curr_cabin->nPassengers());
    m_shown.showPlain(*SeatsAcross, curr_cabin->seats_across);
    m_shown.show(*PassengerWeight, *PassengerWeightUnits, curr_cabin->passenger_weight, "kg", UnitSystems::user_weight);
    // The row is shown again for a cabin that has cargo: a hidden box would hide a weight OK stores.
    const bool cargo = curr_cabin->weight_cargo >= 1e-8;
    if (cargo) {
        m_shown.show(*CargoWeight, *CargoWeightUnits, curr_cabin->weight_cargo, "kg", UnitSystems::user_weight);
    } else {
        CargoWeight->clear();
        CargoWeightUnits->setText(QString::fromStdString(UnitSystems::user_weight));
    }
    showCargoRow(cargo);
    showWeightMethod(*EstimationType, curr_fus->weight_est_type());
    updateWeights(m_estimates, curr_fus->weight_est_type(), true, m_shown);
}

void FuselageProps::showCargoRow(bool visible) {
    CargoCaption->setVisible(visible);
    CargoWeight->setVisible(visible);
    CargoWeightUnits->setVisible(visible);
}

void FuselageProps::EstimationType_Click() {
    if (!curr_fus) return;
    updateWeights(m_estimates, EstimationType->currentText().toStdString(), false, m_shown);
}

bool FuselageProps::checkEntry(QLineEdit& box) {
    for (const EstimateBox& e : m_estimates)
        if (e.box == &box) parseEntry(box, *e.units, "kg");
    if (&box == PassengerWeight) parseEntry(box, *PassengerWeightUnits, "kg");
    if (&box == CargoWeight) parseEntry(box, *CargoWeightUnits, "kg");
    return true;
}

bool FuselageProps::countsAcceptable(std::int32_t& passengers, std::int32_t& seats_across) {
    // Halves to the even neighbour: nearbyint in the default rounding mode.
    const double p = std::nearbyint(m_shown.plainValue(*NumberOfPassengers));
    const double s = std::nearbyint(m_shown.plainValue(*SeatsAcross));
    QLineEdit* refused = nullptr;
    const char* message = nullptr;
    if (!(p >= 0 && p <= 32767)) {
        refused = NumberOfPassengers;
        message = passengersMessage;
    } else if (!((s >= 1 && s <= 32767) || (s == 0 && p == 0))) {
        // Passengers with no seat across would make a cabin of no rows.
        refused = SeatsAcross;
        message = seatsAcrossMessage;
    }
    if (refused) {
        ui::msgBox(message);
        refused->setFocus();
        refused->selectAll();
        return false;
    }
    passengers = static_cast<std::int32_t>(p);
    seats_across = static_cast<std::int32_t>(s);
    return true;
}

void FuselageProps::acceptForm(std::int32_t passengers, std::int32_t seats_across) {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_fus) return;
    drag->accept(*curr_fus, m_shown);
    curr_cabin->update(passengers, seats_across);
    curr_cabin->passenger_weight = m_shown.value(*PassengerWeight, *PassengerWeightUnits, "kg");
    // Also while the row is hidden: its empty box stores no cargo.
    curr_cabin->weight_cargo = m_shown.value(*CargoWeight, *CargoWeightUnits, "kg");
    const std::string method = EstimationType->currentText().toStdString();
    curr_fus->weight_est_type(method);
    acceptWeights(m_estimates, method, m_shown);
}

void FuselageProps::FuelTank_Click() {
    if (!curr_fus || !curr_fus->document()) return;
    FuelTankClass* tank = nullptr;
    for (const auto& t : curr_fus->document()->fuel_tanks) {
        auto* candidate = dynamic_cast<FuelTankClass*>(t.get());
        if (candidate && !candidate->isWingTank()) {
            tank = candidate;
            break;
        }
    }
    FuelTankProps::runForm(tank, nullptr);
}

void FuselageProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    std::int32_t passengers = 0, seats_across = 0;
    if (curr_fus && !countsAcceptable(passengers, seats_across)) return;
    acceptForm(passengers, seats_across);
    Cancel_Click();
}

void FuselageProps::Cancel_Click() {
    cancelCleanUp();
    hide();
}

std::string FuselageProps::memberDump() const {
    std::ostringstream s;
    s << "curr_fus = " << (curr_fus ? "{FuselageClass}" : "Nothing") << "\r\n";
    s << "curr_cabin = " << (curr_cabin ? "{CabinClass}" : "Nothing") << "\r\n";
    return s.str();
}
