// The built-in defaults, with the unit library converting those written in other
// units. Expected values from the exact unit definitions: in 0.0254 m, ft 0.3048 m,
// deg pi/180 rad, lbm 0.45359237 kg, lbf 4.4482216152605 N, hp 745.69987158227 W,
// hr 3600 s; they agree with the held values quoted for the factors (front_seat_pitch
// 1.27 m, passenger_weight 83.91415 kg, piston_sfc 8.44825e-8 kg/W/s, ...) to 1e-4.
#include "factors/SizingFactorsList.h"

#include "TempFolder.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

// Gives each test a list made from a file name that is not expected to exist, so what the getters
// return are the built-in defaults.
class Defaults : public ::testing::Test {
protected:
    // Declared before list: members are constructed in this order, so the recorder is already in
    // place for a box shown while the list is made.
    ui::MessageBoxRecorder boxes;
    SizingFactorsList list{"no such file"};
};

// Each row pairs a getter with the value worked out by hand. The front seat pitch, for instance,
// is 50 in * 0.0254 = 1.27 m, and the piston consumption is 0.5 * 0.45359237 / 745.69987158227 /
// 3600 = 8.4483e-8 kg/W/s.
TEST_F(Defaults, ConvertedDefaultsAreHeldInSIUnits) {
    // The name only serves the failure message, since the rows share one check.
    struct Case { const char* name; double held; double expected; };
    const Case cases[] = {
        {"front_seat_pitch", list.front_seat_pitch(), 1.27},   // 50 in
        {"rear_seat_pitch", list.rear_seat_pitch(), 0.8382},   // 33 in
        {"seat_cushion_height", list.seat_cushion_height(), 0.2032},   // 8 in
        {"cabin_height", list.cabin_height(), 1.2319},   // 48.5 in
        {"fuselage_wall_thickness", list.fuselage_wall_thickness(), 0.0254},   // 1 in
        {"prop_fuselage_clearance", list.prop_fuselage_clearance(), 0.0508},   // 2 in
        {"v_tail_dihedral_min", list.v_tail_dihedral_min(), 0.6981317008},   // 40 deg
        {"v_tail_dihedral_max", list.v_tail_dihedral_max(), 0.872664626},   // 50 deg
        {"seat_width", list.seat_width(), 0.508},   // 20 in
        {"seat_sep", list.seat_sep(), 0.0508},   // 2 in
        {"seat_wall_sep", list.seat_wall_sep(), 0.0254},   // 1 in
        {"prop_ground_clearance", list.prop_ground_clearance(), 0.2286},   // 9 in
        {"piston_sfc", list.piston_sfc(), 8.448297053e-08},   // 0.5 lbm/HP/hr
        {"turboprop_sfc", list.turboprop_sfc(), 1.098278617e-07},   // 0.65 lbm/HP/hr
        {"piston_width", list.piston_width(), 0.8382},   // 33 in
        {"piston_height", list.piston_height(), 0.6096},   // 24 in
        {"turbojet_sfc", list.turbojet_sfc(), 1.416272518e-05},   // 0.5 lbm/lb/hr
        {"engine_firewall_clearance", list.engine_firewall_clearance(), 0.2286},   // 9 in
        {"taildragger_main_cg_angle", list.taildragger_main_cg_angle(), 0.3490658504},   // 20 deg
        {"tricycle_main_cg_angle", list.tricycle_main_cg_angle(), 0.2617993878},   // 15 deg
        {"design_overturn_angle", list.design_overturn_angle(), 0.9599310886},   // 55 deg
        {"pilot_eye_long_offset", list.pilot_eye_long_offset(), 0.127},   // 5 in
        {"pilot_eye_height", list.pilot_eye_height(), 0.8255},   // 32.5 in
        {"view_angle", list.view_angle(), 0.1919862177},   // 11 deg
        {"min_view_angle", list.min_view_angle(), 0.0872664626},   // 5 deg
        {"min_tail_down_view_angle", list.min_tail_down_view_angle(), 0},   // 0 deg
        {"wing_sweep", list.wing_sweep(), 0},   // 0 deg
        {"flyingwing_sweep", list.flyingwing_sweep(), 0.3490658504},   // 20 deg
        {"vt_sweep", list.vt_sweep(), 0.0872664626},   // 5 deg
        {"ht_sweep", list.ht_sweep(), 0.0872664626},   // 5 deg
        {"td_forward_cg_angle_limit", list.td_forward_cg_angle_limit(), 0.2268928028},   // 13 deg
        {"td_aft_cg_angle_limit", list.td_aft_cg_angle_limit(), 0.436332313},   // 25 deg
        {"track_angle_limit", list.track_angle_limit(), 0.436332313},   // 25 deg
        {"overturn_angle_limit", list.overturn_angle_limit(), 1.047197551},   // 60 deg
        {"max_cruise_pitch", list.max_cruise_pitch(), 0.03490658504},   // 2 deg
        {"max_cruise_elevator", list.max_cruise_elevator(), 0.03490658504},   // 2 deg
        {"blanket_region_min_angle", list.blanket_region_min_angle(), 0.0872664626},   // 5 deg
        {"blanket_region_max_angle", list.blanket_region_max_angle(), 0.3316125579},   // 19 deg
        {"max_design_height", list.max_design_height(), 3.048},   // 10 ft
        {"max_design_span", list.max_design_span(), 10.9728},   // 36 ft
        {"dash_height", list.dash_height(), 0.762},   // 30 in
        {"windshield_angle", list.windshield_angle(), 0.7853981634},   // 45 deg
        {"tractor_fuselage_tail_radius", list.tractor_fuselage_tail_radius(), 0.1016},   // 4 in
        {"pusher_fuselage_tail_radius", list.pusher_fuselage_tail_radius(), 0.1524},   // 6 in
        {"max_elevator_deflection", list.max_elevator_deflection(), 0.5235987756},   // 30 deg
        {"max_flap_deflection", list.max_flap_deflection(), 0.7853981634},   // 45 deg
        {"initial_fuel_weight", list.initial_fuel_weight(), 22.6796185},   // 50 lbm
        {"sizing_threshold", list.sizing_threshold(), 0.45359237},   // 1 lbm
        {"prop_flange_diameter", list.prop_flange_diameter(), 0.149225},   // 5.875 in
        {"prop_flange_thickness", list.prop_flange_thickness(), 0.00635},   // 0.25 in
        {"prop_shaft_diameter", list.prop_shaft_diameter(), 0.05715},   // 2.25 in
        {"prop_shaft_length", list.prop_shaft_length(), 0.0762},   // 3 in
        {"passenger_weight", list.passenger_weight(), 83.91458845},   // 185 lbs
        {"max_power", list.max_power(), 7456998.716},   // 10000 HP
        {"max_thrust", list.max_thrust(), 88964.43231},   // 20000 lbs
        {"nominal_power", list.nominal_power(), 149139.9743},   // 200 HP
        {"nominal_thrust", list.nominal_thrust(), 3336.166211},   // 750 lbs
        {"prop_weight_factor", list.prop_weight_factor(), 0.0001216554776},   // 0.2 lbm/HP
    };
    for (const Case& c : cases) {
        // A zero angle must stay exactly zero, as a tolerance relative to 0 would have no width.
        if (c.expected == 0.0) EXPECT_EQ(c.held, 0.0) << c.name;
        else EXPECT_NEAR(c.held, c.expected, 1e-4 * std::abs(c.expected)) << c.name;
    }
    // None of the defaults, nor the absent file, may bring up a warning.
    EXPECT_TRUE(boxes.shown().empty());
}

