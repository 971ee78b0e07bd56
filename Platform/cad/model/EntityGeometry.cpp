/*
 * Measures entity values (length, area, bounding box) and carries them through matrices. BoundsOf
 * and Transformer hold an overload for each kind, picked by a visit, while length and area test
 * for the kinds they can measure and give 0 for the rest. Polylines go through displayedPoints or
 * bulgeArc, so length, area and bounds rest on the same curve. Entity::transform works on a copy
 * of the value and puts it back only once the reach check is behind it.
 */
#include "cad/model/Block.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/model/AffineShapes.h"
#include "cad/model/DimensionShape.h"
#include "cad/model/EditReach.h"
#include "cad/model/OpaqueShape.h"
#include "cad/model/Spline.h"
#include "cad/model/TextPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace cad {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

double runLength(const std::vector<Point>& pts, bool closed) {
    double len = 0.0;
    for (std::size_t i = 1; i < pts.size(); ++i) len += distance(pts[i - 1], pts[i]);
    // A closing side needs three points: with two it would run back over the only segment and
    // double the length.
    if (closed && pts.size() > 2) len += distance(pts.back(), pts.front());
    return len;
}

// Half the absolute sum of the cross products. The index wraps, so an open run is closed by a
// straight chord. Corners (0,0), (2,0), (2,1), (0,1) give 0 + 2 + 2 + 0 = 4, so an area of 2.
double shoelace(const std::vector<Point>& pts) {
    double a = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point& p = pts[i];
        const Point& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2.0;
}

// 128 equal parameter steps with both ends included: a whole ellipse repeats its first point at
// the end, so its length needs no closing side.
std::vector<Point> ellipsePoints(const EllipseData& e) {
    const double sw = sweep(e.startAngle, e.endAngle);
    const int n = 128;
    std::vector<Point> pts;
    for (int i = 0; i <= n; ++i) pts.push_back(ellipsePoint(e, e.startAngle + sw * i / n));
    return pts;
}

// fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -pi/2 becomes
// 3 pi/2.
double wrapAngle(double a) {
    a = std::fmod(a, twoPi);
    return a < 0.0 ? a + twoPi : a;
}

}  // namespace

// Counter-clockwise turn from start to end, above 0 and at most 2 pi. Equal angles mean a whole
// turn, not an empty one. From 3 pi/2 to pi/2 the difference is -pi, which gives pi.
double sweep(double start, double end) {
    const double d = end - start;
    // Within a turn either way, fmod would answer d itself: most angles are, and fmod is slow.
    if (d > 0.0 && d <= twoPi) return d;
    if (d > -twoPi && d <= 0.0) return d + twoPi;
    double s = std::fmod(d, twoPi);
    // A difference of several whole turns leaves a remainder of 0 and must still count as one full
    // turn.
    if (s <= 0.0) s += twoPi;
    return s;
}

// t is the ellipse's parameter, not the direction seen from the centre. The point is found along
// the half axes first and then turned by majorAngle: lengths 4 and 2 at t = pi/2 give the centre
// plus (0, 1) when majorAngle is 0.
Point ellipsePoint(const EllipseData& e, double t) {
    const double a = e.majorLength / 2.0, b = e.minorLength / 2.0;
    const double c = std::cos(e.majorAngle), s = std::sin(e.majorAngle);
    const double x = a * std::cos(t), y = b * std::sin(t);
    return {e.center.x + x * c - y * s, e.center.y + x * s + y * c, e.center.z};
}

bool hasBulges(const PolylineData& p) {
    return std::any_of(p.bulges.begin(), p.bulges.end(), [](double b) { return b != 0.0; });
}

