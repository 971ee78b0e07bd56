#include "cad/view3d/MeshGeometry.h"

#include "cad/geom/Pieces.h"
#include "cad/model/Document.h"
#include "cad/model/Shown.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <tuple>

namespace cad {

namespace {

constexpr int kArcSteps = 32;

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point cross(Point a, Point b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Point unit(Point a) {
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1.0 / l) : a;
}

int colorOf(const Document& doc, const Entity& e) {
    const int c = e.common().color;
    if (c == colorByBlock) return 7;
    if (c != colorByLayer) return c;
    const Layer* layer = doc.layers().find(e.layer());
    return layer ? std::abs(layer->color) : 7;
}

struct Tri {
    int v[3];
    Point normal;   // area-weighted
    Point facing;   // of unit length
};

/// A face without repeated corners: three or four, or fewer when it makes no triangle.
struct Face {
    int c[4];
    int n = 0;
    int firstTri = 0, triCount = 0;
};

/// A face's facing: that of its larger triangle. Only for faces that make one.
Point faceFacing(const Face& face, const std::vector<Tri>& tris) {
    const Tri* best = &tris[static_cast<std::size_t>(face.firstTri)];
    for (int t = face.firstTri + 1; t < face.firstTri + face.triCount; ++t)
        if (dot(tris[static_cast<std::size_t>(t)].normal, tris[static_cast<std::size_t>(t)].normal) > dot(best->normal, best->normal))
            best = &tris[static_cast<std::size_t>(t)];
    return best->facing;
}

/// For each face side (four a face, side s from corner s to the next), the packed normal
/// of the face across it as EdgedCorner::across holds it; 0 for the sides a triangle face
/// lacks. Faces meet where their corners' positions do, so also across vertices a mesh
/// repeats.
std::vector<std::uint32_t> sidesAcross(const PolyfaceData& mesh, const std::vector<Face>& faces,
                                       const std::vector<Point>& facings) {
    const auto at = [&](int i) { return mesh.vertices[static_cast<std::size_t>(i)]; };
    const int nv = static_cast<int>(mesh.vertices.size());
    std::vector<int> order(static_cast<std::size_t>(nv));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int i, int j) {
        const Point p = at(i), q = at(j);
        return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
    });
    std::vector<int> place(static_cast<std::size_t>(nv));   // the first vertex at each position
    for (std::size_t k = 0; k < order.size(); ++k)
        place[static_cast<std::size_t>(order[k])] = k > 0 && at(order[k]) == at(order[k - 1]) ? place[static_cast<std::size_t>(order[k - 1])] : order[k];

    struct Side {
        int lo, hi;      // places of its ends
        int index;       // 4 * face + s
        bool forward;    // runs from lo to hi
    };
    std::vector<Side> sides;
    sides.reserve(faces.size() * 4);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Face& face = faces[f];
        if (face.triCount == 0) continue;
        for (int s = 0; s < face.n; ++s) {
            const int p = place[static_cast<std::size_t>(face.c[s])], q = place[static_cast<std::size_t>(face.c[(s + 1) % face.n])];
            sides.push_back({std::min(p, q), std::max(p, q), static_cast<int>(4 * f) + s, p < q});
        }
    }
    std::sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) { return std::tie(a.lo, a.hi) < std::tie(b.lo, b.hi); });

    const auto facingOf = [&](int f) { return facings[static_cast<std::size_t>(f)]; };
    std::vector<std::uint32_t> across(faces.size() * 4, 0);
    for (std::size_t first = 0; first < sides.size();) {
        std::size_t end = first + 1;
        while (end < sides.size() && sides[end].lo == sides[first].lo && sides[end].hi == sides[first].hi) ++end;
        for (std::size_t m = first; m < end; ++m) {
            const Side& mine = sides[m];
            Point other = facingOf(mine.index / 4) * -1.0;   // an open edge: the outline however the face is turned
            if (end - first > 1) {
                const Side& next = sides[m == first ? first + 1 : first];
                // A face running round the same way crosses the shared side the other way.
                other = facingOf(next.index / 4) * (next.forward != mine.forward ? 1.0 : -1.0);
            }
            across[static_cast<std::size_t>(mine.index)] = packNormal(other, 1);
        }
        first = end;
    }
    return across;
}

