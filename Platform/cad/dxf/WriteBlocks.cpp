#include "cad/dxf/DxfWriting.h"

#include "cad/model/DimensionShape.h"
#include "cad/model/Document.h"

#include <cmath>

// The BLOCKS section: every block and layout, then a picture for each dimension that has none.

namespace cad::dxf {

void Writer::blockMarker(const char* type, Handle h, Handle record, bool paper) {
    o.raw(0, type);
    o.handle(5, h);
    o.handle(330, record);
    o.raw(100, "AcDbEntity");
    if (paper) o.integer(67, 1);
    o.raw(8, "0");
}

void Writer::blockBegin(const std::string& name, Handle begin, Handle record, Point base, bool paper) {
    blockMarker("BLOCK", begin, record, paper);
    o.raw(100, "AcDbBlockBegin");
    o.text(2, name);
    o.integer(70, 0);
    o.point(10, base);
    o.text(3, name);
    o.raw(1, "");
}

void Writer::blockEnd(Handle end, Handle record, bool paper) {
    blockMarker("ENDBLK", end, record, paper);
    o.raw(100, "AcDbBlockEnd");
}

/// The picture block of a dimension that has none: its lines, arrow heads and text as the
/// view draws them, in the dimension's colour (by block).
void Writer::picture(const Entity& dim) {
    const std::string key = "PICTURE:" + dim.handleText();
    const Handle record = o.object(key);
    const auto& d = dim.data<DimensionData>();
    static const DimStyle standard{};
    const DimStyle* found = doc.dimStyles().find(d.styleName);
    const DimStyle& style = found ? *found : standard;
    const DimensionShape shape = dimensionShape(d, style);
    blockBegin(pictureNames[&dim], o.object(key + ":begin"), record, {}, false);
    int part = 0;
    auto head = [&](const char* type, const char* subclass, int color) {
        o.raw(0, type);
        o.handle(5, o.object(key + ":" + std::to_string(part++)));
        o.handle(330, record);
        o.raw(100, "AcDbEntity");
        o.raw(8, "0");
        o.integer(62, colorToDxf(color));
        o.raw(100, subclass);
    };
    // A piece worked out past what a double holds (a dimension near the largest double) is left
    // out of the picture: no file holds it, and the dimension itself goes out as it is.
    auto lines = [&](const std::vector<std::vector<Point>>& runs, int color) {
        for (const auto& run : runs)
            for (std::size_t i = 1; i < run.size(); ++i) {
                if (!isFinite(run[i - 1]) || !isFinite(run[i])) continue;
                head("LINE", "AcDbLine", color);
                o.point(10, run[i - 1]);
                o.point(11, run[i]);
            }
    };
    lines(shape.extensionLines, style.extLineColor != 0 ? style.extLineColor : colorByBlock);
    lines(shape.dimensionLines, colorByBlock);
    for (const DimensionArrow& a : shape.arrows) {   // a filled head, as the view paints it
        const double half = a.size / 6.0;
        const Point back{a.tip.x - a.size * std::cos(a.angle), a.tip.y - a.size * std::sin(a.angle), a.tip.z};
        const Point side{-half * std::sin(a.angle), half * std::cos(a.angle), 0.0};
        if (!isFinite(a.tip) || !isFinite(back + side) || !isFinite(back - side)) continue;
        head("SOLID", "AcDbTrace", colorByBlock);
        o.point(10, a.tip);
        o.point(11, back + side);
        o.point(12, back - side);
        o.point(13, back - side);
    }
    if (isFinite(shape.textPoint) && std::isfinite(shape.textHeight) && std::isfinite(shape.textRotation)) {
        head("TEXT", "AcDbText", style.textColor != 0 ? style.textColor : colorByBlock);
        const std::string textStyle = doc.textStyles().find(style.textStyle) ? style.textStyle : "STANDARD";
        textFields(shape.textPoint, shape.textPoint, shape.textHeight, shape.text, shape.textRotation, 1.0, textStyle, 0, 6);
        o.raw(100, "AcDbText");
        o.integer(73, dxfVertical(8));
    }
    blockEnd(o.object(key + ":end"), record, false);
}

void Writer::blocks() {
    o.raw(0, "SECTION");
    o.raw(2, "BLOCKS");
    for (const Block* b : doc.allBlocks()) {
        const bool paper = b == &doc.paperSpace();
        blockBegin(b->name(), doc.blockBeginHandle(*b), b->handle(), b->basePoint(), paper);
        if (!b->isLayout()) entitiesOf(*b);
        blockEnd(doc.blockEndHandle(*b), b->handle(), paper);
    }
    for (const Entity* e : pictured) picture(*e);
    o.raw(0, "ENDSEC");
}

}  // namespace cad::dxf
