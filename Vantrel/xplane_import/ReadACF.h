#pragma once
// The X-Plane import: an aircraft file read whole becomes the design of a new
// document (engines and propellers, nacelles and booms, fuselage, cabin,
// landing gear, lifting surfaces with their controls, a wing tank). Values the
// design cannot stand (counts beyond the file's arrays, parts without chord or
// elements, numbers that are not finite) are passed over, each with a line in
// the command window; a value that would leave a component built but degenerate
// (a wing of negative tip chord, or far beyond any airplane) refuses the whole
// file with its reason. So no file reaches the error report.

#include "core/numerics/Point3.h"
#include "xplane_import/AcfAircraft.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class drawing;
class EngineClass;
class LiftingSurfaceClass;
class LiftingSurfaceComponent;
class NacelleClass;
class PropellerClass;
class FuelTankClass;

namespace ReadACF {

/// The module's unit factors: 1 of the first unit in the second, from the units library.
struct UnitFactors {
    double knots_to_mps = 0.0;
    double ft_to_m = 0.0;
    double lbs_to_kg = 0.0;
    double nm_to_m = 0.0;
    double hp_to_w = 0.0;
    double deg_to_rad = 0.0;
    static UnitFactors fromUnitsLibrary();
};

/// Where the import writes its progress and what it passed over.
struct ImportConsole {
    std::function<void(const std::string&)> showCommand;
    std::function<void(const std::string&)> writeLine;
};

/// One import: the design being filled, the file and the unit factors.
struct AcfImport {
    drawing& d;
    AcfFields acf;
    const AcfVersion& v;
    UnitFactors u;
    ImportConsole console;

    void note(const std::string& line) const {
        if (console.writeLine) console.writeLine(line);
    }
    /// A design point from a file position in feet: x from Z, y from X, z from Y.
    Point3 point(double X, double Y, double Z) const { return {u.ft_to_m * Z, u.ft_to_m * X, u.ft_to_m * Y}; }
    /// The root of part pid.
    Point3 partRoot(std::int32_t pid) const;
};

/// The reason a file cannot become a design; the caller throws away what was built of it.
struct ImportRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Fills d, a design just made in an empty drawing, from the aircraft. Throws ImportRefused
/// when the file's values would make a component degenerate or not finite.
void readACFFile(drawing& d, const AcfAircraft& aircraft, const ImportConsole& console);

// Engines and propellers.
/// The design's engine type of engine idx; "Piston" for a type the design does not support.
std::string getEngineTypeString(const AcfImport& im, std::int32_t idx);
/// One line naming the engine types the design does not support among engines 0 to
/// count - 1 (engine 0 at least: the design takes its type), each number once.
void noteUnsupportedEngineTypes(const AcfImport& im, std::int32_t count);
std::shared_ptr<EngineClass> createEngine(const AcfImport& im, const Point3& ref_pt, const std::string& etype,
                                          std::int32_t eng_pid, std::int32_t eng_idx);
/// Null, with a line, for a blade that is not a number.
std::shared_ptr<PropellerClass> createPropeller(const AcfImport& im, const Point3& ref_pt, EngineClass& eng_c,
                                                std::int32_t prop_pid, std::int32_t prop_idx);

// Bodies.
/// A nacelle around eng_c, or a boom when it is null; null when the part has no section.
std::shared_ptr<NacelleClass> createNacelle(const AcfImport& im, EngineClass* eng_c, std::int32_t nac_pid,
                                            std::int32_t s_dim);
void createFuselage(const AcfImport& im);

// Cabin, gear and tank.
void createCabin(const AcfImport& im);
void createGear(const AcfImport& im);
bool gearMatch(const AcfImport& im, std::int32_t pid1, std::int32_t pid2);
/// The wheel at the end of a leg; attachment in feet in design axis order, angles in degrees.
Point3 calcWheelPos(const UnitFactors& u, double ref_x, double ref_y, double ref_z, double lon_angle,
                    double lat_angle, double leg_length);
/// m^3 of the file's fuel at the density of the design's engine type.
double fuelVolume(const AcfImport& im);
std::shared_ptr<FuelTankClass> createFuelTank(const AcfImport& im, LiftingSurfaceClass* wing_c);

// Control surfaces.
void createControls(const AcfImport& im, LiftingSurfaceClass& wing_c, std::int32_t pid, double span_ratio,
                    double span_offset);
/// The design's flap model (1 plain, 2 slotted, 3 split) and extended chord ratio of a file flap type.
struct FlapModel {
    std::int16_t flap_type;
    double extended_chord_ratio;
};
FlapModel flapModel(std::int32_t acf_ftype, double fowler_chord_ratio);

// Grouping of wing parts and surfaces built from them.
using WingList = std::vector<std::int32_t>;   ///< part indexes, root part first
bool valuesClose(double v1, double v2, double crit);
bool wingActive(const AcfImport& im, std::int32_t pid);
/// Present and usable: a part without elements or root chord, or with a value
/// that is not finite, is passed over, with a line when tell.
bool wingPresent(const AcfImport& im, std::int32_t pid, bool tell = true);
/// The part's element count bounded by the file's element arrays.
std::int32_t elementCount(const AcfImport& im, std::int32_t pid);
bool wingsJoin(const AcfImport& im, std::int32_t pid1, std::int32_t pid2);
bool wingsMirror(const AcfImport& im, std::int32_t pid1, std::int32_t pid2, bool vtails);
/// Of two mirrored parts, the starboard one: the one further out to the right, or of halves
/// rooted on the centre line the one leaning right (a fin's dihedral is read from the right).
std::int32_t starboardPart(const AcfImport& im, std::int32_t pid1, std::int32_t pid2);
void createWings(const AcfImport& im, std::int32_t pid1, std::int32_t pid2, std::int32_t pid_step,
                 const std::string& wing_desc, const std::string& wing_type, bool Symmetric);
std::shared_ptr<LiftingSurfaceComponent> createWing(const AcfImport& im, const std::string& ls_name,
                                                    const std::string& ls_type, bool Symmetric, const WingList& wl);

}  // namespace ReadACF
