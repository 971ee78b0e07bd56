#include "component_dialogs/NacelleProps.h"

#include "component_dialogs/FormLayout.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/drawing.h"
#include "fuselage/NacelleClass.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/CaptionFit.h"
#include "wing_dialogs/DialogSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sstream>

using namespace form_layout;

NacelleProps::NacelleProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Nacelle Properties");
    setFixedSize(twips(5265), twips(4860));
    drag = std::make_unique<BodyDragBoxes>(this, BodyDragBoxes::Layout{120, 840, 2280, Qt::AlignRight});
    largerCaption(this, "Weight Estimation Approach", 120, 2640, 2040);
    EstimationType = dropDown(this, "EstimationType", 2280, 2640, 2280);
    largerCaption(this, "Nacelle Weight", 120, 3120, 2040);
    Weight = numberBox(this, "Weight", 2280, 3120, 1560);
    WeightUnits = unitLabel(this, "WeightUnits", 3960, 3120, 1200);
    drag->bound(bounds());
    bounds().bound(*Weight, WeightUnits, "Nacelle Weight", quantity::componentMass);
    Help = dialogButton(this, "Help", 1080, 3720);
    Reset = dialogButton(this, "Reset", 2760, 3720);
    OK = dialogButton(this, "OK", 1080, 4320);
    Cancel = dialogButton(this, "Cancel", 2760, 4320);
    setCancelButton(Cancel);

    QWidget* order[] = {drag->Finish, drag->LaminarFlowPercentage, drag->LnPDragFactor, drag->BaseArea,
                        drag->CoolingDrag, EstimationType, Weight, OK, Cancel, Help, Reset};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    watchControls();
    m_estimate = {{{Weight, WeightUnits, [this](const std::string& method) { return curr_nac->Weight(method); },
                    [this](double kg) { curr_nac->user_weight_nacelle(kg); }}}};

    Form_Load();
    connect(EstimationType, &QComboBox::currentIndexChanged, this,
            [this] { guarded("NacelleProps.EstimationType_Click", *this, [&] { EstimationType_Click(); }); });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("NacelleProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { guarded("NacelleProps.Cancel_Click", *this, [&] { Cancel_Click(); }); });
    connect(Reset, &QPushButton::clicked, this,
            [this] { guarded("NacelleProps.Reset_Click", *this, [&] { loadValues(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("NacelleProps.Help_Click", *this, [&] { Help::showHelp("Nacelle Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

NacelleProps::~NacelleProps() = default;

void NacelleProps::Form_Load() {
    drag->fillFinishes();
    fillWeightMethods(*EstimationType);
}

NacelleProps& NacelleProps::instance() { return formOwnedBy<NacelleProps>(dialogOwner()); }

void NacelleProps::runForm(NacelleClass* nac) {
    NacelleProps& form = instance();
    form.showForm(nac);
    if (form.closedByBox()) delete &form;
}

void NacelleProps::showForm(NacelleClass* nac) {
    curr_nac = nac;
    if (!nac) return;
    guarded("NacelleProps.runForm", *this, [&] {
        if (curr_nac->document()) curr_nac->document()->readBackViews();
        loadValues();
    });
    runModal();
}

void NacelleProps::loadValues() {
    if (!curr_nac) return;
    m_shown.clear();
    drag->load(*curr_nac, m_shown);
    showWeightMethod(*EstimationType, curr_nac->weight_est_type());
    updateWeights(m_estimate, curr_nac->weight_est_type(), true, m_shown);
}

void NacelleProps::EstimationType_Click() {
    if (!curr_nac) return;
    updateWeights(m_estimate, EstimationType->currentText().toStdString(), false, m_shown);
}

bool NacelleProps::checkEntry(QLineEdit& box) {
    if (&box == Weight) parseEntry(box, *WeightUnits, "kg");
    return true;
}

void NacelleProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_nac) return;
    drag->accept(*curr_nac, m_shown);
    const std::string method = EstimationType->currentText().toStdString();
    curr_nac->weight_est_type(method);
    acceptWeights(m_estimate, method, m_shown);
}

void NacelleProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    acceptForm();
    Cancel_Click();
}

void NacelleProps::Cancel_Click() {
    cancelCleanUp();
    hide();
}

std::string NacelleProps::memberDump() const {
    std::ostringstream s;
    s << "curr_nac = " << (curr_nac ? "{NacelleClass}" : "Nothing") << "\r\n";
    return s.str();
}
