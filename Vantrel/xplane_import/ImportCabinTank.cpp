// The cabin around the pilot's eye point and the wing tank that holds the
// file's fuel: the file has neither, so both come from the design factors.
#include "xplane_import/ReadACF.h"

#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"

#include <cmath>

namespace ReadACF {

void createCabin(const AcfImport& im) {
    auto* cabin = dynamic_cast<CabinClass*>(im.d.Cabin.get());
    if (!cabin) return;
    const SizingFactorsList& f = sf();
    const AcfFields& acf = im.acf;
    const double ft = im.u.ft_to_m;
    const double peX = acf.num("peX"), peY = acf.num("peY"), peZ = acf.num("peZ");
    if (!std::isfinite(peX) || !std::isfinite(peY) || !std::isfinite(peZ)) {
        im.note("Skipped the cabin: the pilot's eye point is not a number.");
        // Still the design's, seatless: the fuselage's extent, as every later look takes it.
        cabin->initialize(im.d, Point3{}, 0.0, 0.0, 0.0, 0, 0, im.d.params.CockpitEnclosure, f.passenger_weight(), 0.0);
        cabin->recalcExtent();
        return;
    }
    const double x = peZ * ft + f.pilot_eye_long_offset() - f.front_seat_pitch();
    const double y = peX * ft;
    const double z = peY * ft - f.pilot_eye_height() - f.seat_cushion_height();
    const double l = f.front_seat_pitch() + f.baggage_space();
    const double h = f.cabin_height();
    double w = im.d.Fuselage ? im.d.Fuselage->getWidth(x, z) : 0.0;
    w -= 2.0 * f.fuselage_wall_thickness();
    // An eye off the fuselage's section leaves no width: one seat with its wall gaps.
    if (!(w > 0.0)) w = f.seat_width() + 2.0 * f.seat_wall_sep();
    cabin->initialize(im.d, Point3{x, y, z + h / 2.0}, w, h, l, 1, 1, im.d.params.CockpitEnclosure,
                      f.passenger_weight(), 0.0);
}

double fuelVolume(const AcfImport& im) {
    const SizingFactorsList& f = sf();
    // Gasoline for exactly "Piston"; every other type burns jet fuel.
    const double density = im.d.params.EngineType == "Piston" ? f.avgas_density() : f.jetfuel_density();
    const double mass = im.acf.num(im.v.fuelMass);
    if (std::isfinite(mass)) return mass * im.u.lbs_to_kg / density;
    im.note("The file's fuel mass is not a number; the wing tank is laid out empty.");
    return 0.0;
}

std::shared_ptr<FuelTankClass> createFuelTank(const AcfImport& im, LiftingSurfaceClass* wing_c) {
    if (!wing_c) return nullptr;
    auto ft_c = std::make_shared<FuelTankClass>();
    if (!ft_c->initialize_wingtank(im.d, wing_c, fuelVolume(im))) return nullptr;
    wing_c->fuel_tank = ft_c.get();
    return ft_c;
}

}  // namespace ReadACF
