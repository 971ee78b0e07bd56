// One lifting surface from a run of wing parts, root part first: a segment per
// part with its kind's default airfoil, symmetric or twin by where its root
// lies, and either one all-moving control or the controls its parts carry.
#include "xplane_import/ReadACF.h"

#include "Dorvex/DorvexTypes.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/units/QuantityBounds.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ReadACF {

namespace {

/// A half whose span, seen from ahead, is at most this share of its length stands upright (the
/// file keeps its dihedral in single precision).
constexpr double kUprightShare = 1e-3;

void setSegment(const AcfImport& im, LiftingSurfaceSegment& seg, std::int32_t pid,
                const std::shared_ptr<murvane::IAirfoil>& airfoil, bool Symmetric) {
    const AcfFields& acf = im.acf;
    const UnitFactors& u = im.u;
    seg.root_section = airfoil;
    seg.tip_section = airfoil;
    seg.root_chord = acf.num("Croot", {pid}) * u.ft_to_m;
    seg.taper_ratio = acf.num("Ctip", {pid}) * u.ft_to_m / seg.root_chord;
    seg.Sweep = acf.num("sweep1", {pid}) * u.deg_to_rad;
    seg.semi_span = acf.num("semilen_SEG", {pid}) * u.ft_to_m * std::cos(seg.Sweep);
    const std::int32_t els = elementCount(im, pid);
    seg.root_incidence = acf.num(im.v.incidence, {pid, 0}) * u.deg_to_rad;
    seg.Twist = acf.num(im.v.incidence, {pid, els - 1}) * u.deg_to_rad - seg.root_incidence;
    const double dihedral = acf.num(im.v.dihedral, {pid});
    // A one-sided left part is read from the other side.
    const bool left = im.v.leftParts && !Symmetric && acf.integer("is_left", {pid}) != 0;
    seg.Dihedral = (left ? 180.0 - dihedral : dihedral) * u.deg_to_rad;
    // Every analysis of the wing divides by its chords and by cos(sweep), and squares its span.
    const char* fault = nullptr;
    if (!(seg.root_chord > 0.0) || !quantity::length.holds(seg.root_chord)) fault = "a root chord";
    else if (!(seg.taper_ratio >= 0.0) || !quantity::factor.holds(seg.taper_ratio)) fault = "a tip chord";
    else if (!(std::abs(seg.Sweep) < std::numbers::pi / 2.0)) fault = "a sweep";
    else if (!(seg.semi_span >= 0.0) || !quantity::length.holds(seg.semi_span)) fault = "a semi-length";
    else if (!quantity::angle.holds(seg.Dihedral)) fault = "a dihedral";
    else if (!quantity::angle.holds(seg.root_incidence) || !quantity::angle.holds(seg.Twist)) fault = "an incidence";
    if (fault)
        throw ImportRefused("Wing part " + std::to_string(pid) + " of the file has " + fault +
                            " no wing can have.");
}

// The whole tail moves: a file flag below version 7, every element flagged from it.
bool allMoving(const AcfImport& im, const std::string& ls_type, std::int32_t pid) {
    const bool horizontal = ls_type == "HORIZTAIL";
    if (!horizontal && ls_type != "VERTICALTAIL") return false;
    const char* fileFlag = horizontal ? im.v.stabilatorFlag : im.v.allMovingFinFlag;
    if (fileFlag) return im.acf.integer(fileFlag) > dorvex::stabStabilizer;
    const char* elementFlag = horizontal ? "inc_elev" : "inc_rudd";
    bool flying_stab = true;
    const std::int32_t aeroDIM = im.acf.constant("aeroDIM");
    for (std::int32_t idx = 0; idx < aeroDIM; ++idx)
        if (im.acf.integer(elementFlag, {pid, idx}) == 0) flying_stab = false;
    return flying_stab;
}

void partControls(const AcfImport& im, LiftingSurfaceClass& wing_c, const WingList& wl) {
    // Fractions of a span that is not there would place nothing anywhere.
    if (!(wing_c.semi_span > 0.0) || !std::isfinite(wing_c.semi_span)) {
        im.note("No control surfaces on " + wing_c.ls_name + ": its span is 0.");
        return;
    }
    for (const std::int32_t pid : wl) {
        const Point3 root = im.partRoot(pid);
        const double dy = root.y - wing_c.ref_point.y;
        const double dz = root.z - wing_c.ref_point.z;
        const double dr = std::sqrt(dy * dy + dz * dz);
        const double Sweep = im.acf.num("sweep1", {pid}) * im.u.deg_to_rad;
        const double semispan = im.acf.num("semilen_SEG", {pid}) * im.u.ft_to_m * std::cos(Sweep);
        createControls(im, wing_c, pid, semispan / wing_c.semi_span, dr / wing_c.semi_span);
    }
}

// The file keeps single precision: a root that near the fuselage's top or bottom was laid on
// it, as the layout lays a high or a low wing, and goes back there so that the fuselage is
// found under it.
Point3 onFuselageEdge(const AcfImport& im, Point3 root) {
    if (!im.d.Fuselage) return root;
    const double tolerance = 1e-6 * std::max(1.0, std::fabs(root.z));
    for (const double edge : {im.d.Fuselage->getTop(root.x), im.d.Fuselage->getBottom(root.x)})
        if (std::fabs(root.z - edge) <= tolerance) root.z = edge;
    return root;
}

}  // namespace

