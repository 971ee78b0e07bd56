/*
 * Turns a body into a mesh in two steps. bodyShape copies the needed values out of clsBody into a
 * plain BodyShape, and createBody works from that copy alone. createBody first drops frames with
 * too few points, then settles one ring size N for the rest, because a face joins point j of one
 * ring to point j of the next. The nose and tail rings are N copies of a single point, so the ends
 * close with the same face pattern as the sides.
 */
#include "threed/model/BodyMesh.h"

#include "bodies/clsBody.h"
#include "core/numerics/Functions.h"
#include "core/numerics/Interpolate.h"

namespace threed {

namespace {

constexpr int kResampledRing = 32;

/// Vertices of the whole outline a frame stands for.
int outlineSize(const BodyFrame& f, bool symmetric) {
    const int n = static_cast<int>(f.points.size());
    // The two end points of a half lie on the plane of symmetry and count once, so 17 stored
    // points stand for 32. An empty half gives -2, which createBody's minimum of three still
    // rejects.
    return symmetric ? 2 * (n - 1) : n;
}

}  // namespace

BodyShape bodyShape(const clsBody& body, std::string name) {
    BodyShape shape;
    shape.name = std::move(name);
    shape.symmetric = body.isSymmetric();
    shape.ref_point = body.ref_point;
    // The side view gives x and height, its y being the model's z, and the top view gives y. With
    // either line empty the tail keeps its default point.
    if (!body.side_upper.points.empty() && !body.top_stbd.points.empty())
        shape.tail = {body.side_upper.points.back().x, body.top_stbd.points.back().y, body.side_upper.points.back().y};
    for (std::int32_t k = 0; k < body.getNFrontStations(); ++k) {
        BodyFrame f;
        f.station = body.getFrontStation(k);
        // Without points the frame is still stored, so createBody can name it in a note by its
        // place in the list.
        if (const PointList* pts = body.getFrontStationPoints(k)) f.points = *pts;
        const BodyExtent e = body.getExtent(f.station);
        f.top = e.top;
        f.bottom = e.bottom;
        f.port = e.port;
        f.stbd = e.stbd;
        double top_shape = 0.0, bottom_shape = 0.0;
        body.getShapeParams(k, top_shape, bottom_shape, f.height_max_width);
        shape.frames.push_back(std::move(f));
    }
    return shape;
}

void createBody(cad::Document& doc, const BodyShape& body, ModelNotes& notes) {
    std::vector<const BodyFrame*> frames;
    for (std::size_t k = 0; k < body.frames.size(); ++k) {
        if (outlineSize(body.frames[k], body.symmetric) >= 3) frames.push_back(&body.frames[k]);
        else notes.lines.push_back("3-D view: frame " + std::to_string(k + 1) + " of the " + body.name +
                                   " has no outline and is left out.");
    }
    const int F = static_cast<int>(frames.size());
    if (F < 2) {
        if (!body.frames.empty())
            notes.lines.push_back("3-D view: the " + body.name + " has fewer than two frames and is left out.");
        return;
    }
    bool need_interpolation = false;
    // One frame that differs from the first switches every frame to resampling: sizes 32, 32 and
    // 40 give three rings of 32 new points.
    int N = outlineSize(*frames[0], body.symmetric);
    for (const BodyFrame* f : frames)
        if (outlineSize(*f, body.symmetric) != N) {
            N = kResampledRing;
            need_interpolation = true;
            break;
        }

    PointList allpts;
    allpts.reserve(static_cast<std::size_t>((F + 2) * N));
    allpts.insert(allpts.end(), static_cast<std::size_t>(N), body.ref_point);
    const double dangle = Functions::TWO_PI / N;
    for (const BodyFrame* f : frames) {
        const PointList& pts = f->points;
        const double x = f->station;
        if (need_interpolation) {
            const double center_y = body.symmetric ? body.ref_point.y : (f->port + f->stbd) * 0.5;
            // The polar centre sits at the height of greatest width: bottom 1.0, top 3.0 and
            // fraction 0.5 give 2.0.
            const double center_z = f->bottom + (f->top - f->bottom) * f->height_max_width;
            // The angle falls from a full turn to one step above zero, so the starting point is
            // not repeated at the end of the ring.
            double Angle = Functions::TWO_PI;
            for (int j = 0; j < N; ++j) {
                Point3 pt = Interpolate::polarInterpolate2(Angle, pts, body.symmetric, center_y, center_z);
                pt.x = x;
                allpts.push_back(pt);
                Angle -= dangle;
            }
        } else if (body.symmetric) {
            // h is the index of the half's last point. The first loop takes the stored half with
            // both ends, the second returns along the mirrored side without them: 17 points plus
            // 15 make N = 32.
            const int h = N / 2;
            for (int j = 0; j <= h; ++j) allpts.push_back({x, -pts[static_cast<std::size_t>(j)].x, pts[static_cast<std::size_t>(j)].y});
            for (int j = h - 1; j >= 1; --j) allpts.push_back({x, pts[static_cast<std::size_t>(j)].x, pts[static_cast<std::size_t>(j)].y});
        } else {
            for (int j = 0; j < N; ++j) allpts.push_back({x, -pts[static_cast<std::size_t>(j)].x, pts[static_cast<std::size_t>(j)].y});
        }
    }
    allpts.insert(allpts.end(), static_cast<std::size_t>(N), body.tail);

    // Each face: points j - 1 and j of one ring, then j and j - 1 of the next.
    std::vector<Face> faces;
    faces.reserve(static_cast<std::size_t>((F + 1) * N));
    int idx = 0;
    // F + 2 rings leave F + 1 gaps. With N = 4 the first face is 1, 2, 6, 5, and the last of that
    // strip wraps round to 4, 1, 5, 8.
    for (int r = 0; r <= F; ++r)
        for (int j = 1; j <= N; ++j, ++idx) {
            const int second = j < N ? idx + 2 : idx - N + 2;
            const int third = j < N ? idx + N + 2 : idx + 2;
            faces.push_back({idx + 1, second, third, idx + N + 1});
        }
    addMesh(doc, allpts, faces);
}

}  // namespace threed
