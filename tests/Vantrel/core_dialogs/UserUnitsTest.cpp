// The user unit system dialog driven by keys and clicks: the list applies
// British and Metric at once, a box keeps the focus until its name converts to
// its quantity's SI unit, and OK, Cancel, Escape and the close box settle what
// the settings store and the program-wide names hold.

#include "AnswerWindow.h"
#include "TempConfigHome.h"
#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "core/settings/UnitSystems.h"
#include "core/units/Ostrand.h"
#include "core_dialogs/UserUnits.h"
#include "registry/SettingsStore.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kBritish = {"ft", "nmi", "ft", "in", "knots", "fpm", "lbm", "lb",
                                           "HP", "ft-lb", "ft^2", "ft^3", "gal", "gal/hr", "F", "deg"};
const std::vector<std::string> kMetric = {"m", "km", "m", "m", "km/hr", "m/s", "kg", "N",
                                          "kW", "N-m", "m^2", "m^3", "liter", "liter/hr", "C", "deg"};
// The settings keys of the boxes, in the dialog's order.
const char* const kKeys[16] = {"Length", "Distance", "Altitude", "CGExcursion", "Airspeed", "RateOfClimb",
                               "Weight", "Thrust", "Power", "Moment", "Area", "InteriorVolume",
                               "FuelVolume", "FuelFlow", "Temperature", "Angle"};

std::string stored(const char* key) { return keystore::getSetting("Vantrel", "Units", key, "<none>"); }

std::vector<std::string> storedNames() {
    std::vector<std::string> names;
    for (const char* key : kKeys) names.push_back(stored(key));
    return names;
}

// The program-wide names in the dialog's order.
std::vector<std::string> variables() {
    using namespace UnitSystems;
    return {user_length, user_distance,    user_altitude, user_cg_excursion, user_airspeed,        user_rate_of_climb,
            user_weight, user_thrust,      user_power,    user_moment,       user_area,            user_interior_volume,
            user_fuel_volume, user_fuel_flow, user_temperature, user_angle};
}

class UserUnitsTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        UnitSystems::InitializeUnits();   // an empty store: British
        dialog = std::make_unique<UserUnits>();
    }
    void TearDown() override { dialog.reset(); }

    /// Shows the dialog as its command does, without blocking, active so that clicks move the focus.
    void open() {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->UnitSystem->setFocus();
    }
    void choose(const char* system) {
        dialog->UnitSystem->setCurrentIndex(dialog->UnitSystem->findText(system));
    }
    /// Clicks into the box, empties it and types text, as a user does.
    void type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        for (QLineEdit* box : dialog->boxes()) names.push_back(box->text().toStdString());
        return names;
    }
    std::string focusName() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : "<none>";
    }

    ui::MessageBoxRecorder boxes;
    std::unique_ptr<UserUnits> dialog;
};

