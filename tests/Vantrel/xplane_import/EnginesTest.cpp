// Engines and propellers against the file's ratings, hand-computed.
#include "ImportFixture.h"

#include <algorithm>

using namespace import_test;

namespace {

// Checks how engine and propeller values of an aircraft file, given in feet, knots, pounds and
// revolutions per minute, become design values in SI units. Single conversions go through context,
// which holds the given values for one file version, and then createEngine; createPropeller needs
// the engine made before it. Tests of whole-file behaviour, such as refusals, messages and engine
// counts, go through importValues and look at the design, lines and boxes afterwards. Those that
// loop over imports call newDesign for each case, so nothing carries over from the last one.
class EnginesTest : public ImportFixture {};

constexpr double RPM = 2.0 * PI / 60.0;   // rad/s per rev/min

TEST_F(EnginesTest, RatedShaftSpeedOfVersion7) {
    // A redline of 2700 with gear ratio 0.5 is divided by the ratio and gives 5400 rev/min; ratio
    // 0 means no division, so 2700 stands. Without a redline the nominal 2800 is taken as it is,
    // and the ratio of 0.5 does not turn it into 5600.
    const struct {
        double redline, gear_ratio, omega;
    } cases[] = {{2700, 0.5, 5400 * RPM}, {2700, 0, 2700 * RPM}, {0, 0.5, 2800 * RPM}};
    for (const auto& c : cases) {
        const auto& im = context(7, {"RSC_redline_ENGN = " + std::to_string(c.redline),
                                     "prop_gear_rat 0 = " + std::to_string(c.gear_ratio), "power_max = 160"});
        auto e = ReadACF::createEngine(im, {}, "Piston", 0, 0);
        EXPECT_NEAR(e->engine->max_power_omega, c.omega, 1e-3) << c.redline << " / " << c.gear_ratio;
    }
    // The expected values above are built with RPM themselves, so this pins the constant to a
    // figure worked out by hand.
    EXPECT_NEAR(2700 * RPM / 0.5, 565.487, 1e-3);   // the figures of the case table
}

// A file's engine values no engine has, each finite, once built a design that could not be
// weighed without a word: the file is refused, naming the engine and the value; an airplane
// of no weight is refused by the design's check. Values next to them are taken.
TEST_F(EnginesTest, EngineValuesNoEngineHasRefuseTheFile) {
    // Refused and accepted values bracket each limit: with ratio 1, a piston engine at 50 rev/min
    // is refused and one at 200 is built; a critical altitude of 70000 ft is refused and 25000 is
    // taken. A gear ratio of -1 is caught through the negative speed it gives. The 60000 rev/min
    // row is accepted because its engine is a turbine.
    const struct {
        int version;
        Values values;
        const char* refusal;   // null: built
    } cases[] = {
        {7, {"RSC_redline_ENGN = 1e30"}, "Engine 1 of the file has a rated speed no engine has."},
        {7, {"RSC_redline_ENGN = 50", "prop_gear_rat 0 = 1"}, "Engine 1 of the file has a rated speed no engine has."},
        {6, {"omegamaxRSC = 2700", "gearrat = -1"}, "Engine 1 of the file has a rated speed no engine has."},
        {6, {"critalt = -1e6"}, "Engine 1 of the file has a critical altitude no engine has."},
        {7, {"crit_alt = 70000"}, "Engine 1 of the file has a critical altitude no engine has."},
        {7, {"m_max = 0"},
         "Built from the record's weights and speeds, the design parameters would hold gross weight = 0 kg and fixed "
         "gross weight = True, a fixed design gross weight is a weight from 1 to 1e+06 kg."},
        {7, {"RSC_redline_ENGN = 60000", "engn_type 0 = 4", "thrust_max = 3000"}, nullptr},   // a small turbine
        {7, {"RSC_redline_ENGN = 200", "prop_gear_rat 0 = 1"}, nullptr},
        {6, {"critalt = 25000"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        newDesign();
        try {
            // The engine count and power have different field names in versions 6 and 7; the
            // propeller fields that follow are the same in both.
            const Values engine = c.version == 7 ? Values{"num_engines = 1", "power_max = 160"}
                                                 : Values{"numen = 1", "pmax = 160"};
            const Values propeller{"num_blades 0 = 2", "semilen_SEG 0 = 3", "Croot 0 = 0.5", "Ctip 0 = 0.3"};
            importValues(c.version, engine + propeller + c.values);
            // Reached only when the import did not throw, so a case that names a refusal fails
            // here.
            EXPECT_EQ(c.refusal, nullptr) << "built";
        } catch (const ReadACF::ImportRefused& refused) {
            // A case expected to build has no refusal text; comparing with "(built)" makes it fail
            // while still showing the message that was thrown.
            EXPECT_STREQ(refused.what(), c.refusal ? c.refusal : "(built)");
        }
    }
}

TEST_F(EnginesTest, Version5And6FallBackToTheNominalSpeedWithoutGearRatio) {
    // Unlike version 7, where ratio 0 keeps the redline, here it discards the given 2500 and falls
    // back to 2800 rev/min.
    const auto& im6 = context(6, {"omegamaxRSC = 2500", "gearrat = 0"});
    EXPECT_NEAR(ReadACF::createEngine(im6, {}, "Piston", 0, 0)->engine->max_power_omega, 2800 * RPM, 1e-9);
    // 2500 rev/min over a ratio of 2 gives 1250, and 10000 ft is 3048 m.
    const auto& im5 = context(5, {"omegamax = 2500", "gearrat = 2", "sfc = 0.5", "critalt = 10000"});
    auto e = ReadACF::createEngine(im5, {}, "Piston", 0, 0);
    EXPECT_NEAR(e->engine->max_power_omega, 1250 * RPM, 1e-9);
    EXPECT_NEAR(e->engine->critical_altitude, 3048.0, 1e-9);
    // About 8.45e-8 kg/s/W, which is why the tolerance has to be as small as 1e-12.
    EXPECT_NEAR(e->engine->SFC, 0.5 * LB / 3600.0 / 745.69987, 1e-12);   // lb/hr/HP in kg/s/W
}

TEST_F(EnginesTest, PropellerPitchBladesAndSpeedControl) {
    const auto& im7 = context(7, {"des_kts_acf 0 = 100", "des_rpm_prp 0 = 2400", "num_blades 0 = 2.5",
                                  "semilen_SEG 0 = 3", "Croot 0 = 0.5", "Ctip 0 = 0.3", "prop_type 0 = 1",
                                  "power_max = 160"});
    auto e7 = ReadACF::createEngine(im7, {}, "Piston", 0, 0);
    auto p7 = ReadACF::createPropeller(im7, {}, *e7, 0, 0);
    // 100 kt is 51.444 m/s and 2400 rev/min is 40 rev/s, so one turn advances 1.28611 m.
    EXPECT_NEAR(p7->Pitch, 1.28611, 1e-5);   // 100 kt over 40 rev/s
    // A half is rounded to the even neighbour: 2.5 blades become 2 here, and 3.5 become 4 in the
    // version 6 case below. Plain rounding up would give 3 here.
    EXPECT_EQ(p7->number_blades, 2);
    EXPECT_NEAR(p7->radius, 3 * FT, 1e-9);
    // 0.5 is exact as a float but 0.3 is not; using the double 0.3 would miss by about 2e-9, more
    // than the tolerance allows.
    EXPECT_NEAR(p7->mean_chord, (0.5 + double(0.3f)) / 2 * FT, 1e-12);   // the file holds floats
    EXPECT_TRUE(p7->const_speed);

    const auto& im6 = context(6, {"des_kts_acf 0 = 100", "num_blades 0 = 3.5", "semilen_SEG 0 = 3", "Croot 0 = 0.5"});
    auto e6 = ReadACF::createEngine(im6, {}, "Piston", 0, 0);
    auto p6 = ReadACF::createPropeller(im6, {}, *e6, 0, 0);
    // Without a design speed the advance per turn cannot be worked out, so the pitch takes the
    // radius instead.
    EXPECT_NEAR(p6->Pitch, p6->radius, 1e-12);   // no design speed of rotation
    EXPECT_EQ(p6->number_blades, 4);
    EXPECT_FALSE(p6->const_speed);

    // The advance is in inches: 60 gives 60 x 0.0254 = 1.524 m. Without one, a constant-speed
    // propeller takes its radius of 3 ft as pitch, while a fixed one keeps 0.
    const struct {
        double des_adv;
        int proptype;
        double pitch;
        bool const_speed;
    } v5[] = {{60, 0, 1.524, false}, {0, 2, 3 * FT, true}, {0, 0, 0.0, false}};
    for (const auto& c : v5) {
        const auto& im5 = context(5, {"des_adv 0 = " + std::to_string(c.des_adv), "proptype = " + std::to_string(c.proptype),
                                      "num_blades 0 = 2", "semilen_SEG 0 = 3", "Croot 0 = 0.5", "entype = 1"});
        auto e5 = ReadACF::createEngine(im5, {}, "Piston", 0, 0);
        auto p5 = ReadACF::createPropeller(im5, {}, *e5, 0, 0);
        EXPECT_NEAR(p5->Pitch, c.pitch, 1e-9) << c.des_adv << " " << c.proptype;
        EXPECT_EQ(p5->const_speed, c.const_speed);
    }
}

TEST_F(EnginesTest, EngineTypeNumbersByVersion) {
    // The same number means different types by version: 3 is a turboprop in version 5 but ends as
    // Piston in 6 and 7, and 2 is Piston in version 5 but a turboprop in 7.
    const struct {
        int version;
        const char* entype;
        const char* type;
    } cases[] = {{5, "entype = 3", "TurboProp"}, {6, "en_type 0 = 3", "Piston"},     {7, "engn_type 0 = 3", "Piston"},
                 {7, "engn_type 0 = 5", "TurboJet"}, {7, "engn_type 0 = 2", "TurboProp"}, {5, "entype = 2", "Piston"}};
    for (const auto& c : cases) {
        const auto& im = context(c.version, {c.entype});
        EXPECT_EQ(ReadACF::getEngineTypeString(im, 0), c.type) << c.version << " " << c.entype;
    }
    for (const auto& box : boxes.shown()) EXPECT_EQ(box.text.find("Engine type"), std::string::npos) << box.text;
}

// Types the design does not support, however many engines have them: one line in the command
// window naming each number once, no box; every such engine imported as a piston engine.
TEST_F(EnginesTest, UnsupportedEngineTypesAreToldOnceInTheCommandWindow) {
    // The numbers are told in ascending order, whatever the order of the engines, and the wording
    // changes between one type and several. The third case has no engines and yet names type 7, so
    // the types are looked at beyond the engine count. Types 0 and 2 are supported and give no
    // line.
    const struct {
        Values engines;
        std::size_t count;
        const char* line;   // nullptr: none
    } cases[] = {
        {{"num_engines = 1", "engn_type 0 = 3"}, 1, "Engine type 3 is not supported; such engines are imported as Piston."},
        {{"num_engines = 8", "engn_type 0 = 9", "engn_type 1 = 3", "engn_type 2 = 9", "engn_type 3 = 0",
          "engn_type 4 = 12", "engn_type 5 = 3", "engn_type 6 = 9", "engn_type 7 = 9"},
         8, "Engine types 3, 9 and 12 are not supported; such engines are imported as Piston."},
        {{"num_engines = 0", "engn_type 0 = 7"}, 0, "Engine type 7 is not supported; such engines are imported as Piston."},
        {{"num_engines = 2", "engn_type 0 = 0", "engn_type 1 = 2"}, 2, nullptr},
    };
    for (const auto& c : cases) {
        newDesign();
        lines.clear();
        Values values = c.engines;
        // Power and thrust are both given, so that whichever type an engine ends up as finds its
        // rating.
        for (const char* v : {"power_max = 100", "thrust_max = 3000", "RSC_redline_ENGN = 2700"}) values.push_back(v);
        for (std::size_t i = 0; i < c.count; ++i) {
            const std::string e = std::to_string(i);
            // Each engine gets a propeller and its own place 3 ft further out, so the eight do not
            // coincide.
            for (const std::string& v : {"semilen_SEG " + e + " = 3", "Croot " + e + " = 0.5", "num_blades " + e + " = 2",
                                         "Xarm " + e + " = " + std::to_string(3 * i)})
                values.push_back(v);
        }
        importValues(7, values);
        // Counts by a fragment, so a second line with other wording is caught too; the exact text
        // is looked for separately.
        const auto told = std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.find("not supported") != std::string::npos; });
        if (c.line) {
            EXPECT_EQ(told, 1) << c.line;
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
        } else {
            EXPECT_EQ(told, 0);
        }
        for (const auto& box : boxes.shown()) EXPECT_EQ(box.text.find("Engine type"), std::string::npos) << box.text;
        // Other boxes are allowed, but they must not be carried into the next case.
        boxes.clear();
        ASSERT_EQ(d->engines.size(), c.count);
        // The case without a line is skipped because its second engine is a turboprop. In the
        // eight-engine case type 0 is a piston engine in its own right, so all eight must match.
        for (std::size_t i = 0; i < c.count && c.line; ++i) EXPECT_EQ(engine(i).engine->engine_type, "piston") << i;
    }
    // Looks at the last case's design only, where a piston engine comes first and a turboprop
    // second.
    EXPECT_EQ(d->params.EngineType, "Piston");
}

TEST_F(EnginesTest, JetsGetNoPropellerAndTheirConsumptionPerThrust) {
    importValues(7, {"num_engines = 2", "engn_type 0 = 4", "engn_type 1 = 5", "thrust_max = 3000", "sfc 0 = 0.6",
                     "sfc 1 = 0.6", "Xarm 1 = 5", "Zarm 1 = 10", "sidecant 1 = 2", "vertcant_init 1 = -3"});
    ASSERT_EQ(d->engines.size(), 2u);
    EXPECT_TRUE(d->propellers.empty());
    // The pound cancels out, leaving 0.6 / (3600 x 9.80665), about 1.7e-5 kg/s/N.
    EXPECT_NEAR(engine(1).engine->SFC, 0.6 * LB / 3600.0 / (LB * 9.80665), 1e-9);   // lb/hr/lbf in kg/s/N
    // The axes change places: the file's Zarm is the design's x and its Xarm the design's y.
    // Unequal values for the second engine make a mix-up show.
    EXPECT_NEAR(engine(1).ref_point.x, 10 * FT, 1e-9);
    EXPECT_NEAR(engine(1).ref_point.y, 5 * FT, 1e-9);
    // Both angles go from degrees to radians with their sign kept, so -3 degrees stays a negative
    // pitch.
    EXPECT_NEAR(engine(1).yaw_angle, 2 * PI / 180, 1e-9);
    EXPECT_NEAR(engine(1).pitch_angle, -3 * PI / 180, 1e-9);
}

}  // namespace
