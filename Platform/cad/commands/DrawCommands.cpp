#include "cad/commands/CadCommands.h"

#include "cad/commands/Prompts.h"
#include "cad/geom/Pieces.h"
#include "cad/input/JobCodes.h"
#include "cad/model/UndoGroup.h"

#include <cmath>

namespace cad {

std::optional<CircleData> CadCommands::askCircle(CadJob& job, const std::string& first) {
    const InputAnswer center = m_input.ask({InputKind::Point, prompt::CenterPoint}, first);
    if (!center.given()) return std::nullopt;
    const auto radius = askDistance(job, {}, prompt::Radius, center.point);
    if (!radius) return std::nullopt;
    return CircleData{center.point, *radius};
}

bool CadCommands::drawCircle(const std::string& first) {
    CadJob job(m_input, job::Circle);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    const auto circle = askCircle(job, first);
    if (!circle) return false;
    if (circle->radius <= 0.0) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] { doc->add(*circle); });
}

bool CadCommands::drawArc(const std::string& first) {
    CadJob job(m_input, job::Arc);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    const auto circle = askCircle(job, first);
    if (!circle) return false;
    const auto start = askAngle(job, {}, prompt::StartAngle, circle->center);
    if (!start) return false;
    const auto end = askAngle(job, {}, prompt::EndAngle, circle->center);
    if (!end) return false;
    if (circle->radius <= 0.0) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] { doc->add(ArcData{circle->center, circle->radius, *start, *end}); });
}

bool CadCommands::drawEllipse() {
    CadJob job(m_input, job::Ellipse);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    const auto center = askPoint(job, {}, prompt::CenterPoint);
    if (!center) return false;
    const auto axisEnd = askPoint(job, {}, prompt::AxisEndpoint, center);
    if (!axisEnd) return false;
    const auto other = askDistance(job, {}, prompt::OtherAxis, center);
    if (!other) return false;
    const double major = distance(*center, *axisEnd);
    if (major <= 0.0 || *other <= 0.0) return job.fail(error::InvalidParameters);
    EllipseData e;
    e.center = *center;
    e.majorAngle = geom::angleOf(*center, *axisEnd);
    e.majorLength = 2.0 * major;
    e.minorLength = 2.0 * *other;
    if (e.minorLength > e.majorLength) {   // the longer axis is the major one
        std::swap(e.majorLength, e.minorLength);
        e.majorAngle += std::acos(0.0);
    }
    return edit(job, *doc, [&] { doc->add(e); });
}

bool CadCommands::drawLine() {
    CadJob job(m_input, job::Line);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    UndoGroup group(*doc);   // every segment of the chain in one step
    const auto start = askPoint(job, {}, prompt::StartPoint);
    if (!start) return false;
    std::vector<Entity*> segments;
    Point last = *start;
    for (;;) {
        const InputAnswer a = m_input.ask({InputKind::Point, prompt::NextPoint, last, {"Undo"}, true});
        if (a.status == InputStatus::Keyword) {
            if (segments.empty()) continue;
            last = segments.back()->data<LineData>().start;
            doc->deleteEntity(*segments.back());
            segments.pop_back();
            continue;
        }
        if (!a.given()) break;
        if (!editInChain(job, [&] { segments.push_back(&doc->add(LineData{last, a.point})); })) continue;
        last = a.point;
    }
    if (segments.empty()) return false;
    return job.finish();   // Escape too keeps the segments drawn
}

bool CadCommands::drawPoint() {
    CadJob job(m_input, job::Point);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    const auto at = askPoint(job, {}, prompt::PointAt);
    if (!at) return false;
    return edit(job, *doc, [&] { doc->add(PointData{*at}); });
}

bool CadCommands::drawPolyline() {
    CadJob job(m_input, job::Polyline);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    UndoGroup group(*doc);
    const auto start = askPoint(job, {}, prompt::StartPoint);
    if (!start) return false;
    Entity* poly = nullptr;
    std::vector<Point> pts{*start};
    bool completed = false;
    for (;;) {
        const InputAnswer a = m_input.ask({InputKind::Point, prompt::PolylineNext, pts.back(), {"Close", "Undo"}, true});
        if (a.status == InputStatus::Keyword && a.text == "Undo") {
            if (pts.size() < 2) continue;
            pts.pop_back();
            if (pts.size() < 2) {
                doc->deleteEntity(*poly);
                poly = nullptr;
            } else {
                poly->removeVertex(poly->vertexCount() - 1);
                poly->update();
            }
            continue;
        }
        if (a.status == InputStatus::Keyword) {   // Close
            if (pts.size() < 3) {
                m_input.raiseJobError(job.number(), error::InvalidParameters);
                continue;
            }
            poly->change<PolylineData>().flag |= 1;
            poly->update();
            completed = true;
            break;
        }
        if (a.status == InputStatus::Ended) {
            completed = pts.size() >= 2;
            break;
        }
        if (!a.given()) break;
        const bool taken = editInChain(job, [&] {
            if (!poly) {
                poly = &doc->add(PolylineData{{pts.back(), a.point}, 0, SplineFlag::Straight});
            } else {
                poly->insertVertex(poly->vertexCount(), a.point);
                poly->update();
            }
        });
        if (taken) pts.push_back(a.point);
    }
    if (!poly) return false;
    job.finish();   // Escape keeps the segments drawn, but only Enter or Close completes
    return completed;
}

