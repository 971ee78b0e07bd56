#include "cad/dxf/DxfReading.h"

#include "cad/dxf/DerivedGroups.h"
#include "cad/dxf/DxfOpaque.h"
#include "cad/model/AffineShapes.h"
#include "cad/model/EditReach.h"
#include "cad/model/LineTypes.h"
#include "progress/Stopping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <span>

// Entities: one reader per kind, looked up by the kind's name.

namespace cad::dxf {

namespace {

/// The groups of a VERTEX record the model holds; its layer and pen are its polyline's.
const std::bitset<1000> vertexCodes = [] {
    std::bitset<1000> b;
    for (int c : {5, 330, 100, 8, 6, 10, 20, 30, 40, 41, 42}) b.set(static_cast<std::size_t>(c));
    return b;
}();

OpaqueData keptAsRead(const Record& r, std::span<const Record> children, const Record* seqend, ReadEntity& out);
void childHandles(Handle owner, std::span<const Record> children, ReadEntity& out);
PolyfaceData polyface(std::span<const Record> children);

int horizontalOf(long long dxf) { return dxf == 1 ? 6 : dxf >= 2 && dxf <= 5 ? static_cast<int>(dxf) : 0; }
int verticalOf(long long dxf) { return dxf == 3 ? 0 : dxf == 1 ? 8 : dxf == 2 ? 100 : 24; }

/// A light polyline's vertices as its groups give them. The vertices get room once, for as many
/// as the record has; bulges and widths only when one is not zero, as most are not.
class LightVertices {
public:
    /// Room for the vertices of r.
    void reserveFor(const Record& r) {
        for (const Tag* t = r.begin + 1; t < r.end && t->code < 1000; ++t) m_count += t->code == 10;
        points.reserve(m_count);
    }
    /// Takes a group of a vertex: false for one that is not, or that comes before the first.
    bool take(const Tag& t) {
        if (t.code == 10) {
            points.push_back({real(t), 0, 0});
            return true;
        }
        if (points.empty()) return false;
        switch (t.code) {
        case 20: points.back().y = real(t); return true;
        case 42: set(bulges, real(t), points.size() - 1, 1); return true;
        case 40:   // the starting width
        case 41: set(widths, real(t), 2 * (points.size() - 1) + (t.code == 41), 2); return true;
        default: return false;
        }
    }

