#include "cad/view3d/ViewState3D.h"

#include "cad/model/Document.h"
#include "cad/model/Shown.h"
#include "cad/view/ViewTransform.h"
#include "cad/view3d/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace cad {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kFitMargin = 1.05;

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point cross(Point a, Point b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Point unit(Point a) { return a * (1.0 / std::sqrt(dot(a, a))); }

/// The view from the direction of `back`, with `upHint` as near up as it can be.
ViewAxes lookingFrom(Point back, Point upHint) {
    back = unit(back);
    const Point up = unit(upHint - back * dot(upHint, back));
    return {cross(up, back), up, back};
}

double wrapDegrees(double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return std::abs(a - 360.0) < 1e-9 || std::abs(a) < 1e-9 ? 0.0 : a;
}

struct ViewWord {
    const char* word;
    Point back;
    Point up;
};
constexpr Point Z{0, 0, 1};
const ViewWord kViewWords[] = {
    {"VTOP", {0, 0, 1}, {0, 1, 0}},    {"VWORLD", {0, 0, 1}, {0, 1, 0}}, {"VBOTTOM", {0, 0, -1}, {0, -1, 0}},
    {"VFRONT", {0, -1, 0}, Z},         {"VBACK", {0, 1, 0}, Z},          {"VLEFT", {-1, 0, 0}, Z},
    {"VRIGHT", {1, 0, 0}, Z},          {"VISW", {-1, -1, 1}, Z},         {"VISE", {1, -1, 1}, Z},
    {"VINE", {1, 1, 1}, Z},            {"VINW", {-1, 1, 1}, Z},
};
const std::pair<const char*, ShadeMode> kShadeWords[] = {{"RENDER", ShadeMode::Render}, {"SHADE", ShadeMode::Shade},
                                                          {"SHADEON", ShadeMode::ShadeOn}, {"HIDE", ShadeMode::Hide},
                                                          {"WIRE", ShadeMode::Wire}};

/// Where the line p + t d crosses the triangle, as t; nothing when it misses.
std::optional<double> crossing(Point p, Point d, Point a, Point b, Point c) {
    const Point e1 = b - a, e2 = c - a;
    const Point h = cross(d, e2);
    const double det = dot(e1, h);
    if (std::abs(det) < 1e-300) return std::nullopt;
    const Point s = p - a;
    const double u = dot(s, h) / det;
    if (u < 0.0 || u > 1.0) return std::nullopt;
    const Point q = cross(s, e1);
    const double v = dot(d, q) / det;
    if (v < 0.0 || u + v > 1.0) return std::nullopt;
    return dot(e2, q) / det;
}

/// The corners of each face of a mesh, in order, without the unused ones.
template <class F>
void forEachTriangle(const PolyfaceData& mesh, F&& f) {
    for (const auto& face : mesh.faces) {
        Point c[4];
        int n = 0;
        for (int v : face)
            if (v != 0 && std::abs(v) <= static_cast<int>(mesh.vertices.size()))
                c[n++] = mesh.vertices[static_cast<std::size_t>(std::abs(v) - 1)];
        for (int k = 1; k + 1 < n; ++k) f(c[0], c[k], c[k + 1]);
    }
}

}  // namespace

void ViewState3D::setWindowSize(int pixelWidth, int pixelHeight) {
    m_pixelWidth = std::max(1, pixelWidth);
    m_pixelHeight = std::max(1, pixelHeight);
}

bool ViewState3D::runViewWord(std::string_view word) {
    for (const ViewWord& w : kViewWords)
        if (word == w.word) {
            m_rotation = rotationOf(lookingFrom(w.back, w.up));
            return true;
        }
    for (const auto& [name, mode] : kShadeWords)
        if (word == name) {
            m_shade = mode;
            return true;
        }
    return false;
}

ViewAxes ViewState3D::axes() const {
    // World to view: Rx(roll) Ry(pitch) Rz(yaw); its rows are the view's axes.
    const double a = m_rotation[0] * kDegree, b = m_rotation[1] * kDegree, c = m_rotation[2] * kDegree;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
                 sc = std::sin(c);
    const Point right{cb * cc, -cb * sc, sb};
    const Point up{sa * sb * cc + ca * sc, -sa * sb * sc + ca * cc, -sa * cb};
    const Point back{-ca * sb * cc + sa * sc, ca * sb * sc + sa * cc, ca * cb};
    return {right, up, back};
}

std::array<double, 3> rotationOf(const ViewAxes& v) {
    double roll = 0.0, pitch = 0.0, yaw = 0.0;
    pitch = std::asin(std::clamp(v.right.z, -1.0, 1.0));
    if (std::abs(std::cos(pitch)) > 1e-9) {
        yaw = std::atan2(-v.right.y, v.right.x);
        roll = std::atan2(-v.up.z, v.back.z);
    } else {
        roll = std::atan2(v.back.y, v.up.y);
    }
    return {wrapDegrees(roll / kDegree), wrapDegrees(pitch / kDegree), wrapDegrees(yaw / kDegree)};
}

