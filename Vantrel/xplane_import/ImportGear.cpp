// The landing gear of an aircraft file: its first four single-wheel legs as
// main and nose wheels, paired by mirror image and ordered by position.
#include "xplane_import/ReadACF.h"

#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "gear_cabin/LandingGearClass.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace ReadACF {

namespace {

struct Roles {
    std::int32_t rmain = 0, lmain = 0, rnose = 0, lnose = 0;
};

bool legCounts(const AcfImport& im, std::int32_t pid, std::int32_t gtSingle) {
    if (im.acf.integer("gear_type", {pid}) != gtSingle) return false;
    if (im.v.partFlags && im.acf.integer("part_eq", {pid}) == 0) return false;
    for (const char* name : {"Xarm", "Yarm", "Zarm", "gear_leglen", "gear_latE", "gear_lonE", im.v.tyreRadius})
        if (!std::isfinite(im.acf.num(name, {pid}))) {
            im.note("Skipped landing gear leg " + std::to_string(pid) + ": its " + name + " is not a number.");
            return false;
        }
    return true;
}

// The mains a mirror pair, the unpaired wheel the nose.
void pairMains(const AcfImport& im, Roles& r) {
    if (gearMatch(im, r.rmain, r.lmain)) return;
    if (gearMatch(im, r.rmain, r.rnose)) std::swap(r.rnose, r.lmain);
    else if (gearMatch(im, r.lmain, r.rnose)) std::swap(r.rnose, r.rmain);
}

void orderRoles(const AcfImport& im, std::int32_t nWheels, Roles& r) {
    auto arm = [&](const char* name, std::int32_t pid) { return im.acf.num(name, {pid}); };
    if (nWheels == 2) {
        if (arm("Zarm", r.rnose) > arm("Zarm", r.rmain)) std::swap(r.rnose, r.rmain);
    } else if (nWheels >= 3) {
        pairMains(im, r);
        if (arm("Xarm", r.rmain) < arm("Xarm", r.lmain)) std::swap(r.rmain, r.lmain);
        if (nWheels == 4) {
            if (arm("Xarm", r.rnose) < arm("Xarm", r.lnose)) std::swap(r.rnose, r.lnose);
            if (arm("Zarm", r.rnose) > arm("Zarm", r.rmain)) {
                std::swap(r.rnose, r.rmain);
                std::swap(r.lnose, r.lmain);
            }
        }
    }
}

struct Wheel {
    double diameter, width, rradius;
};

Wheel wheelSize(const AcfImport& im, std::int32_t pid) {
    const double rad = im.u.ft_to_m * im.acf.num(im.v.tyreRadius, {pid});
    const double width = im.v.tyreHalfWidth ? im.u.ft_to_m * im.acf.num("gear_swidth", {pid}) * 2.0 : rad;
    return {2.0 * rad, width, rad};
}

// The axle's height when standing, from the ground under it; none where no tyre of this
// radius could stand so (a file that gives no attitude at rest).
std::optional<double> rollingRadius(double axle_z, double ground_z, double radius) {
    const double rolling = axle_z - ground_z;
    if (!(std::isfinite(rolling) && rolling > 0.0 && rolling <= radius * (1.0 + 1e-6))) return std::nullopt;
    return std::min(rolling, radius);
}

// The file's tyre radius is the unloaded tyre's. Its attitude at rest puts the ground
// under the main wheels h_eqlbm below the origin, and the nose wheel's ground the_eqlbm
// above the line from there; without it the wheels keep the unloaded radius.
void takeRollingRadii(const AcfImport& im, LandingGearClass& gear, bool nose) {
    const double main_ground = -im.u.ft_to_m * im.acf.num("h_eqlbm");
    const auto main = rollingRadius(gear.ref_point.z, main_ground, gear.main_rradius);
    if (!main) return;
    gear.main_rradius = *main;
    const double dx = std::fabs(gear.nose_pos.x - gear.ref_point.x);
    const double angle = im.u.deg_to_rad * im.acf.num("the_eqlbm");
    if (!nose || dx < 1e-6 || !(std::fabs(angle) < 1.5)) return;
    const double nose_ground = gear.ref_point.z - gear.main_rradius + std::tan(angle) * dx;
    if (const auto rolling = rollingRadius(gear.nose_pos.z, nose_ground, gear.nose_rradius)) gear.nose_rradius = *rolling;
}

Point3 wheelAt(const AcfImport& im, std::int32_t pid) {
    const AcfFields& acf = im.acf;
    return calcWheelPos(im.u, acf.num("Zarm", {pid}), acf.num("Xarm", {pid}), acf.num("Yarm", {pid}),
                        acf.num("gear_lonE", {pid}), acf.num("gear_latE", {pid}), acf.num("gear_leglen", {pid}));
}

/// The gear a new design of the file's gross weight is given, as the sizing lays out a tricycle:
/// wheels sized by the weight, under the fuselage, around the usual centre of gravity of a
/// conventional tractor, clear of the fuselage's bottom by a foot.
void layOutDefaultGear(const AcfImport& im, LandingGearClass& gear) {
    const SizingFactorsList& f = sf();
    const double weight = im.d.params.GrossWeight;
    const double diameter = f.main_wheel_diameter_factor() * std::pow(weight, f.main_wheel_diameter_exp());
    const double width = f.main_wheel_width_factor() * std::pow(weight, f.main_wheel_width_exp());
    const IFuselage& fuselage = *im.d.Fuselage;
    const double length = fuselage.Length();
    Point3 cg{fuselage.ref_point().x + f.conv_tractor_cg_long_loc() * length, 0.0, 0.0};
    const double bottom = fuselage.getBottom(cg.x);
    cg.z = bottom + f.conv_tractor_cg_vert_loc() * (fuselage.getTop(cg.x) - bottom);
    const double ground = fuselage.ref_point().z - (bottom - 0.3048 - 0.667 * diameter);
    gear.initialize(im.d, "Tricycle", im.d.params.Retractable, diameter, width, ground, length, cg);
}

}  // namespace

