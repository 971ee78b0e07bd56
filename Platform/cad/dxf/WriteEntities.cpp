#include "cad/dxf/DxfWriting.h"

#include "cad/model/AffineShapes.h"
#include "cad/model/EditReach.h"
#include "cad/model/Document.h"
#include "cad/model/LineTypes.h"
#include "progress/Stopping.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

// Entities: one writer per kind, looked up by the kind of the entity.

namespace cad::dxf {

namespace {

constexpr double toDegrees = 180.0 / std::numbers::pi;

/// An angle in degrees that reads back as radians and writes again as itself, so a
/// second save of a turned text changes no byte.
double stableDegrees(double radians) {
    double degrees = radians * toDegrees;
    for (int i = 0; i < 4; ++i) {
        const double again = degrees * (std::numbers::pi / 180.0) * toDegrees;
        if (again == degrees) break;
        degrees = again;
    }
    return degrees;
}

/// What a kind's writer is given besides the entity's data in the plane the file wants: the
/// entity, the pairs for our own application, whether the data is in the entity's own plane.
struct Placed {
    const Entity& e;
    OwnData& own;
    bool ocs;
};

void writeKind(Writer& w, const Placed& p, const LineData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    w.common(e, "LINE", "AcDbLine", own);
    w.thicknessAndExtrusion(e);
    w.o.point(10, d.start);
    w.o.point(11, d.end);
}

void writeKind(Writer& w, const Placed& p, const CircleData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    w.common(e, "CIRCLE", "AcDbCircle", own);
    w.thicknessAndExtrusion(e);
    w.o.point(10, d.center);
    w.o.real(40, d.radius);
    if (p.ocs) own.add("center", e.data<CircleData>().center);   // exact world values back
}

void writeKind(Writer& w, const Placed& p, const ArcData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    w.common(e, "ARC", "AcDbCircle", own);
    w.thicknessAndExtrusion(e);
    w.o.point(10, d.center);
    w.o.real(40, d.radius);
    w.o.raw(100, "AcDbArc");
    w.o.real(50, d.startAngle * toDegrees);
    w.o.real(51, d.endAngle * toDegrees);
    const ArcData& exact = e.data<ArcData>();
    own.add("angles", Point{exact.startAngle, exact.endAngle, 0.0});   // exact radians back
    if (p.ocs) own.add("center", exact.center);
}

void writeKind(Writer& w, const Placed& p, const EllipseData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    const CommonData& c = e.common();
    w.common(e, "ELLIPSE", "AcDbEllipse", own);
    const bool swapped = d.minorLength > d.majorLength;
    const double major = swapped ? d.minorLength : d.majorLength;
    const double angle = swapped ? d.majorAngle + std::numbers::pi / 2 : d.majorAngle;
    w.o.point(10, d.center);
    w.o.point(11, {major / 2 * std::cos(angle), major / 2 * std::sin(angle), 0.0});
    w.o.point(210, c.extrusion);
    w.o.real(40, major > 0 ? (swapped ? d.majorLength : d.minorLength) / major : 1.0);
    double start = d.startAngle - (swapped ? std::numbers::pi / 2 : 0.0), end = d.endAngle - (swapped ? std::numbers::pi / 2 : 0.0);
    if (seenFromBelow(c.extrusion)) start = 0.0 - std::exchange(end, 0.0 - start);   // clockwise seen from above
    w.o.real(41, start);
    w.o.real(42, end);
    own.add("ellipse", Point{d.majorLength, d.minorLength, d.majorAngle});   // exact values back
}

void writeKind(Writer& w, const Placed& p, const PolylineData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    if (d.splineFlag != SplineFlag::Straight) own.add("splineFlag", std::int32_t(d.splineFlag));
    if (d.flag & ~1) own.add("flag", std::int32_t(d.flag));
    w.polyline(e, d.vertices, d.closed(), own, d.bulges, d.widths, d.fileForm, d.vertexGroups);
}

void writeKind(Writer& w, const Placed& p, const RectData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    const RectData& exact = e.data<RectData>();   // the corners are placed, the rectangle read back as held
    own.add("rect", exact.insertionPoint);
    own.add("size", Point{exact.width, exact.height, exact.rotation});
    w.polyline(e, rectangleCorners(d.insertionPoint, d.width, d.height, d.rotation), true, own);
}

void writeKind(Writer& w, const Placed& p, const TextData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    const bool ocs = p.ocs;
    w.common(e, "TEXT", "AcDbText", own);
    w.thicknessAndExtrusion(e);
    w.textFields(d.insertionPoint, d.alignmentPoint, d.height, d.textString, d.rotation, d.widthFactor,
               d.styleName, d.flag, d.horJustify);
    w.o.raw(100, "AcDbText");
    w.o.integer(73, Writer::dxfVertical(d.verJustify));
    if (d.horJustify != 0 && d.horJustify != 2 && (d.horJustify < 3 || d.horJustify > 6))
        own.add("horJustify", std::int32_t(d.horJustify));
    if (ocs) {   // exact world values back: placing scales what lies across the plane
        const TextData& exact = e.data<TextData>();
        own.add("rotation", exact.rotation);
        own.add("insertion", exact.insertionPoint);
        own.add("alignment", exact.alignmentPoint);
        own.add("heightWidth", Point{exact.height, exact.widthFactor, 0.0});
    }
    if (Writer::dxfVertical(d.verJustify) == 0 && d.verJustify != 24) own.add("verJustify", std::int32_t(d.verJustify));
}

void writeKind(Writer& w, const Placed& p, const AttribData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    const CommonData& c = e.common();
    const bool ocs = p.ocs;
    const bool definition = d.owner == 0;
    w.common(e, definition ? "ATTDEF" : "ATTRIB", "AcDbText", own);
    w.textFields(d.insertionPoint, d.insertionPoint, d.height, d.valueString, d.rotation, 1.0, d.styleName, 0, d.horJustify);
    if (definition) {   // its vertical alignment follows the tag, as other programs look for it
        w.o.raw(100, "AcDbAttributeDefinition");
        w.o.text(3, d.prompt);
        w.o.text(2, d.tagString);
        w.o.integer(70, d.flags);
        w.o.integer(74, Writer::dxfVertical(d.verJustify));
    } else {
        w.o.raw(100, "AcDbAttribute");
        w.o.text(2, d.tagString);
        w.o.integer(70, d.flags);
        w.o.integer(74, Writer::dxfVertical(d.verJustify));
    }
    if (d.verJustify != 24 && Writer::dxfVertical(d.verJustify) == 0) own.add("verJustify", std::int32_t(d.verJustify));
    if (ocs) {
        w.o.point(210, c.extrusion);
        const AttribData& exact = e.data<AttribData>();
        own.add("rotation", exact.rotation);
        own.add("insertion", exact.insertionPoint);
        own.add("heightWidth", Point{exact.height, 1.0, 0.0});
    }
}

void writeKind(Writer& w, const Placed& p, const InsertData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    const CommonData& c = e.common();
    const bool ocs = p.ocs;
    const bool array = isArray(d);
    w.common(e, "INSERT", array ? "AcDbMInsertBlock" : "AcDbBlockReference", own);
    if (w.hasAttribs(e)) w.o.integer(66, 1);
    w.o.text(2, d.blockName);
    w.o.point(10, d.insertionPoint);
    w.o.real(41, d.xScale);
    w.o.real(42, d.yScale);
    w.o.real(43, d.zScale);
    if (d.rotation != 0.0) w.o.real(50, d.rotation * toDegrees);
    if (array) {
        w.o.integer(70, d.columns);
        w.o.integer(71, d.rows);
        w.o.real(44, d.columnSpacing);
        w.o.real(45, d.rowSpacing);
    }
    const InsertData& exact = e.data<InsertData>();
    own.add("rotation", exact.rotation);
    if (ocs) {
        w.o.point(210, c.extrusion);
        own.add("insertion", exact.insertionPoint);
        own.add("scales", Point{exact.xScale, exact.yScale, exact.zScale});
    }
}

void writeKind(Writer& w, const Placed& p, const DimensionData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    w.common(e, "DIMENSION", "AcDbDimension", own);
    w.o.text(2, d.geometryBlock.empty() ? w.pictureNames[&e] : d.geometryBlock.str());
    w.o.point(10, d.definitionPoint);
    w.o.point(11, d.textPoint);
    w.o.integer(70, d.dimType);
    w.o.text(1, d.dimText);
    w.o.text(3, d.styleName);
    const int type = d.dimType & 7;
    if (type == 0 || type == 1) {
        w.o.raw(100, "AcDbAlignedDimension");
        w.o.point(13, d.point1);
        w.o.point(14, d.point2);
        if (type == 0 || d.rotation != 0.0) w.o.real(50, d.rotation * toDegrees);   // an aligned one's as its file had it
        if (type == 0) w.o.raw(100, "AcDbRotatedDimension");
    } else if (type == 5) {
        w.o.raw(100, "AcDb3PointAngularDimension");
        w.o.point(13, d.point1);
        w.o.point(14, d.point2);
        w.o.point(15, d.point3);
    } else if (type == 2) {
        w.o.raw(100, "AcDb2LineAngularDimension");
        w.o.point(13, d.point1);
        w.o.point(14, d.point2);
        w.o.point(15, d.point3);
        w.o.point(16, d.point4);
    } else if (type == 6) {
        w.o.raw(100, "AcDbOrdinateDimension");
        w.o.point(13, d.point1);   // the feature measured
        w.o.point(14, d.point2);   // the leader's end
    } else {
        w.o.raw(100, type == 3 ? "AcDbDiametricDimension" : "AcDbRadialDimension");
        w.o.point(15, d.point1);
        w.o.derived(derivedGroup(derivedGroups(d), 40));   // a leader length the file gave goes out as read
    }
    own.add("rotation", d.rotation);
    own.add("points", d.point3);
    own.add("point4", d.point4);
}

void writeKind(Writer& w, const Placed& p, const ImageData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    w.common(e, "IMAGE", "AcDbRasterImage", own);
    w.o.integer(90, 0);
    w.o.point(10, d.insertionPoint);
    const double cs = std::cos(d.rotation), sn = std::sin(d.rotation);
    w.o.point(11, {d.imageScale * cs, d.imageScale * sn, 0});
    w.o.point(12, {-d.imageScale * sn, d.imageScale * cs, 0});
    w.o.point(13, {d.pixelWidth, d.pixelHeight, 0}, false);
    w.o.handle(340, w.o.object("IMAGEDEF:" + d.imageFileName));
    w.o.integer(70, d.display == 16 ? 0 : 1 | 2 | (d.display & 4 ? 4 : 0));
    w.o.integer(280, 0);
    w.o.integer(281, 50);
    w.o.integer(282, 50);
    w.o.integer(283, 0);
    w.o.handle(360, w.o.object("IMAGEDEF_REACTOR:" + e.handleText()));
    w.o.integer(71, 1);
    w.o.integer(91, 2);
    w.o.point(14, {-0.5, -0.5, 0}, false);
    w.o.point(14, {d.pixelWidth - 0.5, d.pixelHeight - 0.5, 0}, false);
    own.add("display", std::int32_t(d.display));
    own.add("scaleRotation", Point{d.imageScale, d.rotation, 0});
}

void writeKind(Writer& w, const Placed& p, const PointData& d) {
    const Entity& e = p.e;
    OwnData& own = p.own;
    w.common(e, "POINT", "AcDbPoint", own);
    w.thicknessAndExtrusion(e);
    w.o.point(10, d.position);
}

void writeKind(Writer& w, const Placed& p, const PolyfaceData& d) { w.polyface(p.e, d, p.own); }

void writeKind(Writer& w, const Placed& p, const OpaqueData& d) { w.opaque(p.e, d, p.own); }

}  // namespace

void Writer::common(const Entity& e, const char* type, const char* subclass, OwnData& own) {
    o.raw(0, type);
    o.handle(5, e.handle());
    o.handle(330, e.block()->handle());
    o.raw(100, "AcDbEntity");
    commonFields(e);
    if (subclass) o.raw(100, subclass);
    ownCommon(e, own);
}

/// What follows AcDbEntity: paper space, layer and pen.
void Writer::commonFields(const Entity& e) {
    const auto& c = e.common();
    if (e.block() == &doc.paperSpace()) o.integer(67, 1);
    o.text(8, c.layer);
    if (c.penStyle != penStyleByLayer) o.text(6, lineTypeName(c.penStyle));
    if (c.color != colorByLayer) o.integer(62, colorToDxf(c.color));
    if (c.lineWeight != -1) o.integer(370, c.lineWeight);
    if (c.lineTypeScale != 1.0) o.real(48, c.lineTypeScale);
}

void Writer::ownCommon(const Entity& e, OwnData& own) {
    const CommonData& c = e.common();
    if (!c.label.empty()) own.add("label", c.label);
    if (c.highlight) own.add("highlight", std::int32_t(c.highlight));
    if (c.penWidth != 0.0) own.add("penWidth", c.penWidth);
    if (c.fillMode) own.add("fillMode", std::int32_t(c.fillMode));
    if (c.fillColor) own.add("fillColor", std::int32_t(c.fillColor));
    if (c.fillBkColor) own.add("fillBkColor", std::int32_t(c.fillBkColor));
    if (c.hatchScale != 1.0) own.add("hatchScale", c.hatchScale);
    if (!c.hatchBlock.empty()) own.add("hatchBlock", c.hatchBlock);
    // what the pane sets that the record's groups do not carry: a kind without a group for it,
    // or an entity written in the drawing's plane rather than its own
    const EntityKind kind = e.kind();
    const bool drawnFlat = kind == EntityKind::Line || kind == EntityKind::Circle || kind == EntityKind::Arc ||
                           kind == EntityKind::Polyline || kind == EntityKind::Rect || kind == EntityKind::Text ||
                           kind == EntityKind::Point;
    if (c.thickness != 0.0 && !drawnFlat) own.add("thickness", c.thickness);
    // a kept record's groups hold its extrusion as read
    const bool placed = drawnFlat || kind == EntityKind::Ellipse || kind == EntityKind::Insert ||
                        kind == EntityKind::Attrib || kind == EntityKind::Opaque;
    if (!(c.extrusion == extrusionOf(e)) || (!(c.extrusion == Point{0, 0, 1}) && !placed)) own.add("extrusion", c.extrusion);
}

void Writer::thicknessAndExtrusion(const Entity& e) {
    if (e.common().thickness != 0.0) o.real(39, e.common().thickness);
    if (const Point n = extrusionOf(e); !(n == Point{0, 0, 1})) o.point(210, n);
}

void Writer::textFields(const Point& ins, const Point& align, double height, const std::string& value, double rotation,
                        double widthFactor, const std::string& style, int flags, int hor) {
    o.point(10, ins);
    o.real(40, height);
    o.text(1, value);
    if (rotation != 0.0) o.real(50, stableDegrees(rotation));
    if (widthFactor != 1.0) o.real(41, widthFactor);
    o.text(7, style);
    if (flags) o.integer(71, flags);
    o.integer(72, hor == 6 ? 1 : hor >= 2 && hor <= 5 ? hor : 0);
    o.point(11, align);
}

/// Kinds a file places in their own plane, by their extrusion direction.
bool Writer::planar(const Entity& e) {
    switch (e.kind()) {
    case EntityKind::Circle: case EntityKind::Arc: case EntityKind::Rect: case EntityKind::Text: case EntityKind::Attrib:
    case EntityKind::Insert: return true;
    case EntityKind::Polyline: return e.data<PolylineData>().fileForm != 3;
    default: return false;
    }
}

void Writer::entity(const Entity& e) {
    progress::stopPoint();   // a file stopped here is abandoned: the one it replaces stays
    try {
        entityGroups(e);
    } catch (const NotFinite& n) {
        throw CadError(entityWord(e) + " holds a number that is not finite in its group " + std::to_string(n.code) +
                       ", which no drawing file holds: the drawing was not saved.");
    }
}

void Writer::entityGroups(const Entity& e) {
    OwnData own;
    const auto& c = e.common();
    const std::vector<FileTag> changed = groupsToWrite(e);
    o.keep(changed.empty() ? c.fileGroups : changed);
    // the model holds world coordinates; a file wants those of the entity's own plane
    bool ocs = !(c.extrusion == Point{0, 0, 1}) && planar(e) && !is3d(e);
    const auto writeData = [&](const auto& d) { writeKind(*this, {e, own, ocs}, d); };
    std::optional<EntityVariant> placed;
    if (ocs) {   // only then a copy: the rest is written from the entity's own data
        placed = e.visit([](const auto& d) { return EntityVariant(d); });
        if (reshapedUnder(*placed, Matrix::toOcs(c.extrusion))) {
            placed.reset();
            ocs = false;
            inDrawingPlane = &e;
        } else {
            placeInPlane(*placed, c.extrusion, false);
        }
    }
    if (placed) std::visit(writeData, *placed);
    else e.visit(writeData);
    inDrawingPlane = nullptr;
    if (!e.as<PolyfaceData>() && !e.as<OpaqueData>() && !asSequence(e)) writeXData(o, e.xdata(), own);
    if (e.kind() == EntityKind::Insert && hasAttribs(e)) {
        for (const Entity* a : attributesOf(e)) entity(*a);
        seqend(e);
    }
}

/// An entity kept as read: its groups in order, with its own handle, owner, layer and pen
/// put where the common part has them, then its extended data and the records after it.
void Writer::opaque(const Entity& e, const OpaqueData& d, OwnData& own) {
    o.raw(0, d.type);
    o.handle(5, e.handle());
    std::size_t end = 0;
    bool marked = false;
    for (; end < d.tags.size() && d.tags[end].code != 0; ++end) marked = marked || (d.tags[end].code == 100 && d.tags[end].value == "AcDbEntity");
    bool ownerDone = false;
    if (!marked) {
        o.handle(330, e.block()->handle());
        commonFields(e);
        ownerDone = true;
    }
    for (std::size_t i = 0; i < end; ++i) {
        const FileTag& t = d.tags[i];
        if (!ownerDone && t.code == 100) {
            o.handle(330, e.block()->handle());
            ownerDone = true;
        }
        o.tag(t);
        if (t.code == 100 && t.value == "AcDbEntity") commonFields(e);
    }
    ownCommon(e, own);
    writeXData(o, e.xdata(), own);
    // The records after it (a mesh's vertices) belong to it: a copy of the entity must not
    // repeat their handles, and their owner is the entity as written.
    int child = -1;
    bool ownerNext = false;
    for (std::size_t i = end; i < d.tags.size(); ++i) {
        const FileTag& t = d.tags[i];
        if (t.code == 0) {
            ++child;
            ownerNext = true;
        } else if (t.code == 5) {
            const auto h = Handle::parse(t.value);
            if (!h || doc.findEntity(*h) || !childHandles.insert(h->value()).second) {
                o.handle(5, o.object("CHILD:" + e.handleText() + ":" + std::to_string(child)));
                continue;
            }
        } else if (t.code == 330 && ownerNext) {
            o.handle(330, e.handle());
            ownerNext = false;
            continue;
        } else if (t.code == 100) {
            ownerNext = false;
        }
        o.tag(t);
    }
}

bool Writer::hasAttribs(const Entity& insert) const {
    return attribOwners.count(insert.handle().value()) > 0;
}

/// Whether a polyline goes out as a POLYLINE with vertices, which writes its extended data itself.
bool Writer::asSequence(const Entity& e) {
    const auto* p = e.as<PolylineData>();
    return is3d(e) || (p && p->fileForm != 0);
}

bool Writer::is3d(const Entity& e) {
    const auto* p = e.as<PolylineData>();
    if (!p || p->vertices.empty()) return false;
    const Point n = e.common().extrusion;
    if (n == Point{0, 0, 1} || p->fileForm == 3) {
        for (const auto& v : p->vertices)
            if (v.z != p->vertices.front().z) return true;
        return false;
    }
    // A file keeps one elevation in the polyline's own plane: vertices off it (an extrusion
    // set on a drawn outline) go out as they are, in world coordinates, or its reader would
    // put them elsewhere. Round-off of turning them into that plane is no elevation.
    double size = 1.0;
    for (const auto& v : p->vertices) size = std::max({size, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    const double elevation = wcsToOcs(p->vertices.front(), n).z;
    for (const auto& v : p->vertices)
        if (std::fabs(wcsToOcs(v, n).z - elevation) > 1e-9 * size) return true;
    return false;
}

void Writer::seqend(const Entity& owner) {
    o.raw(0, "SEQEND");
    o.handle(5, o.object("SEQEND:" + owner.handleText()));
    o.handle(330, owner.handle());
    o.raw(100, "AcDbEntity");
    o.text(8, owner.layer());
}

/// A VERTEX of a polyline or mesh; its handle lasts across saves.
void Writer::vertexHead(const Entity& owner, int index, const char* subclass) {
    o.raw(0, "VERTEX");
    o.handle(5, o.object("VERTEX:" + owner.handleText() + ":" + std::to_string(index)));
    o.handle(330, owner.handle());
    o.raw(100, "AcDbEntity");
    o.text(8, owner.layer());
    if (owner.common().penStyle != penStyleByLayer) o.text(6, lineTypeName(owner.common().penStyle));   // vertices carry their polyline's pen
    o.raw(100, subclass);
}

/// Sets the vertex's groups kept as read to go out with it; answers whether they hold its flags.
bool Writer::keepVertex(const std::vector<std::vector<FileTag>>& vertexGroups, std::size_t count, std::size_t i) {
    // after vertices were added or removed the groups no longer say which vertex they were of
    if (vertexGroups.size() != count) return false;
    const std::vector<FileTag>& groups = vertexGroups[i];
    o.keep(groups);
    return std::any_of(groups.begin(), groups.end(), [](const FileTag& t) { return t.code == 70; });
}

void Writer::polyline(const Entity& e, const std::vector<Point>& pts, bool closed, OwnData& own, const std::vector<double>& bulges,
                      const std::vector<double>& widths, int fileForm, const std::vector<std::vector<FileTag>>& vertexGroups) {
    auto at = [](const std::vector<double>& values, std::size_t i) { return i < values.size() ? values[i] : 0.0; };
    const double z = pts.empty() ? 0.0 : pts.front().z;
    const bool threeD = fileForm == 3 || is3d(e);
    // one width pair for every vertex goes on the polyline itself, as files write it
    bool uniform = widths.size() == 2 * pts.size() && !widths.empty();
    for (std::size_t i = 2; uniform && i < widths.size(); ++i) uniform = widths[i] == widths[i % 2];
    if (!threeD && fileForm == 0) {
        uniform = uniform && widths[0] == widths[1];
        common(e, "LWPOLYLINE", "AcDbPolyline", own);
        o.integer(90, static_cast<long long>(pts.size()));
        o.integer(70, closed ? 1 : 0);
        if (uniform) o.real(43, widths[0]);
        if (z != 0.0) o.real(38, z);
        if (e.common().thickness != 0.0) o.real(39, e.common().thickness);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            o.point(10, pts[i], false);
            if (!uniform && (at(widths, 2 * i) != 0.0 || at(widths, 2 * i + 1) != 0.0)) {
                o.real(40, at(widths, 2 * i));
                o.real(41, at(widths, 2 * i + 1));
            }
            if (at(bulges, i) != 0.0) o.real(42, bulges[i]);
        }
        if (const Point n = extrusionOf(e); !(n == Point{0, 0, 1})) o.point(210, n);
        return;
    }
    // A 3-D polyline off its own plane (an extrusion set on a drawn outline) keeps what a plane
    // one has (arcs, widths, thickness, extrusion) beside its world vertices: other readers draw
    // it straight, ours as memory held it.
    // The widths a file gave the polyline itself, kept beside its vertices' own, stand for those of
    // the vertices that give none.
    const double startDefault = o.keptReal(40, 0.0), endDefault = o.keptReal(41, 0.0);
    uniform = uniform && !o.keeps(40) && !o.keeps(41);
    common(e, "POLYLINE", threeD ? "AcDb3dPolyline" : "AcDb2dPolyline", own);
    o.integer(66, 1);
    o.point(10, {0, 0, threeD ? 0.0 : z});
    if (e.common().thickness != 0.0) o.real(39, e.common().thickness);
    o.integer(70, (threeD ? 8 : 0) | (closed ? 1 : 0));
    if (uniform) {
        o.real(40, widths[0]);
        o.real(41, widths[1]);
    }
    if (const Point n = extrusionOf(e); !(n == Point{0, 0, 1})) o.point(210, n);
    writeXData(o, e.xdata(), own);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const bool flagged = keepVertex(vertexGroups, pts.size(), i);
        vertexHead(e, static_cast<int>(i), "AcDbVertex");
        o.raw(100, threeD ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
        o.point(10, threeD ? pts[i] : Point{pts[i].x, pts[i].y, 0.0});
        if (!uniform && at(widths, 2 * i) != startDefault) o.real(40, at(widths, 2 * i));
        if (!uniform && at(widths, 2 * i + 1) != endDefault) o.real(41, at(widths, 2 * i + 1));
        if (at(bulges, i) != 0.0) o.real(42, bulges[i]);
        if (!flagged) o.integer(70, threeD ? 32 : 0);
        o.endKept();
    }
    seqend(e);
}

void Writer::polyface(const Entity& e, const PolyfaceData& d, OwnData& own) {
    common(e, "POLYLINE", "AcDbPolyFaceMesh", own);
    o.integer(66, 1);
    o.point(10, {0, 0, 0});
    o.integer(70, 64);
    o.integer(71, static_cast<long long>(d.vertices.size()));
    o.integer(72, static_cast<long long>(d.faces.size()));
    writeXData(o, e.xdata(), own);
    int index = 0;
    for (const auto& p : d.vertices) {
        vertexHead(e, index++, "AcDbVertex");
        o.raw(100, "AcDbPolyFaceMeshVertex");
        o.point(10, p);
        o.integer(70, 192);
    }
    for (const auto& f : d.faces) {
        vertexHead(e, index++, "AcDbFaceRecord");
        o.point(10, {0, 0, 0});
        o.integer(70, 128);
        for (int k = 0; k < 4; ++k)
            if (f[static_cast<std::size_t>(k)] != 0) o.integer(71 + k, f[static_cast<std::size_t>(k)]);
    }
    seqend(e);
}

void Writer::entitiesOf(const Block& b) {
    b.forEach([&](const Entity& e) {
        if (const auto* a = e.as<AttribData>(); a && a->owner != 0) return;   // written after its insert
        entity(e);
    });
}

void Writer::entities() {
    o.raw(0, "SECTION");
    o.raw(2, "ENTITIES");
    entitiesOf(doc.modelSpace());
    entitiesOf(doc.paperSpace());
    o.raw(0, "ENDSEC");
}

}  // namespace cad::dxf
