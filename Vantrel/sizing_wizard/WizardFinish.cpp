// Finish, which turns the pages into a new sized design, and its reverse, which
// fills the pages from the current design's requirements.

#include "sizing_wizard/AirplaneSizingWizard.h"

#include "cad/model/Document.h"
#include "commands/DocumentCommands.h"
#include "commands/ViewCommands.h"
#include "core/errors/ErrorCapture.h"
#include "core_dialogs/EntryNotices.h"
#include "core_dialogs/FocusLeaveGuard.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/AppClass.h"
#include "document/DesignParameters.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "sizing/RequirementsCheck.h"
#include "sizing/Sizing.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

#include <cmath>
#include <string_view>
#include <vector>

namespace {

std::string text(const QLineEdit* box) { return box->text().toStdString(); }
std::string text(const QComboBox* list) { return list->currentText().toStdString(); }
std::string text(const QLabel* label) { return label->text().toStdString(); }

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int16_t wholeNumber(const std::string& s) {
    return static_cast<std::int16_t>(std::nearbyint(Functions::getNumber(s)));
}

// Matching is exact. A text that is none of the three named here, an empty one included, gets code
// 1, which flapText turns back into "Plain Flaps".
std::int16_t flapCode(const std::string& ftype) {
    if (ftype == "None") return 0;
    if (ftype == "Fowler Flaps") return 2;
    if (ftype == "Split Flaps") return 3;
    return 1;
}

// The inverse of flapCode. loadExisting looks the returned text up in the FlapType list, so a
// wording changed here has to change in flapCode and in that list as well.
const char* flapText(std::int16_t code) {
    switch (code) {
    case 0: return "None";
    case 2: return "Fowler Flaps";
    case 3: return "Split Flaps";
    default: return "Plain Flaps";
    }
}

// A partially checked box counts as on.
bool isOn(const QCheckBox* c) { return c->checkState() != Qt::Unchecked; }

}  // namespace

// Reads the pages without changing them. Each quantity is asked for in one fixed unit (kg, m, m/s
// or m^2), and the unit text beside most of them is kept so that loadExisting can show the value
// in it again. FinishButton_Click calls this twice, first on scratch parameters for its checks and
// then on the new drawing's own. Fields not assigned here keep the value p came with.
void AirplaneSizingWizard::writeParams(DesignParameters& p) const {
    p.AircraftName = text(AircraftName);
    p.Designer = text(Designer);
    p.DesignDate = text(DesignDate);
    p.NumberPassengers = wholeNumber(text(NumberPassengers));
    p.PassengerWeight = m_shown.value(*PassengerWeight, *PassengerWeightUnits, "kg");
    p.PassengerWeightUnits = text(PassengerWeightUnits);
    p.Cargo = m_shown.value(*Cargo, *CargoUnits, "kg");
    p.CargoUnits = text(CargoUnits);
    p.Range = m_shown.value(*Range, *RangeUnits, "m");
    p.RangeUnits = text(RangeUnits);
    p.CruiseSpeed = m_shown.value(*CruiseSpeed, *CruiseSpeedUnits, "m/s");
    p.CruiseSpeedUnits = text(CruiseSpeedUnits);
    p.MaxROC = m_shown.value(*MaxROC, *MaxROCUnits, "m/s");
    p.MaxROCUnits = text(MaxROCUnits);
    p.StallSpeed = m_shown.value(*StallSpeed, *StallSpeedUnits, "m/s");
    p.StallSpeedUnits = text(StallSpeedUnits);
    p.EngineType = text(EngineType);
    p.EngineSelect = text(EngineSelect);
    p.WingConfiguration = text(WingConfiguration);
    p.ForwardWingPlacement = text(ForwardWingPlacement);
    p.AftWingPlacement = text(AftWingPlacement);
    p.Empennage = text(Empennage);
    p.LandingGear = text(LandingGear);
    p.Retractable = isOn(Retractable);
    p.CockpitEnclosure = "Enclosed Cabin";
    const std::string seating = text(Seating);
    // Only the first character is read, so "4 Across" gives 4, and an option has to begin with a
    // single-digit count. No selection gives 0.
    p.Seating = seating.empty() ? 0 : wholeNumber(seating.substr(0, 1));
    p.EngineConfiguration = text(EngineConfiguration);
    p.FixedGrossWeight = isOn(FixedGW);
    p.FixedWingArea = isOn(FixedWingArea);
    p.FixedWingSpan = isOn(FixedWingSpan);
    p.FixedFusLength = isOn(FixedFusLength);
    // The four sizes are written only when their box is ticked; otherwise p keeps the size it
    // already had.
    if (p.FixedGrossWeight) p.GrossWeight = m_shown.value(*FixedGWValue, *FixedGWUnits, "kg");
    if (p.FixedWingArea) p.WingArea = m_shown.value(*FixedWingAreaValue, *FixedWingAreaUnits, "m^2");
    if (p.FixedWingSpan) p.WingSpan = m_shown.value(*FixedWingSpanValue, *FixedWingSpanUnits, "m");
    if (p.FixedFusLength) p.FusLength = m_shown.value(*FixedFusLengthValue, *FixedFusLengthUnits, "m");
    p.Clmax = m_shown.plainValue(*Clmax);
    p.FlapType = flapCode(text(FlapType));
    // The negated comparison also catches NaN, which a plain "less than" would let through. An
    // entry of 0 is replaced by the approximation for the chosen flap type, while 1.6 is kept.
    if (!(p.Clmax >= 1e-8)) p.Clmax = getApproxClmax(text(FlapType));
    // A blank box is stored as 0, which FinishButton_Click and loadExisting both take, by their
    // 1e-8 threshold, to mean that no drag area was entered.
    p.DragArea = DragArea->text().trimmed().isEmpty() ? 0.0 : m_shown.value(*DragArea, *DragAreaUnits, "m^2");
    p.DragAreaUnits = text(DragAreaUnits);
}

