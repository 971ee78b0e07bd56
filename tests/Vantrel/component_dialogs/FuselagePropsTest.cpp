// The fuselage dialog on the sized default design: the finish table, the drag
// boxes' percentages, the cabin's counts and their refusals, the cargo row, the
// weight method, the fuel-tank button, Reset and the close box.

#include "BodyDialogFixture.h"
#include "component_dialogs/BodyProperties.h"
#include "component_dialogs/FuelTankProps.h"
#include "component_dialogs/FuselageProps.h"
#include "core/text/NumberText.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace component_dialogs_test {
namespace {

class FuselageDialog : public BodyDialogFixture {
protected:
    void TearDown() override {
        delete &FuselageProps::instance();
        delete &FuelTankProps::instance();
        BodyDialogFixture::TearDown();
    }
    /// Opens the dialog anew (offscreen, a reopened one takes no focus), or the one of the last use.
    void edit(std::function<void(FuselageProps&)> script, bool same_dialog = false) {
        if (!same_dialog) delete &FuselageProps::instance();
        inDialog<FuselageProps>(std::move(script), [this] { FuselageProps::runForm(&fuselage(), &cabin()); });
    }
};

// Raymer's table of skin roughness, ft: smooth paint 2.08e-5, production sheet metal 1.33e-5,
// polished sheet metal 0.50e-5, smooth molded composite 0.17e-5.
TEST_F(FuselageDialog, FinishesFollowTheRoughnessTableAndOthersAreKept) {
    struct Case {
        double stored;
        const char* shown;
        const char* picked;   // nullptr: left as shown
        double want;
    };
    const Case cases[] = {
        {2.08e-5, "Smooth Paint", nullptr, 2.08e-5},
        {1.33e-5, "Production Sheet Metal", nullptr, 1.33e-5},
        {0.50e-5, "Polished Sheet Metal", nullptr, 0.50e-5},
        {0.17e-5, "Smooth Molded Composite", nullptr, 0.17e-5},
        {2.08e-5 + 0.9e-8, "Smooth Paint", nullptr, 2.08e-5},   // within 1e-8 ft of its row
        {1e-4, "Other (0.0001 ft)", nullptr, 1e-4},            // in no row: kept while chosen
        {1e-4, "Other (0.0001 ft)", "Polished Sheet Metal", 0.50e-5},
        {1.33e-5, "Production Sheet Metal", "Smooth Molded Composite", 0.17e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.picked ? std::string(" to ") + c.picked : std::string()));
        fuselage().skin_roughness(c.stored);
        edit([&](FuselageProps& f) {
            EXPECT_EQ(f.drag->Finish->currentText().toStdString(), c.shown);
            EXPECT_EQ(f.drag->Finish->count(), std::string(c.shown).starts_with("Other") ? 5 : 4);
            if (c.picked) f.drag->Finish->setCurrentText(c.picked);
            f.OK->click();
        });
        EXPECT_EQ(fuselage().skin_roughness(), c.want);
    }
}

TEST_F(FuselageDialog, DragBoxesShowPercentAndUntouchedValuesComeBackExact) {
    FuselageClass& fus = fuselage();
    fus.laminar_percentage(0.05);
    fus.lnp_drag_factor(0.0123456789);
    fus.base_area_percentage(0.1);
    fus.cooling_drag_factor(0.1);
    const double passenger = cabin().passenger_weight;
    edit([](FuselageProps& f) {
        EXPECT_EQ(f.drag->LaminarFlowPercentage->text().toStdString(), Macros::formatNumber(5));
        EXPECT_EQ(f.drag->BaseArea->text().toStdString(), Macros::formatNumber(10));
        EXPECT_EQ(f.drag->LnPDragFactor->text().toStdString(), Macros::formatNumber(0.0123456789));
        EXPECT_EQ(f.PassengerWeightUnits->text().toStdString(), "lbm");
        type(f.drag->LaminarFlowPercentage, "7");
        type(f.drag->CoolingDrag, "none");
        f.OK->click();   // no number: refused, nothing applied
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.drag->CoolingDrag);
        type(f.drag->CoolingDrag, "0");
        f.OK->click();
    });
    EXPECT_NEAR(fus.laminar_percentage(), 0.07, 1e-17);
    EXPECT_EQ(fus.lnp_drag_factor(), 0.0123456789);   // not the shown 0.01235
    EXPECT_EQ(fus.base_area_percentage(), 0.1);
    EXPECT_EQ(fus.cooling_drag_factor(), 0.0);
    EXPECT_EQ(cabin().passenger_weight, passenger);

    edit([](FuselageProps& f) {
        type(f.PassengerWeight, "80 kg");
        leave(f.PassengerWeight);
        EXPECT_EQ(f.PassengerWeightUnits->text().toStdString(), "kg");
        type(f.PassengerWeight, "3 ft");
        leave(f.PassengerWeight);   // refused: the focus stays, the label keeps its unit
        EXPECT_EQ(QApplication::focusWidget(), f.PassengerWeight);
        EXPECT_EQ(f.PassengerWeightUnits->text().toStdString(), "kg");
        type(f.PassengerWeight, "3");
        f.OK->click();
    });
    EXPECT_EQ(cabin().passenger_weight, 3.0);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Cooling Drag Factor: enter a number from 0.0 to 5; \"none\" is not a number.");
    EXPECT_TRUE(boxes.shown()[1].text.ends_with("; \"3 ft\": \"ft\" does not convert to kg.")) << boxes.shown()[1].text;
}

