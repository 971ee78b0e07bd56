// The sizing wizard's form driven by keys and clicks: its pages and buttons,
// the defaults in the user's units, the check of a value box when the focus
// leaves it, the choices that follow other choices, and the requirements the
// pages give a new design.

#include "TempConfigHome.h"
#include "WizardDefaults.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "document/DesignParameters.h"
#include "propulsion/EngineList.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using W = AirplaneSizingWizard;

QStringList entries(const QComboBox* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i) all << list->itemText(i);
    return all;
}

std::string fmt(double v) { return Macros::formatNumber(v); }

}  // namespace

class WizardFormTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        UnitSystems::SetBritishUnits();
        form = std::make_unique<W>();
        form->loadDefaults();
    }

    /// Shown as the command shows it, active so that clicks move the focus.
    void open() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    /// Clicks into the box, empties it and types text, as a user does.
    void type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void pick(QComboBox* list, const QString& entry) { list->setCurrentIndex(list->findText(entry)); }
    int page() const { return form->Pages->currentIndex() + 1; }
    DesignParameters params() const {
        DesignParameters p;
        form->writeParams(p);
        return p;
    }

    AppClass app;   // the engine catalogue
    ui::MessageBoxRecorder boxes;
    std::unique_ptr<W> form;
};

TEST_F(WizardFormTest, OpensOnTheFirstPageWithTheDesignsCaptionsAndDefaults) {
    open();
    EXPECT_EQ(form->windowTitle(), "Airplane Sizing Wizard");
    ASSERT_EQ(form->WizardTabs->count(), 4);
    EXPECT_EQ(form->WizardTabs->tabText(0), "Information");
    EXPECT_EQ(form->WizardTabs->tabText(3), "Advanced");
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(form->PreviousButton->isEnabled());
    EXPECT_TRUE(form->NextButton->isEnabled());
    // The six buttons from left to right, each with a letter of its own; none answers Enter.
    const std::vector<std::pair<QPushButton*, const char*>> buttons = {
        {form->HelpButton, "Help"},        {form->CancelButton, "Cancel"}, {form->ResetDefaults, "Load Defaults"},
        {form->PreviousButton, "<< Back"}, {form->NextButton, "Next >>"},  {form->FinishButton, "Finish"}};
    QStringList letters;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(QString(buttons[i].first->text()).remove('&'), buttons[i].second);
        const QString letter = QKeySequence::mnemonic(buttons[i].first->text()).toString();
        EXPECT_FALSE(letter.isEmpty()) << buttons[i].second;
        EXPECT_FALSE(letters.contains(letter)) << buttons[i].second << " shares " << letter.toStdString();
        letters << letter;
        EXPECT_FALSE(buttons[i].first->autoDefault());
        if (i > 0) {
            EXPECT_LT(buttons[i - 1].first->x(), buttons[i].first->x());
        }
    }
    EXPECT_EQ(form->AircraftName->text(), "");
    EXPECT_EQ(form->DesignDate->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(form->NumberPassengers->text(), "2");
    // The defaults in the British units, each box beside its unit.
    const std::vector<std::tuple<QLineEdit*, QLabel*, double, const char*>> values = {
        {form->PassengerWeight, form->PassengerWeightUnits, 180, "lbm"},
        {form->Cargo, form->CargoUnits, 50, "lbm"},
        {form->Range, form->RangeUnits, 400, "nmi"},
        {form->CruiseSpeed, form->CruiseSpeedUnits, 100, "knots"},
        {form->MaxROC, form->MaxROCUnits, 2000, "fpm"},
        {form->StallSpeed, form->StallSpeedUnits, 45, "knots"}};
    for (const auto& [box, label, value, unit] : values) {
        EXPECT_EQ(box->text().toStdString(), fmt(value)) << box->objectName().toStdString();
        EXPECT_EQ(label->text(), unit);
    }
    EXPECT_EQ(entries(form->EngineType), QStringList({"Piston", "TurboProp", "TurboJet", "None"}));
    EXPECT_EQ(form->EngineType->currentText(), "Piston");
    EXPECT_EQ(form->EngineSelect->currentText(), "Custom Engine");
    EXPECT_EQ(entries(form->WingConfiguration), QStringList({"Monoplane", "Biplane", "Canard", "FlyingWing"}));
    EXPECT_EQ(entries(form->AftWingPlacement), QStringList({"Low Wing", "Mid Wing", "High Wing"}));
    EXPECT_EQ(form->AftWingPlacement->currentText(), "Low Wing");
    EXPECT_EQ(form->Empennage->currentText(), "Conventional");
    EXPECT_EQ(entries(form->LandingGear), QStringList({"Tricycle", "Tail Dragger"}));
    EXPECT_EQ(form->LandingGear->currentText(), "Tricycle");
    EXPECT_EQ(form->Retractable->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->Retractable->toolTip(), "Retractable Gear?");
    EXPECT_EQ(entries(form->Seating), QStringList({"1 Across", "2 Across"}));
    EXPECT_EQ(form->Seating->currentText(), "2 Across");
    EXPECT_EQ(form->EngineConfiguration->currentText(), "Tractor");
    for (QLineEdit* fixed : {form->FixedGWValue, form->FixedWingAreaValue, form->FixedWingSpanValue,
                             form->FixedFusLengthValue}) {
        EXPECT_TRUE(fixed->text().isEmpty());
        EXPECT_FALSE(fixed->isEnabled());
    }
    EXPECT_EQ(form->FixedGW->text(), "Specify Gross Weight");
    EXPECT_EQ(form->FixedFusLength->toolTip(), "Fixed Aircraft Length?");
    EXPECT_EQ(entries(form->FlapType), QStringList({"None", "Plain Flaps", "Fowler Flaps", "Split Flaps"}));
    EXPECT_EQ(form->FlapType->currentText(), "Plain Flaps");
    EXPECT_EQ(form->Clmax->text().toStdString(), fmt(2));
    EXPECT_TRUE(form->DragArea->text().isEmpty());
    EXPECT_EQ(form->DragAreaUnits->text(), "ft^2");
}

