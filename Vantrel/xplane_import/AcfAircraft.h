#pragma once
// An X-Plane aircraft file read whole through Dorvex, with what its version
// names differently. The import reads fields only from a record that arrived
// complete, so a file that cannot be read changes nothing in the design.

#include "Dorvex/IACFFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ReadACF {

/// Field and part names that differ between the file versions. Part indexes are
/// the names of the file object's constants, never their numbers.
struct AcfVersion {
    int major;                         ///< 5, 6 or 7
    const char* fileClass;             ///< "Dorvex.ACFFile_v5" ...
    const char* stallSpeed;            ///< knots
    const char* designSpeed;           ///< knots, per engine
    const char* fuelMass;              ///< lb
    const char* engineCount;
    const char* engineType;
    bool engineTypePerEngine;
    const char* maxPower;              ///< HP
    const char* maxThrust;             ///< lb
    const char* criticalAltitude;      ///< ft
    const char* ratedSpeed;            ///< rev/min
    const char* ratedSpeedGearRatio;   ///< nullptr: the engine's own prop_gear_rat
    bool sfcPerEngine;
    const char* verticalCant;          ///< deg, per engine
    const char* bodyFirst;             ///< booms
    const char* bodyLast;
    const char* lastMainWingPart;
    bool furtherWings;                 ///< wing1EN to wing8EN
    const char* gearFirst;
    const char* gearLast;
    bool partFlags;                    ///< part_eq says which parts are present
    const char* tyreRadius;            ///< ft
    bool tyreHalfWidth;                ///< gear_swidth; else the width is the radius
    const char* dihedral;              ///< deg
    const char* incidence;             ///< deg, per part and element
    bool leftParts;                    ///< is_left, and a left part's dihedral read from 180
    bool chordRatioRootTip;            ///< _cratR and _cratT; else one _crat
    int typeCodeShift;                 ///< added to stored flap and propeller types: version 5 stores them one higher
    const char* stabilatorFlag;        ///< nullptr: inc_elev on every element
    const char* allMovingFinFlag;      ///< nullptr: inc_rudd on every element
    bool fuselageRingHalfOfEven;       ///< the frame ring stops one point short of half
    const char* engineMass;            ///< lb, per engine; nullptr where the version keeps none
};

/// The table of the version range a file version number lies in; nullptr outside 500 to 799.
const AcfVersion* acfVersionOf(std::int32_t version);

/// "5.32" for 532: the version number over 100 with two decimals.
std::string versionText(std::int32_t version);

/// A file object whose record was read in full.
struct AcfAircraft {
    std::int32_t version = 0;
    const AcfVersion* table = nullptr;
    std::shared_ptr<dorvex::IACFFile> file;
};

/// Probes the version and reads the record; on refusal `refusal` holds the
/// text for the user and `aircraft` is empty.
struct AcfLoad {
    std::optional<AcfAircraft> aircraft;
    std::string refusal;
};
AcfLoad loadACFFile(const std::string& path);

inline constexpr const char* kImportErrorTitle = "X-Plane File Import Error";

/// The fields of a read record by name. A field the version lacks or an index
/// outside its arrays raises VtError: the import checks its counts first, so
/// that only a fault of the import itself gets there.
class AcfFields {
public:
    explicit AcfFields(const AcfAircraft& aircraft) : m_file(*aircraft.file), m_version(aircraft.version) {}
    std::int32_t version() const { return m_version; }

    double num(std::string_view name, dorvex::IACFFile::Indexes idx = {}) const;
    std::int32_t integer(std::string_view name, dorvex::IACFFile::Indexes idx = {}) const;
    std::string text(std::string_view name) const;
    std::int32_t constant(std::string_view name) const;

private:
    dorvex::IACFFile& m_file;
    std::int32_t m_version;
};

}  // namespace ReadACF
