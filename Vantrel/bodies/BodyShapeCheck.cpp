// Whether the plan outlines still bound a body: an edit may drag one outline across the other
// of its view, and every frame there would then be refitted upside down or flat.

#include "bodies/clsBody.h"

#include "core/numerics/ReadBackRoundOff.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Ends the read-back leaves apart up to this distance are not merged: no crossing below it counts.
constexpr double tolerance = 1e-4;

std::string metres(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g m", v);
    return text;
}

struct Place {
    double x;
    int frame;   // 1 and up where a frame stands; 0 at an outline's vertex
};

}  // namespace

std::string clsBody::shapeFault() const {
    if (!mydrawing) return {};
    // frames first: a vertex at a frame's station is named by its frame
    std::vector<Place> places;
    for (std::size_t i = 0; i < frames.size(); ++i) places.push_back({frames[i].station, static_cast<int>(i) + 1});
    StationWalk walk;
    while (getNextStation(walk)) places.push_back({walk.x, 0});
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.x < b.x; });
    if (places.empty()) return {};

    // Just past x: where an outline steps at x (two vertices there), the step's far end. The
    // outlines are straight between the vertices, so they cross between two of them only where
    // they lie across just past the first or at the second.
    const auto past = [](const BodyOutline& o, double x) {
        if (!o.spline)
            for (std::size_t i = 0; i + 1 < o.points.size(); ++i) {
                const Point3& a = o.points[i];
                const Point3& b = o.points[i + 1];
                if (a.x <= x && b.x > x) return a.y + (b.y - a.y) / (b.x - a.x) * (x - a.x);
            }
        return findY(o, x);
    };
    const auto extentPast = [&](double x) {
        BodyExtent e{past(side_upper, x), past(side_lower, x), 0.0, past(top_stbd, x)};
        e.port = force_symmetry ? -e.stbd : past(top_port, x);
        return e;
    };

    const double nose = places.front().x, tail = places.back().x;
    const auto fault = [&](const Place& p, const BodyExtent& e) -> std::string {
        // A frame within the body needs some height and width; elsewhere the outlines may meet
        // (at the nose and tail they do), not cross.
        const bool within = p.x > nose + tolerance && p.x < tail - tolerance;
        const double least = p.frame && within ? tolerance : -tolerance;
        const std::string where = "at x = " + metres(p.x) +
                                  (p.frame ? ", the station of frame " + std::to_string(p.frame) : std::string());
        const double height = e.top - e.bottom;
        if (height < least)
            return "no height " + where + ": " +
                   (height < 0.0 ? "its upper side outline lies " + metres(-height) + " below its lower one"
                                 : std::string("its side outlines meet there"));
        const double width = e.stbd - e.port;
        if (width >= least) return {};
        if (width >= 0.0)
            return "no width " + where + ": " +
                   (force_symmetry ? "its top outline meets the centre line there" : "its top outlines meet there");
        return "no width " + where + ": " +
               (force_symmetry ? "its top outline lies " + metres(-e.stbd) + " across the centre line"
                               : "its starboard top outline lies " + metres(-width) + " beyond its port one");
    };
    for (const Place& p : places) {
        std::string found = fault(p, getExtent(p.x));
        if (found.empty() && !p.frame) found = fault(p, extentPast(p.x));
        if (found.empty()) found = unsteadyCurve(p.x, p.frame);
        if (!found.empty()) return found;
    }
    return {};
}

std::string clsBody::unsteadyCurve(double x, int frame) const {
    // An outline read as a curve is found by its x, to a read-back's round-off: where it turns
    // across the body (a nose drawn as a step), that round-off reads either side of the turn,
    // and each view switch reads the body anew.
    const double d = ReadBackRoundOff::tolerance * std::max(1.0, std::fabs(x));
    const auto unsteady = [&](const BodyOutline& o) {
        return o.spline && std::fabs(findY(o, x - d) - findY(o, x + 2 * d)) > std::max(tolerance, 1000.0 * 3 * d);
    };
    const struct {
        const BodyOutline& outline;
        const char* name;
        const char* size;
    } outlines[] = {{side_upper, "upper side outline", "height"},
                    {side_lower, "lower side outline", "height"},
                    {top_stbd, force_symmetry ? "top outline" : "starboard top outline", "width"},
                    {top_port, "port top outline", "width"}};
    for (const auto& o : outlines)
        if ((&o.outline != &top_port || !force_symmetry) && unsteady(o.outline))
            return std::string("no single ") + o.size + " at x = " + metres(x) +
                   (frame ? ", the station of frame " + std::to_string(frame) : std::string()) + ": its " + o.name +
                   ", read as a curve, turns across the body there";
    return {};
}
