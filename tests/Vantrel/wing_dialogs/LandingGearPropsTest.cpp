// The landing gear dialog: wheel-count rules, typed units, values left alone
// coming back exact, the weight method and the check box, OK's rules for the
// track and the nose wheels' offset, Cancel and the close box.

#include "WingDialogFixture.h"
#include "core/text/NumberText.h"
#include "gear_cabin/LandingGearClass.h"
#include "wing_dialogs/LandingGearProps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace wing_dialogs_test {
namespace {

class GearDialog : public WingDialogFixture {
protected:
    void TearDown() override {
        delete &LandingGearProps::instance();
        WingDialogFixture::TearDown();
    }
    LandingGearClass& gear() {
        auto& g = dynamic_cast<LandingGearClass&>(*d->landing_gear);
        if (!g.mydrawing) g.initialize(*d, "Tricycle", false, 0.4, 0.15, 1.0, 7.0, {4.0, 0.0, 0.5});
        return g;
    }
    /// Opens the gear's dialog and runs script in it.
    void edit(std::function<void(LandingGearProps&)> script) {
        whenShown([script](QWidget& w) { script(static_cast<LandingGearProps&>(w)); });
        LandingGearProps::runForm(&gear());
    }
};

TEST_F(GearDialog, WheelCountRules) {
    struct Step {
        const char* chosen;
        const char* track;
        bool trackEnabled;
        bool noseEnabled;
    };
    // From a three-wheel gear with an 8.35 ft track: 2 zeroes the track, 3 gives one unit, 1 locks the nose tire.
    const Step steps[] = {{"3", "8.35", true, true}, {"2", "0", false, true}, {"3", "1", true, true},
                          {"4", "1", true, true},    {"1", "0", false, false}, {"4", "1", true, true}};
    gear().n_wheels = 3;
    gear().Track = 2.54502;   // 8.35 ft to the digits shown
    edit([&](LandingGearProps& f) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.chosen);
            f.NWheels->setCurrentText(s.chosen);
            EXPECT_EQ(f.Track->text().toStdString(), s.track);
            EXPECT_EQ(f.Track->isEnabled(), s.trackEnabled);
            for (QLineEdit* b : {f.NoseDiameter, f.NoseRRadius, f.NoseWidth}) EXPECT_EQ(b->isEnabled(), s.noseEnabled);
        }
        f.Cancel->click();
    });
    EXPECT_EQ(gear().n_wheels, 3);
    EXPECT_EQ(gear().Track, 2.54502);
}

TEST_F(GearDialog, OkKeepsUntouchedValuesExactAndConvertsTypedOnes) {
    LandingGearClass& g = gear();
    g.n_wheels = 3;
    g.Track = 2.54502;
    const double nose_width = g.nose_width;
    edit([](LandingGearProps& f) {
        EXPECT_EQ(f.TrackUnits->text().toStdString(), "ft");
        EXPECT_EQ(f.Track->text().toStdString(), "8.35");
        type(f.MainDiameter, "30 in");
        leave(f.MainDiameter);
        EXPECT_EQ(f.MainDiameterUnits->text().toStdString(), "in");
        EXPECT_EQ(f.MainDiameter->text().toStdString(), Macros::formatNumber(30));
        type(f.MainWidth, "0.5");   // confirmed by OK without leaving the box
        f.OK->click();
    });
    EXPECT_EQ(g.Track, 2.54502);   // not 8.35 ft = 2.54508 m
    EXPECT_NEAR(g.main_diameter, 30 * IN, 1e-15);
    EXPECT_NEAR(g.main_width, 0.5 * FT, 1e-15);
    EXPECT_EQ(g.nose_width, nose_width);
    EXPECT_FALSE(LandingGearProps::instance().isVisible());
}