TEST_F(WizardFormTest, MetricDefaultsShowConvertedAndGiveTheExactRequirementsBack) {
    UnitSystems::SetMetricUnits();
    form->loadDefaults();
    // Figures from GNU units: 400 nmi, 2000 ft/min, 180 lb, 50 lb.
    EXPECT_EQ(form->Range->text(), "740.8");
    EXPECT_EQ(form->RangeUnits->text(), "km");
    EXPECT_EQ(form->MaxROC->text(), "10.16");
    EXPECT_EQ(form->MaxROCUnits->text(), "m/s");
    EXPECT_EQ(form->PassengerWeight->text(), "81.65");
    EXPECT_EQ(form->PassengerWeightUnits->text(), "kg");
    EXPECT_EQ(form->Cargo->text(), "22.68");
    EXPECT_EQ(form->CruiseSpeedUnits->text(), "km/hr");
    EXPECT_EQ(form->DragAreaUnits->text(), "m^2");
    // Untouched, the rounded figures on screen do not leak into the design.
    const DesignParameters p = params();
    const DesignParameters d = sizing_test::wizardDefaults();
    EXPECT_DOUBLE_EQ(p.PassengerWeight, d.PassengerWeight);
    EXPECT_DOUBLE_EQ(p.Cargo, d.Cargo);
    EXPECT_DOUBLE_EQ(p.Range, d.Range);
    EXPECT_DOUBLE_EQ(p.CruiseSpeed, d.CruiseSpeed);
    EXPECT_DOUBLE_EQ(p.MaxROC, d.MaxROC);
    EXPECT_DOUBLE_EQ(p.StallSpeed, d.StallSpeed);
    EXPECT_EQ(p.PassengerWeightUnits, "kg");
    EXPECT_EQ(p.RangeUnits, "km");
}

