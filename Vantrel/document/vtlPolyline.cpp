#include "document/vtlPolyline.h"

#include "core/errors/VariableDump.h"

#include "cad/model/DrawnAgain.h"

std::int32_t vtlPolyline::splineFlag() const {
    const cad::Entity* e = held();
    return e ? static_cast<std::int32_t>(e->data<cad::PolylineData>().splineFlag) : 0;
}

void vtlPolyline::visible(bool flag) {
    visible_flag = flag;
    cad::Entity* e = held();
    const int highlight = flag ? 0 : 2;
    if (!e || e->common().highlight == highlight) return;   // no change, no undo record
    e->changeCommon().highlight = highlight;
    e->invalidate();
}

void vtlPolyline::createPolyline(cad::Document& doc, const PointList& pts, const std::string& layerName,
                                 bool closed) {
    cad::PolylineData data;
    data.vertices = pts;
    data.flag = closed ? 1 : 0;
    hold(&doc.add(std::move(data), layerName));
    finishCreate(layerName);
}

void vtlPolyline::mirror(cad::Document& doc, Point3 pt1, Point3 pt2, bool delete_source) {
    mirrorThrough("PolylineSelection", doc, pt1, pt2, delete_source);
}

PointList vtlPolyline::coordinates() const {
    const cad::Entity* e = held();
    return e ? e->data<cad::PolylineData>().vertices : PointList();
}

void vtlPolyline::coordinates(const PointList& pts) {
    // A design writes back what it read, often through a unit conversion: a vertex moved by its
    // round-off only stays as drawn, so the drawing, and what it shows, do not change.
    if (const cad::Entity* e = held()) {
        const cad::PolylineData& p = e->data<cad::PolylineData>();
        if (p.bulges.empty() && cad::sameButRoundOff(p.vertices, pts)) return;
    }
    // the vertices a design writes are joined by straight segments, as it reads them
    edit([&](cad::Entity& e) {
        cad::PolylineData& p = e.change<cad::PolylineData>();
        p.vertices = pts;
        p.bulges.clear();
    });
}

double vtlPolyline::Length() const {
    const cad::Entity* e = held();
    return e ? e->length() : 0.0;
}

double vtlPolyline::Area() const {
    const cad::Entity* e = held();
    return e ? e->area() : 0.0;
}

bool vtlPolyline::closed() const {
    const cad::Entity* e = held();
    return e && e->data<cad::PolylineData>().flag == 1;
}

void vtlPolyline::closed(bool cf) {
    cad::Entity* e = held();
    if (!e) return;
    e->change<cad::PolylineData>().flag = cf ? 1 : 0;
    e->update();
}

std::string vtlPolyline::memberDump() const {
    return VariableDump().add("polyline", held()).add("visible_flag", visible_flag).text();
}