TEST_F(UserUnitsTest, OpensOnTheStoredSystemAndTabsInTheDesignsOrder) {
    open();
    EXPECT_EQ(dialog->windowTitle(), "User Unit System");
    EXPECT_EQ(dialog->UnitSystem->count(), 3);
    EXPECT_EQ(dialog->UnitSystem->itemText(0), "Metric");
    EXPECT_EQ(dialog->UnitSystem->itemText(1), "British");
    EXPECT_EQ(dialog->UnitSystem->itemText(2), "Custom");
    EXPECT_EQ(dialog->UnitSystem->currentText(), "British");
    EXPECT_EQ(shownNames(), kBritish);
    for (QLineEdit* box : dialog->boxes()) EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // No button answers Enter on its own.
    for (QPushButton* b : {dialog->OK, dialog->Cancel, dialog->Help, dialog->Reset}) {
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }

    // British and Metric skip the disabled boxes; Custom tabs through all sixteen.
    QTest::keyClick(dialog->UnitSystem, Qt::Key_Tab);
    EXPECT_EQ(focusName(), "OK");
    dialog->UnitSystem->setFocus();
    choose("Custom");
    std::vector<std::string> order{focusName()};
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(focusName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"UnitSystem", "LengthEntry", "Distance", "Altitude", "CGExcursion",
                                               "Airspeed", "ROC", "Weight", "Thrust", "Power", "Moments", "Area",
                                               "InteriorVolume", "FuelVolume", "FuelFlow", "Temperature", "Angle",
                                               "OK", "Help", "Reset", "Cancel"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UserUnitsTest, ARefusedNameKeepsTheFocusAndSwallowsTheKeyOrClick) {
    struct Case {
        const char* leaveBy;
        QString typed;
        std::string message;
    };
    const Case cases[] = {
        {"Tab", "kg", "Units entered 'kg' are not compatible with internal units 'm'.  Please enter compatible units."},
        {"Backtab", "kg", "Units entered 'kg' are not compatible with internal units 'm'.  Please enter compatible units."},
        {"click Distance", "furlongs/s", "Units entered 'furlongs/s' are not compatible with internal units 'm'.  Please enter compatible units."},
        {"click list", "bananas", "Units entered 'bananas' are not compatible with internal units 'm'.  Please enter compatible units."},
        {"click OK", "", "Units entered '' are not compatible with internal units 'm'.  Please enter compatible units."},
        {"click Cancel", "kg", "Units entered 'kg' are not compatible with internal units 'm'.  Please enter compatible units."},
        {"click Reset", "kg", "Units entered 'kg' are not compatible with internal units 'm'.  Please enter compatible units."},
        // Back from another window, the click lands before any focus-out from the box.
        {"click OK from another window", "kg", "Units entered 'kg' are not compatible with internal units 'm'.  Please enter compatible units."},
        {"click Cancel from another window", "kg", "Units entered 'kg' are not compatible with internal units 'm'.  Please enter compatible units."},
    };
    open();
    choose("Custom");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveBy);
        boxes.clear();
        type(dialog->LengthEntry, c.typed);
        ASSERT_EQ(focusName(), "LengthEntry");
        const std::string how = c.leaveBy;
        if (how == "Tab") QTest::keyClick(dialog->LengthEntry, Qt::Key_Tab);
        else if (how == "Backtab") QTest::keyClick(dialog->LengthEntry, Qt::Key_Backtab);
        else if (how == "click Distance") QTest::mouseClick(dialog->Distance, Qt::LeftButton);
        else if (how == "click list") QTest::mouseClick(dialog->UnitSystem, Qt::LeftButton);
        else if (how == "click OK") QTest::mouseClick(dialog->OK, Qt::LeftButton);
        else if (how == "click Cancel") QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
        else if (how.ends_with("from another window")) {
            QPushButton* target = how == "click OK from another window" ? dialog->OK : dialog->Cancel;
            QWidget other;
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            // As the X server delivers it: the press reaches the button before the dialog is active again.
            const QPointF at = QRectF(target->rect()).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
            QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, {}, {});
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
            other.hide();
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        }
        else QTest::mouseClick(dialog->Reset, Qt::LeftButton);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
        EXPECT_EQ(focusName(), "LengthEntry");
        EXPECT_TRUE(dialog->isVisible());   // neither OK nor Cancel acted
        EXPECT_EQ(dialog->UnitSystem->currentText(), "Custom");
        EXPECT_EQ(dialog->LengthEntry->text(), c.typed);   // Reset did not run either
    }
    EXPECT_EQ(stored("Type"), "<none>");
    EXPECT_EQ(UnitSystems::user_length, "ft");

    // A name that converts lets the focus go.
    boxes.clear();
    type(dialog->LengthEntry, "km");
    QTest::keyClick(dialog->LengthEntry, Qt::Key_Tab);
    EXPECT_EQ(focusName(), "Distance");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UserUnitsTest, CustomNamesAreSavedOnOkAndConvertAsTheStandardsSay) {
    open();
    choose("Custom");
    EXPECT_EQ(shownNames(), kBritish);   // Custom starts from the names the system had
    for (QLineEdit* box : dialog->boxes()) EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(UnitSystems::user_units, "British");   // nothing changes before OK
    type(dialog->LengthEntry, "km");
    type(dialog->Airspeed, "knots");   // the click into Airspeed checked Length first
    type(dialog->Weight, "kg");
    QTest::mouseClick(dialog->OK, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(dialog->isVisible());

    std::vector<std::string> want = kBritish;
    want[0] = "km";
    want[4] = "knots";
    want[6] = "kg";
    EXPECT_EQ(UnitSystems::user_units, "Custom");
    EXPECT_EQ(variables(), want);
    EXPECT_EQ(stored("Type"), "Custom");
    EXPECT_EQ(storedNames(), want);
    // NIST SP 811: 1 km = 1000 m; 1 knot = 1852 m / 3600 s.
    EXPECT_DOUBLE_EQ(Ostrand::ConvertUnits(1.0, UnitSystems::user_length, "m"), 1000.0);
    EXPECT_DOUBLE_EQ(Ostrand::ConvertUnits(1.0, UnitSystems::user_airspeed, "m/s"), 1852.0 / 3600.0);

    // Read back at the next start.
    UnitSystems::SetBritishUnits();
    UnitSystems::InitializeUnits();
    EXPECT_EQ(variables(), want);
}

TEST_F(UserUnitsTest, ListChoicesApplyAtOnceAndOkOrCancelSettleThem) {
    struct Case {
        const char* choice;
        const char* close;   ///< "OK", "Cancel", "Escape" or "close box"
        std::string wantType;
        std::vector<std::string> wantVariables;
    };
    const Case cases[] = {
        {"Metric", "OK", "Metric", kMetric},
        {"Metric", "Cancel", "<none>", kBritish},
        {"Metric", "Escape", "<none>", kBritish},
        {"Metric", "close box", "<none>", kBritish},
        {"Custom", "OK", "Custom", kBritish},   // Custom without edits keeps the British names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " then " + c.close);
        keystore::deleteSetting("Vantrel", "Units");
        UnitSystems::InitializeUnits();
        open();
        choose(c.choice);
        if (std::string(c.choice) == "Metric") {
            EXPECT_EQ(UnitSystems::user_units, "Metric");   // at once, before OK
            EXPECT_EQ(variables(), kMetric);
            EXPECT_EQ(shownNames(), kMetric);
        }
        const std::string close = c.close;
        if (close == "OK") QTest::mouseClick(dialog->OK, Qt::LeftButton);
        else if (close == "Cancel") QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
        else if (close == "Escape") QTest::keyClick(dialog->UnitSystem, Qt::Key_Escape);
        else dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(stored("Type"), c.wantType);
        EXPECT_EQ(variables(), c.wantVariables);
        if (close == "OK") EXPECT_EQ(storedNames(), c.wantVariables);
        else EXPECT_EQ(stored("Length"), "<none>");
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UserUnitsTest, EscapeAndTheCloseBoxThrowAFocusedBoxAwayUnchecked) {
    keystore::saveSetting("Vantrel", "Units", "Type", "Custom");
    keystore::saveSetting("Vantrel", "Units", "Length", "mm");
    UnitSystems::InitializeUnits();
    for (const char* how : {"Escape", "close box"}) {
        SCOPED_TRACE(how);
        open();
        ASSERT_EQ(dialog->UnitSystem->currentText(), "Custom");
        type(dialog->LengthEntry, "kg");
        if (std::string(how) == "Escape") QTest::keyClick(dialog->LengthEntry, Qt::Key_Escape);
        else dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(UnitSystems::user_length, "mm");
        EXPECT_EQ(stored("Length"), "mm");
    }
}

TEST_F(UserUnitsTest, EditsGoWithBritishAndWithReset) {
    open();
    choose("Custom");
    type(dialog->LengthEntry, "km");
    type(dialog->Weight, "kg");
    QTest::mouseClick(dialog->UnitSystem, Qt::LeftButton);   // Weight checked; the list takes the focus
    choose("British");
    choose("Custom");
    EXPECT_EQ(shownNames(), kBritish);

    type(dialog->LengthEntry, "km");
    choose("Metric");
    QTest::mouseClick(dialog->Reset, Qt::LeftButton);
    EXPECT_EQ(dialog->UnitSystem->currentText(), "British");
    EXPECT_EQ(shownNames(), kBritish);
    EXPECT_EQ(variables(), kBritish);
    for (QLineEdit* box : dialog->boxes()) EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(dialog->isVisible());   // Reset does not close
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UserUnitsTest, HelpOpensTheUnitTypesPage) {
    std::vector<QUrl> opened;
    const Macros::DocumentOpener previous = Macros::setDocumentOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    open();
    QTest::mouseClick(dialog->Help, Qt::LeftButton);
    Macros::setDocumentOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(Paths::programFolder() + "/help/Unit Types.htm")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UserUnitsTest, EveryOpeningShowsTheNamesAsTheyStand) {
    // Metric, then Cancel: the next opening shows British again, and its OK saves British names.
    testing_support::whenModalUp<UserUnits>([this](UserUnits& d) {
        d.UnitSystem->setCurrentIndex(d.UnitSystem->findText("Metric"));
        QTest::mouseClick(d.Cancel, Qt::LeftButton);
    });
    dialog->runForm();
    EXPECT_EQ(variables(), kBritish);
    std::string listed;
    std::vector<std::string> names;
    testing_support::whenModalUp<UserUnits>([&](UserUnits& d) {
        listed = d.UnitSystem->currentText().toStdString();
        names = shownNames();
        QTest::mouseClick(d.OK, Qt::LeftButton);
    });
    dialog->runForm();
    EXPECT_EQ(listed, "British");
    EXPECT_EQ(names, kBritish);
    EXPECT_EQ(stored("Type"), "British");
    EXPECT_EQ(storedNames(), kBritish);
}

}  // namespace
