#include "core/numerics/Functions.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include <algorithm>

namespace {

constexpr double radPerDegree = Functions::PI / 180.0;

/// Root chord of a straight taper whose mean of root and tip chord is mean_chord.
double rootChord(double mean_chord, double taper) { return 2.0 * mean_chord / (1.0 + taper); }

}  // namespace

void LiftingSurfaceClass::initializeDefaults(ISurfaceDocument& draw, const Point3& pt, const std::string& ls_type_in,
                                             const std::string& ls_name_in, double semi_span_in, double taper_ratio_in,
                                             double dihedral_in, double rootIncidence_in, double twist_in,
                                             double sweep_in, double root_chord_in) {
    mydrawing = mydocument = &draw;
    ref_point = pt;
    ls_type = ls_type_in;
    ls_name = ls_name_in;
    ls_handle = draw.nextHandle();
    segments.assign(1, std::make_shared<LiftingSurfaceSegment>());
    LiftingSurfaceSegment& seg = *segments.front();
    const bool tail = ls_type == "HORIZTAIL" || ls_type == "VERTICALTAIL";
    seg.root_section = draw.findAirfoil(tail ? sf().default_stab_airfoil() : sf().default_wing_airfoil());
    seg.tip_section = seg.root_section;
    seg.root_Offset = seg.tip_Offset = 0.0;
    seg.semi_span = std::max(semi_span_in, 1e-8);   // never a segment without span
    seg.root_incidence = rootIncidence_in;
    seg.Twist = twist_in;
    seg.root_chord = root_chord_in;
    seg.taper_ratio = taper_ratio_in;
    seg.Dihedral = dihedral_in;
    seg.Sweep = sweep_in;
    span_efficiency = sf().default_span_efficiency();
    interference_factor = 1.04;
    weight_est_type = "Average Method";
    const_type = "Cantilevered";
    recalcValues();
    createFrontView();
    createSideView();
    createTopView();
}

void LiftingSurfaceClass::initialize_wing(ISurfaceDocument& draw, const Point3& pt, const std::string& placement,
                                          double, double, double span_in, double mean_chord_in,
                                          const std::string& ls_type_in, const std::string& ls_name_in,
                                          LiftingSurfaceClass* other_ls_in) {
    std::string name = ls_name_in;
    if (name.empty()) name = ls_type_in == "FORWARDWING" ? "Canard" : "Main Wing";
    const double sweep = draw.wingConfiguration() == "FlyingWing" ? sf().flyingwing_sweep() : sf().wing_sweep();
    Symmetric = true;
    Twin = false;
    const double taper = sf().wing_taper_ratio();
    initializeDefaults(draw, pt, ls_type_in, name, span_in / 2.0, taper, 2.0 * radPerDegree, 2.0 * radPerDegree, 0.0,
                       sweep, rootChord(mean_chord_in, taper));
    interference_factor = placement == "Low Wing" ? 1.1 : 1.0;
    other_ls = other_ls_in;
    if (other_ls) {
        other_ls->other_ls = this;
        biplane = draw.makeBiplane(*this, *other_ls);
        other_ls->biplane = biplane;
    }
}

void LiftingSurfaceClass::initialize_ht(ISurfaceDocument& draw, const Point3& pt, const std::string& config, double,
                                        double, double span_in, double mean_chord_in, double dihedral_in) {
    Symmetric = true;
    Twin = false;
    const double taper = sf().ht_taper_ratio();
    initializeDefaults(draw, pt, "HORIZTAIL", "Horizontal Stabilizer", span_in / 2.0, taper, dihedral_in,
                       -2.0 * radPerDegree, 0.0, sf().ht_sweep(), rootChord(mean_chord_in, taper));
    interference_factor = config == "V Tail" ? 1.03 : 1.04;
}

void LiftingSurfaceClass::initialize_vt(ISurfaceDocument& draw, const Point3& pt, const std::string&, double, double,
                                        double span_in, double mean_chord_in, bool twin_in) {
    Symmetric = false;
    Twin = twin_in;
    const double taper = sf().vt_taper_ratio();
    // One-sided: the whole height is the semi-span.
    initializeDefaults(draw, pt, "VERTICALTAIL", "Vertical Stabilizer", span_in, taper, 90.0 * radPerDegree, 0.0, 0.0,
                       sf().vt_sweep(), rootChord(mean_chord_in, taper));
}

void LiftingSurfaceClass::setOptions(std::int32_t symmetric_in, std::int32_t twin_in) {
    Symmetric = symmetric_in != 0;
    Twin = twin_in != 0;
}
