#include "cad/dxf/DxfReading.h"

#include "cad/dxf/DerivedGroups.h"

#include "cad/model/LineTypes.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

// The TABLES section: one reader per table, looked up by the table's name.

namespace cad::dxf {

namespace {

std::bitset<1000> codeSet(std::initializer_list<int> codes) {
    std::bitset<1000> b;
    for (int c : {105, 330, 100, 2}) b.set(static_cast<std::size_t>(c));   // handle, owner, markers, name
    for (int c : codes) b.set(static_cast<std::size_t>(c));
    return b;
}

/// The groups of each table's records the model holds; the others are kept beside them, each
/// after the subclass it stood in (that of the record when the file gives none), and written back.
struct HeldGroups {
    std::string_view type;
    std::bitset<1000> codes;
    std::string_view subclass;
};
const HeldGroups heldGroups[] = {
    {"LAYER", codeSet({5, 70, 62, 6, 370}), "AcDbLayerTableRecord"},
    {"STYLE", codeSet({5, 70, 40, 41, 50, 71, 3}), "AcDbTextStyleTableRecord"},
    // its handle is 105 (5 is the arrow block's name in a file of release 12); the text style by its
    // handle (340)
    {"DIMSTYLE", codeSet({70, 40, 41, 42, 44, 140, 144, 147, 71, 47, 75, 77, 145, 177, 178, 179, 271, 275, 277, 340}),
     "AcDbDimStyleTableRecord"},
    {"VIEW", codeSet({5, 10, 20, 40, 41}), "AcDbViewTableRecord"},
    {"VPORT", codeSet({5, 12, 22, 14, 24, 15, 25, 40, 41, 75, 76}), "AcDbViewportTableRecord"},
};

/// A table record's groups as its table's reader takes them.
struct RecordGroups : FirstGroups {
    Reader& reader;
    const std::string& name;
    Handle h;
    const Points& p;
    const XDataReader& x;
    std::vector<FileTag>& keptGroups;   // those the model has no field for
};

void layer(RecordGroups& g) {
    const std::string& name = g.name;
    Handle h = g.h;
    const XDataReader& x = g.x;
    Layer l;
    l.name = name;
    const long long flags = g.whole(70, 0);
    l.frozen = flags & 1;
    l.locked = flags & 4 ? 1 : ownInt(x.own, "locked", 0);
    const long long color = g.whole(62, 7);
    l.on = color >= 0;
    const long long shade = std::llabs(color);   // a layer has a colour of 1 to 255
    l.color = shade >= 1 && shade <= 255 ? static_cast<int>(shade) : 7;
    l.penStyle = g.first.count(6) ? penStyleOf(g.str(6)) : 0;
    l.lineWeight = g.weight(370, Layer().lineWeight);
    l.xdata = x.xdata;
    l.fileGroups = std::move(g.keptGroups);
    Layer& mine = g.reader.namedRecord(g.reader.m_doc.layers(), name, h);
    l.handle = mine.handle;
    mine = l;
}

void textStyle(RecordGroups& g) {
    const std::string& name = g.name;
    Handle h = g.h;
    const XDataReader& x = g.x;
    TextStyle& t = g.reader.namedRecord(g.reader.m_doc.textStyles(), name, h);
    t.height = g.num(40, 0.0);
    t.widthFactor = g.num(41, 1.0);
    t.oblique = g.angle(50);
    t.generationFlags = static_cast<std::int16_t>(g.whole(71, 0));
    t.fontName = g.str(3);
    t.fontStyle = static_cast<std::int16_t>(ownInt(x.own, "fontStyle", 0));
    t.fileGroups = std::move(g.keptGroups);
    dropDerived(t.fileGroups, derivedGroups(t));
}

void dimensionStyle(RecordGroups& g) {
    const std::string& name = g.name;
    Handle h = g.h;
    const XDataReader& x = g.x;
    DimStyle& d = g.reader.namedRecord(g.reader.m_doc.dimStyles(), name, h);
    d.scale = g.num(40, d.scale);
    d.arrowSize = g.num(41, d.arrowSize);
    d.extLineOffset = g.num(42, d.extLineOffset);
    d.extLineExtend = g.num(44, d.extLineExtend);
    d.textHeight = g.num(140, d.textHeight);
    d.linearScaleFactor = g.num(144, d.linearScaleFactor);
    d.textDistance = g.num(147, d.textDistance);
    d.toleranceShown = static_cast<std::int16_t>(g.whole(71, 0));
    d.toleranceLimits = g.num(47, 0.0);
    d.extLinesShown = g.whole(75, 0) ? 0 : 1;
    d.textPosition = static_cast<std::int16_t>(g.whole(77, d.textPosition));
    d.textAlign = g.num(145, d.textAlign);
    d.extLineColor = static_cast<std::int16_t>(g.color(177, 0));
    d.textColor = static_cast<std::int16_t>(g.color(178, 0));
    d.angularPrecision = static_cast<std::int16_t>(g.whole(179, 0));
    d.linearPrecision = static_cast<std::int16_t>(g.whole(271, 4));
    d.angularUnits = static_cast<int>(g.whole(275, 0));
    d.linearUnits = static_cast<int>(g.whole(277, 2));
    d.fileGroups = std::move(g.keptGroups);
    dropDerived(d.fileGroups, derivedGroups(d));
    if (const Tag* const* styleHandle = g.first.find(340)) {
        const Handle named = handle(**styleHandle);
        const auto& styles = g.reader.m_doc.textStyles().items();
        const auto style = std::find_if(styles.begin(), styles.end(), [&](const TextStyle& t) { return t.handle == named; });
        if (style != styles.end()) d.textStyle = style->name;
        else d.fileGroups.push_back({340, rawText(**styleHandle)});   // a style the file names elsewhere: kept as read
    }
    ownValue(x.own, "textStyle", d.textStyle);
    ownValue(x.own, "arrowBlock", d.arrowBlock);
}

void view(RecordGroups& g) {
    const std::string& name = g.name;
    Handle h = g.h;
    const Points& p = g.p;
    NamedView& v = g.reader.namedRecord(g.reader.m_doc.views(), name, h);
    v.center = p.get(10);
    v.height = g.num(40, 1.0);
    v.width = g.num(41, 1.0);
    v.fileGroups = std::move(g.keptGroups);
    dropDerived(v.fileGroups, derivedGroups(v));
}

void viewport(RecordGroups& g) {
    const std::string& name = g.name;
    Handle h = g.h;
    const Points& p = g.p;
    const XDataReader& x = g.x;
    if (!sameName(name, "*Active") || g.reader.m_sawActive) return;
    g.reader.m_sawActive = true;
    g.reader.m_doc.setObjectHandle("VPORT:*Active", h);
    DrawingSettings& s = g.reader.m_settings;
    s.viewCenter = p.get(12, s.viewCenter);
    const Point snap = p.get(14, {s.snapX, s.snapY, 0}), grid = p.get(15, {s.gridX, s.gridY, 0});
    s.snapX = snap.x;
    s.snapY = snap.y;
    s.gridX = grid.x;
    s.gridY = grid.y;
    s.viewHeight = g.num(40, s.viewHeight);
    s.viewWidth = s.viewHeight * g.num(41, s.viewHeight > 0 ? s.viewWidth / s.viewHeight : 1.0);
    s.snapMode = g.whole(75, 0) != 0;
    s.gridMode = g.whole(76, 0) != 0;
    ownValue(x.own, "penWidth", s.penWidth);
    s.fillMode = ownInt(x.own, "fillMode", s.fillMode);
    s.fillColor = ownInt(x.own, "fillColor", s.fillColor);
    s.fillBkColor = ownInt(x.own, "fillBkColor", s.fillBkColor);
    s.horJustify = ownInt(x.own, "horJustify", s.horJustify);
    s.verJustify = ownInt(x.own, "verJustify", s.verJustify);
    g.reader.m_penStyle = ownInt(x.own, "penStyle", -1);
    s.viewportGroups = std::move(g.keptGroups);
    dropDerived(s.viewportGroups, viewportDerivedGroups());
}

void blockRecord(RecordGroups& g) {
    const std::string& name = g.name;
    Handle h = g.h;
    g.reader.m_blockRecords[name] = h;
    if (g.first.count(340)) g.reader.m_layoutOf[name] = handle(*g.first[340]);
}

/// The tables the model takes apart, by name.
const struct TableReader {
    std::string_view type;
    void (*read)(RecordGroups&);
} tableReaders[] = {
    {"BLOCK_RECORD", blockRecord},
    {"DIMSTYLE", dimensionStyle},
    {"LAYER", layer},
    {"STYLE", textStyle},
    {"VIEW", view},
    {"VPORT", viewport},
};

}  // namespace

void Reader::tables(std::size_t end) {
    for (const Record& r : records(m_pos, end)) {
        if (r.type() == "TABLE") {
            for (const Tag* t = r.begin; t < r.end; ++t)
                if (t->code == 2) m_table = std::string(t->value());
            for (const Tag* t = r.begin; t < r.end; ++t)
                if (t->code == 5) m_doc.setObjectHandle("TABLE:" + m_table, handle(*t));
            continue;
        }
        if (r.type() == "ENDTAB") continue;
        tableRecord(r);
    }
}

void Reader::tableRecord(const Record& r) {
    std::string name;
    Handle h;
    CodeMap<const Tag*> first;
    Points p;
    const Tag* xstart = r.end;
    std::vector<FileTag> keptGroups;
    const HeldGroups* held = readerOf(heldGroups, r.type());
    GroupKeeper kept(held ? &held->codes : nullptr, keptGroups, held ? held->subclass : std::string_view());
    for (const Tag* t = r.begin + 1; t < r.end; ++t) {
        if (t->code >= 1000) {
            xstart = t;
            break;
        }
        kept.take(*t);
        if (t->code == 6 && !first.count(6) && r.type() == "LAYER") {
            bool known = false;
            penStyleOf(text(*t), &known);
            if (!known) kept.keep(*t);   // one of the file's own: named as read, drawn solid
        }
        if (t->code == 2 && name.empty()) name = text(*t);
        else if (t->code == 105 || (t->code == 5 && r.type() != "DIMSTYLE")) h = handle(*t);
        p.set(*t);
        first.tryEmplace(t->code, t);
    }
    XDataReader x;
    x.read(xstart, r.end);
    const std::string_view type = r.type();
    if (name.empty()) return;
    noteHandle(h);
    RecordGroups g{{first}, *this, name, h, p, x, keptGroups};
    if (keptTableRecord(r, type, name, h, g.whole(70, 0))) return;
    readerOf(tableReaders, type)->read(g);
}

/// Records the model has no place for are kept as read: user coordinate systems, named
/// viewports, shape files, line types with the file's own patterns and every application
/// name. A second active viewport is dropped.
bool Reader::keptTableRecord(const Record& r, std::string_view type, const std::string& name, Handle h, long long flags) {
    const bool kept = !readerOf(tableReaders, type) || (type == "VPORT" && !sameName(name, "*Active")) || (type == "STYLE" && (flags & 1));
    if (!kept) return false;
    FileRecord record{std::string(type), h, fileTags(r, true)};
    std::erase_if(record.tags, [](const FileTag& t) { return t.code == 5 || t.code == 105; });
    if (!record.handle) record.handle = m_doc.newHandle();
    m_doc.changeFileTableRecords().push_back(std::move(record));
    return true;
}

}  // namespace cad::dxf