void addMesh(const PolyfaceData& mesh, MeshGeometry& g, DrawnEntity& d) {
    const auto at = [&](int i) { return mesh.vertices[static_cast<std::size_t>(i)]; };
    std::vector<Tri> tris;
    std::vector<Face> faces;
    std::vector<std::pair<int, int>> edges;
    const int nv = static_cast<int>(mesh.vertices.size());
    for (const auto& polyface : mesh.faces) {
        Face face;
        int* c = face.c;
        int& n = face.n;
        for (int v : polyface) {
            const int i = std::abs(v) - 1;
            if (v != 0 && i < nv && (n == 0 || at(i) != at(c[n - 1]))) c[n++] = i;
        }
        if (n > 1 && at(c[0]) == at(c[n - 1])) --n;
        face.firstTri = static_cast<int>(tris.size());
        for (int k = 1; k + 1 < n; ++k) {
            const Point a = at(c[0]);
            const Point normal = cross(at(c[k]) - a, at(c[k + 1]) - a) * 0.5;
            if (dot(normal, normal) > 0) tris.push_back({{c[0], c[k], c[k + 1]}, normal, unit(normal)});
        }
        face.triCount = static_cast<int>(tris.size()) - face.firstTri;
        for (int k = 0; k < n && n >= 2; ++k) edges.emplace_back(std::minmax(c[k], c[(k + 1) % n]));
        faces.push_back(face);
    }
    // Neighbouring faces share their edge: drawn once.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<std::vector<int>> around(static_cast<std::size_t>(nv));
    for (std::size_t t = 0; t < tris.size(); ++t)
        for (int v : tris[t].v) around[static_cast<std::size_t>(v)].push_back(static_cast<int>(t));
    // The vertices made of each mesh vertex, one for each smooth normal it takes.
    std::vector<std::vector<std::uint32_t>> made(static_cast<std::size_t>(nv));
    const auto vertexOf = [&](int v, Point normal) {
        auto& mine = made[static_cast<std::size_t>(v)];
        for (std::uint32_t i : mine)
            if (g.vertices[i].smoothNormal == normal) return i;
        const auto i = static_cast<std::uint32_t>(g.vertices.size());
        g.vertices.push_back({at(v), normal});
        g.bounds.add(at(v));
        mine.push_back(i);
        return i;
    };
    const double crease = std::cos(kCreaseDegrees * std::numbers::pi / 180.0);
    for (const Tri& t : tris)
        for (int v : t.v) {
            Point smooth{};
            for (int o : around[static_cast<std::size_t>(v)])
                if (dot(tris[static_cast<std::size_t>(o)].facing, t.facing) >= crease)
                    smooth = smooth + tris[static_cast<std::size_t>(o)].normal;
            g.triangles.push_back(vertexOf(v, unit(smooth)));
        }

    // Each triangle's corners with their distances to every side of their face, in the
    // triangle's plane: a quad's triangle draws the edges of its other half too where
    // their lines reach into it about the shared corners.
    std::vector<Point> facings(faces.size());   // of the faces that make a triangle
    for (std::size_t f = 0; f < faces.size(); ++f)
        if (faces[f].triCount > 0) facings[f] = faceFacing(faces[f], tris);
    const std::vector<std::uint32_t> across = sidesAcross(mesh, faces, facings);
    std::vector<int> sideOnEdge(edges.size(), -1);   // 4 * face + s, of a side on the edge
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Face& face = faces[f];
        if (face.triCount == 0) continue;
        for (int s = 0; s < face.n; ++s) {
            const std::pair<int, int> side = std::minmax(face.c[s], face.c[(s + 1) % face.n]);
            sideOnEdge[static_cast<std::size_t>(std::lower_bound(edges.begin(), edges.end(), side) - edges.begin())] = static_cast<int>(4 * f) + s;
        }
        const std::uint32_t facing = packNormal(facings[f], 0);
        for (int t = face.firstTri; t < face.firstTri + face.triCount; ++t) {
            const Tri& tri = tris[static_cast<std::size_t>(t)];
            Point inward[4];
            for (int s = 0; s < face.n; ++s) inward[s] = unit(cross(tri.facing, at(face.c[(s + 1) % face.n]) - at(face.c[s])));
            for (const int v : tri.v) {
                const Point p = at(v);
                EdgedCorner corner{{float(p.x), float(p.y), float(p.z)}, facing, {}, {}};
                for (int s = 0; s < 4; ++s) {
                    corner.across[s] = across[4 * f + static_cast<std::size_t>(s)];
                    corner.toSide[s] = s < face.n ? float(dot(p - at(face.c[s]), inward[s])) : 0.0f;
                }
                g.edgedCorners.push_back(corner);
            }
        }
    }
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const int side = sideOnEdge[e];
        // An edge on no triangle (of a face of two points, or all in a line) faces no way.
        const std::uint32_t facing = side < 0 ? 0 : packNormal(facings[static_cast<std::size_t>(side / 4)], 0);
        const std::uint32_t facingAcross = side < 0 ? 0 : across[static_cast<std::size_t>(side)];
        for (int v : {edges[e].first, edges[e].second}) {
            const auto& mine = made[static_cast<std::size_t>(v)];
            g.lines.push_back(mine.empty() ? vertexOf(v, Point{}) : mine.front());
            const Point p = at(v);
            g.edgeVertices.push_back({{float(p.x), float(p.y), float(p.z)}, {facing, facingAcross}});
        }
    }
    Point sum{};
    for (const Point& p : mesh.vertices) sum = sum + p;
    if (nv > 0) d.middle = sum * (1.0 / nv);
}

