#include "TempConfigHome.h"
#include "document/XData.h"
#include "propulsion/EngineRecord.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

// Exact definitions: 1 HP = 550 ft lbf/s, 1 lb = 0.45359237 kg, 1 in = 0.0254 m.
constexpr double HP = 745.69987158227022;
constexpr double LBF = 4.4482216152605;
constexpr double LB = 0.45359237;
constexpr double INCH = 0.0254;
constexpr double FT = 0.3048;
constexpr double RPM = 3.14159265358979323846 / 30.0;
constexpr double PSFC = LB / 3600.0 / HP;     // 1 lbm/hr/HP in kg/W/s: 1.68966e-7
constexpr double TSFC = LB / 3600.0 / LBF;    // 1 lbm/hr/lb in kg/N/s

class EngineRecordTest : public testing_support::WithTempConfigHome {
protected:
    ui::MessageBoxRecorder boxes;
};

}  // namespace

TEST_F(EngineRecordTest, ACatalogueLineReadsInSIUnits) {
    EngineRecord r;
    ASSERT_TRUE(r.parse("O-360,Lycoming,O-360-A1A,Piston,180,2700,0.0666667,258,Air,29.81,33.37,24.59,"
                        "top.dxf,none,NONE,3,0.5,-1,0.5,8000"));
    EXPECT_EQ(r.Name, "O-360");
    EXPECT_EQ(r.manufacturer, "Lycoming");
    EXPECT_EQ(r.model, "O-360-A1A");
    EXPECT_EQ(r.engine_type, "piston");
    EXPECT_NEAR(r.max_power_thrust, 180 * HP, 1e-6);
    EXPECT_NEAR(r.max_power_omega, 2700 * RPM, 1e-9);
    EXPECT_NEAR(r.dpower_domega, 0.0666667 * HP / RPM, 1e-6);
    EXPECT_NEAR(r.dry_weight, 258 * LB, 1e-9);
    EXPECT_EQ(r.Cooling, "Air");
    EXPECT_NEAR(r.Length, 29.81 * INCH, 1e-12);
    EXPECT_NEAR(r.Width, 33.37 * INCH, 1e-12);
    EXPECT_NEAR(r.Height, 24.59 * INCH, 1e-12);
    EXPECT_EQ(r.drawing_top_view, "top.dxf");
    EXPECT_EQ(r.drawing_side_view, "none");
    EXPECT_EQ(r.drawing_front_view, "NONE");
    EXPECT_NEAR(r.prop_offset.x, 3 * INCH, 1e-12);
    EXPECT_NEAR(r.prop_offset.y, 0.5 * INCH, 1e-12);
    EXPECT_NEAR(r.prop_offset.z, -1 * INCH, 1e-12);
    EXPECT_NEAR(r.SFC, 0.5 * PSFC, 1e-15);
    EXPECT_NEAR(PSFC, 1.68966e-7, 1e-12);
    EXPECT_NEAR(r.critical_altitude, 8000 * FT, 1e-9);
    EXPECT_TRUE(r.outputsPower());
}

TEST_F(EngineRecordTest, KindsChooseTheUnitsOfPowerAndFuelFlow) {
    struct Case {
        const char* kind;
        const char* stored;
        double force;   // SI value of the 5th field of 1000
        double sfc;     // SI value of the 19th field of 1
        bool power;
    };
    const Case cases[] = {
        {"TURBOPROP", "turboprop", 1000 * HP, PSFC, true},
        {"Diesel", "diesel", 1000 * HP, PSFC, true},
        {"TurboJet", "turbojet", 1000 * LBF, TSFC, false},
        // an unknown kind is read in thrust units, yet counts as a power engine
        {"turbofan", "turbofan", 1000 * LBF, TSFC, true},
        {"", "", 1000 * LBF, TSFC, true},
    };
    for (const Case& c : cases) {
        EngineRecord r;
        ASSERT_TRUE(r.parse(std::string("E,m,n,") + c.kind + ",1000,0,0,0,air,0,0,0,none,none,none,0,0,0,1,0"));
        EXPECT_EQ(r.engine_type, c.stored);
        EXPECT_NEAR(r.max_power_thrust / c.force, 1.0, 1e-9) << c.kind;
        EXPECT_NEAR(r.SFC / c.sfc, 1.0, 1e-9) << c.kind;
        EXPECT_EQ(r.outputsPower(), c.power) << c.kind;
    }
}