TEST_F(FuselageDialog, SeatCountsRoundHalfToEvenIntoTheCabin) {
    struct Case {
        const char* passengers;
        const char* across;
        std::int32_t want_passengers;
        std::int32_t want_across;
    };
    const Case cases[] = {{"2.5", "2", 2, 2}, {"3.5", "2", 4, 2}, {"5", "1.5", 5, 2}, {"5", "2.5", 5, 2}, {"0", "0", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.passengers) + " by " + c.across);
        edit([&](FuselageProps& f) {
            type(f.NumberOfPassengers, c.passengers);
            type(f.SeatsAcross, c.across);
            f.OK->click();
        });
        EXPECT_EQ(cabin().nPassengers(), c.want_passengers);
        EXPECT_EQ(cabin().seats_across, c.want_across);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FuselageDialog, UnchangedCountsLeaveTheSeatsAsTheyAre) {
    ASSERT_FALSE(cabin().top_view_seats.empty());
    const vtlBlockInsert* seat = cabin().top_view_seats.front().get();
    edit([](FuselageProps& f) { f.OK->click(); });
    ASSERT_FALSE(cabin().top_view_seats.empty());
    EXPECT_EQ(cabin().top_view_seats.front().get(), seat);
}

TEST_F(FuselageDialog, CountsTheCabinCannotTakeAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* passengers;
        const char* across;
        const char* message;
        bool passengers_box;   // which box keeps the focus
    };
    const Case cases[] = {
        {"-1", "2", FuselageProps::passengersMessage, true},
        {"32767.6", "2", FuselageProps::passengersMessage, true},
        {"2", "0", FuselageProps::seatsAcrossMessage, false},   // passengers and no row to seat them
        // beyond a light airplane's cabin: refused by the box's range
        {"2", "32768", "Seats Across: enter a number from 0.0 to 10; \"32768\" is beyond what the design can hold.", false},
        {"2", "-3", "Seats Across: enter a number from 0.0 to 10; \"-3\" is below that.", false},
    };
    const std::int32_t passengers = cabin().nPassengers();
    const std::int16_t across = cabin().seats_across;
    const double laminar = fuselage().laminar_percentage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.passengers) + " by " + c.across);
        boxes.clear();
        edit([&](FuselageProps& f) {
            type(f.drag->LaminarFlowPercentage, "50");
            type(f.NumberOfPassengers, c.passengers);
            type(f.SeatsAcross, c.across);
            f.OK->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), c.passengers_box ? f.NumberOfPassengers : f.SeatsAcross);
            f.Cancel->click();
        });
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(cabin().nPassengers(), passengers);
        EXPECT_EQ(cabin().seats_across, across);
        EXPECT_EQ(fuselage().laminar_percentage(), laminar);
    }
}

TEST_F(FuselageDialog, TheCargoRowShowsOnlyForACabinWithCargo) {
    ASSERT_EQ(cabin().weight_cargo, 0.0);   // the default design's cargo is an item of its own
    edit([](FuselageProps& f) {
        EXPECT_FALSE(f.CargoWeight->isVisible());
        EXPECT_FALSE(f.CargoCaption->isVisible());
        f.OK->click();
    });
    EXPECT_EQ(cabin().weight_cargo, 0.0);
    cabin().weight_cargo = 50 * LBM;
    edit(
        [](FuselageProps& f) {
            EXPECT_TRUE(f.CargoWeight->isVisible());
            EXPECT_EQ(f.CargoWeight->text().toStdString(), Macros::formatNumber(50));
            EXPECT_EQ(f.CargoWeightUnits->text().toStdString(), "lbm");
            f.CargoWeight->setText("20");
            f.OK->click();
        },
        true);   // the same controls, hidden before
    EXPECT_NEAR(cabin().weight_cargo, 20 * LBM, 1e-13);
}

