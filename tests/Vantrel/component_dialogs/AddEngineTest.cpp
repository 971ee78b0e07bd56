// The add-engine dialog: its first defaults and the choices it keeps, the
// rating box by kind and engine, the picked point in each view, the new
// propeller's size and blades, the nacelle's length and place for a tractor
// and a pusher, refused blade counts and diameters, a catalogue engine gone
// before OK, a cancelled pick, Cancel and the close box.

#include "EngineDialogFixture.h"
#include "component_dialogs/AddEngine.h"
#include "component_dialogs/EngineChoices.h"
#include "core/text/NumberText.h"
#include "fuselage/NacelleClass.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace component_dialogs_test {
namespace {

class AddEngineDialog : public EngineDialogFixture {
protected:
    void TearDown() override {
        delete &AddEngine::instance();
        EngineDialogFixture::TearDown();
    }
    void add(std::function<void(AddEngine&)> script) {
        whenShown([script](QWidget& w) { script(static_cast<AddEngine&>(w)); });
        AddEngine::runForm();
    }
    EngineClass& lastEngine() { return *engineOf(d->engines.back().get()); }
    PropellerClass& lastPropeller() { return dynamic_cast<PropellerClass&>(*d->propellers.back()); }
    NacelleClass& lastNacelle() { return dynamic_cast<NacelleClass&>(*d->nacelles.back()); }
    std::size_t built() const { return d->engines.size() + d->propellers.size() + d->nacelles.size(); }
};

TEST_F(AddEngineDialog, OpensWithItsDefaultsAndKeepsTheLastChoicesUntilClosedByItsBox) {
    const auto defaults = [](AddEngine& f) {
        EXPECT_EQ(f.EngineType->currentText(), "Piston");
        EXPECT_EQ(f.EngineSelect->currentText(), "Custom Engine");
        EXPECT_EQ(f.EnginePower->text(), shown(100));
        EXPECT_EQ(f.EnginePowerUnits->text(), "HP");
        EXPECT_EQ(f.EngineConfiguration->currentText(), "Tractor");
        EXPECT_EQ(f.PropDiameter->text(), shown(6));
        EXPECT_EQ(f.PropDiameterUnits->text(), "ft");
        EXPECT_EQ(f.NumberOfBlades->text(), "2");
        EXPECT_TRUE(f.InNacelle->isChecked());
    };
    add([&](AddEngine& f) {
        defaults(f);
        f.EngineConfiguration->setCurrentText("Pusher");
        f.NumberOfBlades->setText("3");
        f.InNacelle->setChecked(false);
        f.Cancel->click();
    });
    EXPECT_EQ(built(), 0u);
    add([](AddEngine& f) {
        EXPECT_EQ(f.EngineConfiguration->currentText(), "Pusher");
        EXPECT_EQ(f.NumberOfBlades->text(), "3");
        EXPECT_FALSE(f.InNacelle->isChecked());
        f.close();
    });
    EXPECT_EQ(built(), 0u);
    add([&](AddEngine& f) {
        defaults(f);
        f.Cancel->click();
    });
}

TEST_F(AddEngineDialog, TheRatingBoxFollowsTheKindAndTheEngine) {
    add([](AddEngine& f) {
        type(f.PropDiameter, "5 kg");   // a unit of the wrong kind keeps the focus
        leave(f.PropDiameter);
        EXPECT_EQ(QApplication::focusWidget(), f.PropDiameter);
        type(f.PropDiameter, "6");
        f.EngineSelect->setCurrentText("Piston A");
        EXPECT_TRUE(f.EnginePower->text().isEmpty());
        EXPECT_TRUE(f.EnginePowerUnits->text().isEmpty());
        EXPECT_FALSE(f.EnginePower->isEnabled());
        f.EngineSelect->setCurrentText("Custom Engine");
        EXPECT_EQ(f.EnginePower->text(), shown(100));
        EXPECT_EQ(f.EnginePowerUnits->text(), "HP");
        EXPECT_TRUE(f.EnginePower->isEnabled());
        f.EngineType->setCurrentText("TurboJet");
        // 100 HP's number, now named in pounds of thrust.
        EXPECT_EQ(f.EnginePowerCaption->text(), "Engine Thrust:");
        EXPECT_EQ(f.EnginePower->text(), shown(100));
        EXPECT_EQ(f.EnginePowerUnits->text(), "lb");
        for (QWidget* w : std::initializer_list<QWidget*>{f.EngineConfiguration, f.PropDiameter, f.NumberOfBlades})
            EXPECT_FALSE(w->isEnabled());
        f.OK->click();
    });
    ASSERT_EQ(d->engines.size(), 1u);
    EXPECT_EQ(lastEngine().engine->engine_type, "turbojet");
    EXPECT_NEAR(lastEngine().engine->max_power_thrust, 100 * LBF, 1e-9);
    EXPECT_TRUE(d->propellers.empty());
    EXPECT_EQ(d->nacelles.size(), 1u);
}

TEST_F(AddEngineDialog, ThePickedPointIsTurnedIntoTheModelsAxesByTheView) {
    struct Case {
        const char* view;
        double scale;
        Point3 want;
    };
    const Case cases[] = {
        {"TOP", 1.0, {4, 2, 0}},
        {"SIDE", 1.0, {4, 0, 2}},
        {"FRONT", 1.0, {0, -4, 2}},
        {"SIDE", 1 / FT, {4 * FT, 0, 2 * FT}},   // a drawing in feet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        d->current_view = c.view;
        d->drawing_scale = c.scale;
        picking.picks.push_back(cad::Point{4, 2, 0});
        add([](AddEngine& f) {
            f.InNacelle->setChecked(false);
            f.OK->click();
        });
        for (const Point3& p : {lastEngine().ref_point, lastPropeller().ref_point}) {
            EXPECT_NEAR(p.x, c.want.x, 1e-12);
            EXPECT_NEAR(p.y, c.want.y, 1e-12);
            EXPECT_NEAR(p.z, c.want.z, 1e-12);
        }
    }
    ASSERT_FALSE(picking.prompts.empty());
    EXPECT_EQ(picking.prompts.back(), AddEngine::pickPrompt);
    EXPECT_EQ(components.updates, 4);   // each add once, at its step's end
}

TEST_F(AddEngineDialog, ACustomEngineGetsThePropellerItWasAskedFor) {
    add([](AddEngine& f) { f.OK->click(); });
    ASSERT_EQ(d->engines.size(), 1u);
    EXPECT_EQ(lastEngine().engine->Name, "Custom Engine");
    EXPECT_NEAR(lastEngine().engine->max_power_thrust, 100 * HP, 1e-9);
    EXPECT_EQ(lastEngine().installation, "Tractor");
    PropellerClass& prop = lastPropeller();
    EXPECT_NEAR(prop.radius, 0.9144, 1e-15);       // 6 ft
    EXPECT_NEAR(prop.mean_chord, 0.09144, 1e-15);  // radius over the aspect ratio of 10
    EXPECT_EQ(prop.number_blades, 2);
    EXPECT_EQ(prop.myengine, &lastEngine());
}

TEST_F(AddEngineDialog, TheNacelleIsSizedAroundTheEngineAndPlacedByTheInstallation) {
    // h 0.6 m, w 0.8 m, L 1.0 m: max(0.8 x 2.5, 1.25) = 2.0 m; a pusher's max(0.66 x 2.0, 1.25) = 1.32 m.
    auto box = catalogueRecord("Box Engine", "piston", 160 * HP);
    box->Height = 0.6;
    box->Width = 0.8;
    box->Length = 1.0;
    app.engines().list.push_back(box);
    struct Case {
        const char* config;
        double length;
        double dx;   // from the engine's point
    };
    for (const Case& c : {Case{"Tractor", 2.0, 0.0508}, Case{"Pusher", 1.32, -1.3708}}) {
        SCOPED_TRACE(c.config);
        picking.picks.push_back(cad::Point{3, 1, 0});
        add([&](AddEngine& f) {
            f.EngineSelect->setCurrentText("Box Engine");
            f.EngineConfiguration->setCurrentText(c.config);
            f.OK->click();
        });
        EXPECT_EQ(lastEngine().engine, box);
        EXPECT_NEAR(lastNacelle().Length(), c.length, 1e-12);
        EXPECT_NEAR(lastNacelle().ref_point().x, 3 + c.dx, 1e-12);
        EXPECT_NEAR(lastNacelle().ref_point().y, 1, 1e-12);
        EXPECT_EQ(lastEngine().ref_point.x, 3.0);   // the engine keeps its point
        EXPECT_EQ(lastNacelle().myengine(), &lastEngine());
    }
}

TEST_F(AddEngineDialog, BladeCountsRoundHalvesToEvenAndImpossibleSizesAreRefused) {
    struct Case {
        const char* blades;
        const char* diameter;
        int want;                // 0: refused
        const char* message;
    };
    const Case cases[] = {
        {"2.5", "6", 2, nullptr},
        {"3.5", "6", 4, nullptr},
        {"32767", "6", 32767, nullptr},
        {"0.4", "6", 0, engine_choices::kBladesMessage},
        // beyond a light airplane's propeller: refused by the box's range
        {"32768", "6", 0, "Propeller # of Blades: enter a number from 1 to 12; \"32768\" is beyond what the design can hold."},
        {"three", "6", 0, "Propeller # of Blades: enter a number from 1 to 12; \"three\" is not a number."},
        {"3", "0", 0, engine_choices::kDiameterMessage},
        {"3", "-2", 0, "Propeller Diameter: enter a number from 0.3281 to 32.81 ft; \"-2\" is below that."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blades + std::string(" / ") + c.diameter);
        const std::size_t before = d->propellers.size();
        const std::size_t shown = boxes.shown().size();
        add([&](AddEngine& f) {
            f.NumberOfBlades->setText(c.blades);
            f.PropDiameter->setText(c.diameter);
            f.InNacelle->setChecked(false);
            f.OK->click();
            EXPECT_EQ(f.isVisible(), c.want == 0);
            if (f.isVisible()) f.Cancel->click();
        });
        if (c.want == 0) {
            EXPECT_EQ(d->propellers.size(), before);
            ASSERT_EQ(boxes.shown().size(), shown + 1);
            EXPECT_EQ(boxes.shown().back().text, c.message);
        } else {
            ASSERT_EQ(d->propellers.size(), before + 1);
            EXPECT_EQ(lastPropeller().number_blades, c.want);
        }
    }
}

TEST_F(AddEngineDialog, AnEngineGoneFromTheCatalogueBuildsNothing) {
    add([this](AddEngine& f) {
        f.EngineSelect->setCurrentText("Piston A");
        app.engines().list.erase(app.engines().list.begin());
        f.OK->click();
    });
    EXPECT_EQ(built(), 0u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, AddEngine::invalidMessage);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel Warning");
    EXPECT_TRUE(picking.prompts.empty());
}

TEST_F(AddEngineDialog, ACancelledPickBuildsAllThreeAtTheOrigin) {
    add([](AddEngine& f) { f.OK->click(); });   // no point to hand out: the pick is cancelled
    ASSERT_EQ(built(), 3u);
    EXPECT_EQ(lastEngine().ref_point.x, 0.0);
    EXPECT_EQ(lastEngine().ref_point.z, 0.0);
    EXPECT_EQ(lastPropeller().ref_point.x, 0.0);
    EXPECT_NEAR(lastNacelle().ref_point().x, 0.0508, 1e-12);
    EXPECT_EQ(components.updates, 1);
}

}  // namespace
}  // namespace component_dialogs_test