// The arc from a to b, or nullopt where callers are to draw a straight segment. From (0,0) to
// (2,0) with bulge 1 the chord is 2, the sweep pi, the radius 2/4 * (1 + 1) = 1 and the centre
// (1,0); the arc starts at angle pi and passes (1,-1).
std::optional<BulgeArc> bulgeArc(Point a, Point b, double bulge) {
    // Flatter than this, the centre is so far off that its rounding moves the arc more than it bows.
    constexpr double flattest = 1e-8;
    const double chord = distance(a, b);
    // The comparisons are negated so that a NaN bulge or chord fails them too and counts as
    // straight.
    if (!(std::fabs(bulge) >= flattest) || !(chord > 0.0)) return std::nullopt;
    const double sweepAngle = 4.0 * std::atan(bulge);   // signed: negative runs clockwise
    // Written so that no square of the bulge overflows.
    const double radius = chord / 4.0 * (std::fabs(bulge) + 1.0 / std::fabs(bulge));
    // the centre sits off the chord's middle, to the left for a counter-clockwise arc under half a turn
    const double off = chord / 4.0 * (1.0 / bulge - bulge);
    const Point mid = (a + b) * 0.5;
    // Steps from the middle along the chord's left normal. With chord 2 and bulge 0.5, off is 0.75
    // and the radius 1.25; a bulge above 1 makes off negative, which puts the centre on the right.
    // The arc lies flat at the height of a.
    const Point center{mid.x - (b.y - a.y) / chord * off, mid.y + (b.x - a.x) / chord * off, a.z};
    if (!std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return std::nullopt;
    return BulgeArc{center, radius, std::atan2(a.y - center.y, a.x - center.x), sweepAngle};
}

namespace {

// The list may be shorter than the vertices; a missing bulge is a straight segment.
double bulgeOf(const PolylineData& p, std::size_t i) { return i < p.bulges.size() ? p.bulges[i] : 0.0; }

// Segment i runs from vertex i to vertex (i + 1) % n, so four vertices give three segments when
// open and four when closed.
std::size_t segmentCount(const PolylineData& p) {
    const std::size_t n = p.vertices.size();
    // Must come first: n - 1 is unsigned and would wrap round for an empty polyline.
    if (n < 2) return 0;
    // two vertices close only through an arc: two bulged halves make a circle
    const bool closing = p.closed() && (n > 2 || bulgeOf(p, n - 1) != 0.0);
    return closing ? n : n - 1;
}

// The vertices with every bulged segment drawn as short chords of its arc.
std::vector<Point> flattenBulges(const PolylineData& p) {
    const std::size_t n = p.vertices.size();
    std::vector<Point> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(p.vertices[i]);
        // The last vertex of an open polyline starts no segment, so a bulge stored there is
        // ignored.
        if (i >= segmentCount(p)) continue;
        const auto arc = bulgeArc(p.vertices[i], p.vertices[(i + 1) % n], bulgeOf(p, i));
        if (!arc) continue;
        // No chord spans more than 1/256 of a turn, and even a shallow arc gets one point between
        // its ends. A half circle takes 128 steps, which adds 127 points.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(arc->sweep) / (twoPi / 256.0))));
        // Both ends are left out: the start is already in the list and the next vertex adds
        // itself. A closing arc's end is the first vertex, which is not repeated.
        for (int k = 1; k < steps; ++k) {
            const double t = arc->startAngle + arc->sweep * k / steps;
            out.push_back({arc->center.x + arc->radius * std::cos(t), arc->center.y + arc->radius * std::sin(t), arc->center.z});
        }
    }
    return out;
}

}  // namespace

// A spline flag wins over bulges, which are then ignored.
std::vector<Point> displayedPoints(const PolylineData& p) {
    switch (p.splineFlag) {
    case SplineFlag::CubicSpline: return cubicSplineCurve(p.vertices, p.closed());
    case SplineFlag::BSpline: return bSplineCurve(p.vertices, p.closed());
    case SplineFlag::Straight: break;
    }
    return hasBulges(p) ? flattenBulges(p) : p.vertices;
}

namespace {

// Exact length and signed area of a straight polyline whose segments may be arcs.
double bulgedLength(const PolylineData& p) {
    double len = 0.0;
    const std::size_t n = p.vertices.size();
    for (std::size_t i = 0; i < segmentCount(p); ++i) {
        const Point a = p.vertices[i], b = p.vertices[(i + 1) % n];
        const auto arc = bulgeArc(a, b, bulgeOf(p, i));
        // A segment without an arc counts by its chord. The half circle over a chord of 2 adds 1 *
        // pi.
        len += arc ? arc->radius * std::fabs(arc->sweep) : distance(a, b);
    }
    return len;
}

// The polygon through the vertices, plus or minus the piece between each chord and its arc. Two
// closed vertices (0,0) and (2,0) with bulges 1 and 1 have a polygon of 0 and two pieces of pi/2:
// the circle's area, pi.
double bulgedArea(const PolylineData& p) {
    const std::size_t n = p.vertices.size();
    double twice = 0.0, segments = 0.0;
    // Runs over every vertex, even of an open polyline, so that the polygon is closed by a
    // straight chord; only real segments get an arc.
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = p.vertices[i], b = p.vertices[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
        const double bulge = bulgeOf(p, i);
        const auto arc = i < segmentCount(p) ? bulgeArc(a, b, bulge) : std::nullopt;
        if (!arc) continue;
        // Past half a turn the sine is negative, so the piece grows beyond half the disc without a
        // case of its own.
        const double th = std::fabs(arc->sweep);
        // a counter-clockwise arc swells to the right of its chord
        segments += (bulge > 0 ? 1.0 : -1.0) * arc->radius * arc->radius / 2.0 * (th - std::sin(th));
    }
    // The sign is dropped only here: pieces and polygon must first add up with their own signs,
    // whichever way the vertices run.
    return std::fabs(twice / 2.0 + segments);
}

}  // namespace