TEST_F(GearDialog, AWrongUnitIsRefusedWithTheFocusKept) {
    const double track = gear().Track;
    edit([&](LandingGearProps& f) {
        type(f.Track, "5 kg");
        leave(f.Track);
        EXPECT_EQ(f.TrackUnits->text().toStdString(), "ft");
        EXPECT_EQ(f.Track->text().toStdString(), "5 kg");
        EXPECT_EQ(QApplication::focusWidget(), f.Track);
        f.OK->click();   // still refused: nothing applied
        EXPECT_TRUE(f.isVisible());
        f.Cancel->click();
    });
    EXPECT_EQ(gear().Track, track);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Wheel Track: enter a number from 0.0 to 328.1 ft; \"5 kg\": \"kg\" does not convert to ft.");
    EXPECT_EQ(boxes.shown()[1].text, boxes.shown()[0].text);
}

// A gear not sized yet stores tyres of 0: its boxes, passed through and left as shown, keep them,
// while a tyre typed as 0 is refused with its range and the gear kept as it was.
TEST_F(GearDialog, TyresNotSizedStayWhenLeftAsShown) {
    LandingGearClass& g = gear();
    g.main_diameter = g.main_width = g.main_rradius = 0.0;
    edit([](LandingGearProps& f) {
        for (QLineEdit* box : {f.MainDiameter, f.MainRRadius, f.MainWidth}) {
            type(box, box->text());
            leave(box);
        }
        f.OK->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(g.main_diameter, 0.0);
    EXPECT_EQ(g.main_width, 0.0);
    EXPECT_EQ(g.main_rradius, 0.0);
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
}

TEST_F(GearDialog, ATypedTyreMustHaveASize) {
    LandingGearClass& g = gear();
    g.main_diameter = g.main_width = g.main_rradius = 0.0;
    edit([](LandingGearProps& f) {
        type(f.MainDiameter, "0 in");
        leave(f.MainDiameter);
        EXPECT_EQ(QApplication::focusWidget(), f.MainDiameter);
        f.Cancel->click();
    });
    EXPECT_EQ(g.main_diameter, 0.0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Main Tire Diameter: enter a number from 0.3937 to 196.9 in; \"0 in\" is below that.");
}

// A rolling radius beyond its tyre is refused at OK in the units its boxes show, each in its own.
TEST_F(GearDialog, ATyreRefusalSpeaksTheUnitsItsBoxesShow) {
    LandingGearClass& g = gear();
    const double diameter = g.main_diameter;
    edit([](LandingGearProps& f) {
        type(f.MainDiameter, "20 in");
        leave(f.MainDiameter);
        type(f.MainRRadius, "1");
        f.OK->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.MainRRadius);
        f.Cancel->click();
    });
    EXPECT_EQ(g.main_diameter, diameter);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Main Tire Rolling Radius and Main Tire Diameter: the rolling radius of 1 ft is "
                                     "larger than the tyre's radius of 10 in.");
}

TEST_F(GearDialog, ChangedCountsSetTrackAndNoseOffset) {
    struct Case {
        std::int32_t stored;
        const char* chosen;
        double track;         // m, as stored before
        double want_track;
        double nose_y;        // m, as stored before
        double want_nose_y;
    };
    const Case cases[] = {
        {3, "4", 3.0, 3.0, 0.0, 1.5},   // two nose wheels one track apart
        {4, "3", 3.0, 3.0, 1.5, 0.0},
        {3, "2", 3.0, 0.0, 0.0, 0.0},
        {4, "4", 3.0, 3.0, 0.7, 0.7},   // unchanged count: offset left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        LandingGearClass& g = gear();
        g.n_wheels = c.stored;
        g.Track = c.track;
        g.nose_pos.y = c.nose_y;
        edit([&](LandingGearProps& f) {
            f.NWheels->setCurrentText(c.chosen);
            f.OK->click();
        });
        EXPECT_EQ(g.n_wheels, std::stoi(c.chosen));
        EXPECT_EQ(g.Track, c.want_track);
        EXPECT_EQ(g.nose_pos.y, c.want_nose_y);
    }
}

