#pragma once
// A reference line of a view: a line of the drawing.

#include "document/EntityWrapper.h"

class vtlLine : public wrapper_detail::EntityWrapper<cad::LineData> {
public:
    /// A new line on the layer; an entity held before stays in the drawing.
    void createline(cad::Document& doc, Point3 pt1, Point3 pt2, const std::string& layerName);
    /// New end points, not a displacement.
    void moveLine(Point3 pt1, Point3 pt2);
    void mirror(cad::Document& doc, Point3 pt1, Point3 pt2, bool delete_source);
    /// 0 when empty.
    double Length() const;

    std::string memberDump() const;
};