double Entity::length() const {
    if (const auto* l = as<LineData>()) return distance(l->start, l->end);
    if (const auto* c = as<CircleData>()) return twoPi * c->radius;
    if (const auto* a = as<ArcData>()) return a->radius * sweep(a->startAngle, a->endAngle);
    if (const auto* e = as<EllipseData>()) return runLength(ellipsePoints(*e), false);
    if (const auto* p = as<PolylineData>()) {
        const bool spline = p->splineFlag != SplineFlag::Straight;
        if (!spline && hasBulges(*p)) return bulgedLength(*p);
        // The closed flag has already gone into a spline's curve, so a closing side is added for
        // straight polylines only.
        return runLength(displayedPoints(*p), p->closed() && !spline);
    }
    // A mirror leaves a rectangle with a negative height, hence the absolute values.
    if (const auto* r = as<RectData>()) return 2.0 * (std::fabs(r->width) + std::fabs(r->height));
    return 0.0;
}

double Entity::area() const {
    if (const auto* c = as<CircleData>()) return std::numbers::pi * c->radius * c->radius;
    if (const auto* e = as<EllipseData>()) {
        // The axis lengths are full, so the product is divided by 4. The margin lets angles a
        // rounding short of a turn still count as a whole ellipse; a part of one is closed by its
        // chord.
        if (sweep(e->startAngle, e->endAngle) > twoPi - 1e-9) return std::numbers::pi * e->majorLength * e->minorLength / 4.0;
        return shoelace(ellipsePoints(*e));
    }
    if (const auto* p = as<PolylineData>()) {
        // With arcs two vertices can enclose an area; without them it takes three.
        if (p->splineFlag == SplineFlag::Straight && hasBulges(*p)) return p->vertices.size() < 2 ? 0.0 : bulgedArea(*p);
        return p->vertices.size() < 3 ? 0.0 : shoelace(displayedPoints(*p));
    }
    if (const auto* r = as<RectData>()) return std::fabs(r->width * r->height);
    return 0.0;
}

namespace {

/// Where a value of each kind lies, texts measured in the document's styles and references by
/// its blocks.
struct BoundsOf {
    // May be null: texts are then measured without a style, dimensions in a default style, and
    // references as if their block were empty.
    const Document* doc;