bool CadCommands::drawRectangle() {
    CadJob job(m_input, job::Rectangle);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    const auto first = askPoint(job, {}, prompt::FirstCorner);
    if (!first) return false;
    if (job.cancelled()) return false;
    const InputAnswer other = m_input.ask({InputKind::Corner, prompt::OtherCorner, *first});
    if (!other.given()) return false;
    const double w = std::fabs(other.point.x - first->x), h = std::fabs(other.point.y - first->y);
    if (w <= 0.0 || h <= 0.0) return job.fail(error::InvalidParameters);
    return edit(job, *doc, [&] { doc->add(RectData{{std::min(first->x, other.point.x), std::min(first->y, other.point.y), first->z}, w, h, 0.0}); });
}

bool CadCommands::placeText(const std::string& text, Point at, double rotation) {
    CadJob job(m_input, job::Text);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    if (text.empty()) return job.fail(error::InvalidParameters);
    TextData t;
    t.textString = text;
    t.insertionPoint = t.alignmentPoint = at;
    t.rotation = rotation;
    t.height = doc->settings().textHeight;
    t.styleName = doc->currentTextStyle();
    t.horJustify = doc->settings().horJustify;
    t.verJustify = doc->settings().verJustify;
    return edit(job, *doc, [&] { doc->add(t); });
}

bool CadCommands::drawDimension(int kind, Given<std::pair<Point, Point>> points, double rotation) {
    CadJob job(m_input, job::Dimension);
    Document* doc = documentToDrawIn(job);
    if (!doc) return false;
    if (kind != 0 && kind != 1 && kind != 3 && kind != 4 && kind != 5) return job.fail(error::InvalidParameters);
    DimensionData d;
    d.dimType = kind;
    d.rotation = rotation;
    d.styleName = doc->currentDimStyle();
    if (kind == 0 || kind == 1) {
        const auto p1 = askPoint(job, points ? Given<Point>(points->first) : std::nullopt, prompt::FirstOrigin);
        if (!p1) return false;
        const auto p2 = askPoint(job, points ? Given<Point>(points->second) : std::nullopt, prompt::SecondOrigin, p1);
        if (!p2) return false;
        const auto at = askPoint(job, {}, prompt::DimensionLine, p2);
        if (!at) return false;
        d.point1 = *p1;
        d.point2 = *p2;
        d.definitionPoint = d.textPoint = *at;
    } else if (kind == 3 || kind == 4) {
        Point center;
        double radius = 0.0;
        std::optional<Point> onCurve;   // a given point on the curve is where the dimension measures
        if (points) {
            center = points->first;
            radius = distance(points->first, points->second);
            if (radius <= 0.0) return job.fail(error::InvalidParameters);
            onCurve = points->second;
        } else {
            if (job.cancelled()) return false;
            const InputAnswer picked = m_input.ask({InputKind::Entity, prompt::SelectArcOrCircle});
            if (!picked.given() || !picked.entity) return false;
            const auto pieces = geom::piecesOf(*picked.entity.get());
            const auto* arc = pieces.size() == 1 ? std::get_if<geom::ArcPiece>(&pieces.front()) : nullptr;
            if (!arc || picked.entity->kind() == EntityKind::Polyline) return job.fail(error::InvalidEntity);
            center = arc->center;
            radius = arc->radius;
        }
        const auto at = askPoint(job, {}, prompt::DimensionLine, center);
        if (!at) return false;
        const double a = distance(*at, center) > 0.0 ? geom::angleOf(center, *at) : 0.0;
        const Point dir{std::cos(a), std::sin(a), 0.0};
        d.point1 = onCurve ? *onCurve : center + dir * radius;
        d.definitionPoint = kind == 3 ? center * 2.0 - d.point1 : center;
        d.textPoint = *at;
    } else {
        const auto vertex = askPoint(job, points ? Given<Point>(points->first) : std::nullopt, prompt::AngleVertex);
        if (!vertex) return false;
        const auto e1 = askPoint(job, points ? Given<Point>(points->second) : std::nullopt, prompt::FirstAngleEnd, vertex);
        if (!e1) return false;
        const auto e2 = askPoint(job, {}, prompt::SecondAngleEnd, vertex);
        if (!e2) return false;
        const auto at = askPoint(job, {}, prompt::DimensionLine, vertex);
        if (!at) return false;
        d.point1 = *vertex;
        d.point2 = *e1;
        d.point3 = *e2;
        d.definitionPoint = d.textPoint = *at;
    }
    return edit(job, *doc, [&] { doc->add(d); });
}

}  // namespace cad
