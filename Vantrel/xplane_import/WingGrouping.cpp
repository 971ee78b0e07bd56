// Grouping of wing parts: which parts are present, which mirror each other and
// which continue each other outboard, into one surface per run of parts.
#include "xplane_import/ReadACF.h"

#include "core/numerics/Functions.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ReadACF {

namespace {

double dihedralOf(const AcfImport& im, std::int32_t pid) { return im.acf.num(im.v.dihedral, {pid}); }

// A tapering part next to a widening one: two fins meeting, not one fin.
int chordTrend(const AcfImport& im, std::int32_t pid) {
    // A root of 4 and a tip of 2 give -1, the reverse gives 1, and equal chords give 0, which
    // conflicts with neither.
    const double root = im.acf.num("Croot", {pid}), tip = im.acf.num("Ctip", {pid});
    return tip < root ? -1 : tip > root ? 1 : 0;
}

/// Why a present part cannot make a segment; empty when it can.
std::string unusable(const AcfImport& im, std::int32_t pid) {
    const AcfFields& acf = im.acf;
    // Checked first because the last element's index, els - 1, is used further down and would be
    // negative without elements.
    if (acf.integer("els", {pid}) < 1) return "no elements";
    const double Croot = acf.num("Croot", {pid});
    // The finiteness test is needed beside the comparison, since NaN <= 0 is false and would let
    // the part through.
    if (!std::isfinite(Croot) || Croot <= 0.0) {
        std::ostringstream text;
        text << "root chord " << Croot;   // as the file holds it: "0", "-2", "nan"
        return text.str();
    }
    for (const char* name : {"Ctip", "semilen_SEG", "sweep1", "Xarm", "Yarm", "Zarm", im.v.dihedral})
        if (!std::isfinite(acf.num(name, {pid}))) return std::string(name) + " not a number";
    // The first and last elements are enough: the segment takes its root incidence from one and
    // its twist from the other.
    const std::int32_t els = elementCount(im, pid);
    for (std::int32_t el : {0, els - 1})
        if (!std::isfinite(acf.num(im.v.incidence, {pid, el}))) return "incidence not a number";
    return {};
}

}  // namespace

bool valuesClose(double v1, double v2, double crit) {
    const double mv = Functions::Max(std::fabs(v1), std::fabs(v2));
    if (mv < 1e-8) return true;
    return std::fabs(v1 - v2) / mv < crit;
}

bool wingActive(const AcfImport& im, std::int32_t pid) {
    const AcfFields& acf = im.acf;
    // Where the version has no part flags, presence is judged by size instead: elements, chord and
    // length must all be there.
    if (im.v.partFlags) return acf.integer("part_eq", {pid}) != 0;
    return acf.integer("els", {pid}) > 0 && acf.num("Croot", {pid}) > 0.001 && acf.num("semilen_SEG", {pid}) > 0.001;
}

bool wingPresent(const AcfImport& im, std::int32_t pid, bool tell) {
    // An inactive part is passed over without a line even when tell is set; just active parts that
    // cannot be used are reported.
    if (!wingActive(im, pid)) return false;
    const std::string why = unusable(im, pid);
    if (why.empty()) return true;
    if (tell) im.note("Skipped wing part " + std::to_string(pid) + ": " + why + ".");
    return false;
}

std::int32_t elementCount(const AcfImport& im, std::int32_t pid) {
    // Bounded so that els - 1 stays inside the file's element arrays; a count below 1 is not
    // corrected here, so callers check for it first.
    return std::min(im.acf.integer("els", {pid}), im.acf.constant("aeroDIM"));
}

// Asks whether part pid2 continues part pid1 outboard, comparing the tip of the first with the
// root of the second. The order of the arguments therefore matters.
bool wingsJoin(const AcfImport& im, std::int32_t pid1, std::int32_t pid2) {
    const AcfFields& acf = im.acf;
    if (im.v.leftParts && acf.integer("is_left", {pid1}) != acf.integer("is_left", {pid2})) return false;
    if (pid1 == acf.constant("vstb1EN") || pid1 == acf.constant("vstb2EN")) {
        // The product is negative for opposite trends alone, so a part of constant chord may still
        // join either kind.
        const int t1 = chordTrend(im, pid1), t2 = chordTrend(im, pid2);
        if (t1 * t2 < 0) return false;
    }
    const double s = acf.num("semilen_SEG", {pid1});
    const double sweep = acf.num("sweep1", {pid1}) * im.u.deg_to_rad;
    const double dihedral = dihedralOf(im, pid1) * im.u.deg_to_rad;
    // The three differences run from pid1's computed tip to pid2's root, in feet. For a flat,
    // unswept part of length 10 rooted at Xarm 0, a next root at Xarm 10.2 leaves a gap of 0.2;
    // with chords of 4 that is 0.05 of the mean chord, within the 0.15 allowed.
    const double dx = s * std::sin(sweep) + acf.num("Zarm", {pid1}) - acf.num("Zarm", {pid2});
    const double dy = s * std::cos(dihedral) * std::cos(sweep) + acf.num("Xarm", {pid1}) - acf.num("Xarm", {pid2});
    const double dz = s * std::sin(dihedral) * std::cos(sweep) + acf.num("Yarm", {pid1}) - acf.num("Yarm", {pid2});
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    double delta = std::fabs(dihedralOf(im, pid1) - dihedralOf(im, pid2));
    // Angles wrap around: dihedrals of 350 and 10 differ by 340, which becomes 20.
    if (delta > 180.0) delta = std::fabs(delta - 360.0);
    const double ct = acf.num("Ctip", {pid1}), cr = acf.num("Croot", {pid2});
    const double cbar = (ct + cr) * 0.5;
    if (!(cbar > 0.0)) return false;   // no chord at the junction: nothing to measure a gap by
    // Chords of 3.5 and 3 differ by about 0.15 of their mean and join; 4 and 3 differ by about
    // 0.29 and stay apart.
    const double jump = std::fabs(ct - cr) / cbar;
    return d / cbar < 0.15 && delta < 45.0 && jump < 0.25;
}

