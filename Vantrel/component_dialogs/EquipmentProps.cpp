#include "component_dialogs/EquipmentProps.h"

#include "component_dialogs/FormLayout.h"
#include "core/errors/ErrorCapture.h"
#include "core/settings/UnitSystems.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/EntryNotices.h"
#include "core_dialogs/EntryWidgets.h"
#include "document/AppClass.h"
#include "document/DesignEditGroup.h"
#include "document/DesignPick.h"
#include "document/drawing.h"
#include "gear_cabin/EquipmentClass.h"
#include "mainwindow/Help.h"
#include "mainwindow/OwnedForm.h"
#include "ui/CaptionFit.h"
#include "wing_dialogs/DialogSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sstream>

using namespace form_layout;

/// An entry with a unit: its box and label, the item's member, the unit it is held in and
/// the user's unit it is shown in.
struct EquipmentProps::Entry {
    QLineEdit* EquipmentProps::*box;
    QLabel* EquipmentProps::*units;
    double EquipmentClass::*value;
    const char* si_unit;
    const std::string* user_unit;
};

namespace {

using P = EquipmentProps;

// In the order they are shown, read and written.
const P::Entry kEntries[] = {
    {&P::Weight, &P::WeightUnits, &EquipmentClass::Weight, "kg", &UnitSystems::user_weight},
    {&P::CGOffset, &P::CGOffsetUnits, &EquipmentClass::cg_offset, "m", &UnitSystems::user_cg_excursion},
    {&P::EqWidth, &P::EqWidthUnits, &EquipmentClass::Width, "m", &UnitSystems::user_length},
    {&P::EqHeight, &P::EqHeightUnits, &EquipmentClass::Height, "m", &UnitSystems::user_length},
    {&P::EqLength, &P::EqLengthUnits, &EquipmentClass::Length, "m", &UnitSystems::user_length},
};

}  // namespace

