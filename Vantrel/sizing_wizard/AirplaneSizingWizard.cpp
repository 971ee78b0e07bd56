// The form, its four pages and the page switching.

#include "sizing_wizard/AirplaneSizingWizard.h"

#include "core/units/DesignQuantities.h"
#include "core_dialogs/EntryWidgets.h"
#include "commands/DocumentCommands.h"
#include "core/errors/ErrorCapture.h"
#include "core_dialogs/FocusLeaveGuard.h"
#include "core_dialogs/TargetBounds.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/CaptionFit.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include <sstream>

namespace {

constexpr int kRowHeight = 285;   // twips of a box, list or label row

QFont tahoma() {
    QFont font("Tahoma");
    font.setPointSizeF(8.25);
    return font;
}

template <class Widget>
Widget* place(Widget* w, const char* name, int left, int top, int width, int height = kRowHeight) {
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
    w->setFont(tahoma());
    return w;
}

QLabel* label(QWidget* page, const char* name, const char* caption, int left, int top, int width) {
    auto* l = place(new QLabel(QString::fromUtf8(caption), page), name, left, top, width);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLineEdit* box(QWidget* page, const char* name, int left, int top, int width) {
    return place(new QLineEdit(page), name, left, top, width);
}

QComboBox* list(QWidget* page, const char* name, int left, int top, int width) {
    auto* c = place(new QComboBox(page), name, left, top, width);
    c->setEditable(false);   // pick only
    return c;
}

QCheckBox* check(QWidget* page, const char* name, const char* caption, const char* tip, int left, int top, int width) {
    auto* c = place(new QCheckBox(QString::fromUtf8(caption), page), name, left, top, width);
    c->setToolTip(QString::fromUtf8(tip));
    return c;
}

/// A default, restored by loadDefaults, kept with its control.
template <class Widget>
Widget* tagged(Widget* w, const char* tag) {
    w->setProperty("Tag", QString::fromUtf8(tag));
    return w;
}

AirplaneSizingWizard::ModalShow& modalShow() {
    static AirplaneSizingWizard::ModalShow show = [](AirplaneSizingWizard& form) { form.exec(); };
    return show;
}

}  // namespace

AirplaneSizingWizard::AirplaneSizingWizard(QWidget* parent) : QDialog(parent) {
    setObjectName("AirplaneSizingWizard");
    setWindowTitle("Airplane Sizing Wizard");
    setFixedSize(twips(9078), twips(6555));

    WizardTabs = new QTabBar(this);
    WizardTabs->setObjectName("WizardTabs");
    for (const char* tab : {"Information", "Requirements", "Configuration", "Advanced"}) WizardTabs->addTab(tab);
    WizardTabs->setExpanding(false);
    WizardTabs->setGeometry(twips(120), twips(120), twips(8655), WizardTabs->sizeHint().height());
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    const int frameTop = twips(120) + WizardTabs->sizeHint().height() - 1;
    frame->setGeometry(twips(120), frameTop, twips(8655), twips(120 + 5295) - frameTop);
    frame->lower();

    Pages = new QStackedWidget(this);
    Pages->setObjectName("Pages");
    Pages->setGeometry(twips(120) + 8, frameTop + 6, twips(7935), twips(4815));
    for (QWidget** page : {&Information, &Requirements, &Configuration, &Advanced}) {
        *page = new QWidget(Pages);
        Pages->addWidget(*page);
        (*page)->resize(Pages->size());   // the stack sizes its pages only when shown; their captions are fitted before
    }
    Information->setObjectName("Information");
    Requirements->setObjectName("Requirements");
    Configuration->setObjectName("Configuration");
    Advanced->setObjectName("Advanced");

    buildInformationPage();
    buildRequirementsPage();
    buildConfigurationPage();
    buildAdvancedPage();
    buildButtons();
    connectHandlers();
    Form_Load();
    changePage(1);
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

AirplaneSizingWizard& AirplaneSizingWizard::instance(QWidget* owner) { return formOwnedBy<AirplaneSizingWizard>(owner); }

void AirplaneSizingWizard::setModalShow(ModalShow show) {
    modalShow() = show ? std::move(show) : [](AirplaneSizingWizard& form) { form.exec(); };
}

void AirplaneSizingWizard::buildInformationPage() {
    QWidget* p = Information;
    label(p, "AircraftNameLabel", "Aircraft Name:", 1200, 480, 1440);
    AircraftName = tagged(box(p, "AircraftName", 2640, 480, 3240), "");
    label(p, "DesignerLabel", "Designer:", 1200, 1080, 1440);
    Designer = tagged(box(p, "Designer", 2640, 1080, 3240), "");
    label(p, "DesignDateLabel", "Design Date:", 1200, 1680, 1440);
    DesignDate = tagged(box(p, "DesignDate", 2640, 1680, 3240), "");
}

void AirplaneSizingWizard::buildRequirementsPage() {
    QWidget* p = Requirements;
    struct Row {
        QLineEdit* AirplaneSizingWizard::*box;
        QLabel* AirplaneSizingWizard::*units;
        const char* name;
        const char* unitsName;
        const char* caption;
        const char* designUnit;
        const char* tag;
        int top;
    };
    const Row rows[] = {
        {&AirplaneSizingWizard::PassengerWeight, &AirplaneSizingWizard::PassengerWeightUnits, "PassengerWeight",
         "PassengerWeightUnits", "Average Passenger Weight:", "lb", "180 lb", 840},
        {&AirplaneSizingWizard::Cargo, &AirplaneSizingWizard::CargoUnits, "Cargo", "CargoUnits", "Additional Cargo:",
         "lb", "50 lb", 1440},
        {&AirplaneSizingWizard::Range, &AirplaneSizingWizard::RangeUnits, "Range", "RangeUnits",
         "Range (w/o reserve):", "nmi", "400 nmi", 2040},
        {&AirplaneSizingWizard::CruiseSpeed, &AirplaneSizingWizard::CruiseSpeedUnits, "CruiseSpeed", "CruiseSpeedUnits",
         "Cruise Speed (@ sea level):", "knots", "100 knots", 2640},
        {&AirplaneSizingWizard::MaxROC, &AirplaneSizingWizard::MaxROCUnits, "MaxROC", "MaxROCUnits",
         "Max ROC (@ sea level):", "fpm", "2000 fpm", 3240},
    };
    label(p, "NumberPassengersLabel", "# of Passengers:", 480, 240, 2400);
    NumberPassengers = tagged(box(p, "NumberPassengers", 3000, 240, 1560), "2");
    for (const Row& r : rows) {
        label(p, (std::string(r.name) + "Label").c_str(), r.caption, 480, r.top, 2400);
        this->*r.box = tagged(box(p, r.name, 3000, r.top, 1560), r.tag);
        this->*r.units = label(p, r.unitsName, r.designUnit, 4680, r.top, 1320);
    }
    label(p, "StallSpeedLabel", "Stall Speed (power off, full flaps):", 120, 3840, 2760);
    StallSpeed = tagged(box(p, "StallSpeed", 3000, 3840, 1560), "45 knots");
    StallSpeedUnits = label(p, "StallSpeedUnits", "knots", 4680, 3840, 1320);
    label(p, "EngineTypeLabel", "Engine Type:", 480, 4440, 2400);
    EngineType = tagged(list(p, "EngineType", 3000, 4440, 1560), "Piston");
    EngineSelect = tagged(list(p, "EngineSelect", 4680, 4440, 2400), "Custom Engine");
}

void AirplaneSizingWizard::buildConfigurationPage() {
    QWidget* p = Configuration;
    label(p, "WingConfigurationLabel", "Wing Configuration:", 480, 360, 1560);
    WingConfiguration = tagged(list(p, "WingConfiguration", 2160, 360, 2400), "Monoplane");
    ForwardWingLabel = label(p, "ForwardWingLabel", "Main Wing", 2520, 960, 1800);
    AftWingLabel = label(p, "AftWingLabel", "Main Wing", 5160, 960, 1800);
    label(p, "WingPlacementLabel", "Wing Placement:", 480, 1320, 1560);
    ForwardWingPlacement = tagged(list(p, "ForwardWingPlacement", 2160, 1320, 2400), "Low Wing");
    AftWingPlacement = tagged(list(p, "AftWingPlacement", 4800, 1320, 2400), "Low Wing");
    label(p, "EmpennageLabel", "Empennage:", 480, 1920, 1560);
    Empennage = tagged(list(p, "Empennage", 2160, 1920, 2400), "Conventional");
    label(p, "LandingGearLabel", "Landing Gear:", 480, 2520, 1560);
    LandingGear = tagged(list(p, "LandingGear", 2160, 2520, 2400), "Tricycle");
    Retractable = tagged(check(p, "Retractable", "Retractable", "Retractable Gear?", 5040, 2520, 1560), "False");
    label(p, "SeatingLabel", "Seating:", 480, 3120, 1560);
    Seating = list(p, "Seating", 2160, 3120, 2400);
    label(p, "EngineConfigurationLabel", "Engine Configuration:", 480, 3720, 1560);
    EngineConfiguration = tagged(list(p, "EngineConfiguration", 2160, 3720, 2400), "Tractor");
}

void AirplaneSizingWizard::buildAdvancedPage() {
    QWidget* p = Advanced;
    struct Row {
        QCheckBox* AirplaneSizingWizard::*check;
        QLineEdit* AirplaneSizingWizard::*value;
        QLabel* AirplaneSizingWizard::*units;
        const char* name;
        const char* caption;
        const char* tip;
        int top;
    };
    const Row rows[] = {
        {&AirplaneSizingWizard::FixedGW, &AirplaneSizingWizard::FixedGWValue, &AirplaneSizingWizard::FixedGWUnits,
         "FixedGW", "Specify Gross Weight", "Fixed Gross Weight?", 480},
        {&AirplaneSizingWizard::FixedWingArea, &AirplaneSizingWizard::FixedWingAreaValue,
         &AirplaneSizingWizard::FixedWingAreaUnits, "FixedWingArea", "Specify Wing Area", "Fixed Wing Area?", 1080},
        {&AirplaneSizingWizard::FixedWingSpan, &AirplaneSizingWizard::FixedWingSpanValue,
         &AirplaneSizingWizard::FixedWingSpanUnits, "FixedWingSpan", "Specify Wing Span", "Fixed Wing Span?", 1680},
        {&AirplaneSizingWizard::FixedFusLength, &AirplaneSizingWizard::FixedFusLengthValue,
         &AirplaneSizingWizard::FixedFusLengthUnits, "FixedFusLength", "Specify Aircraft Length",
         "Fixed Aircraft Length?", 2280},
    };
    for (const Row& r : rows) {
        const std::string name = r.name;
        this->*r.check = tagged(check(p, r.name, r.caption, r.tip, 720, r.top, 2160), "False");
        this->*r.value = box(p, (name + "Value").c_str(), 3000, r.top, 1560);
        this->*r.units = label(p, (name + "Units").c_str(), "", 4680, r.top, 1320);
    }
    label(p, "FlapTypeLabel", "Flap Type", 1320, 2880, 1560);
    FlapType = list(p, "FlapType", 3000, 2880, 2400);
    label(p, "ClmaxLabel", "Aircraft Maximum Lift Coefficient", 480, 3480, 2400);
    Clmax = box(p, "Clmax", 3000, 3480, 1560);
    label(p, "DragAreaLabel", "Aircraft Equivalent Drag Area", 480, 4080, 2400);
    DragArea = box(p, "DragArea", 3000, 4080, 1560);
    DragAreaUnits = label(p, "DragAreaUnits", "ft^2", 4680, 4080, 1320);
}

void AirplaneSizingWizard::buildButtons() {
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left, int width) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(twips(left), twips(5640), twips(width), twips(360));
        // No button answers Enter.
        b->setAutoDefault(false);
        b->setDefault(false);
    };
    // Each caption underlines the letter that presses its button with alt.
    button(HelpButton, "HelpButton", "&Help", 240, 1080);
    button(CancelButton, "CancelButton", "&Cancel", 1440, 1080);
    button(ResetDefaults, "ResetDefaults", "&Load Defaults", 2640, 1320);
    button(PreviousButton, "PreviousButton", "<< &Back", 4800, 1080);
    button(NextButton, "NextButton", "&Next >>", 6120, 1200);
    button(FinishButton, "FinishButton", "&Finish", 7560, 1080);
}

