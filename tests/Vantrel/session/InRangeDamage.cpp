#include "InRangeDamage.h"

#include "cad/model/Entity.h"
#include "core/text/Blanks.h"
#include "document/DesignCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

namespace session {

namespace {

std::string keyOf(const std::string& entry) {
    return std::string(withoutBlanks(std::string_view(entry).substr(0, entry.find(" ="))));
}

std::optional<double> numberOf(const XData& x, const std::string& key) {
    std::string_view text = withoutBlanks(x.getParam(key));
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Whether key, a number of the design, still holds its range scaled by factor.
bool scalesWithinRange(const XData& x, const std::string& key, double factor) {
    const StoredKey* rule = storedKeyRule(key);
    const std::optional<double> value = numberOf(x, key);
    return rule && rule->kind == StoredKind::Number && value && *value != 0.0 && rule->range->holds(*value * factor);
}

/// Each key scaled by its factor, when every value stays within its range and the relations
/// between them hold.
void addScaled(std::vector<InRangeDamage>& into, const XData& x, std::vector<std::pair<std::string, double>> scaled) {
    std::string what;
    for (const auto& [key, factor] : scaled) {
        if (!scalesWithinRange(x, key, factor)) return;
        char times[16];
        std::snprintf(times, sizeof times, " x %g", factor);
        what += (what.empty() ? "" : " and ") + key + times;
    }
    InRangeDamage damage{what, [scaled](cad::Document&, XData& p) {
                             for (const auto& [key, factor] : scaled) p.setParam(key, *numberOf(p, key) * factor);
                         }};
    XData damaged = x;
    cad::Document none;
    damage.apply(none, damaged);
    if (!findDesignFault(damaged)) into.push_back(std::move(damage));
}

/// Two related keys scaled against each other, one way and the other.
void addRelated(std::vector<InRangeDamage>& into, const XData& x, const std::string& a, const std::string& b) {
    addScaled(into, x, {{a, 10.0}, {b, 0.1}});
    addScaled(into, x, {{a, 0.1}, {b, 10.0}});
}

/// The key, among those of the form word#.suffix, whose number equals value ("Wing2." for the
/// wing of lsHandle 4); empty when none.
std::string prefixWith(const XData& x, const std::string& word, const std::string& suffix, double value) {
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        if (key.starts_with(word) && key.ends_with("." + suffix) && numberOf(x, key) == value)
            return key.substr(0, key.find('.') + 1);
    }
    return {};
}

void addRelatedKeys(std::vector<InRangeDamage>& into, const XData& x) {
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        const std::string prefix = key.substr(0, key.find('.') + 1);
        if (key.starts_with("Wing") && key.ends_with(".semiSpan0")) {
            addRelated(into, x, key, prefix + "rootChord0");   // a span and its chord
            for (const char* link : {"inboardControlSurface", "outboardControlSurface"})
                if (const std::optional<double> cs = numberOf(x, prefix + link); cs && *cs > 0) {
                    const std::string tag = "CS" + std::to_string(static_cast<long>(*cs)) + ".";
                    addRelated(into, x, prefix + "rootChord0", tag + "meanChord");   // a control surface and its wing
                    addRelated(into, x, key, tag + "span");
                }
        } else if (key.starts_with("FuelTank") && key.ends_with(".lsHandle")) {
            const std::string wing = prefixWith(x, "Wing", "lsHandle", numberOf(x, key).value_or(-1));
            if (!wing.empty()) addRelated(into, x, wing + "semiSpan0", prefix + "fuelVolume");   // a tank and its wing
        } else if (key.starts_with("Prop") && key.ends_with(".engineHandle")) {
            const std::string nacelle = prefixWith(x, "Nacelle", "engineHandle", numberOf(x, key).value_or(-1));
            // a propeller and its nacelle
            if (!nacelle.empty()) addRelated(into, x, prefix + "radius", nacelle + "maxWidth");
        }
    }
    addRelated(into, x, "LandingGear.track", "Fuselage.maxWidth");   // the gear's track and the fuselage
}

struct DrawnHandle {
    std::string key;
    std::string handle;
    const cad::Entity* entity;
};

std::vector<DrawnHandle> drawnHandles(cad::Document& doc, const XData& x) {
    std::vector<DrawnHandle> drawn;
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        const StoredKey* rule = storedKeyRule(key);
        const std::string handle(withoutBlanks(x.getParam(key)));
        if (rule && rule->kind == StoredKind::Handle)
            if (const cad::Entity* e = doc.findEntity(handle)) drawn.push_back({key, handle, e});
    }
    return drawn;
}