TEST_F(WizardFormTest, TabsBackAndNextShowExactlyOnePageAndEscapeOrEnterDoNothing) {
    open();
    QTest::mouseClick(form->NextButton, Qt::LeftButton);
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(form->PreviousButton->isEnabled());
    EXPECT_TRUE(form->NextButton->isEnabled());
    // A click on the "Advanced" tab goes straight to the last page.
    QTest::mouseClick(form->WizardTabs, Qt::LeftButton, {}, form->WizardTabs->tabRect(3).center());
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(form->WizardTabs->currentIndex(), 3);
    EXPECT_FALSE(form->NextButton->isEnabled());
    EXPECT_TRUE(form->PreviousButton->isEnabled());
    QTest::mouseClick(form->PreviousButton, Qt::LeftButton);
    EXPECT_EQ(page(), 3);
    for (QWidget* p : {form->Information, form->Requirements, form->Advanced}) EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(form->Configuration->isVisible());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(form->WingConfiguration, key);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(page(), 3);
    }
    // Escape is Cancel.
    QTest::keyClick(form->WingConfiguration, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WizardFormTest, AValueBoxTakesItsUnitAndRefusesAnotherKindKeepingTheFocusAndTheClick) {
    open();
    form->WizardTabs->setCurrentIndex(1);
    type(form->PassengerWeight, "180 kg");
    QTest::keyClick(form->PassengerWeight, Qt::Key_Tab);
    EXPECT_EQ(form->PassengerWeight->text().toStdString(), fmt(180));
    EXPECT_EQ(form->PassengerWeightUnits->text(), "kg");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_DOUBLE_EQ(params().PassengerWeight, 180.0);
    EXPECT_EQ(params().PassengerWeightUnits, "kg");

    type(form->PassengerWeight, "180 m");
    QTest::mouseClick(form->FinishButton, Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Average Passenger Weight: enter a number from 0.0 to 500 kg; \"180 m\": "
                                      "\"m\" does not convert to kg.");
    EXPECT_EQ(form->PassengerWeight->text().toStdString(), "180 m");
    EXPECT_EQ(QApplication::focusWidget(), form->PassengerWeight);
    EXPECT_TRUE(form->isVisible());   // the Finish click did not reach its button
    // Tab is refused the same way.
    type(form->PassengerWeight, "2 ft");
    QTest::keyClick(form->PassengerWeight, Qt::Key_Tab);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), form->PassengerWeight);
    type(form->PassengerWeight, "180");
    QTest::keyClick(form->PassengerWeight, Qt::Key_Tab);

    // A text without a number is refused as well: never a quiet 0.
    type(form->Cargo, "lots");
    QTest::keyClick(form->Cargo, Qt::Key_Tab);
    EXPECT_EQ(form->Cargo->text(), "lots");
    EXPECT_EQ(QApplication::focusWidget(), form->Cargo);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_TRUE(boxes.shown()[2].text.ends_with("; \"lots\" is not a number.")) << boxes.shown()[2].text;
    type(form->Cargo, "0");
    QTest::keyClick(form->Cargo, Qt::Key_Tab);

}

// A box a tick opens starts empty, which it takes; the tick can be taken back whatever the box
// holds, by a click or by shift+Tab and Space; Finish asks for the number of a size still ticked.
// Once the tick filled the box with "0.0", which the box's own range refused, and neither a
// click on the tick nor shift+Tab left it.
TEST_F(WizardFormTest, ATickedSizeStartsEmptyItsTickCanAlwaysBeTakenBackAndFinishAsksForIt) {
    open();
    form->WizardTabs->setCurrentIndex(3);
    QCheckBox* tick = form->FixedGW;
    QLineEdit* box = form->FixedGWValue;
    const auto clickTick = [tick] { QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2)); };
    clickTick();
    ASSERT_TRUE(tick->isChecked());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(form->FixedGWUnits->text(), "lbm");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(form->Clmax, Qt::LeftButton);   // left empty: nothing to refuse
    EXPECT_EQ(QApplication::focusWidget(), form->Clmax);
    EXPECT_TRUE(boxes.shown().empty());

    for (const char* typed : {"0", "abc", "", "1e308"}) {
        SCOPED_TRACE(typed);
        // by a click on the tick
        if (!tick->isChecked()) clickTick();
        type(box, typed);
        clickTick();
        EXPECT_FALSE(tick->isChecked());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->text(), "");
        // by shift+Tab to the tick, then Space
        clickTick();
        type(box, typed);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), tick);
        QTest::keyClick(tick, Qt::Key_Space);
        EXPECT_FALSE(tick->isChecked());
        EXPECT_EQ(box->text(), "");
        EXPECT_TRUE(boxes.shown().empty());
    }

    // On the tick, still ticked, the user is still in the box: going on from there checks it.
    clickTick();
    type(box, "0");
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), tick);
    QTest::keyClick(tick, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.starts_with("Gross Weight: enter a number from ")) << boxes.shown()[0].text;
    EXPECT_TRUE(boxes.shown()[0].text.ends_with(" lbm; \"0\" is below that.")) << boxes.shown()[0].text;
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::mouseClick(form->Clmax, Qt::LeftButton);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // the keyboard is the refused box's, its text selected: what is typed replaces it
    EXPECT_EQ(box->selectedText(), "0");
    QTest::keyClicks(QApplication::focusWidget(), "1500");
    EXPECT_EQ(box->text(), "1500");
    QTest::mouseClick(form->Clmax, Qt::LeftButton);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_DOUBLE_EQ(params().GrossWeight, 1500 * 0.45359237);

    // Ticked and left empty, Finish asks for the number on its page.
    type(box, "");
    QTest::mouseClick(form->Clmax, Qt::LeftButton);
    form->WizardTabs->setCurrentIndex(0);
    QTest::mouseClick(form->FinishButton, Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_TRUE(boxes.shown()[2].text.starts_with("Gross Weight: enter a number from ")) << boxes.shown()[2].text;
    EXPECT_TRUE(boxes.shown()[2].text.ends_with("; the box is empty.")) << boxes.shown()[2].text;
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(form->isVisible());
}

