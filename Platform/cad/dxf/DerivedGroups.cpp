#include "cad/dxf/DerivedGroups.h"

#include "cad/dxf/RealText.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace cad::dxf {

namespace {

DerivedGroup real(int code, double v) {
    char text[32];
    return {code, std::string(text, realGroupText(text, v))};
}

DerivedGroup whole(int code, long long v) { return {code, std::to_string(v)}; }

std::vector<DerivedGroup> point(int code, Point p, bool withZ = true) {
    std::vector<DerivedGroup> out{real(code, p.x), real(code + 10, p.y)};
    if (withZ) out.push_back(real(code + 20, p.z));
    return out;
}

void append(std::vector<DerivedGroup>& to, std::vector<DerivedGroup> more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

std::vector<DerivedGroup> derivedGroups(const DimStyle& d) {
    // a style of our own has one tolerance both ways and both extension lines alike, drawn by block
    return {real(48, d.toleranceLimits), whole(76, d.extLinesShown ? 0 : 1), whole(176, 0)};
}

std::vector<DerivedGroup> derivedGroups(const TextStyle& t) { return {real(42, t.height > 0 ? t.height : 0.2), {4, ""}}; }

std::vector<DerivedGroup> derivedGroups(const NamedView&) {
    std::vector<DerivedGroup> out{whole(70, 0)};
    append(out, point(11, {0, 0, 1}));
    append(out, point(12, {0, 0, 0}));
    append(out, {real(42, 50.0), real(43, 0.0), real(44, 0.0), real(50, 0.0), whole(71, 0)});
    return out;
}

std::vector<DerivedGroup> derivedGroups(const DimensionData& d) {
    const int kind = d.dimType & 7;
    if (kind == 3 || kind == 4) return {real(40, 0.0)};
    return {};
}

std::vector<DerivedGroup> viewportDerivedGroups() {
    std::vector<DerivedGroup> out{whole(70, 0)};
    append(out, point(10, {0, 0, 0}, false));
    append(out, point(11, {1, 1, 0}, false));
    append(out, point(13, {0, 0, 0}, false));
    append(out, point(16, {0, 0, 1}));
    append(out, point(17, {0, 0, 0}));
    append(out, {real(42, 50.0), whole(71, 0), whole(72, 1000), whole(73, 1), whole(74, 3), whole(77, 0), whole(78, 0)});
    return out;
}

const DerivedGroup& derivedGroup(const std::vector<DerivedGroup>& derived, int code) {
    const auto found = std::find_if(derived.begin(), derived.end(), [code](const DerivedGroup& g) { return g.code == code; });
    if (found == derived.end()) throw std::out_of_range("no derived group " + std::to_string(code));
    return *found;
}

void dropGroups(std::vector<FileTag>& kept, const std::function<bool(const FileTag&)>& dropped) {
    std::erase_if(kept, [&](const FileTag& t) { return t.code != 100 && dropped(t); });
    // a subclass marker left with nothing after it keeps nothing
    std::vector<FileTag> out;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].code != 100 || (i + 1 < kept.size() && kept[i + 1].code != 100)) out.push_back(kept[i]);
    kept = std::move(out);
}

void dropDerived(std::vector<FileTag>& kept, const std::vector<DerivedGroup>& derived) {
    dropGroups(kept, [&](const FileTag& t) {
        return std::any_of(derived.begin(), derived.end(), [&](const DerivedGroup& g) { return g.code == t.code && g.text == t.value; });
    });
}

}  // namespace cad::dxf