// The tolerance differs by row. The passenger weight is quoted as 83.91415, about 5e-6 away in
// relative terms from the exact 83.91458845, so it needs the loose 1e-4. The densities are held to
// 1e-9: 5.86 lb per US gallon by the exact definitions would be about 702.1829, some 2e-6 away
// from the expected 702.181381, and would fail.
TEST_F(Defaults, QuotedHeldValuesAndTheFuelDensities) {
    // The fourth field is the tolerance as a fraction of expected; 0.0 asks for the very same
    // double.
    struct Case { const char* name; double held; double expected; double relative; };
    const Case cases[] = {
        {"passenger_weight", list.passenger_weight(), 83.91415, 1e-4},
        {"prop_weight_factor", list.prop_weight_factor(), 1.216548e-4, 1e-4},
        {"piston_sfc", list.piston_sfc(), 8.44825e-8, 1e-4},
        {"turbojet_sfc", list.turbojet_sfc(), 1.41627e-5, 1e-4},
        {"v_tail_dihedral_max", list.v_tail_dihedral_max(), 0.872665, 1e-5},
        {"design_overturn_angle", list.design_overturn_angle(), 0.9599315, 1e-5},
        {"prop_flange_diameter", list.prop_flange_diameter(), 0.149225, 1e-9},
        // pounds per US gallon with the program's own constants, not the unit library
        {"avgas_density", list.avgas_density(), 702.181381, 1e-9},
        {"diesel_density", list.diesel_density(), 807.628414, 1e-9},
        {"jetfuel_density", list.jetfuel_density(), 807.628414, 1e-9},
        // written in the held unit, never converted
        {"baggage_space", list.baggage_space(), 0.61, 0.0},
        {"windshield_offset", list.windshield_offset(), 0.28, 0.0},
        {"piston_engine_nominal_rpm", list.piston_engine_nominal_rpm(), 2800.0, 0.0},
        {"Ngear", list.Ngear(), 3.0, 0.0},
        {"wing_ar_max", list.wing_ar_max(), 0.85, 0.0},
        {"braced_biplane_weight_factor", list.braced_biplane_weight_factor(), 0.76, 0.0},
        {"braced_monoplane_weight_factor", list.braced_monoplane_weight_factor(), 0.82, 0.0},
        {"fowler_flap_chord_ratio", list.fowler_flap_chord_ratio(), 1.1, 0.0},
        {"body_shape", list.body_shape(), 0.5, 0.0},
    };
    // The expected values in this table are all positive, which keeps the tolerance from turning
    // negative.
    for (const Case& c : cases)
        EXPECT_NEAR(c.held, c.expected, c.relative * c.expected) << c.name;
}

