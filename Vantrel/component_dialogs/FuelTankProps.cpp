#include "component_dialogs/FuelTankProps.h"

#include "component_dialogs/FormLayout.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/RelationRefusal.h"
#include "document/DesignRelations.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "gear_cabin/FuelTankClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/CaptionFit.h"
#include "wing_dialogs/DialogSupport.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sstream>
#include <string_view>

using namespace form_layout;

namespace {

using P = FuelTankProps;

/// A field of one kind of tank: its caption and box, tagged with the kind that shows them.
struct TankField {
    const char* tag;
    const char* caption;
    const char* name;
    QLineEdit* FuelTankProps::*box;
    int row;
};
// Fuselage captions stand at 240 (720 wide) with their boxes at 960; wing captions are 2280
// wide, and their boxes at 2640 cover the fuselage boxes' units labels.
const TankField kFields[] = {
    {"fuselage", "Width", "TankWidth", &P::TankWidth, 0},
    {"fuselage", "Height", "TankHeight", &P::TankHeight, 1},
    {"fuselage", "Length", "TankLength", &P::TankLength, 2},
    {"wing", "Inboard Edge (% Semi-Span)", "InboardEdge", &P::InboardEdge, 0},
    {"wing", "Span Extent (% Semi-Span)", "Span", &P::Span, 1},
    {"wing", "Forward Edge (% Chord)", "ForwardEdge", &P::ForwardEdge, 2},
    {"wing", "Chord Extent (% Chord)", "Chord", &P::Chord, 3},
};
constexpr int kRows[] = {1080, 1560, 2040, 2520};

}  // namespace