TEST_F(EngineRecordTest, LinesSplitAtEveryCommaAndNumbersAreLeadingNumbers) {
    struct Case {
        std::string line;
        bool accepted;
        std::string name;
        double hp;   // field 5 in HP
    };
    const Case cases[] = {
        {"", false, "", 0},
        {"     ", false, "", 0},
        {",Lycoming,O-360,piston,180", false, "", 0},
        {"OnlyAName", true, "OnlyAName", 0},
        {"  E  ,m,n,piston,  180  ", true, "E", 180},
        {"E,m,n,piston,180HP", true, "E", 180},
        {"E,m,n,piston,n/a", true, "E", 0},
        {"E,m,n,piston,1.5e2", true, "E", 150},
        {"E,m,n,piston,1 80", true, "E", 180},
        {"\"Big, Bore\",m,n,piston", true, "\"Big", 0},
        {"\tTab\t,m,n,piston,-5", true, "\tTab\t", -5},
    };
    for (const Case& c : cases) {
        EngineRecord r;
        EXPECT_EQ(r.parse(c.line), c.accepted) << c.line;
        if (!c.accepted) continue;
        EXPECT_EQ(r.Name, c.name) << c.line;
        if (r.engine_type == "piston") {
            EXPECT_NEAR(r.max_power_thrust, c.hp * HP, 1e-6) << c.line;
        }
    }

    EngineRecord quoted;
    ASSERT_TRUE(quoted.parse("\"Big, Bore\",m,n,piston,200"));
    EXPECT_EQ(quoted.manufacturer, "Bore\"");   // the comma split the name
    EXPECT_EQ(quoted.engine_type, "n");

    EngineRecord bare;
    ASSERT_TRUE(bare.parse("OnlyAName"));
    EXPECT_EQ(bare.engine_type, "");
    EXPECT_EQ(bare.max_power_thrust, 0.0);
    EXPECT_EQ(bare.SFC, 0.0);
    EXPECT_EQ(bare.drawing_front_view, "");
}

TEST_F(EngineRecordTest, LinesOfAnyLengthSplitAlike) {
    const std::string longName(40000, 'N');
    EngineRecord r;
    ASSERT_TRUE(r.parse(longName + ",m,n,piston,180,2700" + std::string(40000, ' ') + ",0,258"));
    EXPECT_EQ(r.Name.size(), 40000u);
    EXPECT_NEAR(r.max_power_omega, 2700 * RPM, 1e-9);
    EXPECT_NEAR(r.dry_weight, 258 * LB, 1e-9);
}

