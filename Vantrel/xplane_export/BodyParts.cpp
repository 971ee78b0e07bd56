// The fuselage and the nacelles and booms as body parts: the arms, the size and
// a ring of section points at every station (nose, one per frame, tail, fillers).
#include "core/numerics/Functions.h"
#include "core/numerics/Interpolate.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/PartWriters.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace xplane_export {

namespace {

/// A station at the one before, or less than this (ft) ahead of it, is moved aft by as much.
constexpr double kStationSpacing = 0.1;

struct BodyShape {
    bool fuselage;
    Point3 origin;        // the arms and the origin of every section point
    double ac;            // x of the aerodynamic centre
    double size;          // the larger of height and width
    const IBodyFrames& frames;
    std::function<const PointList*(std::int32_t)> framePoints;
    const PointList& upper;   // side view, (x, z)
    const PointList& top;     // starboard top view, (x, y)
};

void putRing(ExportContext& c, std::int32_t pid, std::int32_t station, std::int32_t rdim, double xft, double yft,
             double zft) {
    for (std::int32_t j = 0; j < rdim; ++j) {
        c.acf.put("body_X", {pid, station, j}, xft);
        c.acf.put("body_Y", {pid, station, j}, yft);
        c.acf.put("body_Z", {pid, station, j}, zft);
    }
}

/// The ring of one frame at xpt (ft). A fuselage is sampled as a symmetric half about the
/// plane y = 0 and mirrored, a nacelle all round about the mean of its outline.
void putFrameRing(ExportContext& c, const BodyShape& body, std::int32_t pid, std::int32_t station,
                  std::int32_t rdim, const PointList& pts, double xpt) {
    const Point3& o = body.origin;
    auto put = [&](std::int32_t j, double y, double z) {
        c.acf.put("body_X", {pid, station, j}, (y - o.y) * c.m_to_ft);
        c.acf.put("body_Y", {pid, station, j}, (z - o.z) * c.m_to_ft);
        c.acf.put("body_Z", {pid, station, j}, xpt);
    };
    const bool mirror = body.fuselage;
    if (c.t.ringLayout == RingLayout::FullCircle) {
        const double step = Functions::TWO_PI / rdim;
        for (std::int32_t j = 0; j < rdim; ++j) {
            const Point3 pt = Interpolate::polarInterpolate(j * step, pts, mirror);
            put(j, pt.y, pt.z);
        }
        return;
    }
    const std::int32_t half = rdim / 2;
    const double step = Functions::PI / (half - 1);
    for (std::int32_t j = 0; j < half; ++j) {
        const Point3 pt = Interpolate::polarInterpolate(j * step, pts, mirror);
        put(j, pt.y, pt.z);
        // the port half: the fuselage's mirror image across y = 0, the nacelle's own outline
        if (mirror) {
            put(rdim - 1 - j, -pt.y, pt.z);
        } else {
            const Point3 port = Interpolate::polarInterpolate(Functions::PI + j * step, pts, false);
            put(half + j, port.y, port.z);
        }
    }
}

void setBody(ExportContext& c, const BodyShape& body, std::int32_t pid, const char* rDim, const char* sDim,
             const std::string& name) {
    if (body.upper.empty() || body.top.empty()) {
        c.note(name + " has no side or top outline and is left out.");
        return;
    }
    const Point3& o = body.origin;
    if (c.t.writesPartFlags) c.acf.putLong("part_eq", {pid}, 1);
    putArms(c, pid, o.y, o);
    if (c.t.writesPartFlags) {
        aeroAtArms(c, pid, "XY");
        c.acf.put("Z_body_aero", {pid}, body.ac * c.m_to_ft);
    }
    c.acf.put("body_r", {pid}, body.size * c.m_to_ft);

    const std::int32_t rdim = c.acf.constant(rDim);
    const std::int32_t sdim = c.acf.constant(sDim);
    // The nose: the fuselage's at its reference point, a nacelle's at its outlines' front ends.
    double last_xpt = 0.0;
    if (body.fuselage) {
        putRing(c, pid, 0, rdim, 0.0, 0.0, 0.0);
    } else {
        last_xpt = (body.upper.front().x - o.x) * c.m_to_ft;
        putRing(c, pid, 0, rdim, (body.top.front().y - o.y) * c.m_to_ft, (body.upper.front().y - o.z) * c.m_to_ft,
                last_xpt);
    }
    const std::int32_t n = std::min(body.frames.getNFrontStations(), sdim - 2);
    if (body.frames.getNFrontStations() > n)
        c.note(name + ": only its first " + std::to_string(n) + " frames fit the file.");
    std::int32_t station = 1;
    for (std::int32_t k = 0; k < n; ++k) {
        const PointList* pts = body.framePoints(k);
        if (!pts || pts->empty()) continue;
        const double xpt = spacedStation((body.frames.getFrontStation(k) - o.x) * c.m_to_ft, last_xpt);
        putFrameRing(c, body, pid, station++, rdim, *pts, xpt);
        last_xpt = xpt;
    }
    double xpt = spacedStation((body.upper.back().x - o.x) * c.m_to_ft, last_xpt);
    putRing(c, pid, station, rdim, (body.top.back().y - o.y) * c.m_to_ft, (body.upper.back().y - o.z) * c.m_to_ft,
            xpt);
    // Fillers close the body at its axis, each a little behind the one before.
    for (++station; station < sdim; ++station) {
        xpt += kStationSpacing;
        putRing(c, pid, station, rdim, 0.0, 0.0, xpt);
    }
}

}  // namespace

double spacedStation(double xpt, double last_xpt) {
    // A station already behind the one before stays, however close: the record holds it as it
    // is, and a move would bring the frame back that much further aft.
    const double ahead = last_xpt - xpt;
    return ahead >= 0.0 && ahead < kStationSpacing ? xpt + kStationSpacing : xpt;
}

void setFuselage(ExportContext& c, const FuselageClass& fus, std::int32_t pid) {
    const BodyShape body{true,
                         fus.ref_point(),
                         fus.ac(),
                         Functions::Max(fus.max_height(), fus.max_width()),
                         fus,
                         [&fus](std::int32_t k) { return fus.getFrontStationPoints(k); },
                         fus.getUpperPoints(),
                         fus.getTopPoints()};
    setBody(c, body, pid, "fuse_r_DIM", "fuse_s_DIM", "The fuselage");
}

void setNacelle(ExportContext& c, const NacelleClass& nacelle, std::int32_t pid) {
    Point3 origin = nacelle.ref_point();
    if (EngineClass* engine = engineOf(nacelle.myengine())) {
        PropellerClass* prop = engine->myPropeller();
        origin = prop ? prop->ref_point : engine->ref_point;
    }
    const BodyShape body{false,
                         origin,
                         nacelle.ac(),
                         Functions::Max(nacelle.max_height(), nacelle.max_width()),
                         nacelle,
                         [&nacelle](std::int32_t k) { return nacelle.getFrontStationPoints(k); },
                         nacelle.getUpperPoints(),
                         nacelle.getTopStarboardPoints()};
    setBody(c, body, pid, "nace_r_DIM", "nace_s_DIM", nacelle.myengine() ? "A nacelle" : "A boom");
}

}  // namespace xplane_export