// Next and Back pressed by their letters take no focus: the box the user is in is checked before
// its page hides it, as a click on them checks it.
TEST_F(WizardFormTest, NextAndBackByTheirLettersCheckTheBoxFirst) {
    open();
    form->WizardTabs->setCurrentIndex(1);
    // The button's letter clicks it a moment later, as it shows the button pressed.
    for (Qt::Key letter : {Qt::Key_N, Qt::Key_B}) {
        boxes.clear();
        type(form->Cargo, "lots");
        QTest::keyClick(form->Cargo, letter, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.shown().empty(); }, 5000)) << char(letter);
        EXPECT_EQ(page(), 2);
        EXPECT_EQ(QApplication::focusWidget(), form->Cargo);
    }
    type(form->Cargo, "40");
    QTest::keyClick(form->Cargo, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page() == 3; }, 5000));
}

// The Advanced page's two boxes whose empty text means "not given" (the flap type's lift
// coefficient, the sizing's own drag estimate) let the focus go, by Tab and by a click on
// Finish; a text that is no number there is still refused.
TEST_F(WizardFormTest, AnEmptyBoxThatMeansNotGivenLetsTheFocusGo) {
    open();
    form->WizardTabs->setCurrentIndex(3);
    for (QLineEdit* box : {form->Clmax, form->DragArea}) {
        SCOPED_TRACE(box->objectName().toStdString());
        type(box, "");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_TRUE(boxes.shown().empty());
        type(box, "much");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.shown()[0].text.ends_with("; \"much\" is not a number.")) << boxes.shown()[0].text;
        boxes.clear();
        type(box, "");
    }
    // the focus in the empty drag area, as the defaults leave it: the click reaches Finish
    EXPECT_EQ(QApplication::focusWidget(), form->DragArea);
    QTest::mouseClick(form->FinishButton, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QApplication::focusWidget(), form->FinishButton);
    const DesignParameters p = params();
    EXPECT_EQ(p.DragArea, 0.0);
    EXPECT_DOUBLE_EQ(p.Clmax, 2.0);
}

TEST_F(WizardFormTest, PassengersAreHeldToTwelveAndSetTheSeatingChoices) {
    open();
    form->WizardTabs->setCurrentIndex(1);
    struct Case {
        const char* typed;
        const char* why;   ///< the end of the refusal; nullptr: taken
        int seatingEntries;
    };
    // A count the cabin layouts cannot seat is refused as typed, the focus kept, never made 0 or 12.
    const Case cases[] = {{"-3", "\"-3\" is below that.", 0},
                          {"0", "\"0\" is below that.", 0},
                          {"20", "\"20\" is beyond what the design can hold.", 0},
                          {"many", "\"many\" is not a number.", 0},
                          {"3", nullptr, 3}};
    for (const Case& c : cases) {
        boxes.clear();
        type(form->NumberPassengers, c.typed);
        QTest::keyClick(form->NumberPassengers, Qt::Key_Tab);
        EXPECT_EQ(form->NumberPassengers->text(), c.typed);
        if (c.why) {
            ASSERT_EQ(boxes.shown().size(), 1u) << c.typed;
            EXPECT_TRUE(boxes.shown()[0].text.starts_with("# of Passengers: enter a number from ")) << boxes.shown()[0].text;
            EXPECT_TRUE(boxes.shown()[0].text.ends_with(c.why)) << boxes.shown()[0].text;
            EXPECT_EQ(QApplication::focusWidget(), form->NumberPassengers) << c.typed;
        } else {
            EXPECT_TRUE(boxes.shown().empty()) << c.typed;
            EXPECT_EQ(form->Seating->count(), c.seatingEntries) << c.typed;
            EXPECT_NE(QApplication::focusWidget(), form->NumberPassengers);
        }
    }
    // Finish rounds a half to the even neighbour.
    for (const auto& [typed, stored] : std::vector<std::pair<QString, int>>{{"2.5", 2}, {"3.5", 4}, {"x", 0}}) {
        form->NumberPassengers->setText(typed);
        EXPECT_EQ(params().NumberPassengers, stored) << typed.toStdString();
    }
}

