// The propeller dialog: diameters and typed units, constant speed and constant
// efficiency with what they store, blade counts, every propeller at once with
// its own position, values left alone coming back exact, Cancel and the close box.

#include "EngineDialogFixture.h"
#include "component_dialogs/EngineChoices.h"
#include "component_dialogs/PropellerProps.h"
#include "core/text/NumberText.h"
#include "factors/SizingFactorsList.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace component_dialogs_test {
namespace {

class PropellerDialog : public EngineDialogFixture {
protected:
    void TearDown() override {
        delete &PropellerProps::instance();
        EngineDialogFixture::TearDown();
    }
    PropellerClass& propeller(std::size_t i = 0) {
        while (d->propellers.size() <= i) addCustomEngine();
        return dynamic_cast<PropellerClass&>(*d->propellers[i]);
    }
    /// fresh: a new dialog (offscreen, a reopened one takes no focus); else the one left by the last use.
    void edit(PropellerClass& prop, std::function<void(PropellerProps&)> script, bool fresh = true) {
        if (fresh) delete &PropellerProps::instance();
        whenShown([script](QWidget& w) { script(static_cast<PropellerProps&>(w)); });
        PropellerProps::runForm(&prop);
    }
};

TEST_F(PropellerDialog, DiametersAreReadInTheirLabelsUnit) {
    struct Case {
        const char* typed;
        const char* wantUnits;
        double wantRadius;
    };
    for (const Case& c : {Case{"6", "ft", 0.9144}, Case{"80 in", "in", 1.016}}) {
        PropellerClass& prop = propeller();
        edit(prop, [&](PropellerProps& f) {
            type(f.Diameter, c.typed);
            leave(f.Diameter);
            EXPECT_EQ(f.DiameterUnits->text(), c.wantUnits);
            f.OK->click();
        });
        EXPECT_NEAR(prop.radius, c.wantRadius, 1e-15) << c.typed;
    }
    EXPECT_EQ(log.back(), "regen");
}

TEST_F(PropellerDialog, ConstantSpeedStoresNoSetAngleAndWithoutConstantEfficiencyTheModelsOwnIsKept) {
    PropellerClass& prop = propeller();
    prop.const_speed = false;
    prop.Incidence = 3 * DEG;
    prop.use_const_efficiency = true;
    prop.prop_efficiency = 0.8;
    edit(prop, [](PropellerProps& f) {
        EXPECT_EQ(f.Incidence->text().toStdString(), Macros::formatNumber(3));
        EXPECT_EQ(f.PropEfficiency->text(), "0.8");
        f.ConstSpeed->setChecked(true);
        EXPECT_TRUE(f.Incidence->text().isEmpty());
        EXPECT_TRUE(f.IncidenceUnits->text().isEmpty());
        EXPECT_FALSE(f.Incidence->isEnabled());
        f.UseConstEfficiency->setChecked(false);
        EXPECT_TRUE(f.PropEfficiency->text().isEmpty());
        EXPECT_FALSE(f.PropEfficiency->isEnabled());
        f.OK->click();
    });
    EXPECT_TRUE(prop.const_speed);
    EXPECT_EQ(prop.Incidence, 0.0);
    EXPECT_FALSE(prop.use_const_efficiency);
    // the blank box is no 0: the propeller holds the efficiency its reading back gives
    EXPECT_EQ(prop.prop_efficiency, sf().prop_efficiency());
    edit(prop, [](PropellerProps& f) {
        f.ConstSpeed->setChecked(false);
        EXPECT_EQ(f.Incidence->text(), "0.0");
        EXPECT_EQ(f.IncidenceUnits->text(), "deg");
        f.UseConstEfficiency->setChecked(true);
        EXPECT_EQ(f.PropEfficiency->text().toStdString(), Macros::formatNumber(sf().prop_efficiency()));
        f.Cancel->click();
    });
}

// With constant efficiency on, an efficiency that gives no thrust is refused at OK, typed or
// left as an earlier version stored it; the dialog stays open with what was entered.
TEST_F(PropellerDialog, AConstantEfficiencyOfNoThrustIsRefusedAtOk) {
    struct Case {
        double stored;
        const char* typed;   // nullptr: the box left as shown
        const char* said;    // nullptr: taken
    };
    const Case cases[] = {
        {0.0, nullptr, "Assumed Efficiency: enter a number from 0.01 to 1; \"0.0\" is below that."},
        {0.8, "", "Assumed Efficiency: enter a number from 0.01 to 1; the box is empty."},
        {0.8, "0", "Assumed Efficiency: enter a number from 0.01 to 1; \"0\" is below that."},
        {0.8, "0.7", nullptr},
        {0.8, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "as shown");
        PropellerClass& prop = propeller();
        prop.use_const_efficiency = true;
        prop.prop_efficiency = c.stored;
        prop.installed_weight = 10.0;
        const std::size_t shown = boxes.shown().size();
        edit(prop, [&](PropellerProps& f) {
            type(f.Weight, "30 kg");
            if (c.typed) f.PropEfficiency->setText(c.typed);
            f.OK->click();
            EXPECT_EQ(f.isVisible(), c.said != nullptr);
            if (!f.isVisible()) return;
            EXPECT_EQ(QApplication::focusWidget(), f.PropEfficiency);
            EXPECT_EQ(f.Weight->text().toStdString(), Macros::formatNumber(30));
            EXPECT_EQ(f.WeightUnits->text(), "kg");
            f.Cancel->click();
        });
        if (c.said) {
            ASSERT_EQ(boxes.shown().size(), shown + 1);
            EXPECT_EQ(boxes.shown().back().text, c.said);
            EXPECT_EQ(prop.installed_weight, 10.0);
            EXPECT_EQ(prop.prop_efficiency, c.stored);
        } else {
            EXPECT_EQ(boxes.shown().size(), shown);
            EXPECT_EQ(prop.installed_weight, 30.0);
            EXPECT_EQ(prop.prop_efficiency, c.typed ? 0.7 : c.stored);
        }
    }
}

// A hub beyond its propeller is refused at OK in the units the two boxes show.
TEST_F(PropellerDialog, AHubRefusalSpeaksTheUnitsItsBoxesShow) {
    PropellerClass& prop = propeller();
    const double hub = prop.hub_radius;
    edit(prop, [](PropellerProps& f) {
        type(f.Diameter, "7");
        type(f.HubDiameter, "90 in");
        leave(f.HubDiameter);
        f.OK->click();
        EXPECT_TRUE(f.isVisible());
        f.Cancel->click();
    });
    EXPECT_EQ(prop.hub_radius, hub);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().text,
              "Hub Diameter and Diameter: the hub's radius of 45 in is not smaller than the propeller's radius of 3.5 ft.");
}