// Finds the entry by comparing the start of the message with a table, so rewording a refusal in
// the sizing requires the same change here. A message that matches no opening leaves the focus
// where it is.
void AirplaneSizingWizard::focusProblemEntry(const std::string& problem) {
    // The entry each of the sizing's refusals is about, by the words it opens with.
    const std::pair<std::string_view, QWidget*> entries[] = {
        {"The cruise speed", CruiseSpeed},        {"The stall speed", StallSpeed},
        {"The maximum lift coefficient", Clmax},  {"The range", Range},
        {"The weight of an occupant", PassengerWeight}, {"The cargo", Cargo},
        {"The rate of climb", MaxROC},             {"The number of occupants", NumberPassengers},
        {"The cabin needs", Seating},             {"A design without engines", EngineConfiguration},
        {"A glider", NumberPassengers},           {"A custom engine", EngineType},
        {"The engine", EngineSelect},
    };
    for (const auto& [opening, entry] : entries) {
        if (!problem.starts_with(opening)) continue;
        showEntry(entry);
        return;
    }
}

// Works in two stages. Every check up to the sizing trial returns with the open design untouched;
// after that the old design is discarded and the new one is built in the same document. A new
// check that can refuse belongs before closeDrawing.
void AirplaneSizingWizard::FinishButton_Click() {
    guarded("AirplaneSizingWizard.FinishButton_Click", *this, [&] {
        // Reached by the keyboard the entered box has not been checked yet.
        if (!m_guard->focusMayLeave(FinishButton)) return;
        if (!fixedSizesGiven()) return;
        if (!theApp || !theApp->CAD) return;
        // Scratch parameters, so that a refused set of requirements never reaches the open design.
        DesignParameters wanted;
        writeParams(wanted);
        const std::vector<std::string> problems = Sizing::requirementProblems(wanted, theApp->engines());
        if (!problems.empty()) {
            std::string message = "The design cannot be sized:";
            // All problems are listed, one to a line, but only the first decides which entry is
            // shown afterwards.
            for (const std::string& line : problems) message += "\n" + line;
            ui::msgBox(message, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel");
            focusProblemEntry(problems.front());
            return;
        }
        // Requirements the sizing cannot meet keep the open design, and the pages to change them.
        if (const std::optional<std::string> failure = Sizing::sizingFailure(wanted, theApp->engines(), sf())) {
            ui::msgBox(*failure, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel");
            return;
        }
        // The old design goes only now: until here Cancel keeps it.
        cad::Document& doc = theApp->CAD->activeDocument();
        // The drawing is closed before its document is emptied. The undo history is cleared after
        // the contents, so no earlier step can bring parts of the old design back into the new
        // one.
        theApp->closeDrawing();
        doc.clear();
        doc.clearUndo();
        theApp->newDrawing(doc);
        // Dereferenced without a test, so this relies on newDrawing having set the current
        // drawing.
        drawing& d = *theApp->current_drawing();
        // The pages are read again instead of assigning the scratch parameters whole, which would
        // also overwrite the fields the pages do not cover with whatever the scratch copy holds.
        writeParams(d.params);
        theApp->runCalcSizing(d);
        // Looks at the stored value after the sizing has run, so an entered 0 brings the notice
        // just as a blank box does.
        if (d.params.DragArea < 1e-8)
            noticeEntry(*DragArea, "none entered, so the sizing estimated the drag from the cruise speed.");
        // A layout some view reads back otherwise (a body's outline around what it holds) is
        // settled as that view reads it, so a save of the new design opens again.
        if (d.findReadBackFaultAsStored()) d.readBackEveryView();
        // The form is refreshed after any read-back above, so it is given the settled layout. It
        // need not exist.
        if (theApp->fComponentsForm) theApp->fComponentsForm->updateForm(&d);
        // Set before hide(), because Qt delivers the hide event during that call and a handler
        // must already find the flag set.
        m_finished = true;
        hide();
        Actions::zoomView("EXTENTS");
    });
}

// Fills the pages from the current drawing's parameters, which are only read. Without a current
// drawing the pages stay as they are.
void AirplaneSizingWizard::loadExisting() {
    guarded("AirplaneSizingWizard.loadExisting", *this, [&] {
        if (!theApp || !theApp->current_drawing()) return;
        const DesignParameters& p = theApp->current_drawing()->params;
        // writeParams later reads the boxes through this same object, so it is emptied before the
        // show calls below and not after them.
        m_shown.clear();
        AircraftName->setText(QString::fromStdString(p.AircraftName));
        Designer->setText(QString::fromStdString(p.Designer));
        DesignDate->setText(QString::fromStdString(p.DesignDate));
        NumberPassengers->setText(QString::number(p.NumberPassengers));
        m_shown.show(*PassengerWeight, *PassengerWeightUnits, p.PassengerWeight, "kg", p.PassengerWeightUnits);
        m_shown.show(*Cargo, *CargoUnits, p.Cargo, "kg", p.CargoUnits);
        m_shown.show(*Range, *RangeUnits, p.Range, "m", p.RangeUnits);
        m_shown.show(*CruiseSpeed, *CruiseSpeedUnits, p.CruiseSpeed, "m/s", p.CruiseSpeedUnits);
        m_shown.show(*MaxROC, *MaxROCUnits, p.MaxROC, "m/s", p.MaxROCUnits);
        m_shown.show(*StallSpeed, *StallSpeedUnits, p.StallSpeed, "m/s", p.StallSpeedUnits);

        // A stored text that has left its list is named; the list keeps its selection.
        std::string missing;
        auto choose = [&missing](QComboBox* list, const char* field, const std::string& stored) {
            // The comparison is exact and case sensitive, so a stored text that differs only in
            // capitals is reported as missing too.
            const int i = list->findText(QString::fromStdString(stored), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0) list->setCurrentIndex(i);
            else missing += std::string("\n") + field + ": '" + stored + "'";
        };
        choose(EngineType, "Engine Type", p.EngineType);
        choose(EngineSelect, "Engine", p.EngineSelect);
        choose(WingConfiguration, "Wing Configuration", p.WingConfiguration);
        choose(ForwardWingPlacement, "Forward Wing Placement", p.ForwardWingPlacement);
        choose(AftWingPlacement, "Aft Wing Placement", p.AftWingPlacement);
        choose(Empennage, "Empennage", p.Empennage);
        choose(LandingGear, "Landing Gear", p.LandingGear);
        Retractable->setCheckState(p.Retractable ? Qt::Checked : Qt::Unchecked);
        choose(EngineConfiguration, "Engine Configuration", p.EngineConfiguration);
        // The options have to be rebuilt for this number of occupants before the stored seating is
        // looked up among them. The count is held to 0 to 12: -1 gives 0 and 30 gives 12.
        setSeatingOptions(p.NumberPassengers < 0 ? 0 : std::min<int>(p.NumberPassengers, 12));
        // Rebuilds the option text from the number, 2 becoming "2 Across", the form whose first
        // character writeParams reads. With no occupants the stored seating is not looked up and
        // so cannot be reported as missing.
        if (p.NumberPassengers > 0) choose(Seating, "Seating", std::to_string(p.Seating) + " Across");

        const std::pair<QCheckBox*, bool> flags[] = {{FixedGW, p.FixedGrossWeight},
                                                    {FixedWingArea, p.FixedWingArea},
                                                    {FixedWingSpan, p.FixedWingSpan},
                                                    {FixedFusLength, p.FixedFusLength}};
        for (const auto& [check, on] : flags) check->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        // writeParams stores no unit for the fixed sizes, so they appear in the user's current
        // units, unlike the quantities above. The stored value of an unticked size is not shown.
        if (p.FixedGrossWeight) m_shown.show(*FixedGWValue, *FixedGWUnits, p.GrossWeight, "kg", UnitSystems::user_weight);
        if (p.FixedWingArea) m_shown.show(*FixedWingAreaValue, *FixedWingAreaUnits, p.WingArea, "m^2", UnitSystems::user_area);
        if (p.FixedWingSpan) m_shown.show(*FixedWingSpanValue, *FixedWingSpanUnits, p.WingSpan, "m", UnitSystems::user_length);
        if (p.FixedFusLength)
            m_shown.show(*FixedFusLengthValue, *FixedFusLengthUnits, p.FusLength, "m", UnitSystems::user_length);

        {
            // The stored coefficient is shown, not the flap type's approximation.
            const QSignalBlocker quiet(FlapType);
            FlapType->setCurrentIndex(FlapType->findText(flapText(p.FlapType)));
        }
        m_shown.showPlain(*Clmax, p.Clmax);
        // A stored value of 1e-8 or less means none was entered. The box is then left blank rather
        // than showing 0, so the next writeParams stores 0 again.
        if (p.DragArea > 1e-8) {
            m_shown.show(*DragArea, *DragAreaUnits, p.DragArea, "m^2", p.DragAreaUnits);
        } else {
            DragArea->clear();
            DragAreaUnits->setText(QString::fromStdString(UnitSystems::user_area));
        }
        // Shown once, after all pages are filled, with a line for each choice that was not found.
        if (!missing.empty())
            ui::msgBox("These stored choices are no longer offered; their lists keep their selection:" + missing,
                       ui::Buttons::OK, ui::Icon::Exclamation, "Airplane Sizing Wizard");
    });
}
