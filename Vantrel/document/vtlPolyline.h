#pragma once
// A component's outline in one view: a polyline of the drawing.

#include "document/EntityWrapper.h"

#include <cstdint>

class vtlPolyline : public wrapper_detail::EntityWrapper<cad::PolylineData> {
public:
    /// The visibility last asked for; the entity is not asked.
    bool visible() const { return visible_flag; }
    /// 0 straight segments, 1 cubic spline, 2 B-spline; 0 when empty.
    std::int32_t splineFlag() const;
    /// Shows (display mode 0) or hides (2) the entity; the flag is kept even when empty.
    void visible(bool flag);

    /// A new polyline through pts on the layer; an entity held before stays in the drawing.
    void createPolyline(cad::Document& doc, const PointList& pts, const std::string& layerName, bool closed);
    void mirror(cad::Document& doc, Point3 pt1, Point3 pt2, bool delete_source);

    /// Copies of the vertices; an empty list when empty.
    PointList coordinates() const;
    /// Replaces the whole vertex list.
    void coordinates(const PointList& pts);
    double Length() const;
    double Area() const;
    /// True only for the closed flag 1.
    bool closed() const;
    void closed(bool cf);

    std::string memberDump() const;

private:
    bool visible_flag = true;
};
