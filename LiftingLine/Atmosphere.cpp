#include "LiftingLine/Atmosphere.h"

#include "Ostrand/Atmosphere.h"

namespace murvane {

namespace {

// Ostrand's atmosphere, compiled into this library; completed once, read after.
ostrand::StandardAtmosphere& atmosphere() {
    static ostrand::StandardAtmosphere table = [] {
        ostrand::StandardAtmosphere t;
        t.completeAtmosphereTable();
        return t;
    }();
    return table;
}

}  // namespace

double calcDensity(double altitude) { return atmosphere().density(altitude); }

double calcSpeedSound(double altitude) { return atmosphere().speedOfSound(altitude); }

double calcViscosity(double altitude) { return atmosphere().viscosity(altitude); }

}  // namespace murvane
