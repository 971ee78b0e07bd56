// The engine dialog: the model lists by kind, the installed-weight estimate,
// the pitch clamp, the switch to a jet, re-estimating a custom engine only for
// a changed rating, one or all engines, an engine the catalogue lacks, Cancel
// and the close box.

#include "EngineDialogFixture.h"
#include "component_dialogs/EngineProps.h"
#include "core/text/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace component_dialogs_test {
namespace {

class EngineDialog : public EngineDialogFixture {
protected:
    void TearDown() override {
        delete &EngineProps::instance();
        EngineDialogFixture::TearDown();
    }
    void edit(EngineClass& engine, std::function<void(EngineProps&)> script) {
        whenShown([script](QWidget& w) { script(static_cast<EngineProps&>(w)); });
        EngineProps::runForm(&engine);
    }
    static QStringList entries(const QComboBox& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) out << list.itemText(i);
        return out;
    }
};

TEST_F(EngineDialog, ADieselOpensAsPistonAndEachKindListsItsCatalogueEngines) {
    EngineClass& engine = addEngine(catalogue("Diesel B"));
    edit(engine, [](EngineProps& f) {
        EXPECT_EQ(f.EngineType->currentText(), "Piston");
        EXPECT_EQ(f.EngineSelect->currentText(), "Diesel B");
        EXPECT_EQ(entries(*f.EngineSelect), QStringList({"Custom Engine", "Piston A", "Diesel B", "Piston D"}));
        EXPECT_FALSE(f.Power->isEnabled());
        EXPECT_TRUE(f.Cooling->isEnabled());
        f.EngineType->setCurrentText("TurboProp");
        EXPECT_EQ(entries(*f.EngineSelect), QStringList({"Custom Engine", "Prop C"}));
        EXPECT_EQ(f.EngineSelect->currentText(), "Custom Engine");
        EXPECT_TRUE(f.Power->isEnabled());
        f.EngineType->setCurrentText("TurboJet");
        EXPECT_EQ(entries(*f.EngineSelect), QStringList({"Custom Engine", "Jet E"}));
        f.Cancel->click();
    });
    EXPECT_EQ(engine.engine, catalogue("Diesel B"));
}

TEST_F(EngineDialog, InstalledWeightIsTheDryWeightTimesOneQuarterMoreAndMoreForLiquidCooling) {
    EngineClass& engine = addCustomEngine();
    engine.installed_weight = 77.7;   // typed once: the dialog opens with it
    edit(engine, [](EngineProps& f) {
        EXPECT_EQ(f.InstalledWeight->text().toStdString(), Macros::formatNumber(77.7 / LBM));
        type(f.DryWeight, "100 kg");
        leave(f.DryWeight);
        EXPECT_EQ(f.InstalledWeightUnits->text(), "lbm");
        EXPECT_EQ(f.InstalledWeight->text().toStdString(), Macros::formatNumber(125 / LBM));
        f.Cooling->setCurrentText("Liquid");
        EXPECT_EQ(f.InstalledWeight->text().toStdString(), Macros::formatNumber(181.25 / LBM));
        f.OK->click();
    });
    EXPECT_NEAR(engine.installed_weight, 181.25, 1e-9);
    EXPECT_NEAR(engine.engine->dry_weight, 100.0, 1e-12);
    EXPECT_EQ(engine.engine->Cooling, "liquid");
}

