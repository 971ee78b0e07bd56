// The fuselage, nacelles and booms of an aircraft file: each station ring of a
// body part becomes outline points and, where it has a section, a frame.
#include "xplane_import/ReadACF.h"

#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/NacelleClass.h"
#include "propulsion/EngineClass.h"

#include <cmath>

namespace ReadACF {

namespace {

struct Extremes {
    double x = 0.0, min_y = 0.0, max_y = 0.0, min_z = 0.0, max_z = 0.0;
};

/// What a station scan hands to a body: outlines from nose to tail and the frames.
struct Scan {
    PointList top_stbd, top_port, side_upper, side_lower;
    std::vector<double> frames;
    std::vector<PointList> frame_pts;
    Point3 nose;
    bool finite = true;
};

struct ScanSetup {
    std::int32_t pid;
    std::int32_t stations;
    std::int32_t ring;
    std::int32_t frame_last;   ///< last ring point of a frame
    bool nose_correction;      ///< a nose behind the first section moves ahead of it
};

void append(Scan& s, double x, const Extremes& e) {
    s.top_stbd.push_back({x, e.max_y, 0.0});
    s.top_port.push_back({x, e.min_y, 0.0});
    s.side_upper.push_back({x, e.max_z, 0.0});
    s.side_lower.push_back({x, e.min_z, 0.0});
}

Scan scanStations(const AcfImport& im, const ScanSetup& setup) {
    const AcfFields& acf = im.acf;
    const double ft = im.u.ft_to_m;
    const std::int32_t p = setup.pid;
    const double Xarm = acf.num("Xarm", {p}), Yarm = acf.num("Yarm", {p}), Zarm = acf.num("Zarm", {p});
    Scan s;
    Extremes last{-1000000.0, 0.0, 0.0, 0.0, 0.0};
    Extremes e;
    for (std::int32_t st = 0; st < setup.stations; ++st) {
        e = Extremes{0.0, 10000.0, -10000.0, 10000.0, -10000.0};
        for (std::int32_t r = 0; r < setup.ring; ++r) {
            const double bx = acf.num("body_X", {p, st, r}), by = acf.num("body_Y", {p, st, r});
            e.x += acf.num("body_Z", {p, st, r});
            if (bx > e.max_y) e.max_y = bx;
            if (bx < e.min_y) e.min_y = bx;
            if (by > e.max_z) e.max_z = by;
            if (by < e.min_z) e.min_z = by;
            if (!std::isfinite(bx) || !std::isfinite(by)) s.finite = false;
        }
        e = Extremes{ft * (Zarm + e.x / setup.ring), ft * (Xarm + e.min_y), ft * (Xarm + e.max_y),
                     ft * (Yarm + e.min_z), ft * (Yarm + e.max_z)};
        for (const double v : {e.x, e.min_y, e.max_y, e.min_z, e.max_z})
            if (!std::isfinite(v)) s.finite = false;
        if (!s.finite) return s;
        const bool section = e.max_y - e.min_y >= 1e-8 || e.max_z - e.min_z >= 1e-8;
        if (!section) {
            if (!s.frames.empty()) break;   // a point after a frame is the tail
            last = e;                       // the candidate nose
            continue;
        }
        if (s.frames.empty()) {
            if (last.x < -999999.0) {
                const double mid_y = (e.max_y + e.min_y) * 0.5, mid_z = (e.max_z + e.min_z) * 0.5;
                last = Extremes{e.x - 0.001, mid_y, mid_y, mid_z, mid_z};
            } else if (setup.nose_correction && last.x > e.x) {
                last.x = e.x - 0.001;
            }
            append(s, last.x, last);
            s.nose = {last.x, (last.min_y + last.max_y) * 0.5, (last.min_z + last.max_z) * 0.5};
        }
        if (e.x <= last.x) e.x = last.x + 0.001;
        append(s, e.x, e);
        s.frames.push_back(e.x);
        PointList ring;
        for (std::int32_t k = 0; k <= setup.frame_last; ++k)
            ring.push_back({-ft * (acf.num("body_X", {p, st, k}) + Xarm), ft * (acf.num("body_Y", {p, st, k}) + Yarm), 0.0});
        s.frame_pts.push_back(std::move(ring));
        last = e;
    }
    // The tail: the last station's centre, or the point station that ended the scan.
    if (e.x <= last.x) e.x = last.x + 0.001;
    e.max_y = e.min_y = (e.max_y + e.min_y) * 0.5;
    e.max_z = e.min_z = (e.max_z + e.min_z) * 0.5;
    append(s, e.x, e);
    return s;
}

template <class Body>
void setFrames(Body& body, const Scan& s) {
    body.setNFrames(static_cast<std::int32_t>(s.frames.size()));
    for (std::size_t i = 0; i < s.frames.size(); ++i)
        body.setFrame(static_cast<std::int32_t>(i), s.frames[i], s.frame_pts[i]);
}

std::string partName(std::int32_t pid) { return "body part " + std::to_string(pid); }

}  // namespace

std::shared_ptr<NacelleClass> createNacelle(const AcfImport& im, EngineClass* eng_c, std::int32_t nac_pid,
                                            std::int32_t s_dim) {
    const std::int32_t ring = im.acf.constant("nace_r_DIM");
    const Scan s = scanStations(im, {nac_pid, s_dim, ring, ring - 1, true});
    if (!s.finite) {
        im.note("Skipped " + partName(nac_pid) + ": a value that is not a number.");
        return nullptr;
    }
    if (s.frames.empty()) return nullptr;   // no section: nothing to draw
    auto nacelle_c = std::make_shared<NacelleClass>();
    nacelle_c->initializeDefaults(im.d, s.nose, eng_c);
    nacelle_c->setTopView(s.top_stbd, s.top_port);
    nacelle_c->setSideView(s.side_upper, s.side_lower);
    setFrames(*nacelle_c, s);
    return nacelle_c;
}

void createFuselage(const AcfImport& im) {
    auto* fuselage = dynamic_cast<FuselageClass*>(im.d.Fuselage.get());
    if (!fuselage) return;
    const AcfFields& acf = im.acf;
    const std::int32_t fuse_EN = acf.constant("fuse_EN");
    const std::int32_t ring = acf.constant("fuse_r_DIM");
    // The starboard half of the ring, top down to bottom; the symmetric body mirrors it.
    const std::int32_t khalf = ring / 2 - (im.v.fuselageRingHalfOfEven ? 1 : 0);
    const Scan s = scanStations(im, {fuse_EN, acf.constant("fuse_s_DIM"), ring, khalf, false});
    const Point3 origin = im.partRoot(fuse_EN);
    if (!s.finite || !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        im.note("Skipped the fuselage (" + partName(fuse_EN) + "): a value that is not a number.");
        // Still the design's, not laid out, as its save reopens: the cabin and the weights look to it.
        fuselage->initializeDefaults(im.d, Point3{});
        return;
    }
    fuselage->initializeDefaults(im.d, s.frames.empty() ? origin : s.nose);
    fuselage->setTopView(s.top_stbd, std::nullopt);
    fuselage->setSideView(s.side_upper, s.side_lower);
    setFrames(*fuselage, s);
}

}  // namespace ReadACF
