// Components choose their method by name, exactly as design files store it.
#include "FakeDesign.h"

#include "factors/SizingFactorsList.h"
#include "factors/WeightEstimationAverage.h"
#include "factors/WeightEstimationCessna.h"
#include "factors/WeightEstimationRaymerGA.h"
#include "factors/WeightEstimationStinton.h"
#include "factors/WeightEstimationTorenbeek.h"
#include "factors/WeightEstimationUSAF.h"

#include "core/errors/VtError.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Expected weights come from calling each estimator directly. A name that matches none gives the
// average instead of an error, so a change of case, a blank at either end or a shortened name
// silently selects another method.
TEST(ComponentWeights, MethodNamesAreComparedWholeAndExactly) {
    auto d = fake::referenceSingle();
    const fake::Surface& wing = d->surfaces.front();
    const double average = WeightEstimationAverage::liftingSurfaceWeightAverage(wing);
    struct Case { const char* name; double weight; };
    const Case cases[] = {
        {"Cessna Method", WeightEstimationCessna::liftingSurfaceWeightCessna(wing)},
        {"Raymer GA Method", WeightEstimationRaymerGA::liftingSurfaceWeightRaymerGA(wing)},
        {"Stinton Method", WeightEstimationStinton::liftingSurfaceWeightStinton(wing)},
        {"Torenbeek Method", WeightEstimationTorenbeek::liftingSurfaceWeightTorenbeek(wing)},
        {"USAF Method", WeightEstimationUSAF::liftingSurfaceWeightUSAF(wing)},
        {"Average Method", average},
        {"cessna method", average},
        {"Cessna Method ", average},
        {" Cessna Method", average},
        {"Raymer Method", average},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ComponentWeights::Weight(wing, c.name), c.weight) << '"' << c.name << '"';
}

// The name is resolved in two steps: a name passed in wins, an empty one hands over to the
// component's own method, and if that is empty or unknown too, the average is used.
TEST(ComponentWeights, AnEmptyNameMeansTheComponentsOwnChoice) {
    auto d = fake::referenceSingle();
    fake::Gear& gear = d->gear;
    // The two user weights differ, so a mix-up of main and nose gear would show.
    gear.userMain = 41.0;
    gear.userNose = 12.0;
    gear.method = "User Defined";
    EXPECT_EQ(ComponentWeights::MainWeight(gear, ""), 41.0);
    EXPECT_EQ(ComponentWeights::NoseWeight(gear, ""), 12.0);
    EXPECT_EQ(ComponentWeights::MainWeight(gear, "User Defined"), 41.0);
    // The gear is still set to its user weights here, yet the name passed in overrides that.
    EXPECT_EQ(ComponentWeights::MainWeight(gear, "Stinton Method"),
              WeightEstimationStinton::mainGearWeightStinton(gear));
    for (const char* own : {"", "Unknown Method"}) {
        gear.method = own;
        EXPECT_EQ(ComponentWeights::MainWeight(gear, ""), WeightEstimationAverage::mainGearWeightAverage(gear));
    }
    gear.method = "Torenbeek Method";
    EXPECT_EQ(ComponentWeights::NoseWeight(gear, ""), WeightEstimationTorenbeek::noseGearWeightTorenbeek(gear));

    fake::Nacelle boom(*d);
    boom.userWeight = 7.0;
    boom.method = "User Defined";
    // Leaving the name out works like passing an empty one: the nacelle's own choice applies.
    EXPECT_EQ(ComponentWeights::Weight(boom), 7.0);
}

// Every user weight has its own figure, so a system that returned another one's value would fail.
TEST(ComponentWeights, FuselageSystemsFollowTheFuselagesChoiceOrItsUserWeights) {
    auto d = fake::referenceSingle();
    fake::Fuselage& fus = d->fuselage;
    fus.method = "User Defined";
    fus.userFuselage = 120.0;
    // Avionics at 20 and the fuel system at 12 make the 32 in the electrical relation checked
    // further down.
    fus.userAvionics = 20.0;
    fus.userFuelSystem = 12.0;
    fus.userFurnishings = 30.0;
    fus.userElectrical = 25.0;
    fus.userFlightControls = 15.0;
    EXPECT_EQ(ComponentWeights::Weight(fus, ""), 120.0);
    EXPECT_EQ(ComponentWeights::weight_avionics(fus, ""), 20.0);
    EXPECT_EQ(ComponentWeights::weight_furnishings(fus, ""), 30.0);
    EXPECT_EQ(ComponentWeights::weight_electrical(fus, ""), 25.0);
    EXPECT_EQ(ComponentWeights::weight_flight_controls(fus, ""), 15.0);
    EXPECT_EQ(ComponentWeights::weight_fuel_system(fus, ""), 12.0);
    // the electrical relation takes the fuselage's own fuel-system and avionics weights
    EXPECT_NEAR(ComponentWeights::weight_electrical(fus, "Raymer GA Method"), 8.53 * std::pow(32.0, 0.51), 1e-9);
    // Naming a method bypasses the user weight of 12, and the expected value is worked out from
    // the whole design, not the fuselage alone.
    EXPECT_EQ(ComponentWeights::weight_fuel_system(fus, "Cessna Method"),
              WeightEstimationCessna::fuelSystemWeightCessna(*d));
}

TEST(ComponentWeights, AConstructionTypePassedInHoldsForTheCallOnly) {
    ui::MessageBoxRecorder boxes;   // sf() may read its file here
    auto d = fake::referenceSingle();
    fake::Surface& wing = d->surfaces.front();
    // Taken while the wing is cantilevered, as the base that the braced biplane factor multiplies.
    const double cantilevered = ComponentWeights::Weight(wing, "Cessna Method");
    EXPECT_DOUBLE_EQ(ComponentWeights::Weight(wing, "Cessna Method", "Braced Biplane"),
                     sf().braced_biplane_weight_factor() * cantilevered);
    // The type passed in must not stay behind, or later weights of the same wing would be scaled
    // as well.
    EXPECT_EQ(wing.construction, "Cantilevered");

    // every method of the average sees it
    double sum = 0.0;
    // The single calls pass no type, so the wing itself has to carry it while they are summed.
    wing.construction = "Braced Monoplane";
    for (const char* name : {"Cessna Method", "Raymer GA Method", "Stinton Method", "Torenbeek Method", "USAF Method"})
        sum += ComponentWeights::Weight(wing, name);
    // Put back before the average is asked for, so that the argument is the only source of the
    // braced type. The factor 0.2 makes the sum a mean of five; one method that missed the type
    // would shift it.
    wing.construction = "Cantilevered";
    EXPECT_DOUBLE_EQ(ComponentWeights::Weight(wing, "Average Method", "Braced Monoplane"), 0.2 * sum);

    // a method that fails part-way leaves the surface as it was
    wing.thickness = 0.0;
    // Zero thickness makes this estimate throw while the passed type is in force, so the type has
    // to be undone on the error path too. The wing keeps that thickness, so further weight checks
    // on it would need it set again.
    EXPECT_THROW(ComponentWeights::Weight(wing, "USAF Method", "Braced Biplane"), VtError);
    EXPECT_EQ(wing.construction, "Cantilevered");
    EXPECT_EQ(wing.const_type(), "Cantilevered");
}

}  // namespace