void addCurve(const Entity& e, MeshGeometry& g, DrawnEntity& d) {
    for (const auto& [a, b] : curveChords(e))
        for (const Point& p : {a, b}) {
            g.lines.push_back(static_cast<std::uint32_t>(g.vertices.size()));
            g.vertices.push_back({p, Point{}});
            g.bounds.add(p);
        }
    const Bounds b = e.bounds();
    if (!b.empty()) d.middle = (b.min + b.max) * 0.5;
}

}  // namespace

std::uint32_t packNormal(Point n, int w) {
    const auto bits = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, -1.0, 1.0) * 511.0)) & 0x3ffu; };
    return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20 | (static_cast<std::uint32_t>(w) & 3u) << 30;
}

std::vector<std::pair<Point, Point>> curveChords(const Entity& e) {
    std::vector<std::pair<Point, Point>> out;
    for (const geom::Piece& piece : geom::piecesOf(e)) {
        if (const auto* s = std::get_if<geom::Segment>(&piece)) {
            out.emplace_back(s->a, s->b);
            continue;
        }
        const auto& arc = std::get<geom::ArcPiece>(piece);
        for (int i = 0; i < kArcSteps; ++i)
            out.emplace_back(arc.at(arc.start + arc.sweep * i / kArcSteps),
                             arc.at(arc.start + arc.sweep * (i + 1) / kArcSteps));
    }
    return out;
}

MeshGeometry meshGeometry(const Document& doc) {
    MeshGeometry g;
    // Room for every face's triangles at once: a large model's lists grown step by step
    // spend more time copying and faulting in fresh pages than filling them.
    std::size_t faces = 0;
    doc.modelSpace().forEach([&](const Entity& e) {
        if (const auto* mesh = e.as<PolyfaceData>()) faces += mesh->faces.size();
    });
    g.triangles.reserve(6 * faces);     // two triangles a face at the most
    g.edgedCorners.reserve(6 * faces);
    g.edgeVertices.reserve(4 * faces);  // two edges a face in a closed mesh of quads
    doc.modelSpace().forEach([&](const Entity& e) {
        if (!shows(doc, e)) return;
        DrawnEntity d;
        d.handle = e.handle();
        d.color = colorOf(doc, e);
        d.firstTriangleIndex = static_cast<int>(g.triangles.size());
        d.firstLineIndex = static_cast<int>(g.lines.size());
        d.firstEdgedCorner = static_cast<int>(g.edgedCorners.size());
        d.firstEdgeVertex = static_cast<int>(g.edgeVertices.size());
        if (const auto* mesh = e.as<PolyfaceData>()) {
            d.isMesh = true;
            addMesh(*mesh, g, d);
        } else {
            addCurve(e, g, d);
        }
        d.triangleIndexCount = static_cast<int>(g.triangles.size()) - d.firstTriangleIndex;
        d.lineIndexCount = static_cast<int>(g.lines.size()) - d.firstLineIndex;
        d.edgedCornerCount = static_cast<int>(g.edgedCorners.size()) - d.firstEdgedCorner;
        d.edgeVertexCount = static_cast<int>(g.edgeVertices.size()) - d.firstEdgeVertex;
        g.entities.push_back(d);
    });
    return g;
}

}  // namespace cad