    void addText(Bounds& box, const TextPlacement& t) const {
        for (Point q : textCorners(t, doc ? doc->textStyles().find(t.style) : nullptr)) box.add(q);
    }
    Bounds operator()(const LineData& l) const {
        Bounds b;
        b.add(l.start);
        b.add(l.end);
        return b;
    }
    Bounds operator()(const CircleData& c) const {
        Bounds b;
        b.add(c.center - Point{c.radius, c.radius, 0.0});
        b.add(c.center + Point{c.radius, c.radius, 0.0});
        return b;
    }
    Bounds operator()(const ArcData& a) const {
        // the end points and every quadrant point the sweep passes
        Bounds b;
        const double sw = sweep(a.startAngle, a.endAngle);
        auto at = [&](double angle) { return a.center + Point{a.radius * std::cos(angle), a.radius * std::sin(angle), 0.0}; };
        b.add(at(a.startAngle));
        b.add(at(a.startAngle + sw));
        for (int q = 0; q < 4; ++q) {
            const double angle = q * std::numbers::pi / 2;
            // A quadrant point counts when it is reached from the start before the end is. From
            // pi/4 to 3 pi/4 the sweep is pi/2: the point at pi/2 is pi/4 away and is added, the
            // one at 0 is 7 pi/4 away and is not.
            if (sweep(a.startAngle, angle) < sw) b.add(at(angle));
        }
        return b;
    }
    Bounds operator()(const EllipseData& e) const {
        Bounds b;
        for (Point p : ellipsePoints(e)) b.add(p);
        return b;
    }
    Bounds operator()(const PolylineData& p) const {
        Bounds b;
        // Plain vertices are read in place, as displayedPoints would copy the whole list.
        if (p.splineFlag == SplineFlag::Straight && !hasBulges(p))
            for (const Point& q : p.vertices) b.add(q);
        else
            for (Point q : displayedPoints(p)) b.add(q);
        return b;
    }
    Bounds operator()(const RectData& r) const {
        Bounds b;
        for (Point q : rectangleCorners(r.insertionPoint, r.width, r.height, r.rotation)) b.add(q);
        return b;
    }
    Bounds operator()(const TextData& t) const {
        Bounds b;
        addText(b, placementOf(t));
        return b;
    }
    Bounds operator()(const AttribData& a) const {
        Bounds b;
        addText(b, placementOf(a));
        return b;
    }
    Bounds operator()(const InsertData& i) const {
        const Block* blk = doc ? doc->findBlock(i.blockName) : nullptr;
        // An unknown block passes an empty box, which referenceBounds answers with the insertion
        // point.
        return referenceBounds(i, blk ? blk->basePoint() : Point{}, blk ? blk->bounds() : Bounds());
    }
    Bounds operator()(const DimensionData& dim) const {
        // what the view draws: lines, arcs, arrow heads and the text's box
        static const DimStyle standard{};
        const DimStyle* found = doc ? doc->dimStyles().find(dim.styleName) : nullptr;
        const DimStyle& style = found ? *found : standard;
        const DimensionShape shape = dimensionShape(dim, style);
        Bounds b;
        for (const auto* runs : {&shape.extensionLines, &shape.dimensionLines})
            for (const auto& run : *runs)
                for (Point q : run) b.add(q);
        for (const DimensionArrow& a : shape.arrows) {   // a head, or an arrow block, is no larger than its size
            b.add(a.tip - Point{a.size, a.size, 0.0});
            b.add(a.tip + Point{a.size, a.size, 0.0});
        }
        addText(b, {shape.text, shape.textPoint, shape.textHeight, shape.textRotation, 1.0, 6, 8, 0, style.textStyle});
        for (Point q : {dim.point1, dim.point2}) b.add(q);
        return b;
    }
    Bounds operator()(const ImageData& img) const {
        Bounds b;
        for (Point q : rectangleCorners(img.insertionPoint, img.width(), img.height(), img.rotation)) b.add(q);
        return b;
    }
    Bounds operator()(const PointData& pt) const {
        Bounds b;
        b.add(pt.position);
        return b;
    }
    Bounds operator()(const PolyfaceData& mesh) const {
        Bounds b;
        for (Point q : mesh.vertices) b.add(q);
        return b;
    }
    Bounds operator()(const OpaqueData& o) const {
        Bounds b;
        const OpaqueShape shape = opaqueShape(o);
        for (const auto& run : shape.lines)
            for (Point q : run) b.add(q);
        for (const auto& run : shape.construction) b.add(run.front());   // endless: the base point stands for it
        for (const auto& run : shape.outlines)
            for (Point q : run) b.add(q);
        for (const auto& t : shape.texts)
            for (const TextPlacement& line : linesOf(t)) addText(b, line);
        return b;
    }
};

}  // namespace

Bounds Entity::bounds() const { return visit(BoundsOf{document()}); }

// The same measure for a value that no entity holds; the caller says which document's styles and
// blocks apply.
Bounds valueBounds(const EntityVariant& data, const Document* doc) { return std::visit(BoundsOf{doc}, data); }

// Boxes the corners of the block's box, not its content, so a turned reference may get a larger
// box than it fills: a unit square turned by pi/4 measures about 1.41 each way.
Bounds referenceBounds(const InsertData& d, Point blockBase, const Bounds& inner) {
    Bounds b;
    const auto addPlaced = [&](const InsertData& placed) {
        const Matrix m = blockReferenceMatrix(placed, blockBase);
        for (double x : {inner.min.x, inner.max.x})
            for (double y : {inner.min.y, inner.max.y}) b.add(m.apply({x, y, 0.0}));
    };
    if (!inner.empty() && !isArray(d)) {   // most references: no list of places to make
        addPlaced(d);
    } else if (!inner.empty()) {   // the cells step evenly: the four at the corners reach as far as all
        // Counts below 1 are taken as 1: 0 columns and 3 rows give a last column of 0 and a last
        // row of 2.
        const int lastColumn = std::max(1, d.columns) - 1, lastRow = std::max(1, d.rows) - 1;
        for (const auto& [column, row] : {std::pair{0, 0}, {lastColumn, 0}, {0, lastRow}, {lastColumn, lastRow}}) {
            InsertData copy = d;
            copy.insertionPoint = arrayCellAt(d, column, row);
            addPlaced(copy);
        }
    }
    // An empty block still has a place, so its reference never has an empty box.
    if (b.empty()) b.add(d.insertionPoint);
    return b;
}

