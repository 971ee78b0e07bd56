#pragma once
// The program's route to libOstrand.so. Each export is bound by name at its
// first call: the library is looked for in the program's folder first, then
// by the system's search; after a failure the next call tries again, after a
// success the address stays. A call that cannot be made shows dllError and
// answers the wrapper's failure value, which a caller must never store as if
// it were a result: the program therefore refuses to start without the library.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

class OstrandBinding {
public:
    static constexpr const char* kLibraryFile = "libOstrand.so";

    /// The program's own binding: the program's folder, then the system's search.
    OstrandBinding();
    OstrandBinding(std::filesystem::path firstFolder, std::string fileName);
    ~OstrandBinding();
    OstrandBinding(const OstrandBinding&) = delete;
    OstrandBinding& operator=(const OstrandBinding&) = delete;

    /// NaN when the units do not convert; 1.0 after dllError when the call fails.
    double ConvertUnits(double value, const std::string& inunits, const std::string& outunits);
    /// 1 or 0; 0 after dllError when the call fails.
    std::int32_t checkUnits(const std::string& inunits, const std::string& outunits);
    /// Standard atmosphere at a geometric altitude (m); 0 after dllError when the call fails.
    double calcDensity(double Altitude);
    double calcSpeedSound(double Altitude);
    double calcViscosity(double Altitude);

    /// Binds all ten exports now. On failure shows why in a fatal message and
    /// answers false: the program must not start.
    bool checkAtStartup();

private:
    enum Export : std::size_t {
        exConvertUnits, exConversionFactor, exCheckUnits, exCalcDensity, exCalcTemperature,
        exCalcPressure, exCalcSpeedSound, exCalcViscosity, exGasConstant, exCalcAtmosphere, exportCount
    };
    /// The export's address, binding it first if need be; nullptr with the reason in m_lastError.
    void* address(Export which);
    template <class Function>
    Function* function(Export which) { return reinterpret_cast<Function*>(address(which)); }
    double callAltitude(Export which, double altitude);

    std::filesystem::path m_firstFolder;
    std::string m_fileName;
    void* m_library = nullptr;
    std::array<void*, exportCount> m_addresses{};
    std::string m_lastError;
};