std::shared_ptr<LiftingSurfaceComponent> createWing(const AcfImport& im, const std::string& ls_name,
                                                    const std::string& ls_type, bool Symmetric, const WingList& wl) {
    const Point3 root = onFuselageEdge(im, im.partRoot(wl.front()));
    for (const double coordinate : {root.x, root.y, root.z})
        if (!quantity::length.holds(coordinate))
            throw ImportRefused("Wing part " + std::to_string(wl.front()) + " of the file lies beyond any airplane.");
    auto component = std::make_shared<LiftingSurfaceComponent>();
    LiftingSurfaceClass& wing_c = component->surface;
    ISurfaceDocument& services = component->attach(im.d);
    wing_c.initializeDefaults(services, root, ls_type, ls_name, 1, 1, 0, 0, 0, 0, 1);
    wing_c.Symmetric = false;
    wing_c.Twin = false;
    wing_c.nSegments(static_cast<std::int32_t>(wl.size()));
    const SizingFactorsList& f = sf();
    const bool tail = ls_type == "HORIZTAIL" || ls_type == "VERTICALTAIL";
    const auto airfoil = im.d.findAirfoil(tail ? f.default_stab_airfoil() : f.default_wing_airfoil());
    for (std::size_t pindex = 0; pindex < wl.size(); ++pindex)
        setSegment(im, *wing_c.segment(static_cast<std::int32_t>(pindex)), wl[pindex], airfoil, Symmetric);
    if (Symmetric) {
        wing_c.recalcValues();
        // A root off the plane of symmetry by more than a tenth of the projected span: two copies.
        // Upright halves are each other's mirror image wherever they stand: two fins, even in one
        // place (twin fins drawn on the centre line), never one surface twice as high.
        const double projected = wing_c.semi_span * std::cos(wing_c.mean_dihedral);
        const bool upright = std::fabs(projected) <= kUprightShare * wing_c.semi_span;
        const bool twin = upright || wing_c.ref_point.y > 0.1 * projected;
        wing_c.Symmetric = !twin;
        wing_c.Twin = twin;
        // The halves meet on the centre line, where every view's read-back puts the root: left
        // beside it, the first view switch would move the surface without a word.
        if (wing_c.Symmetric) wing_c.ref_point.y = 0.0;
    }
    wing_c.update();
    if (allMoving(im, ls_type, wl.back())) {
        auto cs = std::make_unique<ControlSurfaceClass>();
        cs->initialize(wing_c, ls_type == "HORIZTAIL" ? "stabilator" : "rudder", 1.0, 0.0, 1.0, 1.0, true, false, 1,
                       1.0);
        wing_c.inboard_cs = std::move(cs);
    } else {
        partControls(im, wing_c, wl);
    }
    wing_c.update();
    return component;
}

}  // namespace ReadACF
