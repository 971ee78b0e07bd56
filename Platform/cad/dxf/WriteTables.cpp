#include "cad/dxf/DxfWriting.h"

#include "cad/model/Document.h"
#include "cad/model/LineTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The TABLES section: one writer per table, in the order files have them.

namespace cad::dxf {

namespace {

constexpr double toDegrees = 180.0 / std::numbers::pi;

/// The active viewport: the view and the settings of the drawing window.
void viewports(Writer& w) {
    const auto& s = w.doc.settings();
    w.tableHead("VPORT", 1 + w.keptCount("VPORT"));
    w.o.keep(s.viewportGroups);
    const std::vector<DerivedGroup> derived = viewportDerivedGroups();
    const auto put = [&](std::initializer_list<int> codes) {
        for (int c : codes) w.o.derived(derivedGroup(derived, c));
    };
    w.record("VPORT", w.o.object("VPORT:*Active"), "VPORT", "AcDbViewportTableRecord");
    w.o.raw(2, "*Active");
    put({70, 10, 20, 11, 21});
    w.o.point(12, s.viewCenter, false);
    put({13, 23});
    w.o.point(14, {s.snapX, s.snapY, 0}, false);
    w.o.point(15, {s.gridX, s.gridY, 0}, false);
    put({16, 26, 36, 17, 27, 37});
    w.o.real(40, s.viewHeight);
    w.o.real(41, s.viewHeight > 0 ? s.viewWidth / s.viewHeight : 1.0);
    put({42, 71, 72, 73, 74});
    w.o.integer(75, s.snapMode ? 1 : 0);
    w.o.integer(76, s.gridMode ? 1 : 0);
    put({77, 78});
    OwnData own;
    own.add("penWidth", s.penWidth);
    own.add("fillMode", std::int32_t(s.fillMode));
    own.add("fillColor", std::int32_t(s.fillColor));
    own.add("fillBkColor", std::int32_t(s.fillBkColor));
    own.add("horJustify", std::int32_t(s.horJustify));
    own.add("verJustify", std::int32_t(s.verJustify));
    own.add("penStyle", std::int32_t(s.penStyle));
    writeXData(w.o, {}, own);
    w.keptRecords("VPORT", "AcDbViewportTableRecord");
}

/// Our line types that are in use; those the file had are written as it had them.
void lineTypes(Writer& w) {
    std::vector<int> ownTypes;
    for (int code : w.penStyles)
        if (!w.kept("LTYPE", lineTypeName(code))) ownTypes.push_back(code);
    w.tableHead("LTYPE", static_cast<int>(ownTypes.size()) + w.keptCount("LTYPE"));
    for (int code : ownTypes) {
        const std::string name = lineTypeName(code);
        w.record("LTYPE", w.o.object("LTYPE:" + name), "LTYPE", "AcDbLinetypeTableRecord");
        w.o.raw(2, name);
        w.o.integer(70, 0);
        w.o.raw(3, name);
        w.o.integer(72, 65);
        const std::vector<double>& dashes = lineTypeDashes(code);
        w.o.integer(73, static_cast<long long>(dashes.size()));
        double total = 0.0;
        for (double d : dashes) total += std::fabs(d);
        w.o.real(40, total);
        for (double d : dashes) {
            w.o.real(49, d);
            w.o.integer(74, 0);
        }
    }
    w.keptRecords("LTYPE", "AcDbLinetypeTableRecord");
}

void layers(Writer& w) {
    w.tableHead("LAYER", w.doc.layers().count());
    for (const auto& l : w.doc.layers().items()) {
        // a line type of the file's own stays until the user gives the layer one of ours
        const auto named = [](const FileTag& t) { return t.code == 6; };
        const bool filesPen = l.penStyle == penStyleSolid && std::any_of(l.fileGroups.begin(), l.fileGroups.end(), named);
        std::vector<FileTag> groups = l.fileGroups;
        if (!filesPen) std::erase_if(groups, named);
        w.o.keep(groups);
        w.record("LAYER", l.handle, "LAYER", "AcDbLayerTableRecord");
        w.o.text(2, l.name);
        w.o.integer(70, (l.frozen ? 1 : 0) | (l.locked == 1 ? 4 : 0));
        w.o.integer(62, l.on ? l.color : -std::llabs(static_cast<long long>(l.color)));
        if (!filesPen) w.o.text(6, lineTypeName(l.penStyle == penStyleByLayer || l.penStyle == penStyleByBlock ? 0 : l.penStyle));
        w.o.integer(370, l.lineWeight);
        OwnData own;
        if (l.locked != 0 && l.locked != 1) own.add("locked", std::int32_t(l.locked));
        writeXData(w.o, l.xdata, own);
    }
}

void textStyles(Writer& w) {
    w.tableHead("STYLE", w.doc.textStyles().count() + w.keptCount("STYLE"));
    for (const auto& t : w.doc.textStyles().items()) {
        w.o.keep(t.fileGroups);
        const std::vector<DerivedGroup> derived = derivedGroups(t);
        w.record("STYLE", t.handle, "STYLE", "AcDbTextStyleTableRecord");
        w.o.text(2, t.name);
        w.o.integer(70, 0);
        w.o.real(40, t.height);
        w.o.real(41, t.widthFactor);
        w.o.real(50, t.oblique * toDegrees);
        w.o.integer(71, t.generationFlags);
        w.o.derived(derivedGroup(derived, 42));
        w.o.text(3, t.fontName);
        w.o.derived(derivedGroup(derived, 4));
        OwnData own;
        if (t.fontStyle) own.add("fontStyle", std::int32_t(t.fontStyle));
        writeXData(w.o, {}, own);
    }
    w.keptRecords("STYLE", "AcDbTextStyleTableRecord");
}

void views(Writer& w) {
    w.tableHead("VIEW", w.doc.views().count());
    for (const auto& v : w.doc.views().items()) {
        w.o.keep(v.fileGroups);
        const std::vector<DerivedGroup> derived = derivedGroups(v);
        const auto put = [&](std::initializer_list<int> codes) {
            for (int c : codes) w.o.derived(derivedGroup(derived, c));
        };
        w.record("VIEW", v.handle, "VIEW", "AcDbViewTableRecord");
        w.o.text(2, v.name);
        put({70});
        w.o.real(40, v.height);
        w.o.point(10, v.center, false);
        w.o.real(41, v.width);
        put({11, 21, 31, 12, 22, 32, 42, 43, 44, 50, 71});
        w.o.endKept();
    }
}

/// Only those kept as read.
void userCoordinateSystems(Writer& w) {
    w.tableHead("UCS", w.keptCount("UCS"));
    w.keptRecords("UCS", "AcDbUCSTableRecord");
}

void applications(Writer& w) {
    std::vector<std::string> ownApps;
    for (const auto& a : w.apps)
        if (!w.kept("APPID", a)) ownApps.push_back(a);
    w.tableHead("APPID", static_cast<int>(ownApps.size()) + w.keptCount("APPID"));
    w.keptRecords("APPID", "AcDbRegAppTableRecord");
    for (const auto& a : ownApps) {
        w.record("APPID", w.o.object("APPID:" + a), "APPID", "AcDbRegAppTableRecord");
        w.o.text(2, a);
        w.o.integer(70, 0);
    }
}

void dimensionStyles(Writer& w) {
    w.tableHead("DIMSTYLE", w.doc.dimStyles().count());
    w.o.raw(100, "AcDbDimStyleTable");
    for (const auto& d : w.doc.dimStyles().items()) {
        w.o.keep(d.fileGroups);
        const std::vector<DerivedGroup> derived = derivedGroups(d);
        w.record("DIMSTYLE", d.handle, "DIMSTYLE", "AcDbDimStyleTableRecord");
        w.o.text(2, d.name);
        w.o.integer(70, 0);
        w.o.real(40, d.scale);
        w.o.real(41, d.arrowSize);
        w.o.real(42, d.extLineOffset);
        w.o.real(44, d.extLineExtend);
        w.o.real(140, d.textHeight);
        w.o.real(144, d.linearScaleFactor);
        w.o.real(147, d.textDistance);
        w.o.integer(71, d.toleranceShown);
        w.o.real(47, d.toleranceLimits);
        w.o.derived(derivedGroup(derived, 48));
        w.o.integer(75, d.extLinesShown ? 0 : 1);
        w.o.derived(derivedGroup(derived, 76));
        w.o.integer(77, d.textPosition);
        w.o.real(145, d.textAlign);
        w.o.derived(derivedGroup(derived, 176));
        w.o.integer(177, d.extLineColor);
        w.o.integer(178, d.textColor);
        w.o.integer(179, d.angularPrecision);
        w.o.integer(271, d.linearPrecision);
        w.o.integer(275, d.angularUnits);
        w.o.integer(277, d.linearUnits);
        if (const TextStyle* style = w.doc.textStyles().find(d.textStyle); style && !w.o.keeps(340)) w.o.handle(340, style->handle);
        OwnData own;
        own.add("textStyle", d.textStyle);
        if (!d.arrowBlock.empty()) own.add("arrowBlock", d.arrowBlock);
        writeXData(w.o, {}, own);
    }
}

/// One for each block, layouts included, and for each picture drawn for a dimension.
void blockRecords(Writer& w) {
    const auto all = w.doc.allBlocks();
    w.tableHead("BLOCK_RECORD", static_cast<int>(all.size() + w.pictured.size()));
    for (const Block* b : all) {
        w.record("BLOCK_RECORD", b->handle(), "BLOCK_RECORD", "AcDbBlockTableRecord");
        w.o.text(2, b->name());
        if (b == &w.doc.modelSpace()) w.o.handle(340, w.o.object("LAYOUT:Model"));
        if (b == &w.doc.paperSpace()) w.o.handle(340, w.o.object("LAYOUT:Layout1"));
        if (!b->isLayout())
            if (const Handle layout = w.doc.findObjectHandle("BLOCKLAYOUT:" + b->name())) w.o.handle(340, layout);
    }
    for (const Entity* e : w.pictured) {
        w.record("BLOCK_RECORD", w.o.object("PICTURE:" + e->handleText()), "BLOCK_RECORD", "AcDbBlockTableRecord");
        w.o.text(2, w.pictureNames[e]);
    }
}

constexpr void (*tableWriters[])(Writer&) = {viewports, lineTypes, layers, textStyles, views, userCoordinateSystems,
                                             applications, dimensionStyles, blockRecords};

}  // namespace

void Writer::tableHead(const char* name, int count) {
    o.raw(0, "TABLE");
    o.raw(2, name);
    o.handle(5, o.object(std::string("TABLE:") + name));
    o.raw(330, "0");
    o.raw(100, "AcDbSymbolTable");
    o.integer(70, count);
}

void Writer::record(const char* type, Handle h, const char* table, const char* subclass) {
    o.raw(0, type);
    o.handle(type == std::string_view("DIMSTYLE") ? 105 : 5, h);
    o.handle(330, o.object(std::string("TABLE:") + table));
    o.raw(100, "AcDbSymbolTableRecord");
    o.raw(100, subclass);
}

/// Whether the table's records kept as read hold one of that name.
bool Writer::kept(std::string_view type, std::string_view name) const {
    for (const FileRecord& r : doc.fileTableRecords())
        if (r.type == type)
            for (const FileTag& t : r.tags)
                if (t.code == 2 && sameName(t.value, name)) return true;
    return false;
}

int Writer::keptCount(std::string_view type) const {
    const auto& kept = doc.fileTableRecords();
    return static_cast<int>(std::count_if(kept.begin(), kept.end(), [&](const FileRecord& r) { return r.type == type; }));
}

/// The table's records kept as read; one from a file without subclass markers gets them.
void Writer::keptRecords(const char* type, const char* subclass) {
    for (const FileRecord& r : doc.fileTableRecords()) {
        if (r.type != type) continue;
        o.raw(0, type);
        o.handle(5, r.handle);
        if (std::none_of(r.tags.begin(), r.tags.end(), [](const FileTag& t) { return t.code == 100; })) {
            o.handle(330, o.object(std::string("TABLE:") + type));
            o.raw(100, "AcDbSymbolTableRecord");
            o.raw(100, subclass);
        }
        for (const FileTag& t : r.tags) o.tag(t);
    }
}

void Writer::tables() {
    o.raw(0, "SECTION");
    o.raw(2, "TABLES");
    for (auto write : tableWriters) {
        write(*this);
        o.raw(0, "ENDTAB");
    }
    o.raw(0, "ENDSEC");
}

}  // namespace cad::dxf