    std::vector<Point> points;
    std::vector<double> bulges, widths;   // empty, or as many as there are vertices (two each)

private:
    void set(std::vector<double>& values, double v, std::size_t at, std::size_t perVertex) {
        if (values.empty() && v == 0.0 && !std::signbit(v)) return;   // a -0 is kept as written
        values.resize(perVertex * m_count);
        values[at] = v;
    }
    std::size_t m_count = 0;   // groups 10 in the record: its vertices, or a few more in damage
};

/// field takes value when it is a T.
template <class T, class Field> void takeIf(const XValue& value, Field& field) {
    if (const T* v = std::get_if<T>(&value)) field = *v;
}

/// A setting our own extended data gives an entity of any kind, by its key: one pass over the
/// few keys an entity has rather than a lookup of each setting. A key of the kind's own, or a
/// value of another type, leaves the entity as made.
void commonSetting(CommonData& c, std::string_view key, const XValue& value) {
    if (key == "label") takeIf<std::string>(value, c.label);
    else if (key == "highlight") takeIf<std::int32_t>(value, c.highlight);
    else if (key == "penWidth") takeIf<double>(value, c.penWidth);
    else if (key == "fillMode") takeIf<std::int32_t>(value, c.fillMode);
    else if (key == "fillColor") takeIf<std::int32_t>(value, c.fillColor);
    else if (key == "fillBkColor") takeIf<std::int32_t>(value, c.fillBkColor);
    else if (key == "hatchScale") takeIf<double>(value, c.hatchScale);
    else if (key == "hatchBlock") takeIf<std::string>(value, c.hatchBlock);
    else if (key == "thickness") takeIf<double>(value, c.thickness);
}

/// An entity's groups as its kind's reader takes them: gathered by Reader::entity, which adopts
/// what the reader puts in v.
struct EntityGroups : FirstGroups {
    ReadEntity& out;
    const Record& r;
    std::span<const Record> children;
    const Record* seqend;
    std::string_view type;
    Handle h;
    CommonData& c;
    const Points& p;
    const OwnMap& own;
    LightVertices* lw;   // of a light polyline
    Handle& imageDef;
    EntityValue& v;
    /// Whether the entity's own plane is tilted from the drawing's, so that a circle or an arc
    /// in it is neither in the drawing's plane, where the model holds them.
    bool tilted() const { return !isPlanarSimilarity(Matrix::fromOcs(c.extrusion)); }
    /// 2-D kinds are placed in their own plane: the model holds them in world coordinates.
    template <class T> T world(T data) const {
        if (c.extrusion == Point{0, 0, 1}) return data;
        EntityVariant placed = std::move(data);
        placeInPlane(placed, c.extrusion, true);
        return std::get<T>(std::move(placed));
    }
};

/// The entity's groups kept as read less those of the codes, which the model holds after all.
void dropKept(CommonData& c, std::initializer_list<int> codes) {
    if (c.fileGroups.empty()) return;
    std::vector<FileTag> kept = c.fileGroups;
    dropGroups(kept, [&](const FileTag& t) { return std::find(codes.begin(), codes.end(), t.code) != codes.end(); });
    c.fileGroups = std::move(kept);
}

/// The entity saved as the file gave it, every group kept itself: for a kind the model holds
/// only in part, and for one whose measures, worked out from its groups, pass what a double holds.
void keepAsRead(EntityGroups& g) {
    g.c.fileGroups.clear();
    g.v.data = keptAsRead(g.r, g.children, g.seqend, g.out);
}

void line(EntityGroups& g) {
    const Points& p = g.p;
    EntityValue& v = g.v;
    v.data = LineData{p.get(10), p.get(11)};
}

void circle(EntityGroups& g) {
    if (g.tilted()) return keepAsRead(g);
    const Points& p = g.p;
    EntityValue& v = g.v;
    CircleData circle = g.world(CircleData{p.get(10), g.num(40, 0.0)});
    ownValue(g.own, "center", circle.center);   // exact values of ours
    v.data = circle;
}

void arc(EntityGroups& g) {
    if (g.tilted()) return keepAsRead(g);
    const Points& p = g.p;
    const OwnMap& own = g.own;
    EntityValue& v = g.v;
    ArcData a = g.world(ArcData{p.get(10), g.num(40, 0.0), g.angle(50), g.angle(51)});
    Point exact;
    if (ownValue(own, "angles", exact)) a.startAngle = exact.x, a.endAngle = exact.y;
    ownValue(own, "center", a.center);
    v.data = a;
}

void ellipse(EntityGroups& g) {
    CommonData& c = g.c;
    const Points& p = g.p;
    const OwnMap& own = g.own;
    EntityValue& v = g.v;
    const Point axis = p.get(11);
    const double major = 2.0 * std::hypot(axis.x, axis.y, axis.z);
    EllipseData e{p.get(10), major, major * g.num(40, 1.0), std::atan2(axis.y, axis.x), g.num(41, 0.0), g.num(42, 2 * std::numbers::pi)};
    if (!std::isfinite(e.minorLength)) return keepAsRead(g);   // an axis too long for a double: NaN or infinite
    if (seenFromBelow(c.extrusion)) {   // its parameter runs clockwise seen from above
        const double start = e.startAngle;
        e.startAngle = 0.0 - e.endAngle;
        e.endAngle = 0.0 - start;
    }
    Point exact;
    if (ownValue(own, "ellipse", exact)) {
        if (exact.y > exact.x) {   // written about its longer axis
            e.startAngle += std::numbers::pi / 2;
            e.endAngle += std::numbers::pi / 2;
        }
        e.majorLength = exact.x, e.minorLength = exact.y, e.majorAngle = exact.z;
    }
    v.data = e;
}

void polyline(EntityGroups& g) {
    const std::span<const Record> children = g.children;
    std::string_view type = g.type;
    Handle h = g.h;
    const Points& p = g.p;
    const OwnMap& own = g.own;
    EntityValue& v = g.v;
    if (type == "POLYLINE" && (g.whole(70, 0) & 16)) return keepAsRead(g);
    const long long flags = g.whole(70, 0);
    if (type == "POLYLINE" && (flags & 64)) {
        v.data = polyface(children);
        childHandles(h, children, g.out);
    } else {
        PolylineData pl;
        if (LightVertices* lw = g.lw) {
            const double z = g.num(38, 0.0);
            for (auto& q : lw->points) q.z = z;
            pl.vertices = std::move(lw->points);
            const std::size_t n = pl.vertices.size();
            if (std::any_of(lw->bulges.begin(), lw->bulges.end(), [](double b) { return b != 0.0; })) {
                lw->bulges.resize(n);
                pl.bulges = std::move(lw->bulges);
            }
            const double constant = g.num(43, 0.0);
            if (constant != 0.0) lw->widths.assign(2 * n, constant);
            if (!lw->widths.empty()) lw->widths.resize(2 * n);
            pl.widths = std::move(lw->widths);
        } else {
            pl.fileForm = flags & 8 ? 3 : 2;
            const double startWidth = g.num(40, 0.0), endWidth = g.num(41, 0.0);   // for vertices that give none
            const bool threeD = pl.fileForm == 3;
            bool vertexGroups = false, ownWidths = false, defaultWidths = false;
            pl.vertices.reserve(children.size());
            pl.bulges.reserve(children.size());
            pl.widths.reserve(2 * children.size());
            for (const Record& vr : children) {
                Points vp;
                double bulge = 0.0, from = startWidth, to = endWidth;
                bool own = false;
                std::vector<FileTag> groups;
                GroupKeeper keeper(&vertexCodes, groups, threeD ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
                for (const Tag* t = vr.begin + 1; t < vr.end && t->code < 1000; ++t) {
                    if (t->code == 42) bulge = real(*t);
                    else if (t->code == 40) from = real(*t), own = true;
                    else if (t->code == 41) to = real(*t), own = true;
                    else vp.set(*t);
                    if (t->code != 70 || integer(*t) != (threeD ? 32 : 0)) keeper.take(*t);   // the usual flags are written anyway
                }
                pl.vertices.push_back(vp.get(10));
                pl.bulges.push_back(bulge);
                pl.widths.push_back(from);
                pl.widths.push_back(to);
                vertexGroups = vertexGroups || !groups.empty();
                pl.vertexGroups.push_back(std::move(groups));
                ownWidths = ownWidths || own;
                defaultWidths = defaultWidths || !own;
            }
            // the polyline's own widths stand for those of vertices that give none: kept only
            // beside vertices that give theirs, else the model holds them by vertex
            if (!(ownWidths && defaultWidths)) dropKept(g.c, {40, 41});
            if (!vertexGroups) pl.vertexGroups.clear();
            if (pl.fileForm == 2) {   // a 2-D polyline's vertices lie at its elevation
                const double z = p.get(10).z;
                for (auto& q : pl.vertices) q.z = z;
            }
        }
        // a drawing keeps what it reads: no room beyond the vertices, none for plain segments
        if (!hasBulges(pl)) pl.bulges = std::vector<double>();
        if (std::all_of(pl.widths.begin(), pl.widths.end(), [](double w) { return w == 0.0; })) pl.widths = std::vector<double>();
        pl.vertices.shrink_to_fit();
        // A 3-D polyline's vertices are world points. One that leaves its plane goes out as one
        // anyway, and so does one with an extrusion: a plane polyline set off its own plane.
        const bool worldVertices = pl.fileForm == 3;
        if (worldVertices && (!(g.c.extrusion == Point{0, 0, 1}) ||
                              std::any_of(pl.vertices.begin(), pl.vertices.end(), [&](const Point& q) { return q.z != pl.vertices.front().z; })))
            pl.fileForm = 0;
        if (!worldVertices) pl = g.world(std::move(pl));
        childHandles(h, children, g.out);
        pl.flag = static_cast<int>(flags & 1) | (ownInt(own, "flag", 0) & ~1);
        pl.splineFlag = static_cast<SplineFlag>(std::clamp(ownInt(own, "splineFlag", 0), 0, 2));
        Point rectAt, size;
        if (ownValue(own, "rect", rectAt) && ownValue(own, "size", size)) v.data = RectData{rectAt, size.x, size.y, size.z};
        else v.data = std::move(pl);
    }
}

void text(EntityGroups& g) {
    const Points& p = g.p;
    const OwnMap& own = g.own;
    EntityValue& v = g.v;
    TextData t;
    t.insertionPoint = p.get(10);
    t.alignmentPoint = p.get(11, t.insertionPoint);
    t.height = g.num(40, 1.0);
    t.textString = g.str(1);
    t.rotation = g.angle(50);
    t.widthFactor = g.num(41, 1.0);
    t.styleName = g.name(7, t.styleName);
    t.flag = static_cast<int>(g.whole(71, 0));
    t.horJustify = ownInt(own, "horJustify", horizontalOf(g.whole(72, 0)));
    t.verJustify = ownInt(own, "verJustify", verticalOf(g.whole(73, 0)));
    t = g.world(std::move(t));
    ownValue(own, "rotation", t.rotation);
    ownValue(own, "insertion", t.insertionPoint);
    ownValue(own, "alignment", t.alignmentPoint);
    if (Point size; ownValue(own, "heightWidth", size)) t.height = size.x, t.widthFactor = size.y;
    v.data = std::move(t);
}

void attribute(EntityGroups& g) {
    std::string_view type = g.type;
    const Points& p = g.p;
    const OwnMap& own = g.own;
    EntityValue& v = g.v;
    AttribData a;
    a.insertionPoint = p.get(10);
    a.height = g.num(40, 1.0);
    a.valueString = g.str(1);
    a.tagString = g.str(2);
    a.prompt = g.str(3);
    a.rotation = g.angle(50);
    a.styleName = g.name(7, a.styleName);
    a.horJustify = horizontalOf(g.whole(72, 0));
    // a definition we wrote before had its vertical alignment in 73
    a.verJustify = ownInt(own, "verJustify", verticalOf(g.whole(74, type == "ATTDEF" ? g.whole(73, 0) : 0)));
    a.flags = static_cast<int>(g.whole(70, 0));
    a = g.world(std::move(a));
    ownValue(own, "rotation", a.rotation);
    ownValue(own, "insertion", a.insertionPoint);
    if (Point size; ownValue(own, "heightWidth", size)) a.height = size.x;
    v.data = std::move(a);
}

void insert(EntityGroups& g) {
    const Points& p = g.p;
    const OwnMap& own = g.own;
    EntityValue& v = g.v;
    InsertData d;
    d.blockName = g.name(2);
    d.insertionPoint = p.get(10);
    d.xScale = g.num(41, 1.0);
    d.yScale = g.num(42, 1.0);
    d.zScale = g.num(43, 1.0);
    d.rotation = g.angle(50);
    // an array has 16-bit counts; more copies than that is damage
    d.columns = static_cast<int>(std::clamp(g.whole(70, 1), 1LL, 32767LL));
    d.rows = static_cast<int>(std::clamp(g.whole(71, 1), 1LL, 32767LL));
    d.columnSpacing = g.num(44, 0.0);
    d.rowSpacing = g.num(45, 0.0);
    d = g.world(std::move(d));
    ownValue(own, "rotation", d.rotation);
    ownValue(own, "insertion", d.insertionPoint);
    if (Point scales; ownValue(own, "scales", scales)) d.xScale = scales.x, d.yScale = scales.y, d.zScale = scales.z;
    v.data = d;
}

void dimension(EntityGroups& g) {
    const Points& p = g.p;
    const OwnMap& own = g.own;
    EntityValue& v = g.v;
    DimensionData d;
    d.definitionPoint = p.get(10);
    d.textPoint = p.get(11);
    d.dimType = static_cast<int>(g.whole(70, 0));
    d.dimText = g.str(1);
    d.styleName = g.name(3, d.styleName);
    d.geometryBlock = g.name(2);
    const int kind = d.dimType & 7;
    d.point1 = p.get(kind == 3 || kind == 4 ? 15 : 13);
    d.point2 = p.get(14);
    d.point3 = p.get(15);
    d.point4 = p.get(16);
    d.rotation = g.angle(50);
    ownValue(own, "rotation", d.rotation);
    ownValue(own, "points", d.point3);
    if (!g.c.fileGroups.empty()) {
        std::vector<FileTag> kept = g.c.fileGroups;
        dropDerived(kept, derivedGroups(d));
        g.c.fileGroups = std::move(kept);
    }
    ownValue(own, "point4", d.point4);
    v.data = std::move(d);
}

void image(EntityGroups& g) {
    const Points& p = g.p;
    const OwnMap& own = g.own;
    Handle& imageDef = g.imageDef;
    EntityValue& v = g.v;
    ImageData d;
    d.insertionPoint = p.get(10);
    const Point u = p.get(11, {1, 0, 0}), size = p.get(13, {1, 1, 0});
    d.pixelWidth = size.x;
    d.pixelHeight = size.y;
    d.imageScale = std::hypot(u.x, u.y, u.z);
    if (!std::isfinite(d.imageScale)) return keepAsRead(g);
    d.rotation = std::atan2(u.y, u.x);
    Point sr;
    if (ownValue(own, "scaleRotation", sr)) d.imageScale = sr.x, d.rotation = sr.y;
    d.display = ownInt(own, "display", (g.whole(70, 1) & 1) ? 1 : 16);
    v.data = std::move(d);
    if (g.first.count(340)) imageDef = handle(*g.first[340]);
}

void point(EntityGroups& g) {
    const Points& p = g.p;
    EntityValue& v = g.v;
    v.data = PointData{p.get(10)};
}

/// The kinds the model takes apart, by name; any other is kept as read.
const struct KindReader {
    std::string_view type;
    void (*read)(EntityGroups&);
} kindReaders[] = {
    {"ARC", arc},
    {"ATTDEF", attribute},
    {"ATTRIB", attribute},
    {"CIRCLE", circle},
    {"DIMENSION", dimension},
    {"ELLIPSE", ellipse},
    {"IMAGE", image},
    {"INSERT", insert},
    {"LINE", line},
    {"LWPOLYLINE", polyline},
    {"POINT", point},
    {"POLYLINE", polyline},
    {"TEXT", text},
};

/// The groups the model holds of each kind, in the order of kindReaders.
const auto modelledByKind = [] {
    std::array<const std::bitset<1000>*, std::size(kindReaders)> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = modelledCodes(kindReaders[i].type);
    return codes;
}();

}  // namespace

/// An entity with the vertices or attributes and the sequence end that follow it.
std::size_t Reader::entityEnd(std::size_t i) {
    const std::string_view type = typeAt(i);
    const bool sequence = type == "POLYLINE" || type == "INSERT";
    i = recordEnd(i);
    if (!sequence) return i;
    while (typeAt(i) == "VERTEX" || typeAt(i) == "ATTRIB") i = recordEnd(i);
    return typeAt(i) == "SEQEND" ? recordEnd(i) : i;
}

std::size_t Reader::entities(int startLine) {
    release();
    entityPieces();
    return streamed(startLine, [&](std::size_t i) { return entityEnd(i); }, [&](const std::vector<Record>& recs) { entityRecords(recs, nullptr); });
}

EntityRecords entityRecordsAt(const std::vector<Record>& recs, std::size_t i) {
    const std::string_view type = recs[i].type();
    const bool polyline = isKind(type, "POLYLINE");
    if (!polyline && !isKind(type, "INSERT")) {
        const bool part = isKind(type, "VERTEX") || isKind(type, "ATTRIB") || isKind(type, "SEQEND");
        return {i, i + 1, false, false, part};
    }
    std::size_t j = i + 1;
    while (j < recs.size() && (isKind(recs[j].type(), "VERTEX") || isKind(recs[j].type(), "ATTRIB"))) ++j;
    const bool sequenceEnd = j < recs.size() && isKind(recs[j].type(), "SEQEND");
    return {i, sequenceEnd ? j + 1 : j, sequenceEnd, polyline && !sequenceEnd};
}

void Reader::entityRecords(const std::vector<Record>& recs, Block* into) {
    for (std::size_t i = 0; i < recs.size();) {
        const EntityRecords e = entityRecordsAt(recs, i);
        if (e.lacksSequenceEnd) broken(recs[i].line(), "the POLYLINE has no SEQEND.");
        if (e.stray) {   // recovering, dropped: saved on its own it would be no entity at all
            broken(recs[i].line(), "the " + std::string(recs[i].type()) + " follows no POLYLINE or INSERT.");
            i = e.end;
            continue;
        }
        EntityValue value;
        ReadEntity read = readEntity(recs, e, value);
        read.take(std::move(value));
        adopt(std::move(read), into);
        i = e.end;
    }
}

/// The groups of a record as read, up to its extended data; all of them when asked.
std::vector<FileTag> Reader::fileTags(const Record& r, bool withXData) {
    std::vector<FileTag> out;
    out.reserve(static_cast<std::size_t>(r.end - r.begin));
    for (const Tag* t = r.begin + 1; t < r.end && (withXData || t->code < 1000); ++t) out.push_back({t->code, rawText(*t)});
    return out;
}

namespace {

/// An entity of a kind the model does not take apart, with the records that follow it.
OpaqueData keptAsRead(const Record& r, std::span<const Record> children, const Record* seqend, ReadEntity& out) {
    OpaqueData o{std::string(r.type()), opaqueEntityTags(r.type(), Reader::fileTags(r, false))};
    std::vector<const Record*> following;
    for (const Record& c : children) following.push_back(&c);
    if (seqend) following.push_back(seqend);
    for (const Record* c : following) {
        std::vector<FileTag> tags = withSubclassMarkers(c->type(), Reader::fileTags(*c, true));
        auto h = std::find_if(tags.begin(), tags.end(), [](const FileTag& t) { return t.code == 5; });
        o.tags.push_back({0, std::string(c->type())});
        if (h == tags.end()) {   // the format we write needs one: the drawing gives it
            out.rareParts().unnamed.push_back(o.tags.size());
            tags.insert(tags.begin(), FileTag{5, std::string()});
        } else {
            out.note(Handle::parse(h->value).value_or(Handle()));
        }
        o.tags.insert(o.tags.end(), std::make_move_iterator(tags.begin()), std::make_move_iterator(tags.end()));
    }
    // Recovered without the end of its sequence, it gets one: what it saves, OPEN reads whole.
    if (!seqend && isKind(r.type(), "POLYLINE")) {
        std::string layer = "0";
        for (const Tag* t = r.begin + 1; t < r.end && t->code < 1000; ++t)
            if (t->code == 8 && !t->value().empty()) layer = rawText(*t);
        o.tags.push_back({0, "SEQEND"});
        out.rareParts().unnamed.push_back(o.tags.size());
        for (FileTag t : {FileTag{5, ""}, FileTag{330, ""}, FileTag{100, "AcDbEntity"}, FileTag{8, layer}}) o.tags.push_back(std::move(t));
    }
    return o;
}

/// Vertices and sequence ends keep their handles across a save.
void childHandles(Handle owner, std::span<const Record> children, ReadEntity& out) {
    int index = 0;
    for (const Record& vr : children)
        for (const Tag* t = vr.begin + 1; t < vr.end; ++t)
            if (t->code == 5) out.rareParts().objectHandles.emplace_back("VERTEX:" + owner.text() + ":" + std::to_string(index++), handle(*t));
}

PolyfaceData polyface(std::span<const Record> children) {
    PolyfaceData mesh;
    for (const Record& vr : children) {
        Points vp;
        long long flags = 0;
        std::array<int, 4> face{0, 0, 0, 0};
        for (const Tag* t = vr.begin + 1; t < vr.end; ++t) {
            if (t->code == 70) flags = integer(*t);
            else if (t->code >= 71 && t->code <= 74) face[static_cast<std::size_t>(t->code - 71)] = static_cast<int>(integer(*t));
            else vp.set(*t);
        }
        if ((flags & 128) && !(flags & 64)) mesh.faces.push_back(face);
        else mesh.vertices.push_back(vp.get(10));
    }
    return mesh;
}

ReadEntity readEntity(const Record& r, std::span<const Record> children, const Record* seqend, EntityValue& v) {
    ReadEntity out;
    const std::string_view type = r.type();
    CommonData& c = v.common;
    Points p;
    CodeMap<const Tag*> first;
    LightVertices lightVertices;   // empty unless the entity is a light polyline
    LightVertices* lw = nullptr;
    if (isKind(type, "LWPOLYLINE")) {
        lightVertices.reserveFor(r);
        lw = &lightVertices;
    }
    Handle& h = out.handle;
    const Tag* xstart = r.end;
    const KindReader* const reader = readerOf(kindReaders, type);
    std::vector<FileTag> keptGroups;
    GroupKeeper kept(reader ? modelledByKind[static_cast<std::size_t>(reader - kindReaders)] : nullptr, keptGroups, {});
    for (const Tag* t = r.begin + 1; t < r.end; ++t) {
        const int code = t->code;
        if (code >= 1000) {
            xstart = t;
            break;
        }
        kept.take(*t);
        switch (code) {
        case 5: h = handle(*t); out.note(h); break;
        case 8:   // only an empty text reads as empty: the kept text is not read to ask
            c.layer = t->value().empty() ? Name("0") : nameOf(*t);
            break;
        case 6: {
            bool known = false;
            c.penStyle = penStyleOf(text(*t), &known);
            if (!known) {   // one of the file's own: named as read, drawn as its layer's
                c.penStyle = penStyleByLayer;
                kept.keep(*t);
            }
            break;
        }
        case 62: c.color = colorFromDxf(dxfColor(*t, colorToDxf(colorByLayer))); break;
        case 370: c.lineWeight = lineWeight(*t, CommonData().lineWeight); break;
        case 48: c.lineTypeScale = real(*t); break;
        case 39: c.thickness = real(*t); break;
        case 67: out.paper = integer(*t) == 1; break;
        case 102:   // an application group: kept whole
            while (t + 1 < r.end && !(t->code == 102 && t->value() == "}")) kept.take(*++t);
            break;
        default:
            if (lw && lw->take(*t)) break;
            if (!p.set(*t)) first.tryEmplace(code, t);
        }
    }
    c.fileGroups = std::move(keptGroups);
    if (p.has(210)) c.extrusion = p.get(210);
    XDataReader x;   // made empty at little cost: it makes room for our own values as they come
    if (xstart != r.end) {   // as few records have
        x.read(xstart, r.end);
        v.xdata = std::move(x.xdata);
    }
    const OwnMap& own = x.own;
    own.forEach([&](std::string_view key, const XValue& value) { commonSetting(c, key, value); });

    EntityGroups g{{first}, out, r, children, seqend, type, h, c, p, own, lw, out.imageDef, v};
    if (reader) reader->read(g);
    else v.data = keptAsRead(r, children, seqend, out);
    // measures worked out from finite groups that pass what a double holds (a point of a tilted
    // plane near the largest double turned into the drawing's): the file's own groups stay
    if (reader && !holdsFinite(v.data)) keepAsRead(g);
    // written in the drawing's plane, as its tilted one could not hold its shape
    if (!own.empty() && !std::holds_alternative<OpaqueData>(v.data)) ownValue(own, "extrusion", c.extrusion);
    if (std::holds_alternative<InsertData>(v.data))
        for (const Record& child : children)
            if (child.type() == "ATTRIB") {
                EntityValue value;
                ReadEntity& attribute = out.rareParts().attributes.emplace_back(readEntity(child, {}, nullptr, value));
                attribute.take(std::move(value));
            }
    return out;
}

}  // namespace

ReadEntity readEntity(const std::vector<Record>& recs, const EntityRecords& e, EntityValue& value) {
    const std::span<const Record> children(recs.data() + e.first + 1, recs.data() + (e.sequenceEnd ? e.end - 1 : e.end));
    ReadEntity out = readEntity(recs[e.first], children, e.sequenceEnd ? &recs[e.end - 1] : nullptr, value);
    if (e.sequenceEnd)
        for (const Tag* t = recs[e.end - 1].begin; t < recs[e.end - 1].end; ++t)
            if (t->code == 5) out.rareParts().sequenceEnd.push_back(handle(*t));
    return out;
}

void ReadEntity::makeEntity(EntityValue&& value) {
    keepsGroups = std::holds_alternative<OpaqueData>(value.data) || !value.common.fileGroups.empty();
    made = std::make_unique<Entity>(nullptr, handle, std::move(value));
}

void ReadEntity::take(EntityValue&& value) {
    if (rare && !rare->unnamed.empty()) rare->unmade = std::make_unique<EntityValue>(std::move(value));
    else makeEntity(std::move(value));
}

Entity& Reader::adopt(ReadEntity&& read, Block* into) {
    progress::stopPoint();   // into a drawing of its own, which a stop leaves unopened
    noteHandle(Handle(read.maxHandle));
    if (read.rare) {
        if (read.rare->unmade) {   // only kept as read has unnamed groups
            OpaqueData& o = std::get<OpaqueData>(read.rare->unmade->data);
            for (const std::size_t at : read.rare->unnamed) o.tags[at].value = m_doc.newHandle().text();
            read.makeEntity(std::move(*read.rare->unmade));
        }
        for (const auto& [key, h] : read.rare->objectHandles) m_doc.setObjectHandle(key, h);
    }
    const Name& layer = read.made->common().layer;
    if (!m_knownLayers.count(&layer.str())) {   // spares the table's lookup for every entity
        if (!m_doc.layers().find(layer)) m_doc.layers().add(layer);
        m_knownLayers.insert(&layer.str());
    }
    Block& block = into && !into->isLayout() ? *into : read.paper || (into && into == &m_doc.paperSpace()) ? m_doc.paperSpace() : m_doc.modelSpace();
    const Handle h = read.handle;
    Entity& e = m_doc.adoptEntity(block, std::move(read.made));
    if (h && e.handle() != h) m_renamed[h] = e.handle();
    if (read.keepsGroups) m_kept.push_back(&e);
    if (read.imageDef) m_imageDefOf.emplace_back(&e, read.imageDef);
    if (!read.rare) return e;
    for (ReadEntity& attribute : read.rare->attributes) {
        Entity& a = adopt(std::move(attribute), &block);
        if (a.block() == &block)   // not one sent to paper space
            a.change<AttribData>().owner = e.handle().value();
    }
    if (e.kind() != EntityKind::Opaque)   // one kept as read holds its own
        for (const Handle end : read.rare->sequenceEnd) m_doc.setObjectHandle("SEQEND:" + e.handle().text(), end);
    return e;
}

}  // namespace cad::dxf