EquipmentProps::EquipmentProps(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Equipment Properties");
    setFixedSize(twips(4575), twips(5235));
    largerCaption(this, "Name", 120, 240, 840);
    EqName = numberBox(this, "EqName", 1080, 240, 1560);
    EqName->setAlignment(Qt::AlignLeft);
    FixedEquipment = checkBox(this, "FixedEquipment", "Fixed Equipment", 1080, 720, 2400);
    const char* captions[] = {"Weight", "CG Offset", "Width", "Height", "Length"};
    const char* names[] = {"Weight", "CGOffset", "EqWidth", "EqHeight", "EqLength"};
    const char* units[] = {"WeightUnits", "CGOffsetUnits", "EqWidthUnits", "EqHeightUnits", "EqLengthUnits"};
    for (int i = 0; i < 5; ++i) {
        const int top = 1200 + 480 * i;
        largerCaption(this, captions[i], 120, top, 840);
        this->*kEntries[i].box = numberBox(this, names[i], 1080, top, 1560);
        this->*kEntries[i].units = unitLabel(this, units[i], 2760, top, 1680);
        bounds().bound(*(this->*kEntries[i].box), this->*kEntries[i].units, captions[i],
                       i == 0 ? quantity::componentMass : i == 1 ? quantity::position : quantity::size);
    }
    Help = dialogButton(this, "Help", 720, 3840);
    Reset = dialogButton(this, "Reset", 2400, 3840);
    OK = dialogButton(this, "OK", 720, 4440);
    Cancel = dialogButton(this, "Cancel", 2400, 4440);

    QWidget* order[] = {EqName, FixedEquipment, Weight, CGOffset, EqWidth, EqHeight, EqLength, OK, Cancel, Help, Reset};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    setDefaultAndCancel(OK, Cancel);
    watchControls();

    connect(OK, &QPushButton::clicked, this, [this] { guarded("EquipmentProps.OK_Click", *this, [&] { OK_Click(); }); });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        guarded("EquipmentProps.Cancel_Click", *this, [&] {
            cancelCleanUp();
            hide();
        });
    });
    connect(Reset, &QPushButton::clicked, this,
            [this] { guarded("EquipmentProps.Reset_Click", *this, [&] { loadValues(); }); });
    connect(Help, &QPushButton::clicked, this,
            [this] { guarded("EquipmentProps.Help_Click", *this, [&] { Help::showHelp("Equipment Properties.htm"); }); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

EquipmentProps& EquipmentProps::instance() { return formOwnedBy<EquipmentProps>(dialogOwner()); }

void EquipmentProps::showDialog(const char* title) {
    setWindowTitle(title);
    runModal();
}

void EquipmentProps::editExisting(EquipmentClass& eq) {
    EquipmentProps& form = instance();
    form.curr_eq = &eq;
    guarded("EquipmentProps.editExisting", form, [&] {
        if (eq.mydrawing) eq.mydrawing->readBackViews();
        form.loadValues();
    });
    form.showDialog("Equipment Properties");
    form.curr_eq = nullptr;
    if (form.closedByBox()) delete &form;
    // A changed name shows in the tree.
    if (theApp && theApp->fComponentsForm) theApp->fComponentsForm->updateForm(theApp->current_drawing().get());
}

void EquipmentProps::addNew() {
    if (!theApp || !theApp->current_drawing()) return;
    EquipmentProps& form = instance();
    form.curr_eq = nullptr;
    guarded("EquipmentProps.addNew", form, [&] { form.loadValues(); });
    form.user_cancelled = false;
    form.showDialog("Add New Equipment");
    if (form.closedByBox()) {   // as Cancel
        delete &form;
        return;
    }
    if (form.user_cancelled) return;
    guarded("EquipmentProps.addNew", form, [&] { form.placeNewItem(); });
}

void EquipmentProps::placeNewItem() {
    drawing& draw = *theApp->current_drawing();
    const DesignPick pick = pickForDesign(draw, pickPrompt);
    if (pick.designGone) return;
    if (pick.point) {
        // Its end may refuse the item and read the design anew: draw is not touched after it.
        const DesignEditGroup step(draw);
        const Point3& ref = *pick.point;
        auto item = std::make_shared<EquipmentClass>();
        // The values are read now, from the hidden dialog.
        const ShownValues::Accepting accepting(m_shown);
        item->initialize(draw, EqName->text().toStdString(), FixedEquipment->isChecked(), read(*Weight),
                         read(*CGOffset), ref.x, ref.y, ref.z, read(*EqWidth), read(*EqHeight), read(*EqLength));
        draw.equipment.push_back(item);
        curr_eq = nullptr;
        return;   // the step's end rebuilds the tree, with the item
    }
    if (theApp->fComponentsForm) theApp->fComponentsForm->updateForm(&draw);
}

double EquipmentProps::read(QLineEdit& box) const {
    for (const Entry& e : kEntries)
        if (this->*e.box == &box) return m_shown.value(box, *(this->*e.units), e.si_unit);
    return 0.0;
}

void EquipmentProps::loadValues() {
    m_shown.clear();
    if (!curr_eq) {
        EqName->clear();
        FixedEquipment->setChecked(false);
        for (const Entry& e : kEntries) {
            (this->*e.box)->clear();
            (this->*e.units)->setText(QString::fromStdString(*e.user_unit));
        }
        return;
    }
    EqName->setText(QString::fromStdString(curr_eq->Name));
    FixedEquipment->setChecked(curr_eq->fixed);
    for (const Entry& e : kEntries) m_shown.show(*(this->*e.box), *(this->*e.units), curr_eq->*e.value, e.si_unit, *e.user_unit);
}

bool EquipmentProps::checkEntry(QLineEdit& box) {
    for (const Entry& e : kEntries)
        if (this->*e.box == &box) return parseEntry(box, *(this->*e.units), e.si_unit);
    return true;
}

void EquipmentProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    if (!curr_eq) return;
    curr_eq->Name = EqName->text().toStdString();
    curr_eq->fixed = FixedEquipment->isChecked();
    for (const Entry& e : kEntries) curr_eq->*e.value = read(*(this->*e.box));
    curr_eq->update();
}

void EquipmentProps::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    // Taken as typed, as a removed item would be; the user learns what it does.
    if (read(*Weight) < 0.0) noticeEntry(*Weight, "a weight below 0 is taken as it is and makes the airplane lighter.");
    acceptForm();
    hide();
}

void EquipmentProps::cancelCleanUp() {
    curr_eq = nullptr;
    user_cancelled = true;
}

std::string EquipmentProps::memberDump() const {
    std::ostringstream s;
    s << "user_cancelled = " << (user_cancelled ? "True" : "False") << "\r\n";
    s << "curr_eq = " << (curr_eq ? "{EquipmentClass}" : "Nothing") << "\r\n";
    return s.str();
}
