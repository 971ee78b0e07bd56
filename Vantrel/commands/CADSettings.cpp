#include "commands/CADSettings.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DocumentCommands.h"
#include "document/AppClass.h"
#include "mainwindow/frmColors.h"
#include "mainwindow/frmMain.h"
#include "registry/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>

namespace Actions {

namespace {

constexpr const char* kApp = "Vantrel";
constexpr const char* kSection = "CADSettings";

enum class Width { Int16, Int32, Boolean };

struct Values {
    cad::DisplaySettings display;
    std::int32_t ref_line_color = 0;
    std::int32_t frame_line_color = 0;
};

struct Key {
    const char* name;
    Width width;
};

// Read and written in this order.
const Key kKeys[] = {
    {"BackgroundColor", Width::Int32}, {"CrossSize", Width::Int16},       {"PickSize", Width::Int16},
    {"GripColor", Width::Int32},       {"GripSize", Width::Int16},        {"CurveResolution", Width::Int32},
    {"EntitySnapColor", Width::Int32}, {"EntitySnapSize", Width::Int16},  {"PenCaps", Width::Int16},
    {"ReverseWheelMouseZoom", Width::Boolean}, {"RefLineColor", Width::Int32}, {"FrameLineColor", Width::Int32},
};

// The number a key's value is kept in.
int* slot(Values& v, std::string_view key) {
    if (key == "BackgroundColor") return &v.display.backgroundColor;
    if (key == "CrossSize") return &v.display.crossSize;
    if (key == "PickSize") return &v.display.pickSize;
    if (key == "GripColor") return &v.display.gripColor;
    if (key == "GripSize") return &v.display.gripSize;
    if (key == "CurveResolution") return &v.display.curveResolution;
    if (key == "EntitySnapColor") return &v.display.entitySnapColor;
    if (key == "EntitySnapSize") return &v.display.entitySnapSize;
    if (key == "PenCaps") return &v.display.penCaps;
    if (key == "RefLineColor") return &v.ref_line_color;
    if (key == "FrameLineColor") return &v.frame_line_color;
    return nullptr;
}

// A whole number of the width, as the control converts a text: a decimal rounds half to even.
std::optional<long long> wholeNumber(std::string_view text, Width width) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    value = std::nearbyint(value);
    const double lo = width == Width::Int16 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
    const double hi = width == Width::Int16 ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
    if (value < lo || value > hi) return std::nullopt;
    return static_cast<long long>(value);
}

std::optional<bool> boolean(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    auto same = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    if (const auto n = wholeNumber(text, Width::Int32)) return *n != 0;
    return std::nullopt;
}

cad::CadView& view() { return cadControl().view(); }

}  // namespace

void loadCADSettings() {
    Values v{view().displaySettings(), theApp->ref_line_color, theApp->frame_line_color};
    for (const Key& key : kKeys) {
        const std::string_view name = key.name;
        std::string fallback;
        if (name == "CurveResolution") fallback = "10000";
        else if (name == "ReverseWheelMouseZoom") fallback = "True";
        else fallback = std::to_string(*slot(v, name));
        const std::string text = keystore::getSetting(kApp, kSection, name, fallback);
        if (key.width == Width::Boolean) {
            const auto b = boolean(text);
            v.display.reverseWheelMouseZoom = b.value_or(true);
            if (!b) std::cerr << "Vantrel: CADSettings " << name << " \"" << text << "\" is not True or False; True is kept.\n";
            continue;
        }
        if (const auto n = wholeNumber(text, key.width)) {
            *slot(v, name) = static_cast<int>(*n);
        } else {
            if (name == "CurveResolution") *slot(v, name) = 10000;
            std::cerr << "Vantrel: CADSettings " << name << " \"" << text << "\" is not a number the control takes; "
                      << *slot(v, name) << " is kept.\n";
        }
    }
    view().setDisplaySettings(v.display);
    theApp->ref_line_color = v.ref_line_color;
    theApp->frame_line_color = v.frame_line_color;
}

void saveCADSettings() {
    Values v{view().displaySettings(), theApp->ref_line_color, theApp->frame_line_color};
    for (const Key& key : kKeys) {
        const std::string_view name = key.name;
        std::string text;
        if (key.width == Width::Boolean) text = v.display.reverseWheelMouseZoom ? "True" : "False";
        else if (key.width == Width::Int16) text = std::to_string(static_cast<std::int16_t>(*slot(v, name)));
        else text = std::to_string(static_cast<std::int32_t>(*slot(v, name)));
        keystore::saveSetting(kApp, kSection, name, text);
    }
}

std::optional<std::int32_t> settingNumber(std::string_view text, int bits) {
    const auto n = wholeNumber(text, bits == 16 ? Width::Int16 : Width::Int32);
    if (!n) return std::nullopt;
    return static_cast<std::int32_t>(*n);
}

std::optional<bool> settingBoolean(std::string_view text) { return boolean(text); }

void selectColor() {
    resetCAD();
    cad::Document& doc = activeDocument();
    frmColors& picker = frmColors::instance(theApp->fMainForm);
    picker.setColor(doc.settings().currentColor);
    picker.exec();
    const int chosen = picker.clicked;
    if (chosen < 0) return;
    CommandUndoGroup group;
    doc.changeSettings().currentColor = chosen;
}

void setColor(const std::string& colstr) {
    const std::pair<const char*, int> names[] = {{"WHITE", 7},  {"BLUE", 5}, {"CYAN", 4},    {"GREEN", 3},
                                                 {"YELLOW", 2}, {"RED", 1},  {"MAGENTA", 6}, {"BYLAYER", 0}};
    for (const auto& [name, number] : names) {
        if (colstr != name) continue;
        activeDocument().changeSettings().currentColor = number;
        return;
    }
}

void setLayerByEntity() {
    resetCAD();
    cad::SelectionSet& set = getMainSelectionSet();
    if (set.count() >= 1) {
        const std::string& layer = set.item(0)->layer();
        if (const std::string refusal = layerToDrawOnRefusal(activeDocument(), layer); !refusal.empty()) {
            writeLine(refusal);
            return;
        }
        activeDocument().setCurrentLayer(layer);
        return;
    }
    writeLine("No entities are selected.  Please select an entity before executing this command.");
}

}  // namespace Actions
