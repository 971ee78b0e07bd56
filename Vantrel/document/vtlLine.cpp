/*
 * Wraps one line entity of the drawing: it is added and held once, then moved, mirrored and
 * measured through the wrapper.
 */
#include "document/vtlLine.h"

#include "core/errors/VariableDump.h"

void vtlLine::createline(cad::Document& doc, Point3 pt1, Point3 pt2, const std::string& layerName) {
    hold(&doc.add(cad::LineData{pt1, pt2}, layerName));
    finishCreate(layerName);
}

void vtlLine::moveLine(Point3 pt1, Point3 pt2) {
    edit([&](cad::Entity& e) {
        // Both ends are written through one change() inside one edit(), so the line is not handed
        // on with only one end moved.
        auto& line = e.change<cad::LineData>();
        line.start = pt1;
        line.end = pt2;
    });
}

void vtlLine::mirror(cad::Document& doc, Point3 pt1, Point3 pt2, bool delete_source) {
    mirrorThrough("LineSelection", doc, pt1, pt2, delete_source);
}

double vtlLine::Length() const {
    const cad::Entity* e = held();
    return e ? e->length() : 0.0;
}

std::string vtlLine::memberDump() const {
    return VariableDump().add("line", held()).text();
}