TEST_F(EngineRecordTest, CustomEnginesAreSizedByTheDefaultFactors) {
    struct Case {
        const char* kind;
        double power, thrust;
        double weight, length, width, height, omega, offsetX;
    };
    const double shaft = 3 * INCH;
    const Case cases[] = {
        {"piston", 100000, 0, 113.589, 0.78304, 0.8382, 0.6096, 293.215, shaft},
        {"Diesel", 100000, 0, 113.589, 0.78304, 0.8382, 0.6096, 293.215, shaft},
        {"turboprop", 500000, 0, 140.976, 1.19146, 0.52638, 0.52638, 209.440, shaft},
        {"turbojet", 0, 10000, 185.377, 1.23572, 0.473, 0.473, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EngineRecord r;
        r.initializeCustomEngine(c.kind, c.power, c.thrust);
        EXPECT_EQ(r.Name, "Custom Engine");
        EXPECT_NEAR(r.dry_weight, c.weight, 5e-4) << c.kind;
        EXPECT_NEAR(r.Length, c.length, 5e-5) << c.kind;
        EXPECT_NEAR(r.Width, c.width, 5e-5) << c.kind;
        EXPECT_NEAR(r.Height, c.height, 5e-5) << c.kind;
        EXPECT_NEAR(r.max_power_omega, c.omega, 5e-4) << c.kind;
        EXPECT_NEAR(r.prop_offset.x, c.offsetX, 1e-12) << c.kind;
        EXPECT_EQ(r.drawing_top_view, "none");
        EXPECT_EQ(r.Cooling, "air");
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(EngineRecordTest, OutOfRangePowerTakesTheNominalOneAndUnknownKindsSayWhich) {
    struct Case {
        double power;
        double expected;
    };
    const Case cases[] = {{10000 * HP, 200 * HP}, {-1, 200 * HP}, {0, 0}, {9999 * HP, 9999 * HP}};
    for (const Case& c : cases) {
        EngineRecord r;
        r.initializeCustomEngine("piston", c.power, 0);
        EXPECT_NEAR(r.max_power_thrust, c.expected, 1e-3) << c.power;
    }
    EngineRecord zero;
    zero.initializeCustomEngine("piston", 0, 0);
    EXPECT_EQ(zero.dry_weight, 0.0);
    EXPECT_EQ(zero.Length, 0.0);

    EngineRecord r;
    r.dpower_domega = 7.0;
    r.initializeCustomEngine("Electric", 50000, 20000 * LBF);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Unknown engine type 'electric'");
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
    EXPECT_NEAR(r.max_power_thrust, 750 * LBF, 1e-6);   // the thrust after its range check
    EXPECT_EQ(r.dry_weight + r.Length + r.Width + r.Height + r.SFC + r.max_power_omega, 0.0);
    EXPECT_EQ(r.dpower_domega, 7.0);
}

// An imported engine's rated speed and critical altitude are stored with it, so a save reopens
// as the same engine; another custom engine stores neither and reads them from the sizing
// factors, as a file saved before they were stored does.
TEST_F(EngineRecordTest, StoredCustomEnginesReadBackWithDefaultsForWhatIsNotStored) {
    EngineRecord jet;
    jet.initializeCustomEngine("turbojet", 0, 10000);
    XData sized;
    jet.saveToFile(sized, "Engine2.");
    EXPECT_EQ(sized.entries().size(), 10u);
    jet.critical_altitude = 5000;
    jet.max_power_omega = 3000 * RPM;
    jet.dpower_domega = 3;
    jet.own_rating = true;   // as an import gives it
    XData x;
    jet.saveToFile(x, "Engine2.");
    ASSERT_EQ(x.entries().size(), 12u);
    EXPECT_EQ(x.entries().front().rfind("Engine2.engineManufacturer = ", 0), 0u);
    EXPECT_EQ(x.entries()[9], "Engine2.engineCooling = air");

    EngineRecord back;
    back.initializeFromFile(x, "Engine2.", 20040402);
    EXPECT_EQ(back.Name, "Custom Engine");
    EXPECT_EQ(back.engine_type, "turbojet");
    EXPECT_NEAR(back.max_power_thrust, 10000, 1e-9);
    EXPECT_NEAR(back.dry_weight, jet.dry_weight, 1e-9);
    EXPECT_NEAR(back.SFC, jet.SFC, 1e-18);
    EXPECT_NEAR(back.prop_offset.x, 3 * INCH, 1e-12);   // every kind, a jet too
    EXPECT_NEAR(back.critical_altitude, 5000, 1e-9);
    EXPECT_NEAR(back.max_power_omega, 3000 * RPM, 1e-9);
    EXPECT_EQ(back.dpower_domega, 0.0);

    // a catalogue engine's come from the catalogue
    EngineRecord catalogued = jet;
    catalogued.Name = "Williams FJ33";
    XData catalogueKeys;
    catalogued.saveToFile(catalogueKeys, "Engine2.");
    EXPECT_EQ(catalogueKeys.entries().size(), 10u);

    // as files were saved before: the first ten keys only
    const struct {
        const char* kind;
        double omega;
    } older[] = {{"piston", 2800 * RPM}, {"Turboprop", 2000 * RPM}, {"turbojet", 0.0}};
    for (const auto& c : older) {
        XData ten;
        for (const std::string& entry : x.entries())
            if (!entry.starts_with("Engine2.engineRatedSpeed") && !entry.starts_with("Engine2.engineCriticalAltitude"))
                ten.setParam(entry.substr(0, entry.find(" =")), entry.substr(entry.find(" =") + 3));
        ten.setParam("Engine2.engineType", c.kind);
        EngineRecord r;
        r.initializeFromFile(ten, "Engine2.", 20040402);
        EXPECT_NEAR(r.max_power_omega, c.omega, 1e-9) << c.kind;
        EXPECT_EQ(r.critical_altitude, 0.0) << c.kind;
    }

    XData empty;
    EngineRecord none;
    none.initializeFromFile(empty, "Engine1.", 20040402);
    EXPECT_EQ(none.engine_type, "");
    EXPECT_EQ(none.max_power_omega, 0.0);
    EXPECT_TRUE(none.outputsPower());
}