namespace {

// Points go through the matrix, while radii, lengths and angles go by pa; the two must describe
// the same move.
struct Transformer {
    const Matrix& m;
    PlanarAction pa;
    bool wraps = true;   // angles within a turn after; a plane's placement keeps them as given

    double angle(double a) const {
        // A mirror reverses the sense of turning, so the angle is subtracted. pa.rotation is where
        // the direction 0 ends up: mirrored with rotation pi, pi/4 becomes 3 pi/4.
        const double turned = pa.mirrored ? pa.rotation - a : a + pa.rotation;
        return wraps ? wrapAngle(turned) : turned;
    }
    Point at(Point p) const { return m.apply(p); }

    void operator()(LineData& d) const {
        d.start = at(d.start);
        d.end = at(d.end);
    }
    void operator()(CircleData& d) const {
        d.center = at(d.center);
        d.radius *= pa.scaleX;
    }
    void operator()(ArcData& d) const {
        d.center = at(d.center);
        d.radius *= pa.scaleX;
        const double s = angle(d.startAngle), e = angle(d.endAngle);
        // A mirrored arc would run clockwise, so its ends change places. From 0 to pi/2, mirrored
        // with rotation pi, the angles become pi and pi/2, stored as pi/2 to pi.
        d.startAngle = pa.mirrored ? e : s;
        d.endAngle = pa.mirrored ? s : e;
    }
    void operator()(EllipseData& d) const {
        d.center = at(d.center);
        d.majorLength *= pa.scaleX;
        d.minorLength *= pa.scaleY;
        d.majorAngle = angle(d.majorAngle);
        // Parameter angles count from the major axis, which has already been turned, so a mirror
        // only negates and swaps them.
        if (pa.mirrored) {
            const double s = d.startAngle;
            d.startAngle = wrapAngle(-d.endAngle);
            d.endAngle = wrapAngle(-s);
            // Keeps the end after the start. A whole ellipse, 0 to 2 pi, wraps to 0 and 0 and gets
            // its turn back here.
            if (d.endAngle <= d.startAngle) d.endAngle += twoPi;
        }
    }
    void operator()(PolylineData& d) const {
        for (auto& v : d.vertices) v = at(v);
        // Widths are lengths and scale; bulges are ratios and do not.
        for (double& w : d.widths) w *= pa.scaleX;
        if (pa.mirrored)   // a mirrored arc turns the other way
            for (double& b : d.bulges) b = -b;
    }
    void operator()(RectData& d) const {
        d.insertionPoint = at(d.insertionPoint);
        d.width *= pa.scaleX;
        // The negative height puts the rectangle on the other side of its turned base line, which
        // rotation alone cannot do.
        d.height *= pa.mirrored ? -pa.scaleY : pa.scaleY;
        d.rotation = angle(d.rotation);
    }
    void operator()(TextData& d) const {
        d.insertionPoint = at(d.insertionPoint);
        d.alignmentPoint = at(d.alignmentPoint);
        d.height *= pa.scaleY;
        d.rotation = angle(d.rotation);
        // Toggled, not set, so that a second mirror takes upside down away again.
        if (pa.mirrored) d.flag ^= 4;
    }
    void operator()(AttribData& d) const {
        d.insertionPoint = at(d.insertionPoint);
        // An attribute's flags stay as they are under a mirror: 4 means verify there, not upside
        // down as in a text.
        d.height *= pa.scaleY;
        d.rotation = angle(d.rotation);
    }
    void operator()(InsertData& d) const {
        d.insertionPoint = at(d.insertionPoint);
        d.columnSpacing *= pa.scaleX;
        d.rowSpacing *= pa.scaleY;
        d.xScale *= pa.scaleX;
        d.yScale *= pa.mirrored ? -pa.scaleY : pa.scaleY;
        d.rotation = angle(d.rotation);
    }
    void operator()(DimensionData& d) const {
        for (Point* p : {&d.definitionPoint, &d.textPoint, &d.point1, &d.point2, &d.point3, &d.point4}) *p = at(*p);
        d.rotation = angle(d.rotation);
        d.geometryBlock.clear();   // the file's picture shows it where it was
    }
    void operator()(ImageData& d) const {
        d.insertionPoint = at(d.insertionPoint);
        // The pixel size belongs to the picture, so only the units per pixel change.
        d.imageScale *= pa.scaleX;
        d.rotation = angle(d.rotation);
    }
    void operator()(PointData& d) const { d.position = at(d.position); }
    void operator()(PolyfaceData& d) const {
        for (auto& v : d.vertices) v = at(v);
    }
    void operator()(OpaqueData& d) const { transformOpaque(d, m); }
};

}  // namespace