TEST_F(WizardFormTest, SeatingKeepsWhatFitsAndShrinksWhatDoesNot) {
    struct Case {
        const char* selected;   // nullptr: nothing selected
        int nseats;
        int entries;
        const char* chosen;
    };
    const Case cases[] = {{"3 Across", 2, 2, "2 Across"}, {"3 Across", 12, 4, "3 Across"}, {nullptr, 1, 1, "1 Across"},
                          {nullptr, 5, 4, "2 Across"},    {"2 Across", 0, 0, ""},          {"4 Across", 3, 3, "3 Across"}};
    for (const Case& c : cases) {
        form->setSeatingOptions(12);
        if (c.selected) form->Seating->setCurrentIndex(form->Seating->findText(c.selected));
        else form->Seating->setCurrentIndex(-1);
        form->setSeatingOptions(c.nseats);
        EXPECT_EQ(form->Seating->count(), c.entries) << c.nseats;
        EXPECT_EQ(form->Seating->currentText(), c.chosen) << c.nseats;
    }
    form->setSeatingOptions(0);
    EXPECT_EQ(params().Seating, 0);
    form->setSeatingOptions(4);
    form->Seating->setCurrentIndex(2);
    EXPECT_EQ(params().Seating, 3);
}

TEST_F(WizardFormTest, FixedSizeSwitchesOpenTheirBoxInTheUsersUnitAndForgetTheValueWhenOff) {
    const std::vector<std::tuple<QCheckBox*, QLineEdit*, QLabel*, const char*>> switches = {
        {form->FixedGW, form->FixedGWValue, form->FixedGWUnits, "lbm"},
        {form->FixedWingArea, form->FixedWingAreaValue, form->FixedWingAreaUnits, "ft^2"},
        {form->FixedWingSpan, form->FixedWingSpanValue, form->FixedWingSpanUnits, "ft"},
        {form->FixedFusLength, form->FixedFusLengthValue, form->FixedFusLengthUnits, "ft"}};
    for (const auto& [check, value, label, unit] : switches) {
        check->setChecked(true);
        EXPECT_TRUE(value->isEnabled());
        EXPECT_EQ(value->text(), "");
        EXPECT_EQ(label->text(), unit);
        value->setText("20");
        check->setChecked(false);
        EXPECT_FALSE(value->isEnabled());
        EXPECT_FALSE(label->isEnabled());
        EXPECT_TRUE(value->text().isEmpty());
        EXPECT_TRUE(label->text().isEmpty());
    }
    // On with the box empty writes 0 and the flag; on with a value writes it converted.
    form->FixedWingSpan->setChecked(true);
    EXPECT_TRUE(params().FixedWingSpan);
    EXPECT_EQ(params().WingSpan, 0.0);
    form->FixedWingSpanValue->setText("30");
    EXPECT_DOUBLE_EQ(params().WingSpan, 30 * 0.3048);
    EXPECT_FALSE(params().FixedGrossWeight);
    EXPECT_EQ(params().GrossWeight, 0.0);
    // Load Defaults turns it off again.
    form->loadDefaults();
    EXPECT_FALSE(form->FixedWingSpan->isChecked());
    EXPECT_FALSE(form->FixedWingSpanValue->isEnabled());
}