FuelTankProps::FuelTankProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Fuel Tank Properties");
    setFixedSize(twips(4455), twips(4950));
    CreateTank = button(this, "CreateTank", "New Fuel Tank", 600, 240, 1440);
    DeleteTank = button(this, "DeleteTank", "Remove Tank", 2280, 240, 1440);
    // The units labels first: in wing mode the wing boxes lie over them.
    TankWidthUnits = unitLabel(this, "TankWidthUnits", 2760, kRows[0], 1440);
    TankHeightUnits = unitLabel(this, "TankHeightUnits", 2760, kRows[1], 1440);
    TankLengthUnits = unitLabel(this, "TankLengthUnits", 2760, kRows[2], 1440);
    for (const TankField& f : kFields) {
        const bool wing = std::string_view(f.tag) == "wing";
        const QString tag = QString::fromUtf8(f.tag);
        largerCaption(this, f.caption, 240, kRows[f.row], wing ? 2280 : 720)->setProperty("Tag", tag);
        QLineEdit* box = numberBox(this, f.name, wing ? 2640 : 960, kRows[f.row], 1560);
        box->setProperty("Tag", tag);
        this->*f.box = box;
    }
    bounds().bound(*TankWidth, TankWidthUnits, "Width", quantity::size);
    bounds().bound(*TankHeight, TankHeightUnits, "Height", quantity::size);
    bounds().bound(*TankLength, TankLengthUnits, "Length", quantity::size);
    for (const TankField& f : kFields)
        if (std::string_view(f.tag) == "wing") bounds().bound(*(this->*f.box), nullptr, f.caption, quantity::share, 100.0);
    Label13 = largerCaption(this, "Fuel Volume", 360, 3240, 2040);
    FuelVolume = unitLabel(this, "FuelVolume", 2520, 3240, 1800);
    Help = dialogButton(this, "Help", 840, 3720);
    Reset = dialogButton(this, "Reset", 2520, 3720);
    OK = dialogButton(this, "OK", 840, 4320);
    Cancel = dialogButton(this, "Cancel", 2520, 4320);
    setDefaultAndCancel(OK, Cancel);

    QWidget* order[] = {CreateTank, DeleteTank, InboardEdge, TankWidth, Span, TankHeight, ForwardEdge,
                        TankLength, Chord, OK, Cancel, Help, Reset};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    watchControls();
    Label13->installEventFilter(this);
    FuelVolume->installEventFilter(this);

    connect(CreateTank, &QPushButton::clicked, this,
            [this] { guarded("FuelTankProps.CreateTank_Click", *this, [&] { CreateTank_Click(); }); });
    connect(DeleteTank, &QPushButton::clicked, this,
            [this] { guarded("FuelTankProps.DeleteTank_Click", *this, [&] { DeleteTank_Click(); }); });
    connect(OK, &QPushButton::clicked, this, [this] { guarded("FuelTankProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        guarded("FuelTankProps.Cancel_Click", *this, [&] {
            cancelCleanUp();
            hide();
        });
    });
    connect(Reset, &QPushButton::clicked, this,
            [this] { guarded("FuelTankProps.Reset_Click", *this, [&] { Reset_Click(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("FuelTankProps.Help_Click", *this, [&] { Help::showHelp("Fuel Tank Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

FuelTankProps& FuelTankProps::instance() { return formOwnedBy<FuelTankProps>(dialogOwner()); }

void FuelTankProps::runForm(FuelTankClass* tank, LiftingSurfaceClass* ls) {
    FuelTankProps& form = instance();
    form.showForm(tank, ls);
    if (form.closedByBox()) delete &form;
}

void FuelTankProps::showForm(FuelTankClass* tank, LiftingSurfaceClass* ls) {
    curr_ft = tank;
    curr_ls = ls;
    delete_on_cancel = false;
    guarded("FuelTankProps.runForm", *this, [&] {
        if (curr_ls)
            if (drawing* d = designOf(*curr_ls)) d->readBackViews();
        loadValues();
    });
    runModal();
}

drawing* FuelTankProps::design() const {
    if (curr_ls) return designOf(*curr_ls);
    return theApp ? theApp->current_drawing().get() : nullptr;
}

void FuelTankProps::loadValues() {
    enableDisableControls();
    switchForm(curr_ls ? "wing" : "fuselage");
    m_shown.clear();
    if (!curr_ft) {
        for (const TankField& f : kFields) (this->*f.box)->clear();
        FuelVolume->clear();
        return;
    }
    m_shown.showPlain(*InboardEdge, curr_ft->span_start, 100.0);
    m_shown.showPlain(*Span, curr_ft->span_extent, 100.0);
    m_shown.showPlain(*ForwardEdge, curr_ft->chord_start, 100.0);
    m_shown.showPlain(*Chord, curr_ft->chord_extent, 100.0);
    m_shown.show(*TankWidth, *TankWidthUnits, curr_ft->Width, "m", UnitSystems::user_length);
    m_shown.show(*TankHeight, *TankHeightUnits, curr_ft->Height, "m", UnitSystems::user_length);
    m_shown.show(*TankLength, *TankLengthUnits, curr_ft->Length, "m", UnitSystems::user_length);
    updateVolume();
}

void FuelTankProps::enableDisableControls() {
    const bool tank = curr_ft != nullptr;
    // A fuselage tank is placed by the cabin and shaped by the fuselage: none without them.
    const drawing* d = design();
    const bool can_create = d && (curr_ls || (d->Fuselage && d->Cabin));
    CreateTank->setEnabled(!tank && can_create);
    DeleteTank->setEnabled(tank);
    for (const TankField& f : kFields) (this->*f.box)->setEnabled(tank);
}

void FuelTankProps::switchForm(const QString& which) {
    for (QWidget* control : findChildren<QWidget*>()) {
        const QString tag = control->property("Tag").toString();
        if (!tag.isEmpty()) control->setVisible(tag == which);
    }
}

void FuelTankProps::updateVolume() {
    if (!curr_ft) {
        FuelVolume->clear();
        return;
    }
    // A box holding a number beyond its range gives no volume until it is mended.
    for (const QLineEdit* box : {InboardEdge, Span, ForwardEdge, Chord, TankWidth, TankHeight, TankLength})
        if (bounds().refusal(*box)) {
            FuelVolume->clear();
            return;
        }
    double volume = 0.0;
    if (curr_ft->isWingTank()) {
        volume = curr_ft->wingTankVolume(m_shown.plainValue(*InboardEdge, 100.0), m_shown.plainValue(*Span, 100.0),
                                         m_shown.plainValue(*ForwardEdge, 100.0), m_shown.plainValue(*Chord, 100.0));
    } else {
        volume = m_shown.value(*TankWidth, *TankWidthUnits, "m") * m_shown.value(*TankHeight, *TankHeightUnits, "m") *
                 m_shown.value(*TankLength, *TankLengthUnits, "m");
    }
    const std::string unit = UnitSystems::user_fuel_volume;
    FuelVolume->setText(QString::fromStdString(Macros::formatNumber(Ostrand::ConvertUnits(volume, "m^3", unit)) + " " + unit));
}

bool FuelTankProps::checkEntry(QLineEdit& box) {
    if (&box == TankWidth) parseEntry(box, *TankWidthUnits, "m");
    if (&box == TankHeight) parseEntry(box, *TankHeightUnits, "m");
    if (&box == TankLength) parseEntry(box, *TankLengthUnits, "m");
    guarded("FuelTankProps.updateVolume", *this, [&] { updateVolume(); });
    return true;
}

bool FuelTankProps::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Label13 || watched == FuelVolume) && event->type() == QEvent::MouseButtonRelease)
        guarded("FuelTankProps.FuelVolume_Click", *this, [&] { updateVolume(); });
    return PropertyDialog::eventFilter(watched, event);
}

void FuelTankProps::CreateTank_Click() {
    drawing* d = design();
    if (curr_ft || !d) return;
    auto tank = std::make_shared<FuelTankClass>();
    d->fuel_tanks.push_back(tank);
    curr_ft = tank.get();
    delete_on_cancel = true;
    if (!curr_ls) {
        FuelTankClass& t = *tank;
        t.initialize(*d, "Fuselage Tank", nullptr);
        t.Length = Ostrand::ConvertUnits(1.0, "ft", "m");
        t.ref.x = d->Cabin->refPoint().x - t.Length;
        t.ref.y = d->Fuselage->ref_point().y;
        t.ref.z = d->Fuselage->getMiddle(t.ref.x);
        t.Width = 0.5 * d->Fuselage->getWidth(t.ref.x, t.ref.z);
        t.Height = 0.2 * (d->Fuselage->getTop(t.ref.x) - d->Fuselage->getBottom(t.ref.x));
    } else {
        tank->initialize(*d, "Wing Tank", curr_ls);
        curr_ls->fuel_tank = tank.get();
        tank->ls = curr_ls;
        tank->chord_extent = 0.3;
        tank->chord_start = 0.1;
        tank->span_extent = 0.3;
        tank->span_start = 0.2;
    }
    loadValues();
}

void FuelTankProps::DeleteTank_Click() {
    if (!curr_ft) return;
    curr_ft->clear();   // the last owner lets go: the tank is gone
    curr_ft = nullptr;
    if (theApp && theApp->fComponentsForm) theApp->fComponentsForm->updateForm(theApp->current_drawing().get());
    loadValues();
}

void FuelTankProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_ft) {
        curr_ls = nullptr;
        delete_on_cancel = false;
        return;
    }
    if (curr_ft->isWingTank()) {
        curr_ft->ls = curr_ls;
        curr_ft->chord_start = m_shown.plainValue(*ForwardEdge, 100.0);
        curr_ft->chord_extent = m_shown.plainValue(*Chord, 100.0);
        curr_ft->span_start = m_shown.plainValue(*InboardEdge, 100.0);
        curr_ft->span_extent = m_shown.plainValue(*Span, 100.0);
    } else {
        curr_ft->Width = m_shown.value(*TankWidth, *TankWidthUnits, "m");
        curr_ft->Height = m_shown.value(*TankHeight, *TankHeightUnits, "m");
        curr_ft->Length = m_shown.value(*TankLength, *TankLengthUnits, "m");
    }
    curr_ft->update();
    if (curr_ft->mydrawing) curr_ft->mydrawing->runUpdateMirrorObjects();
}

void FuelTankProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    if (curr_ft && curr_ft->isWingTank() &&
        (!holdsTogether(relation::tankWithinWing(m_shown.plainValue(*InboardEdge, 100.0), m_shown.plainValue(*Span, 100.0), "span"),
                        *Span, "Inboard Edge (% Semi-Span) and Span Extent (% Semi-Span)") ||
         !holdsTogether(relation::tankWithinWing(m_shown.plainValue(*ForwardEdge, 100.0), m_shown.plainValue(*Chord, 100.0), "chord"),
                        *Chord, "Forward Edge (% Chord) and Chord Extent (% Chord)")))
        return;
    acceptForm();
    delete_on_cancel = false;
    cancelCleanUp();
    hide();
}

void FuelTankProps::cancelCleanUp() {
    if (curr_ft && delete_on_cancel) curr_ft->clear();
    curr_ft = nullptr;
    curr_ls = nullptr;
    delete_on_cancel = false;
}

void FuelTankProps::Reset_Click() {
    if (curr_ft && delete_on_cancel) {
        curr_ft->clear();
        curr_ft = nullptr;
    }
    loadValues();
}

std::string FuelTankProps::memberDump() const {
    std::ostringstream s;
    s << "curr_ft = " << (curr_ft ? "{FuelTankClass}" : "Nothing") << "\r\n";
    s << "curr_ls = " << (curr_ls ? "{LiftingSurfaceClass}" : "Nothing") << "\r\n";
    s << "delete_on_cancel = " << (delete_on_cancel ? "True" : "False") << "\r\n";
    return s.str();
}