void AirplaneSizingWizard::connectHandlers() {
    connect(WizardTabs, &QTabBar::currentChanged, this, [this] { WizardTabs_Click(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { NextButton_Click(); });
    connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousButton_Click(); });
    connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(ResetDefaults, &QPushButton::clicked, this,
            [this] { guarded("AirplaneSizingWizard.ResetDefaults_Click", *this, [&] { loadDefaults(); }); });
    connect(FinishButton, &QPushButton::clicked, this, [this] { FinishButton_Click(); });
    // Selections and check marks set by code run their handlers as the user's do.
    connect(EngineType, &QComboBox::currentIndexChanged, this, [this] { EngineType_Click(); });
    connect(FlapType, &QComboBox::currentIndexChanged, this, [this] { FlapType_Click(); });
    connect(WingConfiguration, &QComboBox::currentIndexChanged, this, [this] { WingConfiguration_Click(); });

    // Focus leaving a value box: checked first; a refused box keeps the focus and
    // the key or click that would have moved it does nothing.
    m_guard = new FocusLeaveGuard(this, [this](QLineEdit& box) { return m_bounds.holds(box) && checkEntered(box); });
    for (QWidget* w : findChildren<QWidget*>()) m_guard->watch(w);
    m_guard->letThrough(CancelButton);   // Cancel leaves whatever a box holds
    m_bounds.bound(*NumberPassengers, nullptr, "# of Passengers", quantity::seatedPassengers);
    m_bounds.bound(*PassengerWeight, PassengerWeightUnits, "Average Passenger Weight", quantity::passengerMass);
    m_bounds.bound(*Cargo, CargoUnits, "Additional Cargo", quantity::componentMass);
    m_bounds.bound(*Range, RangeUnits, "Range", targetBounds(m_shown, *Range, *RangeUnits, target::range));
    m_bounds.bound(*CruiseSpeed, CruiseSpeedUnits, "Cruise Speed",
                   targetBounds(m_shown, *CruiseSpeed, *CruiseSpeedUnits, target::cruiseSpeed));
    m_bounds.bound(*MaxROC, MaxROCUnits, "Max ROC", targetBounds(m_shown, *MaxROC, *MaxROCUnits, target::climbRate));
    m_bounds.bound(*StallSpeed, StallSpeedUnits, "Stall Speed",
                   targetBounds(m_shown, *StallSpeed, *StallSpeedUnits, target::stallSpeed));
    m_bounds.bound(*FixedGWValue, FixedGWUnits, "Gross Weight", quantity::grossWeight);
    m_bounds.bound(*FixedWingAreaValue, FixedWingAreaUnits, "Wing Area", quantity::wingArea);
    m_bounds.bound(*FixedWingSpanValue, FixedWingSpanUnits, "Wing Span", quantity::surfaceSpan);
    m_bounds.bound(*FixedFusLengthValue, FixedFusLengthUnits, "Aircraft Length", quantity::size);
    m_bounds.bound(*Clmax, nullptr, "Aircraft Maximum Lift Coefficient", quantity::liftCoefficient);
    m_bounds.bound(*DragArea, DragAreaUnits, "Aircraft Equivalent Drag Area", quantity::dragArea);
    // Left empty, Finish takes the flap type's lift coefficient and the sizing estimates the drag area.
    m_bounds.emptyMeansNotGiven(*Clmax);
    m_bounds.emptyMeansNotGiven(*DragArea);
}