TEST_F(WizardFormTest, FlapTypeSetsTheLiftCoefficientAndFinishFallsBackOnIt) {
    const std::vector<std::tuple<const char*, double, int>> flaps = {
        {"None", 1.5, 0}, {"Plain Flaps", 2, 1}, {"Fowler Flaps", 2.5, 2}, {"Split Flaps", 2, 3}};
    for (const auto& [flap, clmax, code] : flaps) {
        form->Clmax->setText("9");
        pick(form->FlapType, flap);
        EXPECT_EQ(form->Clmax->text().toStdString(), fmt(clmax)) << flap;
        EXPECT_EQ(params().FlapType, code);
    }
    pick(form->FlapType, "Fowler Flaps");
    for (const char* unusable : {"", "0", "-1", "none"}) {
        form->Clmax->setText(unusable);
        EXPECT_DOUBLE_EQ(params().Clmax, 2.5) << unusable;
    }
    form->Clmax->setText("1e-8");
    EXPECT_DOUBLE_EQ(params().Clmax, 1e-8);
    form->FlapType->setCurrentIndex(-1);
    form->Clmax->setText("");
    EXPECT_EQ(params().FlapType, 1);
    EXPECT_DOUBLE_EQ(params().Clmax, 2.0);
}

TEST_F(WizardFormTest, EngineTypeOffersItsEnginesAndConfigurations) {
    QStringList pistons = {"Custom Engine"};
    for (const auto& rec : app.engines().list)
        if (rec->engine_type == "piston" || rec->engine_type == "diesel") pistons << QString::fromStdString(rec->Name);
    ASSERT_GT(pistons.size(), 2);
    EXPECT_EQ(entries(form->EngineSelect), pistons);
    const QStringList propeller = {"Tractor", "Pusher", "Side-by-Side Twin - Tractor", "Side-by-Side Twin - Pusher",
                                   "Push-Pull Twin"};
    EXPECT_EQ(entries(form->EngineConfiguration), propeller);

    pick(form->EngineType, "TurboJet");
    EXPECT_EQ(form->EngineSelect->currentText(), "Custom Engine");
    for (int i = 1; i < form->EngineSelect->count(); ++i)
        EXPECT_EQ(app.engines().getEngineRecord(form->EngineSelect->itemText(i).toStdString())->engine_type, "turbojet");
    EXPECT_EQ(entries(form->EngineConfiguration), QStringList({"Single - in Tail", "Twin - Wing Nacelles"}));
    EXPECT_EQ(form->EngineConfiguration->currentText(), "Single - in Tail");

    pick(form->EngineType, "None");
    EXPECT_EQ(entries(form->EngineSelect), QStringList({"None"}));
    EXPECT_EQ(entries(form->EngineConfiguration), QStringList({"None"}));

    form->loadDefaults();
    EXPECT_EQ(form->EngineType->currentText(), "Piston");
    EXPECT_EQ(form->EngineSelect->currentText(), "Custom Engine");
    EXPECT_EQ(form->EngineConfiguration->currentText(), "Tractor");
}

TEST_F(WizardFormTest, WingConfigurationLaysOutThePlacementsTailsAndEngineLock) {
    open();
    form->WizardTabs->setCurrentIndex(2);
    struct Case {
        const char* config;
        bool forward, aft;
        QStringList empennage;
        const char* tail;
        bool enginesFree;
    };
    const QStringList four = {"Conventional", "T Tail", "V Tail", "H Tail"};
    const Case cases[] = {
        {"Canard", true, true, four + QStringList{"Vertical Tail Only", "Wing Tip Vertical Tails"}, "Vertical Tail Only", true},
        {"FlyingWing", false, true, {"Vertical Tail Only", "Wing Tip Vertical Tails"}, "Vertical Tail Only", true},
        {"Monoplane", false, true, four, "Conventional", true},
        {"Biplane", false, false, four + QStringList{"Vertical Tail Only"}, "Conventional", false},
    };
    for (const Case& c : cases) {
        pick(form->Empennage, form->Empennage->itemText(form->Empennage->count() - 1));
        pick(form->WingConfiguration, c.config);
        EXPECT_EQ(form->ForwardWingPlacement->isVisible(), c.forward) << c.config;
        EXPECT_EQ(form->ForwardWingLabel->isVisible(), c.forward) << c.config;
        EXPECT_EQ(form->AftWingPlacement->isVisible(), c.aft) << c.config;
        EXPECT_EQ(form->AftWingLabel->isVisible(), c.aft) << c.config;
        EXPECT_EQ(entries(form->Empennage), c.empennage) << c.config;
        EXPECT_EQ(form->Empennage->currentText(), c.tail) << c.config;
        EXPECT_EQ(form->EngineConfiguration->isEnabled(), c.enginesFree) << c.config;
        if (c.forward) {
            EXPECT_EQ(form->ForwardWingLabel->text(), "Canard");
        }
        if (c.aft) {
            EXPECT_EQ(form->AftWingLabel->text(), "Main Wing");
        }
    }
    // The biplane's "Tractor", locked; Monoplane frees it with "Tractor" still chosen.
    EXPECT_EQ(form->EngineConfiguration->currentText(), "Tractor");
    pick(form->WingConfiguration, "Monoplane");
    EXPECT_TRUE(form->EngineConfiguration->isEnabled());
    EXPECT_EQ(form->EngineConfiguration->currentText(), "Tractor");

    // Under a jet a biplane keeps the jet's entry, locked; a later type refills the locked list.
    pick(form->EngineType, "TurboJet");
    pick(form->EngineConfiguration, "Twin - Wing Nacelles");
    pick(form->WingConfiguration, "Biplane");
    EXPECT_EQ(form->EngineConfiguration->currentText(), "Twin - Wing Nacelles");
    EXPECT_FALSE(form->EngineConfiguration->isEnabled());
    pick(form->EngineType, "TurboProp");
    EXPECT_EQ(form->EngineConfiguration->currentText(), "Tractor");
    EXPECT_FALSE(form->EngineConfiguration->isEnabled());
    // Load Defaults goes back to a monoplane with the list free.
    form->loadDefaults();
    EXPECT_EQ(form->WingConfiguration->currentText(), "Monoplane");
    EXPECT_TRUE(form->EngineConfiguration->isEnabled());
}