TEST_F(GearDialog, UserDefinedStartsFromTheShownEstimatesAndOtherMethodsStoreNoWeights) {
    LandingGearClass& g = gear();
    g.weight_est_type = "Cessna Method";
    g.user_def_main_weight = 11.0;
    double cessna_main = 0.0, cessna_nose = 0.0;   // as the opened dialog estimates them
    edit([&](LandingGearProps& f) {
        cessna_main = g.MainWeight("Cessna Method");
        cessna_nose = g.NoseWeight("Cessna Method");
        EXPECT_FALSE(f.MainWeight->isEnabled());
        f.EstimationType->setCurrentText("User Defined");
        EXPECT_TRUE(f.MainWeight->isEnabled());
        EXPECT_TRUE(f.NoseWeight->isEnabled());
        f.OK->click();
    });
    EXPECT_GT(cessna_main, 0.0);
    EXPECT_EQ(g.weight_est_type, "User Defined");
    EXPECT_EQ(g.user_def_main_weight, cessna_main);   // exactly, not the rounded lbm text
    EXPECT_EQ(g.user_def_nose_weight, cessna_nose);

    delete &LandingGearProps::instance();   // offscreen, a reopened dialog takes no focus
    edit([](LandingGearProps& f) {
        type(f.MainWeight, "100");
        f.EstimationType->setCurrentText("USAF Method");
        f.OK->click();
    });
    EXPECT_EQ(g.weight_est_type, "USAF Method");
    EXPECT_EQ(g.user_def_main_weight, cessna_main);

    delete &LandingGearProps::instance();
    edit([](LandingGearProps& f) {
        f.EstimationType->setCurrentText("User Defined");
        type(f.MainWeight, "100");
        f.OK->click();
    });
    EXPECT_NEAR(g.user_def_main_weight, 100 * LBM, 1e-12);
}

TEST_F(GearDialog, RetractableShowsItsEstimateAndCancelLeavesTheGear) {
    LandingGearClass& g = gear();
    g.weight_est_type = "Average Method";
    g.Retractable = false;
    edit([&](LandingGearProps& f) {
        const double fixed = g.MainWeight("Average Method");
        g.Retractable = true;
        const double retracting = g.MainWeight("Average Method");
        g.Retractable = false;
        EXPECT_NE(fixed, retracting);
        f.Retractable->setChecked(true);
        EXPECT_EQ(f.MainWeight->text().toStdString(), Macros::formatNumber(retracting / LBM));
        EXPECT_FALSE(g.Retractable);   // given back at once
        f.Cancel->click();
    });
    EXPECT_FALSE(g.Retractable);
    EXPECT_EQ(g.weight_est_type, "Average Method");
}

TEST_F(GearDialog, StoredValuesTheListsLackAreShownAndKept) {
    LandingGearClass& g = gear();
    g.n_wheels = 5;
    g.weight_est_type = "Old Method";
    edit([](LandingGearProps& f) {
        EXPECT_EQ(f.NWheels->currentText(), "5");
        EXPECT_EQ(f.NWheels->count(), 5);
        EXPECT_EQ(f.EstimationType->currentText(), "Old Method");
        f.OK->click();
    });
    EXPECT_EQ(g.n_wheels, 5);
    EXPECT_EQ(g.weight_est_type, "Old Method");
}

TEST_F(GearDialog, TheCloseBoxWritesNothingAndUnloadsTheDialog) {
    LandingGearClass& g = gear();
    const double track = g.Track;
    QPointer<LandingGearProps> first = &LandingGearProps::instance();
    edit([](LandingGearProps& f) {
        type(f.Track, "99");
        f.Retractable->setChecked(true);
        f.close();
    });
    EXPECT_EQ(g.Track, track);
    EXPECT_FALSE(g.Retractable);
    EXPECT_TRUE(first.isNull());
    LandingGearProps::runForm(nullptr);   // no gear: nothing shows
    EXPECT_FALSE(LandingGearProps::instance().isVisible());
}

TEST_F(GearDialog, ResetShowsTheGearAgain) {
    LandingGearClass& g = gear();
    edit([&](LandingGearProps& f) {
        const QString shown = f.Track->text();
        type(f.Track, "99");
        f.NWheels->setCurrentText("1");
        f.Reset->click();
        EXPECT_EQ(f.Track->text(), shown);
        EXPECT_EQ(f.NWheels->currentText().toInt(), g.n_wheels);
        f.Cancel->click();
    });
}

}  // namespace
}  // namespace wing_dialogs_test