void transformData(EntityVariant& data, const Matrix& m) {
    // Asked first because the value may have to become another kind; Transformer can only change
    // numbers within the kind it is given.
    if (std::optional<EntityVariant> reshaped = reshapedUnder(data, m)) {
        data = std::move(*reshaped);
        return;
    }
    std::visit(Transformer{m, planarAction(m)}, data);
}

void placeInPlane(EntityVariant& data, Point extrusion, bool toWorld) {
    if (extrusion == Point{0, 0, 1}) return;
    const Matrix fromPlane = Matrix::fromOcs(extrusion);
    const Matrix m = toWorld ? fromPlane : Matrix::toOcs(extrusion);
    // Tested on fromPlane for both directions, so the way back takes the same branch as the way
    // there.
    if (isPlanarSimilarity(fromPlane)) {   // the plane seen from below: a mirror, exact both ways
        transformData(data, m);
        return;
    }
    // A tilted plane turns in space: lengths stay, and an angle turns by where the plane's x axis
    // points seen from above, so that the way back gives every number again.
    const Point xAxis = fromPlane.applyVector({1.0, 0.0, 0.0});
    PlanarAction pa;
    pa.mirrored = extrusion.z < 0.0;   // seen from below
    const double turn = std::atan2(xAxis.y, xAxis.x);
    // A plain turn is undone by its negative, but a mirrored one undoes itself: with turn 0.5 an
    // angle of 0.2 becomes 0.3, and 0.5 - 0.3 is 0.2 again.
    pa.rotation = pa.mirrored || toWorld ? turn : -turn;
    std::visit(Transformer{m, pa, false}, data);
}

// The order matters: the new value is worked out and checked before the entity is touched, and
// recordChange runs while the entity still holds the old value.
void Entity::transform(const Matrix& m) {
    EntityVariant d = visit([](const auto& x) { return EntityVariant(x); });
    transformData(d, m);
    refuseBeyondReach(*this, d);
    invalidate();
    recordChange();
    replaceData(std::move(d));   // a circle scaled unevenly turns into an ellipse
    update();
}

bool isArray(const InsertData& d) { return d.columns > 1 || d.rows > 1; }

// Cell (0, 0) is the insertion point itself, and the spacings are not multiplied by the block's
// scales. Turned by pi/2 with a column spacing of 10, column 2 lies 20 up the y axis.
Point arrayCellAt(const InsertData& d, int column, int row) {
    const double c = std::cos(d.rotation), s = std::sin(d.rotation);
    const double u = column * d.columnSpacing, v = row * d.rowSpacing;
    return d.insertionPoint + Point{u * c - v * s, u * s + v * c, 0.0};
}

void Entity::scale(Point base, double factor) {
    Matrix m;
    // The base goes to the origin and back so that it stays put: with base x 1 and factor 2, x 3
    // becomes 2, then 4, then 5.
    m.translate(-base.x, -base.y, -base.z).scale(factor, factor, factor).translate(base.x, base.y, base.z);
    transform(m);
}

Matrix blockReferenceMatrix(const InsertData& d, Point blockBase) {
    Matrix m;
    // Scaling comes before turning, or uneven scales would skew the block. With base (1,0), xScale
    // 2, rotation pi/2 and insertion point (10,0), the block's point (2,0) goes to (1,0), (2,0),
    // (0,2) and lastly (10,2).
    m.translate(-blockBase.x, -blockBase.y, -blockBase.z).scale(d.xScale, d.yScale, d.zScale).rotateZ(d.rotation);
    m.translate(d.insertionPoint.x, d.insertionPoint.y, d.insertionPoint.z);
    return m;
}

}  // namespace cad
