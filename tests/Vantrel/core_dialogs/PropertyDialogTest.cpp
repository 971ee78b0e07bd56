// The dialog layer the property dialogs share: values given back exactly while
// untouched, stored list values no entry offers, the check of the box the
// user leaves or confirms, and Enter, Escape and the close box.

#include "core/text/NumberText.h"
#include "core_dialogs/EntryWidgets.h"
#include "core_dialogs/PropertyDialog.h"
#include "core_dialogs/ShownValues.h"
#include "ui/MessageBoxRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// 1 ft = 0.3048 m, 1 in = 0.0254 m, 1 lbm = 0.45359237 kg (NIST SP 811).
constexpr double kFoot = 0.3048;
constexpr double kInch = 0.0254;
constexpr double kPound = 0.45359237;

TEST(ShownValues, AnUntouchedPairGivesBackItsValueExactlyAndAnEditedOneItsText) {
    struct Case {
        const char* what;
        double si;
        const char* si_unit;
        const char* unit;
        QString typed;      // empty: left as shown
        QString newLabel;   // empty: label left as shown
        double want;
    };
    const Case cases[] = {
        {"untouched 3 m in ft", 3.0, "m", "ft", "", "", 3.0},
        {"untouched track 2.54502 m", 2.54502, "m", "ft", "", "", 2.54502},
        {"retyped", 3.0, "m", "ft", "9.84", "", 9.84 * kFoot},
        {"typed 30 in", 0.5, "m", "ft", "30", "in", 30 * kInch},
        {"same digits, new unit", 3.0, "m", "ft", "9.843", "in", 9.843 * kInch},
        {"untouched weight", 1000.0, "kg", "lbm", "", "", 1000.0},
        {"typed weight", 1000.0, "kg", "lbm", "2000", "", 2000 * kPound},
        {"not a number", 3.0, "m", "ft", "abc", "", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        QLabel label;
        ShownValues shown;
        shown.show(box, label, c.si, c.si_unit, c.unit);
        EXPECT_EQ(label.text().toStdString(), c.unit);
        if (!c.typed.isEmpty()) box.setText(c.typed);
        if (!c.newLabel.isEmpty()) label.setText(c.newLabel);
        EXPECT_NEAR(shown.value(box, label, c.si_unit), c.want, 1e-12 * std::max(1.0, c.want));
        if (c.typed.isEmpty() && c.newLabel.isEmpty()) {
            EXPECT_EQ(shown.value(box, label, c.si_unit), c.si);
        }
    }
    // A rounded display would have moved it: 8.35 ft is not 2.54502 m.
    EXPECT_NE(Functions::getNumber(Macros::formatNumber(2.54502 / kFoot)) * kFoot, 2.54502);
}

TEST(ShownValues, PlainBoxesScaledOrNotAndForgottenBoxes) {
    QLineEdit box;
    ShownValues shown;
    shown.showPlain(box, 0.123456789, 100.0);
    EXPECT_EQ(box.text().toStdString(), Macros::formatNumber(12.3456789));
    EXPECT_EQ(shown.plainValue(box, 100.0), 0.123456789);
    box.setText("30");
    EXPECT_DOUBLE_EQ(shown.plainValue(box, 100.0), 0.3);
    shown.showPlain(box, 1.0 / 3.0);
    EXPECT_EQ(shown.plainValue(box), 1.0 / 3.0);
    shown.forget(box);
    EXPECT_FALSE(shown.remembers(box));
    EXPECT_DOUBLE_EQ(shown.plainValue(box), 0.3333);
}

TEST(ShowChoice, AStoredValueNoEntryOffersIsAnExtraLastEntry) {
    QComboBox list;
    list.addItems({"User Defined", "Cessna Method", "Average Method"});
    showChoice(list, 3, "Cessna Method");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentText(), "Cessna Method");
    showChoice(list, 3, "Old Method");
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.currentIndex(), 3);
    EXPECT_EQ(list.currentText(), "Old Method");
    showChoice(list, 3, "Other Method");   // one extra entry at most
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.currentText(), "Other Method");
    showChoice(list, 3, "Average Method");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentText(), "Average Method");
}

// Two entry pairs: First keeps the focus on a unit that is no length, Second lets it go.
class TwoBoxDialog : public PropertyDialog {
public:
    explicit TwoBoxDialog(bool withDefaults, bool namesCancel = false) : PropertyDialog(nullptr) {
        First = new QLineEdit(this);
        FirstUnits = new QLabel("ft", this);
        Second = new QLineEdit(this);
        SecondUnits = new QLabel("ft", this);
        OK = new QPushButton("OK", this);
        Cancel = new QPushButton("Cancel", this);
        First->setGeometry(0, 0, 80, 20);
        Second->setGeometry(0, 30, 80, 20);
        OK->setGeometry(0, 60, 80, 20);
        Cancel->setGeometry(90, 60, 80, 20);
        if (withDefaults) setDefaultAndCancel(OK, Cancel);
        if (namesCancel) setCancelButton(Cancel);
        watchControls();
        connect(OK, &QPushButton::clicked, this, [this] {
            if (!focusedBoxChecked(OK)) return;
            ++oks;
            hide();
        });
        connect(Cancel, &QPushButton::clicked, this, [this] {
            cancelCleanUp();
            hide();
        });
    }
    void open() {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }
    QLineEdit* First;
    QLabel* FirstUnits;
    QLineEdit* Second;
    QLabel* SecondUnits;
    QPushButton* OK;
    QPushButton* Cancel;
    int oks = 0;
    int cleanUps = 0;

protected:
    bool checkEntry(QLineEdit& box) override {
        ++checks;
        if (&box == First) return parseEntry(*First, *FirstUnits, "m");
        parseEntry(*Second, *SecondUnits, "m");
        return true;
    }
    void cancelCleanUp() override { ++cleanUps; }

public:
    int checks = 0;
};

