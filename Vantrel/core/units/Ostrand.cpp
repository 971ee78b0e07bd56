#include "core/units/Ostrand.h"

#include "core/units/OstrandBinding.h"
#include "ui/MessageBox.h"

namespace Ostrand {

namespace {

OstrandBinding& programBinding() {
    static OstrandBinding binding;
    return binding;
}

}  // namespace

double ConvertUnits(double value, const std::string& inunits, const std::string& outunits) {
    return programBinding().ConvertUnits(value, inunits, outunits);
}

std::int32_t checkUnits(const std::string& inunits, const std::string& outunits) {
    return programBinding().checkUnits(inunits, outunits);
}

double calcDensity(double Altitude) {
    return programBinding().calcDensity(Altitude);
}

double calcSpeedSound(double Altitude) {
    return programBinding().calcSpeedSound(Altitude);
}

double calcViscosity(double Altitude) {
    return programBinding().calcViscosity(Altitude);
}

void dllError() {
    ui::msgBox(std::string("There was an error accessing a required DLL file '") + OstrandBinding::kLibraryFile +
                   "'.  Please contact Quenvil Technologies' technical support for assistance.",
               ui::Buttons::OK, ui::Icon::Critical, "Vantrel Error");
}

bool checkAtStartup() {
    return programBinding().checkAtStartup();
}

}  // namespace Ostrand