void AirplaneSizingWizard::changePage(int new_page) {
    guarded("AirplaneSizingWizard.changePage", *this, [&] {
        if (new_page >= 1 && new_page <= 4) Pages->setCurrentIndex(new_page - 1);
        PreviousButton->setEnabled(new_page != 1);
        NextButton->setEnabled(new_page != 4);
    });
}

void AirplaneSizingWizard::showEntry(QWidget* entry) {
    for (int page = 0; page < Pages->count(); ++page)
        if (Pages->widget(page)->isAncestorOf(entry)) WizardTabs->setCurrentIndex(page);
    entry->setFocus();
}

void AirplaneSizingWizard::WizardTabs_Click() { changePage(WizardTabs->currentIndex() + 1); }

void AirplaneSizingWizard::NextButton_Click() {
    // Pressed by its letter the button takes no focus: the box the user is in is checked here,
    // before its page hides it.
    if (!m_guard->focusMayLeave(NextButton)) return;
    const int next = WizardTabs->currentIndex() + 2;
    if (next <= WizardTabs->count()) WizardTabs->setCurrentIndex(next - 1);
}

void AirplaneSizingWizard::PreviousButton_Click() {
    if (!m_guard->focusMayLeave(PreviousButton)) return;
    const int previous = WizardTabs->currentIndex();
    if (previous > 0) WizardTabs->setCurrentIndex(previous - 1);
}