TEST_F(WizardFormTest, FinishWritesEveryFieldInSIWithItsUnit) {
    pick(form->AftWingPlacement, "High Wing");
    DesignParameters p = params();
    const DesignParameters d = sizing_test::wizardDefaults();
    EXPECT_EQ(p.NumberPassengers, d.NumberPassengers);
    EXPECT_EQ(p.Seating, d.Seating);
    EXPECT_DOUBLE_EQ(p.PassengerWeight, d.PassengerWeight);
    EXPECT_DOUBLE_EQ(p.Range, d.Range);
    EXPECT_DOUBLE_EQ(p.CruiseSpeed, d.CruiseSpeed);
    EXPECT_DOUBLE_EQ(p.MaxROC, d.MaxROC);
    EXPECT_DOUBLE_EQ(p.StallSpeed, d.StallSpeed);
    EXPECT_EQ(p.RangeUnits, "nmi");
    EXPECT_EQ(p.CruiseSpeedUnits, "knots");
    EXPECT_DOUBLE_EQ(p.Clmax, d.Clmax);
    EXPECT_EQ(p.FlapType, d.FlapType);
    EXPECT_EQ(p.EngineType, d.EngineType);
    EXPECT_EQ(p.EngineSelect, d.EngineSelect);
    EXPECT_EQ(p.EngineConfiguration, d.EngineConfiguration);
    EXPECT_EQ(p.WingConfiguration, d.WingConfiguration);
    EXPECT_EQ(p.AftWingPlacement, d.AftWingPlacement);
    EXPECT_EQ(p.ForwardWingPlacement, d.ForwardWingPlacement);
    EXPECT_EQ(p.Empennage, d.Empennage);
    EXPECT_EQ(p.LandingGear, d.LandingGear);
    EXPECT_EQ(p.CockpitEnclosure, "Enclosed Cabin");
    EXPECT_FALSE(p.Retractable);
    EXPECT_EQ(p.DragArea, 0.0);
    EXPECT_EQ(p.DragAreaUnits, "ft^2");
    // Greyed counts as on; a drag area is converted from its label.
    form->Retractable->setCheckState(Qt::PartiallyChecked);
    form->DragArea->setText("2");
    p = params();
    EXPECT_TRUE(p.Retractable);
    EXPECT_NEAR(p.DragArea, 2 * 0.3048 * 0.3048, 1e-12);
}

TEST_F(WizardFormTest, HelpOpensThePagesTopic) {
    std::vector<std::string> opened;
    const auto previous = Macros::setDocumentOpener([&](const QUrl& url) {
        opened.push_back(url.fileName().toStdString());
        return true;
    });
    open();
    for (int tab = 0; tab < 4; ++tab) {
        form->WizardTabs->setCurrentIndex(tab);
        QTest::mouseClick(form->HelpButton, Qt::LeftButton);
    }
    Macros::setDocumentOpener(previous);
    EXPECT_EQ(opened, (std::vector<std::string>{"Design Information Worksheet.htm", "Requirements Worksheet.htm",
                                                "Configuration Worksheet.htm", "Advanced Options Worksheet.htm"}));
}