void createGear(const AcfImport& im) {
    auto* gear = dynamic_cast<LandingGearClass*>(im.d.landing_gear.get());
    if (!gear) return;
    const std::int32_t first_pid = im.acf.constant(im.v.gearFirst);
    const std::int32_t last_pid = im.acf.constant(im.v.gearLast);
    const std::int32_t gtSingle = im.acf.constant("gtSingle");
    std::vector<std::int32_t> legs;
    for (std::int32_t pid = first_pid; pid <= last_pid; ++pid)
        if (legCounts(im, pid, gtSingle)) legs.push_back(pid);
    // Without wheels the gear would read itself back as three phantom ones.
    if (legs.empty()) {
        im.note("No single-wheel landing gear in the file; the default landing gear is kept.");
        layOutDefaultGear(im, *gear);
        return;
    }
    const auto nWheels = static_cast<std::int32_t>(std::min<std::size_t>(legs.size(), 4));
    Roles r;
    std::int32_t* const roles[4][4] = {{&r.rmain},
                                       {&r.rnose, &r.rmain},
                                       {&r.rnose, &r.rmain, &r.lmain},
                                       {&r.rnose, &r.lnose, &r.rmain, &r.lmain}};
    for (std::int32_t i = 0; i < nWheels; ++i) *roles[nWheels - 1][i] = legs[static_cast<std::size_t>(i)];
    orderRoles(im, nWheels, r);

    gear->initializeDefaults(im.d);
    gear->n_wheels = nWheels;
    if (r.rmain) {
        const Wheel w = wheelSize(im, r.rmain);
        gear->main_diameter = w.diameter;
        gear->main_width = w.width;
        gear->main_rradius = w.rradius;
    }
    if (r.rnose) {
        const Wheel w = wheelSize(im, r.rnose);
        gear->nose_diameter = w.diameter;
        gear->nose_width = w.width;
        gear->nose_rradius = w.rradius;
    }
    gear->Retractable = im.acf.integer("gear_retract") != 0;
    const Point3 rmain_pt = r.rmain ? wheelAt(im, r.rmain) : Point3{};
    const Point3 lmain_pt = r.lmain ? wheelAt(im, r.lmain) : Point3{};
    const Point3 rnose_pt = r.rnose ? wheelAt(im, r.rnose) : Point3{};
    const Point3 lnose_pt = r.lnose ? wheelAt(im, r.lnose) : Point3{};
    if (r.rmain && r.lmain)
        gear->ref_point = {(rmain_pt.x + lmain_pt.x) * 0.5, (rmain_pt.y + lmain_pt.y) * 0.5,
                           (rmain_pt.z + lmain_pt.z) * 0.5};
    else if (r.rmain)
        gear->ref_point = rmain_pt;
    // With a pair the nose position's y is the starboard wheel's offset: the gear mirrors it.
    if (r.rnose && r.lnose)
        gear->nose_pos = {(rnose_pt.x + lnose_pt.x) * 0.5, (rnose_pt.y - lnose_pt.y) * 0.5,
                          (rnose_pt.z + lnose_pt.z) * 0.5};
    else if (r.rnose)
        gear->nose_pos = rnose_pt;
    else
        gear->nose_pos = gear->ref_point;
    gear->Track = r.lmain ? rmain_pt.y - lmain_pt.y : 0.0;
    if (r.rmain) takeRollingRadii(im, *gear, r.rnose != 0);
    gear->createViews();
}

bool gearMatch(const AcfImport& im, std::int32_t pid1, std::int32_t pid2) {
    auto v = [&](const char* name, std::int32_t pid) { return im.acf.num(name, {pid}); };
    return valuesClose(v("Xarm", pid1), -v("Xarm", pid2), 0.01) && valuesClose(v("Yarm", pid1), v("Yarm", pid2), 0.01) &&
           valuesClose(v("Zarm", pid1), v("Zarm", pid2), 0.01) &&
           valuesClose(v("gear_leglen", pid1), v("gear_leglen", pid2), 0.01) &&
           im.acf.integer("gear_type", {pid1}) == im.acf.integer("gear_type", {pid2}) &&
           std::fabs(v("gear_latE", pid1) + v("gear_latE", pid2)) < 1.0 &&
           std::fabs(v("gear_lonE", pid1) - v("gear_lonE", pid2)) < 1.0;
}

Point3 calcWheelPos(const UnitFactors& u, double ref_x, double ref_y, double ref_z, double lon_angle,
                    double lat_angle, double leg_length) {
    ref_x *= u.ft_to_m;
    ref_y *= u.ft_to_m;
    ref_z *= u.ft_to_m;
    leg_length *= u.ft_to_m;
    lon_angle *= u.deg_to_rad;
    lat_angle *= u.deg_to_rad;
    return {ref_x - leg_length * std::sin(lon_angle), ref_y + leg_length * std::sin(lat_angle) * std::cos(lon_angle),
            ref_z - leg_length * std::cos(lat_angle) * std::cos(lon_angle)};
}

}  // namespace ReadACF
