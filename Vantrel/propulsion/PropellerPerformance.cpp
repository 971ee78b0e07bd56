#include "propulsion/PropellerClass.h"

#include "core/units/Ostrand.h"
#include "core/errors/VtError.h"
#include "document/AppClass.h"
#include "propulsion/EngineClass.h"

#include "LiftingLine/Airfoil.h"
#include "LiftingLine/IAirfoilList.h"
#include "LiftingLine/PropModel.h"
#include "LiftingLine/Variant.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double PI = 3.14159265358979;
constexpr const char* bladeAirfoil = "3C10";

void check(com::HRESULT hr, const char* procedure, const std::string& what) {
    if (com::FAILED(hr))
        throw VtError(hr, std::string("PropellerClass.") + procedure, "The propeller model failed to " + what + ".");
}

std::shared_ptr<murvane::IAirfoil> bladeSection() {
    std::shared_ptr<murvane::IAirfoil> airfoil;
    if (!theApp || theApp->airfoils()->Item(murvane::Variant::fromText(bladeAirfoil), &airfoil) != com::S_OK)
        return nullptr;
    return airfoil;
}

}  // namespace

PropModelMaker& propModelMaker() {
    static PropModelMaker maker = [] { return std::make_shared<murvane::PropModel>(); };
    return maker;
}

void PropellerClass::setPropModel() {
    if (!myengine || !myengine->engine)
        throw VtError(vtErrInvalidCall, "PropellerClass.setPropModel", "The propeller has no engine.");
    if (!theApp)
        throw VtError(vtErrInvalidCall, "PropellerClass.setPropModel", "The propeller needs the airfoil list.");
    if (!prop_model) prop_model = propModelMaker()();
    const EngineRecord& rec = *myengine->engine;
    const int flag = const_speed ? 1 : 0;
    check(prop_model->clear(), "setPropModel", "reset");
    check(prop_model->setPropProperties(radius, number_blades, flag, nStations), "setPropModel", "take the blades");
    check(prop_model->setEngineProperites(myengine->powerRating(0.0), rec.max_power_omega, rec.dpower_domega,
                                          rec.critical_altitude),
          "setPropModel", "take the engine");
    const std::shared_ptr<murvane::IAirfoil> airfoil = bladeSection();
    if (!airfoil)
        throw VtError(vtErrBadArgument, "PropellerClass.setPropModel",
                      std::string("The airfoil list holds no airfoil named '") + bladeAirfoil +
                          "', which every propeller blade uses.");
    check(prop_model->setAirfoil(airfoil), "setPropModel", "take the blade airfoil");
    if (!(radius >= 1e-8)) radius = 1e-8;
    const double dx = (radius - cutout) / nStations / radius;
    const double x0 = cutout / radius + dx / 2.0;
    for (int idx = 0; idx < nStations; ++idx) {
        const double x = idx * dx + x0;
        const double beta = std::atan(Pitch / (x * 2.0 * PI * radius)) + Incidence;
        check(prop_model->setSegmentProps(idx, x, dx * radius, mean_chord, beta), "setPropModel", "take a station");
    }
}

void PropellerClass::calcPerformance(double velocity, double Altitude, double& throttle, double& Thrust,
                                     double& power_consumed, double& Pind, double& Ppro, double& omega,
                                     double& beta) {
    if (!myengine || !myengine->engine)
        throw VtError(vtErrInvalidCall, "PropellerClass.calcPerformance", "The propeller has no engine.");
    if (use_const_efficiency) {
        power_consumed = myengine->powerRating(Altitude) * throttle;
        const double useful = prop_efficiency * power_consumed;
        if (velocity > 0.0) {
            Thrust = useful / velocity;
        } else {
            // At rest the actuator disc gives T = (2 rho A (eta P)^2)^(1/3).
            const double area = PI * radius * radius;
            Thrust = std::cbrt(2.0 * Ostrand::calcDensity(Altitude) * area * useful * useful);
        }
        Pind = 0.0;
        Ppro = 0.0;
        omega = myengine->engine->max_power_omega;
        beta = 0.0;
        return;
    }
    if (!prop_model) setPropModel();
    std::int32_t converged = 0;
    const com::HRESULT hr = prop_model->calcPerformance(1, velocity, Altitude, &throttle, &Thrust, &power_consumed,
                                                        &Pind, &Ppro, &omega, &beta, &converged);
    if (hr == com::E_FAIL) {
        if (const auto section = bladeSection())
            throw VtError(vtErrDamagedDataFile, "PropellerClass.calcPerformance", murvane::missingDataText(*section));
    }
    check(hr, "calcPerformance", "find the operating point");
    // The model's last estimates are no thrust to fly with.
    if (!converged) {
        char text[128];
        std::snprintf(text, sizeof text, "The propeller model found no operating point at %.4g m/s and %.4g m.",
                      velocity, Altitude);
        throw VtError(vtErrNoOperatingPoint, "PropellerClass.calcPerformance", text);
    }
}
