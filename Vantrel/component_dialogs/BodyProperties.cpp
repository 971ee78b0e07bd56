#include "component_dialogs/BodyProperties.h"

#include "component_dialogs/FormLayout.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/EntryBounds.h"
#include "core_dialogs/ShownValues.h"
#include "fuselage/DragSettings.h"
#include "wing_dialogs/DialogSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <iterator>

namespace {

struct FinishRow {
    const char* name;
    double roughness;   // ft
};
const FinishRow kFinishes[] = {
    {"Smooth Paint", 2.08e-5},
    {"Production Sheet Metal", 1.33e-5},
    {"Polished Sheet Metal", 5e-6},
    {"Smooth Molded Composite", 1.7e-6},
};
constexpr int kFinishCount = static_cast<int>(std::size(kFinishes));
constexpr double kMatch = 1e-8;   // ft

}  // namespace

std::string surfaceFinishString(double k) {
    for (const FinishRow& f : kFinishes)
        if (std::abs(f.roughness - k) < kMatch) return f.name;
    return "Other (" + Macros::generalNumberText(k) + " ft)";
}

double surfaceRoughnessValue(const std::string& s) {
    for (const FinishRow& f : kFinishes)
        if (s == f.name) return f.roughness;
    return kFinishes[0].roughness;
}

BodyDragBoxes::BodyDragBoxes(QWidget* parent, const Layout& layout) {
    using namespace form_layout;
    const int top = layout.top;
    largerCaption(parent, "Surface Finish", layout.finishCaptionLeft, top, 1320);
    Finish = dropDown(parent, "Finish", layout.finishLeft, top, 2280);
    largerCaption(parent, "Laminar Flow Percentage", 120, top + 480, 2040);
    LaminarFlowPercentage = numberBox(parent, "LaminarFlowPercentage", 2280, top + 480, 1560);
    largerCaption(parent, "Leakage and Protuberance\nDrag Factor", 120, top + 960 - 80, 2040, 480);
    LnPDragFactor = numberBox(parent, "LnPDragFactor", 2280, top + 960, 1560);
    largerCaption(parent, "Base  Area Percentage", 120, top + 1440, 2040);
    BaseArea = numberBox(parent, "BaseArea", 2280, top + 1440, 1560);
    largerCaption(parent, "Cooling Drag Factor", 120, top + 1920, 2040);
    CoolingDrag = numberBox(parent, "CoolingDrag", 2280, top + 1920, 1560);
    for (QLineEdit* box : {LaminarFlowPercentage, LnPDragFactor, BaseArea, CoolingDrag}) box->setAlignment(layout.boxAlignment);
}

void BodyDragBoxes::fillFinishes() {
    Finish->clear();
    for (const FinishRow& f : kFinishes) Finish->addItem(f.name);
}

void BodyDragBoxes::load(const DragSettings& body, ShownValues& shown) {
    showChoice(*Finish, kFinishCount, QString::fromStdString(surfaceFinishString(body.skin_roughness())));
    shown.showPlain(*LaminarFlowPercentage, body.laminar_percentage(), 100.0);
    shown.showPlain(*LnPDragFactor, body.lnp_drag_factor());
    shown.showPlain(*CoolingDrag, body.cooling_drag_factor());
    shown.showPlain(*BaseArea, body.base_area_percentage(), 100.0);
}

void BodyDragBoxes::accept(DragSettings& body, const ShownValues& shown) const {
    if (Finish->currentIndex() < kFinishCount)
        body.skin_roughness(surfaceRoughnessValue(Finish->currentText().toStdString()));
    body.laminar_percentage(shown.plainValue(*LaminarFlowPercentage, 100.0));
    body.lnp_drag_factor(shown.plainValue(*LnPDragFactor));
    body.base_area_percentage(shown.plainValue(*BaseArea, 100.0));
    body.cooling_drag_factor(shown.plainValue(*CoolingDrag));
}

void BodyDragBoxes::bound(EntryBounds& bounds) const {
    bounds.bound(*LaminarFlowPercentage, nullptr, "Laminar Flow Percentage", quantity::share, 100.0);
    bounds.bound(*LnPDragFactor, nullptr, "Leakage and Protuberance Drag Factor", quantity::dragFactor);
    bounds.bound(*BaseArea, nullptr, "Base Area Percentage", quantity::share, 100.0);
    bounds.bound(*CoolingDrag, nullptr, "Cooling Drag Factor", quantity::dragFactor);
}

void fillWeightMethods(QComboBox& list) {
    list.clear();
    list.addItems(weightApproaches());
    list.setCurrentText("Average Method");
}

void showWeightMethod(QComboBox& list, const std::string& method) {
    showChoice(list, static_cast<int>(weightApproaches().size()), QString::fromStdString(method));
}

void updateWeights(std::span<const EstimateBox> boxes, const std::string& est_type, bool set_entries,
                   ShownValues& shown) {
    const bool user = est_type == "User Defined";
    if (!user || set_entries)
        for (const EstimateBox& b : boxes) shown.showWeight(*b.box, *b.units, [&] { return b.estimate(est_type); });
    for (const EstimateBox& b : boxes) b.box->setEnabled(user);
}

void acceptWeights(std::span<const EstimateBox> boxes, const std::string& est_type, const ShownValues& shown) {
    if (est_type != "User Defined") return;
    for (const EstimateBox& b : boxes) b.setUserWeight(shown.value(*b.box, *b.units, "kg"));
}
