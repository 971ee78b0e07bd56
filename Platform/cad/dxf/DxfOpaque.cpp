#include "cad/dxf/DxfOpaque.h"

#include <algorithm>
#include <cstdlib>

namespace cad::dxf {

namespace {

/// The subclass markers of the kinds a file without markers holds, after AcDbEntity.
std::vector<std::string_view> subclassesOf(std::string_view type, const std::vector<FileTag>& all) {
    if (type == "SOLID" || type == "TRACE") return {"AcDbTrace"};
    if (type == "3DFACE") return {"AcDbFace"};
    if (type == "SHAPE") return {"AcDbShape"};
    if (type == "VIEWPORT") return {"AcDbViewport"};
    if (type == "POLYLINE") return {"AcDbPolygonMesh"};
    if (type == "VERTEX") {
        const auto flags = std::find_if(all.begin(), all.end(), [](const FileTag& t) { return t.code == 70; });
        const int f = flags == all.end() ? 0 : std::atoi(flags->value.c_str());
        return {"AcDbVertex", f & 64 ? "AcDbPolygonMeshVertex" : f & 128 ? "AcDbFaceRecord" : "AcDb2dVertex"};
    }
    return {};
}

bool hasMarkers(const std::vector<FileTag>& all) {
    return std::any_of(all.begin(), all.end(), [](const FileTag& t) { return t.code == 100; });
}

}  // namespace

bool commonCode(int code) {
    switch (code) {
    case 5: case 6: case 8: case 48: case 60: case 62: case 67: case 92: case 102: case 160: case 310: case 330: case 347:
    case 370: case 390: case 420: case 430: case 440: case 284: return true;
    default: return false;
    }
}

const std::bitset<1000>* modelledCodes(std::string_view type) {
    auto codes = [](std::initializer_list<int> own) {
        std::bitset<1000> b;
        // handle, owner, markers, layer, pen, colour, weight, pen scale, thickness, paper space, extrusion
        for (int c : {5, 330, 100, 8, 6, 62, 370, 48, 39, 67, 210, 220, 230}) b.set(static_cast<std::size_t>(c));
        for (int c : own) b.set(static_cast<std::size_t>(c));
        return b;
    };
    static const std::bitset<1000> line = codes({10, 20, 30, 11, 21, 31});
    static const std::bitset<1000> circle = codes({10, 20, 30, 40});
    static const std::bitset<1000> arc = codes({10, 20, 30, 40, 50, 51});
    static const std::bitset<1000> ellipse = codes({10, 20, 30, 11, 21, 31, 40, 41, 42});
    // vertex numbers (91) are dropped: kept apart from their vertices they would mean nothing; a
    // POLYLINE's widths for its vertices that give none (40, 41) are kept beside those that do,
    // the model holding widths by vertex
    static const std::bitset<1000> lwpolyline = codes({90, 70, 43, 38, 10, 20, 40, 41, 42, 91});
    static const std::bitset<1000> polyline = codes({66, 10, 20, 30, 70, 71, 72, 73, 74, 75});
    static const std::bitset<1000> text = codes({10, 20, 30, 11, 21, 31, 40, 1, 50, 41, 7, 71, 72, 73});
    // an attribute's width factor and mirroring (41, 71) have no field: kept
    static const std::bitset<1000> attdef = codes({10, 20, 30, 11, 21, 31, 40, 1, 2, 3, 50, 7, 70, 72, 73, 74});
    static const std::bitset<1000> attrib = codes({10, 20, 30, 11, 21, 31, 40, 1, 2, 50, 7, 70, 72, 74});
    static const std::bitset<1000> insert = codes({66, 2, 10, 20, 30, 41, 42, 43, 50, 70, 71, 44, 45});
    // a radial dimension's leader length (40) has no field: kept
    static const std::bitset<1000> dimension = codes({1, 2, 3, 10, 20, 30, 11, 21, 31, 13, 23, 33, 14, 24, 34, 15, 25, 35, 16, 26, 36, 50, 70});
    static const std::bitset<1000> image = codes({90, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 14, 24, 340, 360, 70, 71, 91, 280, 281, 282, 283});
    static const std::bitset<1000> point = codes({10, 20, 30});
    if (type == "LINE") return &line;
    if (type == "CIRCLE") return &circle;
    if (type == "ARC") return &arc;
    if (type == "ELLIPSE") return &ellipse;
    if (type == "LWPOLYLINE") return &lwpolyline;
    if (type == "POLYLINE") return &polyline;
    if (type == "TEXT") return &text;
    if (type == "ATTDEF") return &attdef;
    if (type == "ATTRIB") return &attrib;
    if (type == "INSERT") return &insert;
    if (type == "DIMENSION") return &dimension;
    if (type == "IMAGE") return &image;
    if (type == "POINT") return &point;
    return nullptr;
}

std::vector<FileTag> withSubclassMarkers(std::string_view type, const std::vector<FileTag>& all) {
    if (hasMarkers(all)) return all;
    std::vector<FileTag> out;
    std::size_t i = 0;
    for (; i < all.size() && all[i].code == 5; ++i) out.push_back(all[i]);
    out.push_back({100, "AcDbEntity"});
    for (; i < all.size() && commonCode(all[i].code); ++i) out.push_back(all[i]);
    for (std::string_view marker : subclassesOf(type, all)) out.push_back({100, std::string(marker)});
    out.insert(out.end(), all.begin() + static_cast<std::ptrdiff_t>(i), all.end());
    return out;
}

std::vector<FileTag> opaqueEntityTags(std::string_view type, const std::vector<FileTag>& all) {
    const std::vector<FileTag> marked = withSubclassMarkers(type, all);
    std::vector<FileTag> out;
    out.reserve(marked.size());
    bool commonPart = true, ownerSeen = false, inGroup = false;
    bool seen[6] = {};   // 8, 6, 62, 370, 48, 67: the first of each is the entity's own
    for (const FileTag& t : marked) {
        if (t.code == 100 && t.value != "AcDbEntity") commonPart = false;
        if (t.code == 102) inGroup = t.value != "}";
        if (commonPart && !inGroup) {
            if (t.code == 5) continue;
            if (t.code == 330 && !ownerSeen) {
                ownerSeen = true;
                continue;
            }
            const int slot = t.code == 8 ? 0 : t.code == 6 ? 1 : t.code == 62 ? 2 : t.code == 370 ? 3 : t.code == 48 ? 4 : t.code == 67 ? 5 : -1;
            if (slot >= 0 && !seen[slot]) {
                seen[slot] = true;
                continue;
            }
        }
        out.push_back(t);
    }
    return out;
}

void remapPointers(std::vector<FileTag>& tags, const std::map<Handle, Handle>& renamed) {
    if (renamed.empty()) return;
    for (FileTag& t : tags) {
        if (!namesHandle(t.code)) continue;
        const auto h = Handle::parse(t.value);
        if (!h) continue;
        const auto it = renamed.find(*h);
        if (it != renamed.end()) t.value = it->second.text();
    }
}

}  // namespace cad::dxf
