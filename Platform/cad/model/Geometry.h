#pragma once
// Points and affine transformation matrices of the drawing, in drawing units and radians.

#include "cad/CadInterface.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator*(Point a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

/// An angle in degrees as radians, reduced to within a turn first: a turn is exact in degrees,
/// where 1e308 degrees times pi / 180 keeps no trace of where the angle points. Every angle
/// typed, set or read in degrees enters through here.
inline double radiansOf(double degrees) { return std::fmod(degrees, 360.0) * (std::numbers::pi / 180.0); }

/// The four corners of a rectangle turned by rotation about its first corner, in order round it.
std::vector<Point> rectangleCorners(Point at, double width, double height, double rotation);

/// A point of an entity's own coordinate system (2-D entities, by their extrusion direction)
/// in world coordinates, by the arbitrary-axis rule of drawing files, and back.
Point ocsToWcs(Point p, Point extrusion);
Point wcsToOcs(Point p, Point extrusion);

/// Axis-aligned bounds; empty until the first point is added.
struct Bounds {
    Point min{1e300, 1e300, 1e300};
    Point max{-1e300, -1e300, -1e300};
    bool empty() const { return min.x > max.x; }
    void add(Point p);
    void add(const Bounds& b);
};

/// How far from the origin a drawing's entities are measured: the bounds of one that reaches
/// beyond, or is of no finite size, are no size to lay a grid over or zoom to (their widths
/// and sums overflow), and the view's grid and the extents leave it out.
inline constexpr double drawingReach = 1e300;
/// A whole number worked out in doubles, as an int within [least, most] (least for NaN): every
/// count, step or index drawn from a drawing's numbers is narrowed through here, as a value a
/// file or an edit sets beyond int's range would leave the plain conversion undefined.
inline int heldInt(double v, int least, int most) {
    if (!(v > static_cast<double>(least))) return least;
    return v >= static_cast<double>(most) ? most : static_cast<int>(v);
}

/// The nearest whole number as a long long, held to what one holds (0 for NaN): a measure past
/// 2^62 has no fraction left to show anyway.
inline long long heldWhole(double v) {
    constexpr double most = 4611686018427387904.0;   // 2^62
    if (!(v > -most)) return std::isnan(v) ? 0 : -(1LL << 62);
    return v >= most ? (1LL << 62) : std::llround(v);
}

inline bool isFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

/// Whether p lies within the drawing's reach.
inline bool withinReach(Point p) {
    const auto within = [](double v) { return std::fabs(v) <= drawingReach; };   // false for NaN too
    return within(p.x) && within(p.y) && within(p.z);
}
/// Whether b holds something, all of it within the drawing's reach.
inline bool withinReach(const Bounds& b) { return !b.empty() && withinReach(b.min) && withinReach(b.max); }

/// A 4x4 affine matrix acting on column vectors. Scale, rotate and translate compose
/// in the order called: each later call acts on the result of the earlier ones.
class Matrix {
public:
    Matrix();                          ///< identity
    void reset();                      ///< back to identity
    Matrix& scale(double sx, double sy, double sz);
    Matrix& translate(double dx, double dy, double dz);
    Matrix& rotateX(double angle);     ///< right-hand rule, radians
    Matrix& rotateY(double angle);
    Matrix& rotateZ(double angle);
    Matrix& mirror(Point a, Point b);  ///< reflection about the line through a and b in the xy plane
    /// From an entity's own coordinate system to world coordinates (see ocsToWcs), and back.
    static Matrix fromOcs(Point extrusion);
    static Matrix toOcs(Point extrusion);
    Matrix& then(const Matrix& next);  ///< this followed by next

    Point apply(Point p) const;
    Point applyVector(Point v) const;  ///< without the translation
    bool isIdentity() const;
    double at(int row, int col) const { return m_m[row][col]; }

private:
    Matrix& thenRaw(const std::array<std::array<double, 4>, 4>& next);
    std::array<std::array<double, 4>, 4> m_m;
};

/// How a matrix acts in the xy plane: the scale of the x axis, its new angle, and whether it mirrors.
struct PlanarAction {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    bool mirrored = false;
};
PlanarAction planarAction(const Matrix& m);

}  // namespace cad

CAD_INTERFACE_END
