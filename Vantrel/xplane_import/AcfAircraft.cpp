/*
 * Opens an X-Plane aircraft file and gives checked access to its fields. loadACFFile reads the
 * version number first, because that number selects the table of field names and the library class
 * that can read the record. The outcome is either the loaded aircraft with its table or a refusal
 * in words for the user. Reading fields afterwards through AcfFields reports trouble differently:
 * a failed lookup throws a VtError that names the field.
 */
#include "xplane_import/AcfAircraft.h"

#include "com/ErrorInfo.h"
#include "com/ObjectFactory.h"
#include "core/errors/VtError.h"

#include <cstdio>

namespace ReadACF {

namespace {

// The entries are matched to AcfVersion's members by position, so a member added or moved there
// means the same change in all three tables.
constexpr AcfVersion kVersion5{
    5, "Dorvex.ACFFile_v5", "Vso", "des_vel", "m_fuel", "numen", "entype", false, "pmax", "tmax", "critalt",
    "omegamax", "gearrat", false, "vertcant", "misc1EN", "misc2EN", "wng3rEN", false, "fair1EN", "fair5EN", false,
    "gear_tirrad", false, "dihed", "anginc", false, false, -1, "hstabtype", "vstabtype", false, nullptr};
constexpr AcfVersion kVersion6{
    6, "Dorvex.ACFFile_v6", "Vso", "des_kts_acf", "m_fuel", "numen", "en_type", true, "pmax", "tmax", "critalt",
    "omegamaxRSC", "gearrat", true, "vertcant", "misc1EN", "misc2EN", "wng4rEN", false, "gear1EN", "gear5EN", true,
    "gear_tirrad", false, "dihed", "anginc", false, false, 0, "hstabtype", "vstabtype", true, nullptr};
// Holds nullptr where the other two tables name gearrat, hstabtype and vstabtype, and is alone in
// naming engn_mass. A null name must be tested for before it reaches AcfFields, since a
// string_view cannot be made from a null pointer.
constexpr AcfVersion kVersion7{
    7, "Dorvex.ACFFile_v7", "Vso_kts", "des_kts_acf", "m_fuel_tot", "num_engines", "engn_type", true, "power_max",
    "thrust_max", "crit_alt", "RSC_redline_ENGN", nullptr, true, "vertcant_init", "body1EN", "body8EN", "wng4rEN",
    true, "gear1EN", "gear6EN", true, "gear_radius", true, "dihed1", "incidence", true, true, 0, nullptr, nullptr,
    true, "engn_mass"};

// reason has to bring its own full stop, as nothing is added after it.
std::string unreadable(const std::string& reason) {
    return "The file could not be read as an X-Plane aircraft file: " + reason;
}

std::string fieldError(std::string_view what, std::string_view name, com::HRESULT hr) {
    return std::string(what) + " '" + std::string(name) + "' of the aircraft file: " + com::resultMessage(hr);
}

}  // namespace

// Goes by the hundred alone: 532 and 599 both give the version 5 table, 700 gives version 7, and
// 499 or 800 gives nullptr. loadACFFile narrows version 5 further. The tables are constants, so
// the pointer stays valid.
const AcfVersion* acfVersionOf(std::int32_t version) {
    if (version >= 500 && version <= 599) return &kVersion5;
    if (version >= 600 && version <= 699) return &kVersion6;
    if (version >= 700 && version <= 799) return &kVersion7;
    return nullptr;
}

// Shows the number as users know it: 532 becomes "5.32" and 700 becomes "7.00".
std::string versionText(std::int32_t version) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(version) / 100.0);
    return text;
}

