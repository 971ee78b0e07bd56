/*
 * Turns points, line types and fill modes into display text and back. Points are written by
 * pointText and read by removing blanks and brackets, splitting at the separator and parsing each
 * half; both directions ask pointSeparator, so they agree as long as the locale stays the same.
 * Line types and fill modes are looked up in two constant tables, which also set the order of the
 * lists offered. Unknown names and codes get a fallback value, whereas a malformed coordinate can
 * throw.
 */
#include "core/text/PropertyTexts.h"

#include "core/text/Blanks.h"
#include "core/text/NumberText.h"
#include "core/errors/VtError.h"

#include <utility>

namespace Functions {

namespace {

// The caption table's messageByLayer; the captions come with the properties pane.
constexpr const char* kByLayer = "ByLayer";
// Must equal the value of the table's first entry, as GetPenStyle answers it for names it does not
// find.
constexpr std::int32_t kPenByLayer = 999;

struct PenStyle {
    const char* name;   ///< nullptr: the by-layer caption
    std::int32_t value;
};

constexpr std::array<PenStyle, 31> kPenStyles{{
    {nullptr, 999},           {"ByBlock", 998},        {"APISolid", 0},        {"APIDash", 1},
    {"APIDot", 2},            {"APIDashDot", 3},       {"APIDashDotDot", 4},   {"XLTCenter", 100},
    {"XLTDashDot", 101},      {"XLTDashed", 102},      {"XLTHidden", 103},     {"XLTHidden2", 104},
    {"XLTBorder", 105},       {"XLTBorder2", 106},     {"XLTBorderX2", 107},   {"XLTCenter2", 108},
    {"XLTCenterX2", 109},     {"XLTDashDot2", 110},    {"XLTDashDotX2", 111},  {"XLTDashed2", 112},
    {"XLTDashedX2", 113},     {"XLTDivide", 114},      {"XLTDivide2", 115},    {"XLTDivideX2", 116},
    {"XLTDot", 117},          {"XLTDot2", 118},        {"XLTDotX2", 119},      {"XLTHiddenX2", 120},
    {"XLTPhantom", 121},      {"XLTPhantom2", 122},    {"XLTPhantomX2", 123},
}};

std::string penStyleName(const PenStyle& style) {
    return style.name ? style.name : kByLayer;
}

// Fill codes are the indexes; the last, "Unknown", is not offered in the list.
constexpr std::array<const char*, 13> kFillModes{
    "None",        "Solid",      "HatchBDiagonal", "HatchCross",  "HatchDiagCross", "HatchFDiagonal", "HatchHorizontal",
    "HatchVertical", "HatchImage", "HatchSingle",  "HatchDouble", "HatchBlock",     "Unknown"};
constexpr std::size_t kListedFillModes = 12;

std::string pointText(double x, double y) {
    const char separator[] = {' ', pointSeparator(), ' ', '\0'};
    // Grouping would break the way back: the comma in "1,234" would be taken for the separator
    // between x and y.
    return "(" + Macros::formatNumberUngrouped(x) + separator + Macros::formatNumberUngrouped(y) + ")";
}

// The text without blanks at its ends, then without any blank or bracket.
std::string withoutBlanksAndBrackets(std::string_view text) {
    std::string out;
    for (char c : withoutBlanks(text))
        if (c != ' ' && c != '(' && c != ')') out += c;
    return out;
}

// Splits at the first separator only. found tells a text without a separator from one with empty
// halves, such as ",".
std::pair<std::string, std::string> splitAtSeparator(const std::string& text, bool& found) {
    const std::size_t at = text.find(pointSeparator());
    found = at != std::string::npos;
    if (!found) return {};
    return {text.substr(0, at), text.substr(at + 1)};
}

double coordinate(const std::string& text) {
    double value = 0.0;
    if (!isNumber(text, &value))
        throw VtError(vtErrBadArgument, "Functions.GetPointFromFormat", "'" + text + "' is not a coordinate.");
    return value;
}

}  // namespace

char pointSeparator() { return Macros::decimalMark() == "," ? ';' : ','; }

std::string FormatPoint(std::span<const double> aPoint) {
    // GetPointFromFormat reads this text back as (0, 0), since it contains no separator.
    if (aPoint.empty()) return "(Empty)";
    if (aPoint.size() < 2)
        throw VtError(vtErrBadArgument, "Functions.FormatPoint", "A point needs an x and a y coordinate.");
    return pointText(aPoint[0], aPoint[1]);
}

std::string FormatPoint(const Point3& aPoint) {
    return pointText(aPoint.x, aPoint.y);
}

// A missing separator quietly gives the origin, but a separator with an unreadable half throws
// VtError. By then ctext has already been rewritten.
std::array<double, 2> GetPointFromFormat(std::string& ctext) {
    ctext = withoutBlanksAndBrackets(ctext);
    bool found = false;
    const auto [X, Y] = splitAtSeparator(ctext, found);
    if (!found) return {0.0, 0.0};
    return {coordinate(X), coordinate(Y)};
}

bool IsPoint(std::string& ctext, std::string& cFormattedPoint) {
    // The text is copied before cFormattedPoint is cleared, because both parameters may be the
    // same string; clearing first would erase the input.
    const std::string text = withoutBlanksAndBrackets(ctext);
    cFormattedPoint.clear();
    bool found = false;
    const auto [cNum1, cNum2] = splitAtSeparator(text, found);
    double x = 0.0, y = 0.0;
    if (!found || !isNumber(cNum1, &x) || !isNumber(cNum2, &y)) return false;
    cFormattedPoint = pointText(x, y);
    return true;
}

VariantArray GetPenStyles() {
    VariantArray aPenStyles;
    for (const PenStyle& style : kPenStyles) ArrayAdd(aPenStyles, penStyleName(style));
    return aPenStyles;
}

std::string getPenStyleName(std::int32_t PenStyle) {
    // auto is needed here because the parameter PenStyle hides the type of that name.
    for (const auto& style : kPenStyles)
        if (style.value == PenStyle) return penStyleName(style);
    return kByLayer;
}

std::int32_t GetPenStyle(const std::string& cStyle) {
    for (const PenStyle& style : kPenStyles)
        if (penStyleName(style) == cStyle) return style.value;
    // The same answer as for "ByLayer" itself, so a caller cannot tell an unknown name from that
    // choice.
    return kPenByLayer;
}

VariantArray GetFillModes() {
    VariantArray aFillModes;
    for (std::size_t i = 0; i < kListedFillModes; ++i) ArrayAdd(aFillModes, kFillModes[i]);
    return aFillModes;
}

std::string GetFillModeName(std::int32_t fill_mode) {
    // 64 is taken off once, before the range check: 67 becomes 3, "HatchCross", while 128 becomes
    // 64 and yields "". Going back through GetFillMode gives 3, not 67.
    if (fill_mode >= 64) fill_mode -= 64;
    if (fill_mode < 0 || fill_mode >= static_cast<std::int32_t>(kFillModes.size())) return "";
    return kFillModes[static_cast<std::size_t>(fill_mode)];
}

std::int16_t GetFillMode(const std::string& fill_mode) {
    for (std::size_t i = 0; i < kFillModes.size(); ++i)
        if (fill_mode == kFillModes[i]) return static_cast<std::int16_t>(i);
    // Also the code of "None", so an unknown name reads as no fill.
    return 0;
}

}  // namespace Functions