// Whole numbers and texts are compared exactly. The airfoil names are texts although they look
// like numbers: read as a number, "0009" would lose its leading zeros.
TEST_F(Defaults, WholeNumbersAndTexts) {
    EXPECT_EQ(list.max_size_iters(), 20);
    EXPECT_EQ(list.num_prop_blades(), 3);
    EXPECT_EQ(list.nbody_frame_points(), 32);
    EXPECT_EQ(list.analysis_steps(), 40);
    EXPECT_EQ(list.seat_block_name(), "Seat");
    EXPECT_EQ(list.default_wing_airfoil(), "2412");
    EXPECT_EQ(list.default_stab_airfoil(), "0009");
}

}  // namespace

namespace {

// One file mixes the ways to write a value: a number with a unit pair, a bare number, a text and a
// whole number. A pair names the unit written and then the unit wanted, and the result is stored
// as it comes out, with no check that the second unit is the one the program holds.
TEST(SizingFactorsFile, AFileOverridesAHandfulOfFactorsAndLeavesTheRest) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "SizingFactors";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the lists below read it.
    std::ofstream(path) << "! a few changes\n"
                           "front_seat_pitch = 36 in m\n"
                           "rear_seat_pitch = 36 in cm\n"          // converted to cm, used as m
                           "passenger_weight = 170 lbm kg\n"
                           "avgas_density = 6 lbm/gal kg/m^3\n"
                           "view_angle = 15 deg rad\n"
                           "max_elevator_deflection = 25\n"        // bare: radians
                           "seat_block_name = Bench\n"
                           "analysis_steps = 60\n";
    ui::MessageBoxRecorder boxes;
    // The yardstick for the untouched factors, made from an absent file, so the checks below need
    // no default written out again.
    const SizingFactorsList defaults("no such file");
    const SizingFactorsList list(path.string());
    EXPECT_NEAR(list.front_seat_pitch(), 0.9144, 1e-9);
    // 36 in is 91.44 cm, and that number is kept as it is; the same length asked for in m gives
    // 0.9144 above.
    EXPECT_NEAR(list.rear_seat_pitch(), 91.44, 1e-9);
    EXPECT_NEAR(list.passenger_weight(), 170 * 0.45359237, 1e-9);
    // Pounds become kilograms and the US gallon 3.785411784e-3 m^3, about 718.96 kg/m^3. This
    // value comes from the file with its own unit pair, so it follows the exact definitions,
    // unlike the density defaults.
    EXPECT_NEAR(list.avgas_density(), 6 * 0.45359237 / 3.785411784e-3, 1e-9);
    // 15 deg is 0.261799388 rad; the expected value has seven decimals, hence the wider tolerance.
    EXPECT_NEAR(list.view_angle(), 0.2617994, 1e-7);
    // Without a unit pair nothing is converted: 25 stays 25.0 and is not taken for degrees.
    EXPECT_EQ(list.max_elevator_deflection(), 25.0);
    EXPECT_EQ(list.seat_block_name(), "Bench");
    EXPECT_EQ(list.analysis_steps(), 60);
    // Exact equality is right here, since both lists get these factors by the same route. The jet
    // fuel density shows that setting the avgas density leaves the other fuels alone.
    EXPECT_EQ(list.seat_width(), defaults.seat_width());
    EXPECT_EQ(list.max_design_span(), defaults.max_design_span());
    EXPECT_EQ(list.jetfuel_density(), defaults.jetfuel_density());
    // Every line above is usable as written, the one in cm included, so no warning may appear.
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
