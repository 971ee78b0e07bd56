#include "Atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ostrand::StandardAtmosphere;

namespace {

struct Reference {
    double altitude;   ///< geometric, m
    double temperature, pressure, density, speedOfSound, viscosity;
};

void expectWithin(double actual, double expected, double relative, const char* what) {
    EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << what;
}

}  // namespace

// U.S. Standard Atmosphere 1976, geometric altitudes (NOAA-S/T 76-1562, Table I).
// The model keeps its own constants (288.16 K, g0 9.8066), so it agrees within 0.1 %.
TEST(StandardAtmosphere, AgreesWithTheStandardOf1976) {
    const Reference table[] = {
        {-1000, 294.651, 1.13929e5, 1.34700, 344.111, 1.8206e-5},
        {0, 288.150, 1.01325e5, 1.22500, 340.294, 1.7894e-5},
        {1000, 281.651, 8.98763e4, 1.11166, 336.435, 1.7579e-5},
        {5000, 255.676, 5.40482e4, 7.36429e-1, 320.545, 1.6282e-5},
        {11000, 216.774, 2.26999e4, 3.64801e-1, 295.154, 1.4223e-5},
        {20000, 216.650, 5.52929e3, 8.89097e-2, 295.069, 1.4216e-5},
    };
    StandardAtmosphere atm;
    for (const Reference& r : table) {
        SCOPED_TRACE(testing::Message() << r.altitude << " m");
        expectWithin(atm.temperature(r.altitude), r.temperature, 1e-3, "temperature");
        expectWithin(atm.pressure(r.altitude), r.pressure, 1e-3, "pressure");
        expectWithin(atm.density(r.altitude), r.density, 1e-3, "density");
        expectWithin(atm.speedOfSound(r.altitude), r.speedOfSound, 1e-3, "speed of sound");
        expectWithin(atm.viscosity(r.altitude), r.viscosity, 1e-3, "viscosity");
    }
}

TEST(StandardAtmosphere, GivesTheModelsOwnValues) {
    const Reference table[] = {
        {0, 288.16, 101325, 1.225, 340.27, 1.7894e-5},
        {1000, 281.661, 89874.7, 1.11164, 0, 0},
        {11000, 216.784, 22695.2, 0.364721, 295.13, 0},
        {11019.07, 216.66, 22627.3, 0.363838, 0, 0},   // just inside the isothermal layer
        {20000, 216.66, 5527.11, 0.0888736, 0, 0},
    };
    StandardAtmosphere atm;
    for (const Reference& r : table) {
        SCOPED_TRACE(testing::Message() << r.altitude << " m");
        expectWithin(atm.temperature(r.altitude), r.temperature, 5e-6, "temperature");
        expectWithin(atm.pressure(r.altitude), r.pressure, 5e-6, "pressure");
        expectWithin(atm.density(r.altitude), r.density, 5e-6, "density");
        if (r.speedOfSound) expectWithin(atm.speedOfSound(r.altitude), r.speedOfSound, 2e-5, "speed of sound");
        if (r.viscosity) expectWithin(atm.viscosity(r.altitude), r.viscosity, 1e-12, "viscosity");
    }
    EXPECT_NEAR(StandardAtmosphere::geopotentialAltitude(1000), 999.843, 5e-4);
    EXPECT_NEAR(StandardAtmosphere::geopotentialAltitude(11000), 10980.998, 5e-4);
}

TEST(StandardAtmosphere, CompletesItsLayerTableAtFirstUse) {
    struct Row {
        double lapseRate, density, pressure;
    };
    const Row derived[] = {
        {-0.0065, 1.225, 101325},           {0, 0.36383769, 22627.327},
        {0.003, 0.039995822, 2487.3689},    {0, 0.0014831099, 120.33294},
        {-0.0045, 0.00071808416, 58.262153}, {0, 2.1195724e-5, 1.0078891},
        {0.004, 2.1922296e-6, 0.10424387},  {0, 1.1480278e-7, 0.0074362469},
    };
    StandardAtmosphere atm;
    EXPECT_FALSE(atm.isComplete());
    EXPECT_GT(atm.density(100), 0.0);
    ASSERT_TRUE(atm.isComplete());
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const auto& layer = atm.layers()[i];
        if (i < 7) {
            EXPECT_NEAR(layer.lapseRate, derived[i].lapseRate, 1e-12);
        }
        EXPECT_NEAR(layer.baseDensity, derived[i].density, 1e-7 * derived[i].density);
        EXPECT_NEAR(layer.basePressure, derived[i].pressure, 1e-7 * derived[i].pressure);
    }
}

TEST(StandardAtmosphere, ContinuesBelowSeaLevelDownToMinus5000MetresGeopotential) {
    StandardAtmosphere atm;
    // The lowest layer goes on: warmer, denser, higher pressure, never zero.
    double previousDensity = atm.density(0);
    for (double z : {-10.0, -430.0, -1000.0, -3000.0, -4990.0}) {
        SCOPED_TRACE(testing::Message() << z << " m");
        EXPECT_NEAR(atm.temperature(z), 288.16 - 0.0065 * StandardAtmosphere::geopotentialAltitude(z), 1e-9);
        EXPECT_GT(atm.density(z), previousDensity);
        EXPECT_GT(atm.pressure(z), 101325.0);
        EXPECT_GT(atm.speedOfSound(z), 340.27);
        EXPECT_GT(atm.viscosity(z), 1.7894e-5);
        previousDensity = atm.density(z);
    }
    // Pressure over density and temperature keeps its sea-level ratio in every layer.
    const double seaLevel = 101325.0 / (1.225 * 288.16);
    for (double z : {-1000.0, -4990.0, 3000.0, 30000.0, 60000.0, 100000.0})
        EXPECT_NEAR(atm.pressure(z) / (atm.density(z) * atm.temperature(z)), seaLevel, 1e-9 * seaLevel) << z;
}

TEST(StandardAtmosphere, AnswersZeroOutsideItsTable) {
    StandardAtmosphere atm;
    const double outside[] = {-5000.0, -6000.0, 106800.0, 1e7, -6356766.0,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (double z : outside) {
        SCOPED_TRACE(testing::Message() << z << " m");
        EXPECT_EQ(atm.temperature(z), 0.0);
        EXPECT_EQ(atm.density(z), 0.0);
        EXPECT_EQ(atm.pressure(z), 0.0);
        EXPECT_EQ(atm.speedOfSound(z), 0.0);
        EXPECT_EQ(atm.viscosity(z), 0.0);
        double p = -1, T = -2;
        EXPECT_EQ(atm.atmosphere(z, &p, &T), 0.0);
        EXPECT_EQ(p, -1);
        EXPECT_EQ(T, -2);
    }
    // The top of the table is still inside.
    EXPECT_GT(atm.density(106763.0), 0.0);
}

TEST(StandardAtmosphere, AtmosphereWritesOnlyThroughGivenPointers) {
    StandardAtmosphere atm;
    double p = 0, T = 0;
    EXPECT_DOUBLE_EQ(atm.atmosphere(5000, &p, &T), atm.density(5000));
    EXPECT_DOUBLE_EQ(p, atm.pressure(5000));
    EXPECT_DOUBLE_EQ(T, atm.temperature(5000));
    EXPECT_DOUBLE_EQ(atm.atmosphere(5000, nullptr, nullptr), atm.density(5000));
    double onlyT = 0;
    EXPECT_DOUBLE_EQ(atm.atmosphere(0, nullptr, &onlyT), 1.225);
    EXPECT_DOUBLE_EQ(onlyT, 288.16);
}
