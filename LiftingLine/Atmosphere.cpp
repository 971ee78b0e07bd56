#include "LiftingLine/Atmosphere.h"

#include <array>
#include <cmath>

namespace murvane {

namespace {

constexpr double kEarthRadius = 6356766.0;   // for the geopotential altitude
constexpr double kG0 = 9.8066;
constexpr double kR = 287.0;
constexpr double kGamma = 1.4;
// The lowest layer reaches below sea level: airfields lie there too.
constexpr double kLowest = -5000.0;

struct Layer {
    double base;          // geopotential altitude, m
    double temperature;   // K at the base
    bool isothermal;
    double lapse = 0.0;   // K/m
    double density = 0.0; // kg/m^3 at the base
};

struct Table {
    std::array<Layer, 8> rows{{{0, 288.16, false}, {11000, 216.66, true}, {25000, 216.66, false},
                               {47000, 282.66, true}, {53000, 282.66, false}, {79000, 165.66, true},
                               {90000, 165.66, false}, {105000, 225.66, true}}};
    Table() {
        rows[0].density = 1.225;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            Layer& lo = rows[i];
            const Layer& hi = rows[i + 1];
            lo.lapse = (hi.temperature - lo.temperature) / (hi.base - lo.base);
            rows[i + 1].density = lo.isothermal
                ? lo.density * std::exp(-kG0 * (hi.base - lo.base) / (kR * hi.temperature))
                : lo.density * std::pow(hi.temperature / lo.temperature, -(kG0 / (lo.lapse * kR) + 1.0));
        }
    }
};

const Table& table() {
    static const Table t;
    return t;
}

struct State {
    int layer = -1;
    double h = 0.0;             // geopotential altitude
    double temperature = 0.0;   // 0 outside the table
};

State state(double altitude) {
    const auto& rows = table().rows;
    State s;
    s.h = altitude * kEarthRadius / (altitude + kEarthRadius);
    if (!(s.h >= kLowest && s.h <= rows.back().base)) return s;
    int i = 0;
    while (i < 6 && s.h > rows[i + 1].base) ++i;
    s.layer = i;
    s.temperature = rows[i].temperature + rows[i].lapse * (s.h - rows[i].base);
    return s;
}

}  // namespace

double calcDensity(double altitude) {
    const State s = state(altitude);
    if (s.layer < 0) return 0.0;
    const Layer& l = table().rows[s.layer];
    if (l.isothermal) return l.density * std::exp(-kG0 * (s.h - l.base) / (kR * s.temperature));
    return l.density * std::pow(s.temperature / l.temperature, -(kG0 / (l.lapse * kR) + 1.0));
}

double calcSpeedSound(double altitude) {
    return std::sqrt(kGamma * kR * state(altitude).temperature);
}

double calcViscosity(double altitude) {
    const double t = state(altitude).temperature;
    if (t <= 0.0) return 0.0;
    return 1.7894e-5 * std::pow(t / 288.16, 1.5) * (288.16 + 110.0) / (t + 110.0);
}

}  // namespace murvane
