#include "core/units/OstrandBinding.h"

#include "core/units/Ostrand.h"
#include "core/files/Paths.h"
#include "ui/MessageBox.h"

#include <dlfcn.h>

namespace {

constexpr std::array<const char*, 10> kExportNames{
    "convertUnits", "conversionFactor", "checkUnits", "calcDensity", "calcTemperature",
    "calcPressure", "calcSpeedSound", "calcViscosity", "gasConstant", "calcAtmosphere"};

using ConvertUnitsFn = double(double, const char*, const char*);
using CheckUnitsFn = std::int32_t(const char*, const char*);
using AltitudeFn = double(double);

std::string dlReason() {
    const char* why = ::dlerror();
    return why ? why : "unknown reason";
}

}  // namespace

OstrandBinding::OstrandBinding() : OstrandBinding(Paths::programFolder(), kLibraryFile) {}

OstrandBinding::OstrandBinding(std::filesystem::path firstFolder, std::string fileName)
    : m_firstFolder(std::move(firstFolder)), m_fileName(std::move(fileName)) {}

OstrandBinding::~OstrandBinding() {
    if (m_library) ::dlclose(m_library);
}

void* OstrandBinding::address(Export which) {
    if (m_addresses[which]) return m_addresses[which];
    if (!m_library) {
        if (!m_firstFolder.empty()) m_library = ::dlopen((m_firstFolder / m_fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_library) m_library = ::dlopen(m_fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_library) {
            m_lastError = dlReason();
            return nullptr;
        }
    }
    ::dlerror();
    m_addresses[which] = ::dlsym(m_library, kExportNames[which]);
    if (!m_addresses[which]) m_lastError = dlReason();
    return m_addresses[which];
}

double OstrandBinding::ConvertUnits(double value, const std::string& inunits, const std::string& outunits) {
    auto* fn = function<ConvertUnitsFn>(exConvertUnits);
    if (!fn) {
        Ostrand::dllError();
        return 1.0;
    }
    return fn(value, inunits.c_str(), outunits.c_str());
}

std::int32_t OstrandBinding::checkUnits(const std::string& inunits, const std::string& outunits) {
    auto* fn = function<CheckUnitsFn>(exCheckUnits);
    if (!fn) {
        Ostrand::dllError();
        return 0;
    }
    return fn(inunits.c_str(), outunits.c_str());
}

double OstrandBinding::callAltitude(Export which, double altitude) {
    auto* fn = function<AltitudeFn>(which);
    if (!fn) {
        Ostrand::dllError();
        return 0.0;
    }
    return fn(altitude);
}

double OstrandBinding::calcDensity(double Altitude) {
    return callAltitude(exCalcDensity, Altitude);
}

double OstrandBinding::calcSpeedSound(double Altitude) {
    return callAltitude(exCalcSpeedSound, Altitude);
}

double OstrandBinding::calcViscosity(double Altitude) {
    return callAltitude(exCalcViscosity, Altitude);
}

bool OstrandBinding::checkAtStartup() {
    for (std::size_t e = 0; e < exportCount; ++e) {
        if (address(static_cast<Export>(e))) continue;
        ui::msgBox("Vantrel cannot start: the units and atmosphere library '" + m_fileName +
                       "' could not be used (" + m_lastError +
                       "). Reinstall Vantrel so that the library is in the program's folder.",
                   ui::Buttons::OK, ui::Icon::Critical, "Vantrel Fatal Error");
        return false;
    }
    return true;
}
