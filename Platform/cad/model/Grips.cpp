#include "cad/model/Grips.h"

#include "cad/model/Entity.h"

#include <cmath>
#include <numbers>

namespace cad {

namespace {

constexpr double pi = std::numbers::pi;

Point polar(Point c, double r, double a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a), c.z}; }

struct GripsOf {
    std::vector<Point> operator()(const LineData& d) const { return {d.start, d.end}; }
    std::vector<Point> operator()(const CircleData& d) const {
        return {d.center, polar(d.center, d.radius, 0.0), polar(d.center, d.radius, pi / 2), polar(d.center, d.radius, pi),
                polar(d.center, d.radius, 3 * pi / 2)};
    }
    std::vector<Point> operator()(const ArcData& d) const {
        return {d.center, polar(d.center, d.radius, d.startAngle), polar(d.center, d.radius, d.endAngle)};
    }
    std::vector<Point> operator()(const EllipseData& d) const {
        return {d.center, polar(d.center, d.majorLength / 2, d.majorAngle), polar(d.center, d.minorLength / 2, d.majorAngle + pi / 2)};
    }
    std::vector<Point> operator()(const PolylineData& d) const { return d.vertices; }
    std::vector<Point> operator()(const RectData& d) const { return rectangleCorners(d.insertionPoint, d.width, d.height, d.rotation); }
    std::vector<Point> operator()(const TextData& d) const { return {d.insertionPoint}; }
    std::vector<Point> operator()(const AttribData& d) const { return {d.insertionPoint}; }
    std::vector<Point> operator()(const InsertData& d) const { return {d.insertionPoint}; }
    std::vector<Point> operator()(const DimensionData& d) const { return {d.point1, d.point2, d.definitionPoint, d.textPoint}; }
    std::vector<Point> operator()(const ImageData& d) const { return rectangleCorners(d.insertionPoint, d.width(), d.height(), d.rotation); }
    std::vector<Point> operator()(const PointData& d) const { return {d.position}; }
    std::vector<Point> operator()(const PolyfaceData& d) const { return d.vertices; }
};

}  // namespace

std::vector<Point> gripPoints(const Entity& e) { return std::visit(GripsOf{}, e.value().data); }

}  // namespace cad