Point ViewState3D::toView(Point model) const {
    const ViewAxes v = axes();
    const Point d = model - m_target;
    return {dot(d, v.right), dot(d, v.up), dot(d, v.back)};
}

Point ViewState3D::toModel(Point view) const {
    const ViewAxes v = axes();
    return m_target + v.right * view.x + v.up * view.y + v.back * view.z;
}

Point ViewState3D::windowToDrawing(double px, double py) const {
    const double vx = m_center.x + (px - m_pixelWidth / 2.0) / m_pixelWidth * width();
    const double vy = m_center.y + (m_pixelHeight / 2.0 - py) / m_pixelHeight * m_height;
    return toModel({vx, vy, 0.0});
}

Point ViewState3D::drawingToWindow(Point model) const {
    const Point v = toView(model);
    return {(v.x - m_center.x) / width() * m_pixelWidth + m_pixelWidth / 2.0,
            m_pixelHeight / 2.0 - (v.y - m_center.y) / m_height * m_pixelHeight, v.z};
}

void ViewState3D::zoomExtents(const Document& doc) {
    Bounds inView;
    doc.modelSpace().forEach([&](const Entity& e) {
        if (const auto* mesh = e.as<PolyfaceData>()) {
            for (const Point& p : mesh->vertices) inView.add(toView(p));
            return;
        }
        const Bounds b = e.bounds();
        if (b.empty()) return;
        for (int k = 0; k < 8; ++k)
            inView.add(toView({k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z}));
    });
    if (inView.empty()) return;
    setCenter({(inView.min.x + inView.max.x) / 2.0, (inView.min.y + inView.max.y) / 2.0, 0.0});
    const double aspect = static_cast<double>(m_pixelWidth) / m_pixelHeight;
    const double fit = std::max(inView.max.y - inView.min.y, (inView.max.x - inView.min.x) / aspect) * kFitMargin;
    if (fit > 0.0) setHeight(fit);
}

void ViewState3D::setCenter(Point c) {
    if (std::isnan(c.x) || std::isnan(c.y)) return;   // no place to look at: where it looks stays
    ViewTransform held;
    held.setCenter(c);
    m_center = held.center();
}

void ViewState3D::setHeight(double h) {
    if (std::isnan(h)) return;
    ViewTransform held;
    held.setHeight(h);
    m_height = held.height();
}

void ViewState3D::setTarget(Point p) {
    // The centre is measured from the target: moved with it, the model would leave the window.
    const Point moved = toView(p);
    m_target = p;
    setCenter({m_center.x - moved.x, m_center.y - moved.y, 0.0});
}

void ViewState3D::zoomBy(double factor) {
    if (factor > 0.0) setHeight(m_height / factor);
}

void ViewState3D::pan(double dx, double dy) { setCenter({m_center.x + dx, m_center.y + dy, 0.0}); }

Entity* ViewState3D::entityAt(const Document& doc, double px, double py, double pickPixels) const {
    const ViewAxes v = axes();
    const Point origin = windowToDrawing(px, py);
    const Point along = v.back * -1.0;
    Entity* best = nullptr;
    double nearest = -std::numeric_limits<double>::infinity();   // view z: larger is nearer the viewer
    doc.modelSpace().forEach([&](Entity& e) {
        if (!shows(doc, e)) return;
        if (const auto* mesh = e.as<PolyfaceData>()) {
            forEachTriangle(*mesh, [&](Point a, Point b, Point c) {
                if (const auto t = crossing(origin, along, a, b, c); t && -*t > nearest) {
                    nearest = -*t;
                    best = &e;
                }
            });
            return;
        }
        for (const auto& [a, b] : curveChords(e)) {
            const Point wa = drawingToWindow(a), wb = drawingToWindow(b);
            const double dx = wb.x - wa.x, dy = wb.y - wa.y, len2 = dx * dx + dy * dy;
            const double s = len2 > 0 ? std::clamp(((px - wa.x) * dx + (py - wa.y) * dy) / len2, 0.0, 1.0) : 0.0;
            const double ex = wa.x + s * dx - px, ey = wa.y + s * dy - py;
            const double z = wa.z + s * (wb.z - wa.z);
            if (ex * ex + ey * ey <= pickPixels * pickPixels && z > nearest) {
                nearest = z;
                best = &e;
            }
        }
    });
    return best;
}

std::array<double, 6> modelExtents(const Document& doc) {
    const Bounds b = doc.extents();
    if (b.empty()) return {0, 0, 0, 0, 0, 0};
    return {b.min.x, b.min.y, b.max.x, b.max.y, b.min.z, b.max.z};
}

}  // namespace cad
