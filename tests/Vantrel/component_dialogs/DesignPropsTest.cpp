// The design dialog: goals typed in other units, the sink-rate caption of a
// design without engines, the two overrides with their check boxes, values
// left alone coming back exact, Cancel, Reset and the close box.

#include "EngineDialogFixture.h"
#include "component_dialogs/DesignProps.h"
#include "core/text/NumberText.h"
#include "document/DrawingExtensions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace component_dialogs_test {
namespace {

class DesignDialog : public EngineDialogFixture {
protected:
    void SetUp() override {
        EngineDialogFixture::SetUp();
        m_savedUpdate = drawingExtensions().updateGrossWeight;
        drawingExtensions().updateGrossWeight = [this](drawing&) {
            if (m_counting) ++grossWeightUpdates;
        };
    }
    void TearDown() override {
        drawingExtensions().updateGrossWeight = m_savedUpdate;
        delete &DesignProps::instance();
        EngineDialogFixture::TearDown();
    }
    void edit(std::function<void(DesignProps&)> script) {
        delete &DesignProps::instance();   // offscreen, a reopened dialog takes no focus
        whenShown([script](QWidget& w) { script(static_cast<DesignProps&>(w)); });
        DesignProps::runForm();
    }
    DesignParameters& params() { return d->params; }