TEST_F(EngineDialog, PitchAngleIsClampedToThirtyDegreesEitherWay) {
    struct Case {
        const char* typed;
        const char* wantUnits;
        double want;   // rad
        bool warned;
    };
    const Case cases[] = {
        {"30", "deg", 30 * DEG, false},
        {"30.01", "deg", 30 * DEG, true},
        {"-45", "deg", -30 * DEG, true},
        {"1 rad", "rad", 30 * DEG, true},   // 57.3 deg
    };
    EngineClass& engine = addCustomEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t before = boxes.shown().size();
        delete &EngineProps::instance();   // offscreen, a reopened dialog takes no focus
        edit(engine, [&](EngineProps& f) {
            type(f.PitchAngle, c.typed);
            leave(f.PitchAngle);
            EXPECT_NE(QApplication::focusWidget(), f.PitchAngle);
            EXPECT_EQ(f.PitchAngleUnits->text(), c.wantUnits);
            if (std::string(c.wantUnits) == "rad") {
                EXPECT_EQ(f.PitchAngle->text(), "0.5236");
            }
            f.OK->click();
        });
        EXPECT_NEAR(engine.pitch_angle, c.want, 1e-12);
        ASSERT_EQ(boxes.shown().size(), before + (c.warned ? 1 : 0));
        if (c.warned) {
            EXPECT_EQ(boxes.shown().back().text, EngineProps::pitchMessage);
            EXPECT_EQ(boxes.shown().back().buttons, ui::Buttons::OK);
        }
    }
}

TEST_F(EngineDialog, ToTurboJetTheNumbersStayRelabelled) {
    EngineClass& engine = addCustomEngine("piston", 100 * HP);
    edit(engine, [](EngineProps& f) {
        const QString width = f.WidthEntry->text();
        f.Mounting->setCurrentText("Pusher");
        f.EngineType->setCurrentText("TurboJet");
        EXPECT_EQ(f.Power->parentWidget()->findChild<QLabel*>("PowerCaption")->text(), "Thrust Rating");
        EXPECT_EQ(f.Power->text(), shown(100));
        EXPECT_EQ(f.PowerUnits->text(), "lb");
        EXPECT_EQ(f.SFCUnits->text().toStdString(), UnitSystems::user_TSFC());
        EXPECT_EQ(f.WidthEntry->text(), width);
        EXPECT_EQ(f.Mounting->currentText(), "Tractor");
        EXPECT_FALSE(f.Mounting->isEnabled());
        EXPECT_EQ(f.Cooling->currentText(), "Air");
        EXPECT_FALSE(f.Cooling->isEnabled());
        f.OK->click();
    });
    EXPECT_EQ(engine.engine->engine_type, "turbojet");
    EXPECT_NEAR(engine.engine->max_power_thrust, 100 * LBF, 1e-9);
    EXPECT_EQ(engine.installation, "Tractor");
    EXPECT_EQ(engine.myPropeller(), nullptr);
}

TEST_F(EngineDialog, AUnitTypedForTheRatingStaysWhileTheKindStillGivesPower) {
    EngineClass& engine = addCustomEngine("piston", 100 * HP);
    edit(engine, [](EngineProps& f) {
        type(f.Power, "90 kW");
        leave(f.Power);
        f.EngineType->setCurrentText("TurboProp");
        EXPECT_EQ(f.PowerUnits->text(), "kW");   // the 90 still means kilowatts
        f.OK->click();
    });
    EXPECT_EQ(engine.engine->engine_type, "turboprop");
    EXPECT_NEAR(engine.engine->max_power_thrust, 90000.0, 1e-9);
}

TEST_F(EngineDialog, OnlyAChangedRatingReEstimatesACustomEngine) {
    // A rating the box can only show rounded, and a size unlike the estimate's.
    EngineClass& engine = addCustomEngine("piston", 111111.111);
    engine.engine->Width = 0.7777777;
    edit(engine, [](EngineProps& f) {
        type(f.Power, f.Power->text());   // in and out, the text as shown
        leave(f.Power);
        EXPECT_EQ(f.WidthEntry->text().toStdString(), Macros::formatNumber(0.7777777 / FT));
        f.OK->click();
    });
    EXPECT_EQ(engine.engine->max_power_thrust, 111111.111);
    EXPECT_EQ(engine.engine->Width, 0.7777777);

    EngineRecord estimate;
    estimate.initializeCustomEngine("piston", 150 * HP, 150 * HP);
    delete &EngineProps::instance();
    edit(engine, [&](EngineProps& f) {
        type(f.Power, "150");
        leave(f.Power);
        EXPECT_EQ(f.Power->text(), shown(150));
        EXPECT_EQ(f.WidthEntry->text().toStdString(), Macros::formatNumber(estimate.Width / FT));
        EXPECT_EQ(f.DryWeight->text().toStdString(), Macros::formatNumber(estimate.dry_weight / LBM));
        f.OK->click();
    });
    EXPECT_NEAR(engine.engine->max_power_thrust, 150 * HP, 1e-9);
    EXPECT_EQ(engine.engine->Width, estimate.Width);
}

