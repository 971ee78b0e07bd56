/*
 * Turns airfoil section drawings into vertex lists and brings two different sections to common
 * stations for a wing's root and tip. SectionContours::contour answers from its map or goes
 * through read and checkedContour, with the default section as a second attempt. For differing
 * airfoils, getVertices collects the station angles of both contours in one sorted list and looks
 * up each contour's ordinate at every one of them. Both the collecting and the lookup table run
 * through walkStations, so they assign angles by the same rule.
 */
#include "threed/model/AirfoilSections.h"

#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "core/drawing/CadLookup.h"
#include "core/files/Paths.h"
#include "core/numerics/Functions.h"
#include "core/numerics/SortedPointList.h"
#include "core/numerics/TableLookup1D.h"

#include <algorithm>
#include <cmath>

namespace threed {

namespace {

// These are the points where the circle used in stationAngle and interpolateAFVertices, centre
// 0.25 and radius 0.5, crosses the chord line. Changing the chord means changing the formulas
// there too.
constexpr double kLeadingEdge = -0.25;
constexpr double kTrailingEdge = 0.75;
constexpr double kClampTolerance = 1e-6;

bool sameVertex(const Point3& a, const Point3& b) {
    return std::abs(a.x - b.x) < 1e-8 && std::abs(a.y - b.y) < 1e-8;
}

/// Negative when the contour starts on the lower surface; a closed trailing edge
/// (first and last ordinates equal) is judged one vertex in from each end.
double startingRise(const PointList& pts) {
    const std::size_t n = pts.size();
    double dy = pts[0].y - pts[n - 1].y;
    // Needs at least two vertices. With three, both indices are 1, so the difference is 0 and the
    // contour counts as starting on the upper surface.
    if (std::abs(dy) < 1e-8) dy = pts[1].y - pts[n - 2].y;
    return dy;
}

/// Calls visit(index, t) for each contour vertex that counts, walking the surfaces as
/// the contour runs: the surface flips after each vertex where x has a local extremum.
template <class Visit>
void walkStations(const PointList& pts, bool skipClosingVertex, Visit&& visit) {
    const std::size_t n = pts.size();
    bool lower_surface = startingRise(pts) < 0;
    for (std::size_t idx = 0; idx < n; ++idx) {
        bool skip_point = idx >= 1 && sameVertex(pts[idx], pts[idx - 1]);
        if (skipClosingVertex && idx == n - 1 && sameVertex(pts[idx], pts[0])) skip_point = true;
        if (skip_point) continue;
        visit(idx, stationAngle(pts[idx].x, lower_surface), lower_surface);
        // Runs after the visit, so the turning vertex itself still belongs to the surface that led
        // to it. For x going 0, -0.25, 0.1 the product is -0.25 times -0.35, which is positive,
        // and the next vertex is on the other surface. The index test keeps idx + 1 inside the
        // list.
        if (idx >= 1 && idx + 2 <= n && (pts[idx].x - pts[idx - 1].x) * (pts[idx].x - pts[idx + 1].x) > 0)
            lower_surface = !lower_surface;
    }
}

}  // namespace

double stationAngle(double x, bool lower_surface) {
    // The height of the circle above x: at x = 0.25 it is 0.5, an upper-surface angle of about
    // 1.107. The max keeps the root real when x lies slightly beyond an end of the chord.
    const double Y = std::sqrt(std::max(0.0, 0.25 - (x - 0.25) * (x - 0.25)));
    return Functions::atan2_pos(lower_surface ? -Y : Y, x);
}

void addXPoints(SortedPointList& pt_list, const PointList& pts) {
    walkStations(pts, false, [&](std::size_t, double t, bool) { pt_list.add(t); });
}

TableLookup1D makeLookupTable(const PointList& pts) {
    std::vector<double> xvals, yvals;
    // For a contour that starts on the upper surface the angles climb from 0 at the trailing edge
    // through pi at the leading edge towards 2 pi. A last vertex equal to the first is left out.
    walkStations(pts, true, [&](std::size_t idx, double t, bool lower_surface) {
        // a lower-surface trailing edge closes the table at 2 pi rather than restarting it at 0
        if (lower_surface && t < 1e-8) t += Functions::TWO_PI;
        xvals.push_back(t);
        yvals.push_back(pts[idx].y);
    });
    TableLookup1D table;
    table.initialize(xvals, yvals, false);
    return table;
}

PointList interpolateAFVertices(const SortedPointList& xpts, const PointList& ordinates) {
    const TableLookup1D lookup_table = makeLookupTable(ordinates);
    PointList out;
    out.reserve(static_cast<std::size_t>(xpts.count()));
    for (double t : xpts) {
        const double ct = std::cos(t);
        // The distance from the origin to the circle in direction t, the positive root of r^2 -
        // 0.5 r cos t - 0.1875 = 0. It undoes stationAngle: t = 0 gives r = 0.75 and x = 0.75, and
        // t = pi gives r = 0.25 and x = -0.25.
        const double r = (ct + std::sqrt(ct * ct + 3.0)) * 0.25;
        out.push_back({r * ct, lookup_table.lookup(t), 0.0});
    }
    return out;
}

SectionPair getVertices(const std::shared_ptr<const PointList>& root, const std::shared_ptr<const PointList>& tip,
                        bool sameAirfoil) {
    // The tip is not looked at here. Past this line both pointers are dereferenced, so neither may
    // be null.
    if (sameAirfoil) return {root, root};
    SortedPointList sorted_x_points;
    addXPoints(sorted_x_points, *root);
    addXPoints(sorted_x_points, *tip);
    return {std::make_shared<const PointList>(interpolateAFVertices(sorted_x_points, *root)),
            std::make_shared<const PointList>(interpolateAFVertices(sorted_x_points, *tip))};
}

std::optional<PointList> checkedContour(PointList pts, std::string& why) {
    if (pts.size() < 3) {
        why = "its contour has fewer than three vertices";
        return std::nullopt;
    }
    for (Point3& p : pts) {
        // An x of 0.7500005 passes and is clamped to 0.75 below, while 0.7501 rejects the whole
        // contour.
        if (p.x < kLeadingEdge - kClampTolerance || p.x > kTrailingEdge + kClampTolerance) {
            why = "its contour reaches x = " + std::to_string(p.x) + ", outside the chord from -0.25 to 0.75";
            return std::nullopt;
        }
        p.x = std::clamp(p.x, kLeadingEdge, kTrailingEdge);
    }
    // The stations are built upper surface first.
    if (startingRise(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

SectionContours::SectionContours(cad::Document* design, std::string fallback)
    : m_design(design), m_fallback(std::move(fallback)) {}
// Defined here because destroying m_cache needs the complete cad::Document, which the header only
// declares.
SectionContours::~SectionContours() = default;

std::string SectionContours::defaultSectionFile() { return Paths::getFullPath("Airfoils", "0012.dxf"); }

// Looks among the design's blocks first and otherwise loads the file into m_cache, created on
// first need. Only a CadError becomes an explanation; other exceptions pass on to the caller.
std::shared_ptr<const PointList> SectionContours::read(const std::string& file, std::string& why) {
    cad::Block* block = m_design ? Functions::findBlock(file, *m_design) : nullptr;
    if (!block) {
        if (!m_cache) m_cache = std::make_unique<cad::Document>();
        try {
            block = &m_cache->loadBlockFile(file);
        } catch (const cad::CadError& e) {
            why = e.what();
            return nullptr;
        }
    }
    // Only the first entity counts, so a polyline further down is not found. An empty block is
    // refused with the same explanation.
    const cad::Entity* first = block->count() > 0 ? block->entityAt(0) : nullptr;
    const auto* line = first ? first->as<cad::PolylineData>() : nullptr;
    if (!line) {
        why = "its first entity is no polyline";
        return nullptr;
    }
    auto pts = checkedContour(line->vertices, why);
    return pts ? std::make_shared<const PointList>(std::move(*pts)) : nullptr;
}

std::shared_ptr<const PointList> SectionContours::contour(const std::string& file, ModelNotes& notes) {
    if (auto known = m_byFile.find(file); known != m_byFile.end()) return known->second;
    std::string why;
    auto pts = read(file, why);
    if (!pts) {
        std::string fallbackWhy;
        pts = read(m_fallback, fallbackWhy);
        if (!pts)
            notes.boxes.push_back("The section drawing \"" + file + "\" cannot be used (" + why +
                                  "), nor the default section \"" + m_fallback + "\" (" + fallbackWhy +
                                  "). The surfaces with this section are left out of the 3-D view.");
    }
    // Stored under the requested name even when it is the fallback's contour or null, so a bad
    // file is neither read nor reported a second time.
    m_byFile[file] = pts;
    return pts;
}

}  // namespace threed