    /// The gross-weight updates run by the dialog's OK (the resynchronisation runs its own).
    int grossWeightUpdates = 0;
    /// Presses OK, counting the updates it runs.
    void pressOK(DesignProps& f) {
        m_counting = true;
        f.OK->click();
        m_counting = false;
    }

private:
    DrawingExtensions::Run m_savedUpdate;
    bool m_counting = false;
};

TEST_F(DesignDialog, TypedGoalsAreStoredInSIWithTheUnitTheyWereTypedIn) {
    struct Case {
        QLineEdit* DesignProps::*box;
        const char* typed;
        double DesignParameters::*value;
        std::string DesignParameters::*units;
        double want;            // SI
        const char* wantUnits;
    };
    const Case cases[] = {
        {&DesignProps::Range, "300 km", &DesignParameters::Range, &DesignParameters::RangeUnits, 300000.0, "km"},
        {&DesignProps::CruiseSpeed, "150", &DesignParameters::CruiseSpeed, &DesignParameters::CruiseSpeedUnits,
         150 * KNOT, "knots"},
        {&DesignProps::CruiseAltitude, "8000", &DesignParameters::CruiseAltitude,
         &DesignParameters::CruiseAltitudeUnits, 8000 * FT, "ft"},
        {&DesignProps::MaxROC, "1000", &DesignParameters::MaxROC, &DesignParameters::MaxROCUnits, 1000 * FPM, "fpm"},
        // A unit of the wrong kind: refused naming the box, the focus kept until a speed is typed.
        {&DesignProps::StallSpeed, "50 nmi", &DesignParameters::StallSpeed, &DesignParameters::StallSpeedUnits,
         50 * KNOT, "knots"},
    };
    edit([&, this](DesignProps& f) {
        EXPECT_EQ(f.RangeUnits->text(), "nmi");
        for (const Case& c : cases) {
            type(f.*c.box, c.typed);
            leave(f.*c.box);
            if (std::string(c.typed).ends_with("nmi")) {
                EXPECT_EQ(QApplication::focusWidget(), f.*c.box) << c.typed;
                type(f.*c.box, "50");
                leave(f.*c.box);
            }
            EXPECT_NE(QApplication::focusWidget(), f.*c.box) << c.typed;
        }
        EXPECT_EQ(f.RangeUnits->text(), "km");
        EXPECT_EQ(f.Range->text().toStdString(), Macros::formatNumber(300));
        type(f.LimitLoad, "3.8");
        type(f.DesignDate, "");
        pressOK(f);
    });
    for (const Case& c : cases) {
        EXPECT_NEAR(params().*c.value, c.want, 1e-9 * c.want) << c.typed;
        EXPECT_EQ(params().*c.units, c.wantUnits) << c.typed;
    }
    EXPECT_EQ(params().LimitLoad, 3.8);
    EXPECT_EQ(params().DesignDate, "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Stall Speed Target: enter a number from 1.944 to 291.6 knots; \"50 nmi\": "
                                     "\"nmi\" does not convert to knots.");

    // The next opening shows the range in the user's unit again.
    edit([this](DesignProps& f) {
        EXPECT_EQ(f.RangeUnits->text(), "nmi");
        EXPECT_EQ(f.Range->text().toStdString(), Macros::formatNumber(300000 / NMI));
        f.Cancel->click();
    });
}

TEST_F(DesignDialog, UntouchedValuesComeBackExact) {
    params().Range = 1234567.891;
    params().CruiseSpeed = 61.2345678;
    params().LimitLoad = 4.41234567;
    params().FixedGrossWeight = true;
    params().GrossWeight = 1111.11111;
    params().DragArea = 0.4321;
    params().DragAreaUnits = "m^2";
    edit([this](DesignProps& f) { pressOK(f); });
    EXPECT_EQ(params().Range, 1234567.891);
    EXPECT_EQ(params().CruiseSpeed, 61.2345678);
    EXPECT_EQ(params().LimitLoad, 4.41234567);
    EXPECT_EQ(params().GrossWeight, 1111.11111);
    EXPECT_EQ(params().DragArea, 0.4321);
    EXPECT_EQ(grossWeightUpdates, 0);
}

TEST_F(DesignDialog, TheClimbCaptionFollowsTheEngineCount) {
    params().MaxROC = 2.0;
    QString shown;
    edit([&, this](DesignProps& f) {
        EXPECT_EQ(f.MaxROCLabel->text(), "Min Sink Rate Target (@ sea level)");
        shown = f.MaxROC->text();
        f.Cancel->click();
    });
    addCustomEngine();
    edit([&, this](DesignProps& f) {
        EXPECT_EQ(f.MaxROCLabel->text(), "Max ROC Target (@ sea level)");
        EXPECT_EQ(f.MaxROC->text(), shown);
        f.Cancel->click();
    });
}

TEST_F(DesignDialog, FixedGrossWeightStoresTheTypedWeightAndClearedRunsTheUpdateOnce) {
    params().GrossWeight = 900.0;
    params().FixedGrossWeight = false;
    edit([this](DesignProps& f) {
        EXPECT_FALSE(f.GrossWeight->isEnabled());
        f.FixedDesignGrossWeight->setChecked(true);
        type(f.GrossWeight, "2000");
        leave(f.GrossWeight);
        pressOK(f);
    });
    EXPECT_TRUE(params().FixedGrossWeight);
    EXPECT_NEAR(params().GrossWeight, 2000 * LBM, 1e-9);
    EXPECT_EQ(params().GrossWeightUnits, "lbm");
    EXPECT_EQ(grossWeightUpdates, 0);

    edit([this](DesignProps& f) {
        type(f.GrossWeight, "3000");
        f.FixedDesignGrossWeight->setChecked(false);
        // The stored weight is shown again, the typed one dropped.
        EXPECT_EQ(f.GrossWeight->text().toStdString(), Macros::formatNumber(2000));
        EXPECT_FALSE(f.GrossWeight->isEnabled());
        pressOK(f);
    });
    EXPECT_FALSE(params().FixedGrossWeight);
    EXPECT_NEAR(params().GrossWeight, 2000 * LBM, 1e-9);
    EXPECT_EQ(grossWeightUpdates, 1);
}

TEST_F(DesignDialog, DragAreaTickFollowsTheStoredAreaAndKeepsAUnit) {
    struct Case {
        double stored;
        bool ticked;
    };
    for (const Case& c : {Case{1e-8, false}, Case{0.0, false}, Case{1.0001e-8, true}}) {
        params().DragArea = c.stored;
        params().DragAreaUnits = "m^2";
        edit([&, this](DesignProps& f) {
            EXPECT_EQ(f.FixedDragArea->isChecked(), c.ticked) << c.stored;
            EXPECT_EQ(f.DragArea->isEnabled(), c.ticked);
            EXPECT_EQ(f.DragAreaUnits->text().isEmpty(), !c.ticked);
            f.Cancel->click();
        });
    }

    // Cleared and ticked again, the label takes the stored unit, so a typed 2 is 2 ft^2.
    params().DragArea = 0.5;
    params().DragAreaUnits = "ft^2";
    edit([this](DesignProps& f) {
        EXPECT_EQ(f.DragAreaUnits->text(), "ft^2");
        EXPECT_EQ(f.DragArea->text().toStdString(), Macros::formatNumber(0.5 / FT2));
        f.FixedDragArea->setChecked(false);
        EXPECT_TRUE(f.DragArea->text().isEmpty());
        f.FixedDragArea->setChecked(true);
        EXPECT_EQ(f.DragAreaUnits->text(), "ft^2");
        type(f.DragArea, "2");
        pressOK(f);
    });
    EXPECT_NEAR(params().DragArea, 0.18580608, 1e-15);
    EXPECT_EQ(params().DragAreaUnits, "ft^2");

    // Without a stored unit the user's area unit stands in.
    params().DragAreaUnits = "";
    edit([this](DesignProps& f) {
        EXPECT_EQ(f.DragAreaUnits->text(), "ft^2");
        f.FixedDragArea->setChecked(false);
        pressOK(f);
    });
    EXPECT_EQ(params().DragArea, 0.0);
    EXPECT_EQ(params().DragAreaUnits, "ft^2");
}

TEST_F(DesignDialog, CancelResetAndTheCloseBoxWriteNothing) {
    params().AircraftName = "Trainer";
    params().Range = 1000000.0;
    edit([this](DesignProps& f) {
        type(f.AircraftName, "Racer");
        type(f.Range, "5");
        f.FixedDragArea->setChecked(true);
        f.Reset->click();
        EXPECT_EQ(f.AircraftName->text(), "Trainer");
        EXPECT_EQ(f.Range->text().toStdString(), Macros::formatNumber(1000000 / NMI));
        EXPECT_FALSE(f.FixedDragArea->isChecked());
        EXPECT_FALSE(f.DragArea->isEnabled());
        type(f.AircraftName, "Racer");
        f.Cancel->click();
    });
    EXPECT_EQ(params().AircraftName, "Trainer");
    QPointer<DesignProps> first = &DesignProps::instance();
    edit([this](DesignProps& f) {
        type(f.Range, "5");
        f.close();
    });
    EXPECT_EQ(params().Range, 1000000.0);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(grossWeightUpdates, 0);
}

}  // namespace
}  // namespace component_dialogs_test