TEST_F(PropellerDialog, BladeCountsRoundHalvesToEvenAndImpossibleOnesAreRefused) {
    struct Case {
        const char* typed;
        int want;   // 0: refused
    };
    for (const Case& c : {Case{"3.5", 4}, Case{"2.5", 2}, Case{"0", 0}, Case{"blades", 0}, Case{"40000", 0}}) {
        SCOPED_TRACE(c.typed);
        PropellerClass& prop = propeller();
        prop.number_blades = 3;
        const std::size_t shown = boxes.shown().size();
        edit(prop, [&](PropellerProps& f) {
            type(f.NBlades, c.typed);
            f.OK->click();
            EXPECT_EQ(f.isVisible(), c.want == 0);
            if (c.want == 0) { EXPECT_EQ(QApplication::focusWidget(), f.NBlades); }
            if (f.isVisible()) f.Cancel->click();
        });
        EXPECT_EQ(prop.number_blades, c.want == 0 ? 3 : c.want);
        EXPECT_EQ(boxes.shown().size(), shown + (c.want == 0 ? 1 : 0));
        // no number is refused by the box's own reading, a number beyond 1 to 12 by its range,
        // a fraction of a blade by the count's own check
        if (c.want == 0) {
            const std::string& said = boxes.shown().back().text;
            if (std::string(c.typed) == "blades")
                EXPECT_EQ(said, "# of Blades: enter a number from 1 to 12; \"blades\" is not a number.");
            else
                EXPECT_TRUE(said == engine_choices::kBladesMessage ||
                            said == "# of Blades: enter a number from 1 to 12; \"" + std::string(c.typed) +
                                        "\" is beyond what the design can hold." ||
                            said == "# of Blades: enter a number from 1 to 12; \"" + std::string(c.typed) +
                                        "\" is below that.")
                    << said;
        }
    }
    PropellerClass& prop = propeller();
    const double radius = prop.radius;
    edit(prop, [](PropellerProps& f) {
        type(f.Diameter, "0");
        f.OK->click();
        EXPECT_TRUE(f.isVisible());
        f.Cancel->click();
    });
    EXPECT_EQ(prop.radius, radius);
    // no propeller of a light airplane: the box's range refuses it
    EXPECT_EQ(boxes.shown().back().text.rfind("Diameter: enter a number from", 0), 0u) << boxes.shown().back().text;
}