bool wingsMirror(const AcfImport& im, std::int32_t pid1, std::int32_t pid2, bool vtails) {
    const double d1 = dihedralOf(im, pid1), d2 = dihedralOf(im, pid2);
    // Mirrored fins lean to either side of upright, so their dihedrals add up to 180, as 85 and 95
    // do. Mirrored wing parts carry the same dihedral.
    const bool dihedralsMatch = vtails ? std::fabs(180.0 - (d1 + d2)) < 1.0 : valuesClose(d1, d2, 0.01);
    if (!dihedralsMatch) return false;
    auto v = [&](const char* name, std::int32_t pid) { return im.acf.num(name, {pid}); };
    // Xarm must be opposite in sign and the rest equal. Two roots on the centre line pass as well,
    // because valuesClose accepts two zeros.
    return valuesClose(v("Xarm", pid1), -v("Xarm", pid2), 0.01) && valuesClose(v("Yarm", pid1), v("Yarm", pid2), 0.01) &&
           valuesClose(v("Zarm", pid1), v("Zarm", pid2), 0.01) && valuesClose(v("Croot", pid1), v("Croot", pid2), 0.01) &&
           valuesClose(v("Ctip", pid1), v("Ctip", pid2), 0.01) &&
           valuesClose(v("semilen_SEG", pid1), v("semilen_SEG", pid2), 0.01) &&
           std::fabs(v("sweep1", pid2) - v("sweep1", pid1)) < 1.0;
}

std::int32_t starboardPart(const AcfImport& im, std::int32_t pid1, std::int32_t pid2) {
    const double x1 = im.acf.num("Xarm", {pid1}), x2 = im.acf.num("Xarm", {pid2});
    if (x1 != x2) return x1 > x2 ? pid1 : pid2;
    // On the same Xarm the smaller dihedral leans right: of 80 and 100 the part with 80 is taken.
    // Equal dihedrals give pid1.
    return dihedralOf(im, pid1) <= dihedralOf(im, pid2) ? pid1 : pid2;
}

void createWings(const AcfImport& im, std::int32_t pid1, std::int32_t pid2, std::int32_t pid_step,
                 const std::string& wing_desc, const std::string& wing_type, bool Symmetric) {
    // A step below 1 would never bring the loops to their end.
    if (pid2 < pid1 || pid_step < 1) return;
    // Indexed directly by part number, hence pid2 + 1 places. The elements are char because a
    // vector of bool could not hand out the plain reference that isActive returns.
    std::vector<char> active(static_cast<std::size_t>(pid2) + 1, 0);
    auto isActive = [&](std::int32_t i) -> char& { return active[static_cast<std::size_t>(i)]; };
    // Asked once per part and remembered, so a skipped part is reported once however often the
    // loops below look at it.
    for (std::int32_t i = pid1; i <= pid2; i += pid_step) isActive(i) = wingPresent(im, i);

    // A left part and its mirror image: one symmetric surface from the starboard one.
    if (!Symmetric && im.v.leftParts) {
        for (std::int32_t i = pid1; i <= pid2; i += pid_step) {
            if (!isActive(i) || im.acf.integer("is_left", {i}) == 0) continue;
            for (std::int32_t j = pid1; j <= pid2; j += pid_step) {
                if (!isActive(j) || j == i || !wingsMirror(im, i, j, false)) continue;
                const WingList wl{starboardPart(im, i, j)};
                im.d.wings.push_back(createWing(im, wing_desc, wing_type, true, wl));
                // Clearing both marks keeps the pair out of the grouping below, which would
                // otherwise build the same parts again.
                isActive(i) = 0;
                isActive(j) = 0;
            }
        }
    }

    for (std::int32_t i = pid1; i <= pid2; i += pid_step) {
        if (!isActive(i)) continue;
        WingList wl{i};
        // One pass per later index, so that a run listed out of order still closes.
        for (std::int32_t k = i + pid_step; k <= pid2; k += pid_step)
            for (std::int32_t j = i + pid_step; j <= pid2; j += pid_step) {
                if (!isActive(j)) continue;
                // A part whose tip meets the run's root goes in front, one whose root meets the
                // run's tip goes at the end, so the list stays root first as createWing expects.
                if (wingsJoin(im, j, wl.front())) {
                    wl.insert(wl.begin(), j);
                    isActive(j) = 0;
                } else if (wingsJoin(im, wl.back(), j)) {
                    wl.push_back(j);
                    isActive(j) = 0;
                }
            }
        // A part that joined nothing still becomes a surface of one segment.
        im.d.wings.push_back(createWing(im, wing_desc, wing_type, Symmetric, wl));
    }
}

}  // namespace ReadACF