class PropertyDialogTest : public ::testing::Test {
protected:
    static void type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    ui::MessageBoxRecorder boxes;
};

TEST_F(PropertyDialogTest, EachBoxHoldsTheFocusOrNotAndOkChecksTheFocusedBoxFirst) {
    struct Case {
        const char* what;
        bool first;          // which box is typed in
        const char* typed;
        bool byOk;           // left by clicking OK, else by Tab
        bool focusKept;
        std::string label;
        double number;       // the box shows it as the number format writes it
        int oks;
    };
    const Case cases[] = {
        {"holding box, wrong kind, Tab", true, "5 kg", false, true, "ft", 5, 0},
        {"holding box, wrong kind, OK", true, "5 kg", true, true, "ft", 5, 0},
        {"holding box, inches, OK", true, "30 in", true, false, "in", 30, 1},
        {"letting box, wrong kind, Tab", false, "5 kg", false, false, "ft", 5, 0},
        {"letting box, wrong kind, OK", false, "5 kg", true, false, "ft", 5, 1},
        {"letting box, metres, Tab", false, "6 m", false, false, "m", 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        TwoBoxDialog d(false);
        d.open();
        QLineEdit* box = c.first ? d.First : d.Second;
        QLabel* label = c.first ? d.FirstUnits : d.SecondUnits;
        type(box, c.typed);
        d.checks = 0;   // the click into the box checked the one the focus left
        if (c.byOk) QTest::mouseClick(d.OK, Qt::LeftButton);
        else QTest::keyClick(box, Qt::Key_Tab);
        const bool wrongKind = std::string(c.typed).ends_with("kg");
        ASSERT_EQ(boxes.shown().size(), wrongKind ? 1u : 0u);
        if (wrongKind) {
            EXPECT_EQ(boxes.shown()[0].text, "Can't convert units of type 'kg' to desired type 'm'");
        }
        EXPECT_EQ(label->text().toStdString(), c.label);
        EXPECT_EQ(box->text().toStdString(), Macros::formatNumber(c.number));
        EXPECT_EQ(d.oks, c.oks);
        EXPECT_EQ(d.checks, 1);   // the click that left the box did not check it twice
        if (c.focusKept) {
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
    }
}

TEST_F(PropertyDialogTest, CancelAndTheCloseBoxCheckNothingAndTheCloseBoxRunsCancelsCleanUp) {
    TwoBoxDialog d(false);
    d.open();
    type(d.First, "5 kg");
    QTest::mouseClick(d.Cancel, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());   // a holding box stops Cancel's click too, as any click away
    d.First->setText("5");
    d.close();
    EXPECT_TRUE(d.closedByBox());
    EXPECT_EQ(d.cleanUps, 1);
    EXPECT_EQ(d.oks, 0);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PropertyDialogTest, ANamedCancelLeavesWhateverTheBoxHoldsByClickOrEscape) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        boxes.clear();
        TwoBoxDialog d(false, true);
        d.open();
        type(d.First, "5 kg");
        if (escape) QTest::keyClick(d.First, Qt::Key_Escape);
        else QTest::mouseClick(d.Cancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.cleanUps, 1);
        EXPECT_EQ(d.oks, 0);
        EXPECT_TRUE(boxes.shown().empty());   // First was not checked on the way out
    }
}

TEST_F(PropertyDialogTest, EnterAndEscapeActOnlyWhereTheDialogNamesItsButtons) {
    for (const bool withDefaults : {false, true}) {
        SCOPED_TRACE(withDefaults);
        boxes.clear();
        {
            TwoBoxDialog d(withDefaults);
            d.open();
            type(d.Second, "6 m");
            QTest::keyClick(d.Second, Qt::Key_Return);
            EXPECT_EQ(d.oks, withDefaults ? 1 : 0);
            // Enter checks the box as if left: the unit has gone into the label.
            EXPECT_EQ(d.SecondUnits->text().toStdString(), withDefaults ? "m" : "ft");
        }
        {
            TwoBoxDialog d(withDefaults);
            d.open();
            type(d.First, "5 kg");
            QTest::keyClick(d.First, Qt::Key_Return);
            EXPECT_EQ(d.oks, 0);   // the holding box stops it
            QTest::keyClick(d.First, Qt::Key_Escape);
            EXPECT_EQ(d.cleanUps, withDefaults ? 1 : 0);
            EXPECT_EQ(d.isVisible(), !withDefaults);
            EXPECT_FALSE(d.closedByBox());
        }
    }
}

}  // namespace