TEST_F(PropellerDialog, ApplyToAllGivesEveryPropellerTheValuesAndEachKeepsItsPlace) {
    for (std::size_t i = 0; i < 3; ++i) {
        PropellerClass& p = propeller(i);
        p.ref_point = {1.0 + i, -2.0 * i, 0.5};
        p.update();
    }
    const Point3 second = propeller(1).ref_point;
    edit(propeller(0), [](PropellerProps& f) {
        type(f.Diameter, "7");
        type(f.Weight, "20 kg");
        leave(f.Weight);
        f.ApplyToAll->setChecked(true);
        f.OK->click();
    });
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(propeller(i).radius, 3.5 * FT, 1e-15);
        EXPECT_NEAR(propeller(i).installed_weight, 20.0, 1e-12);
        EXPECT_NEAR(propeller(i).ref_point.x, 1.0 + i, 1e-12);
        EXPECT_NEAR(propeller(i).ref_point.y, -2.0 * i, 1e-12);
    }
    EXPECT_NEAR(propeller(1).ref_point.z, second.z, 1e-12);
    edit(propeller(2), [](PropellerProps& f) {
        EXPECT_TRUE(f.ApplyToAll->isChecked());
        f.Reset->click();
        EXPECT_TRUE(f.ApplyToAll->isChecked());
        f.Cancel->click();
    }, false);
}

TEST_F(PropellerDialog, UntouchedValuesComeBackExactAndCancelOrTheCloseBoxWriteNothing) {
    PropellerClass& prop = propeller();
    prop.radius = 0.87654321;
    prop.Pitch = 1.23456789;
    prop.spinner_curvature = 0.3333333;
    prop.installed_weight = 12.3456789;
    edit(prop, [](PropellerProps& f) { f.OK->click(); });
    EXPECT_EQ(prop.radius, 0.87654321);
    EXPECT_EQ(prop.Pitch, 1.23456789);
    EXPECT_EQ(prop.spinner_curvature, 0.3333333);
    EXPECT_EQ(prop.installed_weight, 12.3456789);

    edit(prop, [](PropellerProps& f) {
        type(f.Pitch, "3 kg");
        leave(f.Pitch);
        EXPECT_EQ(QApplication::focusWidget(), f.Pitch);
        f.Cancel->click();
    });
    EXPECT_EQ(boxes.shown().back().text,
              "Mean Pitch: enter a number from 0.03281 to 65.62 ft; \"3 kg\": \"kg\" does not convert to ft.");
    QPointer<PropellerProps> form = &PropellerProps::instance();
    whenShown([](QWidget& w) {
        auto& f = static_cast<PropellerProps&>(w);
        f.Pitch->setText("9");
        f.close();
    });
    PropellerProps::runForm(&prop);
    EXPECT_EQ(prop.Pitch, 1.23456789);
    EXPECT_TRUE(form.isNull());
}

}  // namespace
}  // namespace component_dialogs_test