// Failures of the library calls come back in refusal and are not thrown. Each early return leaves
// aircraft unset, so the caller has to look at that before using the result.
AcfLoad loadACFFile(const std::string& path) {
    AcfLoad load;
    std::shared_ptr<dorvex::IACFReader> reader;
    com::HRESULT hr = com::createInstance("Dorvex.ACFReader", reader);
    if (com::FAILED(hr)) {
        load.refusal = unreadable("the X-Plane file library is not available (" + com::resultMessage(hr) + ").");
        return load;
    }
    std::int32_t version = 0;
    if (com::FAILED(reader->readFileVersion(path, &version))) {
        // The library says why a file cannot be opened; one it opened has no head.
        const std::string why = com::takeErrorInfo();
        load.refusal = unreadable(why.empty() ? "it does not begin with the head of an X-Plane file."
                                              : "it cannot be opened (" + why + ").");
        return load;
    }
    const AcfVersion* table = acfVersionOf(version);
    // Version 5 records exist only as 532; any other number of that hundred is unknown.
    if (!table || (table->major == 5 && version != 532)) {
        load.refusal = "The version of X-Plane used to create that .ACF file (" + versionText(version) +
                       ") is not currently supported by Vantrel.";
        return load;
    }
    std::shared_ptr<dorvex::IACFFile> file;
    // The class comes from the table, so the version must be settled first. Creation and
    // initialisation share one check: initialize runs only on an object that was created, and hr
    // keeps the first failure.
    hr = com::createInstance(table->fileClass, file);
    if (com::SUCCEEDED(hr)) hr = file->initialize();
    if (com::FAILED(hr)) {
        load.refusal = unreadable("the X-Plane file library is not available (" + com::resultMessage(hr) + ").");
        return load;
    }
    hr = file->readFile(path);
    // Tested ahead of the general check below, which would also catch this code and blame the head
    // of the file for a record that is too short.
    if (hr == com::E_UNEXPECTED) {
        load.refusal = unreadable("the aircraft record ends early; the file is cut short.");
        return load;
    }
    if (com::FAILED(hr)) {
        // the library says why a record it found does not match its head
        const std::string why = com::takeErrorInfo();
        load.refusal = unreadable("its head does not match its aircraft record (" +
                                  (why.empty() ? com::resultMessage(hr) : why) + ").");
        return load;
    }
    // The file object moves into the result together with the table whose names fit it; fields
    // should be looked up with that table only.
    load.aircraft = AcfAircraft{version, table, std::move(file)};
    return load;
}

// The file holds single precision, widened here to double: a stored 0.1 comes back as about
// 0.1000000015, so compare with a tolerance.
double AcfFields::num(std::string_view name, dorvex::IACFFile::Indexes idx) const {
    float v = 0.0f;
    const com::HRESULT hr = m_file.getFloat(name, idx, &v);
    if (com::FAILED(hr)) throw VtError(vtErrBadArgument, "ReadACF.getFloat", fieldError("The number", name, hr));
    return v;
}

// A zero or negative value is returned as it was read; only a failed lookup throws, so range
// checks are up to the caller.
std::int32_t AcfFields::integer(std::string_view name, dorvex::IACFFile::Indexes idx) const {
    std::int32_t v = 0;
    const com::HRESULT hr = m_file.getLong(name, idx, &v);
    if (com::FAILED(hr)) throw VtError(vtErrBadArgument, "ReadACF.getLong", fieldError("The integer", name, hr));
    return v;
}

// Passes an empty index list, so it serves only texts that are not stored per part.
std::string AcfFields::text(std::string_view name) const {
    std::string v;
    const com::HRESULT hr = m_file.getText(name, {}, &v);
    if (com::FAILED(hr)) throw VtError(vtErrBadArgument, "ReadACF.getText", fieldError("The text", name, hr));
    return v;
}

// Asks the file object for one of its named constants, not for a field of the record, and so takes
// no indexes.
std::int32_t AcfFields::constant(std::string_view name) const {
    std::int32_t v = 0;
    const com::HRESULT hr = m_file.getConstant(name, &v);
    if (com::FAILED(hr)) throw VtError(vtErrBadArgument, "ReadACF.getConstant", fieldError("The constant", name, hr));
    return v;
}

}  // namespace ReadACF