/// The second vertex of the outline key names moved by a tenth of the outline's size, or deleted.
void addVertexDamage(std::vector<InRangeDamage>& into, const DrawnHandle& h) {
    const cad::PolylineData* outline = h.entity->as<cad::PolylineData>();
    if (!outline || outline->vertices.size() < 3) return;
    const std::string key = h.key;
    into.push_back({"a vertex of " + key + " moved", [key](cad::Document& doc, XData& x) {
                        cad::Entity& e = *doc.findEntity(withoutBlanks(x.getParam(key)));
                        const cad::Bounds b = e.bounds();
                        const double step = 0.1 * std::max(b.max.x - b.min.x, b.max.y - b.min.y);
                        cad::Point& v = e.change<cad::PolylineData>().vertices[1];
                        v.x += step;
                        v.y += step;
                    }});
    into.push_back({"a vertex of " + key + " deleted", [key](cad::Document& doc, XData& x) {
                        auto& p = doc.findEntity(withoutBlanks(x.getParam(key)))->change<cad::PolylineData>();
                        p.vertices.erase(p.vertices.begin() + 1);
                        if (p.bulges.size() > 1) p.bulges.erase(p.bulges.begin() + 1);
                        if (p.widths.size() > 3) p.widths.erase(p.widths.begin() + 2, p.widths.begin() + 4);
                        p.vertexGroups.clear();
                    }});
}

}  // namespace

std::vector<InRangeDamage> inRangeDamage(const std::filesystem::path& file) {
    cad::Document doc;
    doc.open(file.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc)) << file;
    std::vector<InRangeDamage> damage;
    for (const std::string& entry : x.entries()) {
        const std::string key = keyOf(entry);
        if (key == "Drawing.drawingScale") continue;   // a change of the whole drawing's, below
        addScaled(damage, x, {{key, 10.0}});
        addScaled(damage, x, {{key, 0.1}});
    }
    addRelatedKeys(damage, x);
    for (const double factor : {10.0, 5.0, 0.1}) addScaled(damage, x, {{"Drawing.drawingScale", factor}});
    const std::vector<DrawnHandle> drawn = drawnHandles(doc, x);
    for (const DrawnHandle& h : drawn) addVertexDamage(damage, h);
    // Each role with the next one drawn alike: within a component or between two of one kind.
    for (auto a = drawn.begin(); a != drawn.end(); ++a) {
        const auto b = std::find_if(a + 1, drawn.end(), [&](const DrawnHandle& other) {
            return other.entity->layer() == a->entity->layer() && other.entity->kind() == a->entity->kind();
        });
        if (b == drawn.end()) continue;
        damage.push_back({a->key + " and " + b->key + " exchanged",
                          [ka = a->key, kb = b->key, ha = a->handle, hb = b->handle](cad::Document&, XData& p) {
                              p.setParam(ka, hb);
                              p.setParam(kb, ha);
                          }});
    }
    return damage;
}

std::filesystem::path damagedCopy(const std::filesystem::path& base, const std::filesystem::path& out,
                                  const InRangeDamage& damage) {
    cad::Document doc;
    doc.open(base.string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc)) << base;
    damage.apply(doc, x);
    EXPECT_FALSE(findDesignFault(x)) << damage.what << " leaves a value out of its range";
    EXPECT_TRUE(x.saveVTLParameters(doc));
    std::filesystem::remove(out);
    EXPECT_TRUE(doc.saveAs(out.string()));
    return out;
}

}  // namespace session