TEST_F(EngineDialog, ApplyToAllSharesACatalogueRecordButNeverACustomOne) {
    EngineClass& first = addCustomEngine();
    EngineClass& second = addEngine(catalogue("Piston A"), {0, 3, 0});
    edit(first, [](EngineProps& f) {
        f.EngineSelect->setCurrentText("Piston D");
        type(f.PitchAngle, "2");
        f.ApplyToAll->setChecked(true);
        f.OK->click();
    });
    EXPECT_EQ(first.engine, catalogue("Piston D"));
    EXPECT_EQ(second.engine, catalogue("Piston D"));
    EXPECT_NEAR(second.pitch_angle, 2 * DEG, 1e-12);
    EXPECT_EQ(second.ref_point.y, 3.0);

    edit(first, [](EngineProps& f) {
        EXPECT_TRUE(f.ApplyToAll->isChecked());   // kept from the last use
        f.EngineSelect->setCurrentText("Custom Engine");
        f.OK->click();
    });
    EXPECT_NE(first.engine, second.engine);
    EXPECT_EQ(first.engine->Name, "Custom Engine");
    EXPECT_EQ(second.engine->Name, "Custom Engine");
    // The catalogue engine's figures, now a custom engine's.
    EXPECT_EQ(second.engine->max_power_thrust, 180 * HP);
    EXPECT_EQ(second.engine->Width, catalogue("Piston D")->Width);
}

TEST_F(EngineDialog, AnEngineTheCatalogueLacksIsOfferedAndKept) {
    auto gone = catalogueRecord("Gone Engine", "piston", 123 * HP);
    EngineClass& engine = addEngine(gone);
    edit(engine, [](EngineProps& f) {
        EXPECT_EQ(f.EngineSelect->currentText(), "Gone Engine");
        EXPECT_EQ(f.EngineSelect->count(), 5);
        EXPECT_EQ(f.Power->text().toStdString(), Macros::formatNumber(123));
        f.Mounting->setCurrentText("Pusher");
        f.OK->click();
    });
    EXPECT_EQ(engine.engine, gone);
    EXPECT_EQ(engine.installation, "Pusher");
}

TEST_F(EngineDialog, AWrongUnitKeepsTheFocusAndCancelOrTheCloseBoxWriteNothing) {
    EngineClass& engine = addCustomEngine();
    const std::shared_ptr<EngineRecord> record = engine.engine;
    edit(engine, [](EngineProps& f) {
        type(f.WidthEntry, "5 kg");
        leave(f.WidthEntry);
        EXPECT_EQ(QApplication::focusWidget(), f.WidthEntry);
        EXPECT_EQ(f.WidthEntryUnits->text(), "ft");
        f.Cancel->click();
    });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Width: enter a number from 0.03281 to 32.81 ft; \"5 kg\": \"kg\" does not convert to ft.");
    QPointer<EngineProps> first = &EngineProps::instance();
    edit(engine, [](EngineProps& f) {
        f.EngineSelect->setCurrentText("Piston A");
        f.close();
    });
    EXPECT_EQ(engine.engine, record);
    EXPECT_TRUE(first.isNull());
    EngineProps::runForm(nullptr);
    EXPECT_FALSE(EngineProps::instance().isVisible());
}

}  // namespace
}  // namespace component_dialogs_test