TEST_F(FuselageDialog, UserDefinedStartsFromTheShownEstimatesAndOtherMethodsStoreNone) {
    FuselageClass& fus = fuselage();
    fus.weight_est_type("Cessna Method");
    fus.user_weight_avionics(11.0);
    const std::array<double (FuselageClass::*)(const std::string&) const, 6> weights = {
        &FuselageClass::Weight, &FuselageClass::weight_electrical, &FuselageClass::weight_flight_controls,
        &FuselageClass::weight_fuel_system, &FuselageClass::weight_avionics, &FuselageClass::weight_furnishings};
    std::array<double, 6> cessna{};
    edit([&](FuselageProps& f) {
        for (std::size_t i = 0; i < 6; ++i) cessna[i] = (fus.*weights[i])("Cessna Method");
        const std::array<QLineEdit*, 6> shown = {f.Weight, f.ElectricalSystemWeight, f.FlightControlsWeight,
                                                 f.FuelSystemWeight, f.AvionicsWeight, f.FurnishingsWeight};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_FALSE(shown[i]->isEnabled());
            EXPECT_EQ(shown[i]->text().toStdString(), Macros::formatNumber(cessna[i] / LBM));
        }
        f.EstimationType->setCurrentText("User Defined");
        for (QLineEdit* box : shown) EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(f.Weight->text().toStdString(), Macros::formatNumber(cessna[0] / LBM));
        EXPECT_TRUE(f.PassengerWeight->isEnabled());
        f.OK->click();
    });
    EXPECT_EQ(fus.weight_est_type(), "User Defined");
    EXPECT_GT(cessna[0], 0.0);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ((fus.*weights[i])("User Defined"), cessna[i]) << i;

    edit([](FuselageProps& f) {
        type(f.Weight, "100 kg");
        leave(f.Weight);
        EXPECT_EQ(f.WeightUnits->text().toStdString(), "kg");
        f.OK->click();
    });
    EXPECT_EQ(fus.user_weight_fuselage(), 100.0);

    edit([](FuselageProps& f) {
        type(f.Weight, "7");
        f.EstimationType->setCurrentText("USAF Method");
        f.OK->click();
    });
    EXPECT_EQ(fus.weight_est_type(), "USAF Method");
    EXPECT_EQ(fus.user_weight_fuselage(), 100.0);
    EXPECT_EQ(fus.user_weight_avionics(), cessna[4]);
}

TEST_F(FuselageDialog, TheFuelTankButtonOpensTheFirstFuselageTank) {
    // The default design's tank is in the wing; a fuselage tank is reached after it.
    ASSERT_FALSE(d->fuel_tanks.empty());
    auto tank = std::make_shared<FuelTankClass>();
    tank->initializeFusTank(*d, 2.0, 0.0, 0.5, 0.5, 0.4, 0.6);
    d->fuel_tanks.push_back(tank);
    edit([&](FuselageProps& f) {
        const QString before = f.drag->LaminarFlowPercentage->text();
        inDialog<FuelTankProps>(
            [&](FuelTankProps& t) {
                EXPECT_TRUE(t.TankWidth->isVisible());
                EXPECT_FALSE(t.InboardEdge->isVisible());
                EXPECT_EQ(t.TankWidth->text().toStdString(), Macros::formatNumber(0.5 / FT));
                t.Cancel->click();
            },
            [&] { f.FuelTank->click(); });
        EXPECT_EQ(f.drag->LaminarFlowPercentage->text(), before);
        f.Cancel->click();
    });
}

TEST_F(FuselageDialog, ResetShowsTheStoredValuesAndTheCloseBoxWritesNothing) {
    const double laminar = fuselage().laminar_percentage();
    const std::int32_t passengers = cabin().nPassengers();
    edit([&](FuselageProps& f) {
        const QString shown = f.drag->LaminarFlowPercentage->text();
        type(f.drag->LaminarFlowPercentage, "99");
        f.Reset->click();
        EXPECT_EQ(f.drag->LaminarFlowPercentage->text(), shown);
        type(f.drag->LaminarFlowPercentage, "99");
        type(f.NumberOfPassengers, "7");
        f.close();
    });
    EXPECT_EQ(fuselage().laminar_percentage(), laminar);
    EXPECT_EQ(cabin().nPassengers(), passengers);
    FuselageProps::runForm(&fuselage(), nullptr);   // without a cabin nothing shows
    EXPECT_FALSE(FuselageProps::instance().isVisible());
}

}  // namespace
}  // namespace component_dialogs_test