void AirplaneSizingWizard::HelpButton_Click() {
    guarded("AirplaneSizingWizard.HelpButton_Click", *this, [&] {
        static const char* const topics[] = {"Design Information Worksheet.htm", "Requirements Worksheet.htm",
                                             "Configuration Worksheet.htm", "Advanced Options Worksheet.htm"};
        const int tab = WizardTabs->currentIndex() + 1;
        Help::showHelp(tab >= 1 && tab <= 4 ? topics[tab - 1] : "Airplane Sizing Wizard.htm");
    });
}

void AirplaneSizingWizard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        CancelButton_Click();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;   // Finish only by a deliberate click
    default: QDialog::keyPressEvent(event);
    }
}

void AirplaneSizingWizard::closeEvent(QCloseEvent* event) {
    m_finished = false;
    QDialog::closeEvent(event);
    // The next opening loads the form anew.
    deleteLater();
}

void AirplaneSizingWizard::CancelButton_Click() {
    m_finished = false;
    hide();
}

bool AirplaneSizingWizard::runWizard() {
    m_finished = false;
    // Cancel keeps the open design, and so does everything up to Finish.
    if (Actions::promptForSave(true) == static_cast<std::int32_t>(ui::Answer::Cancel)) return false;
    WizardTabs->setCurrentIndex(0);
    changePage(1);
    loadDefaults();
    AircraftName->setFocus();
    modalShow()(*this);
    return m_finished;
}

std::string AirplaneSizingWizard::memberDump() const {
    std::ostringstream s;
    s << "Page = " << WizardTabs->currentIndex() + 1 << "\r\n";
    s << "EngineType = " << EngineType->currentText().toStdString() << "\r\n";
    s << "WingConfiguration = " << WingConfiguration->currentText().toStdString() << "\r\n";
    s << "NumberPassengers = " << NumberPassengers->text().toStdString() << "\r\n";
    return s.str();
}
