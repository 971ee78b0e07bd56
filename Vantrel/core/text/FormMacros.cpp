#include "core/text/FormMacros.h"

#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "ui/MessageBox.h"

#include <cmath>
#include <exception>
#include <string_view>
#include <vector>

namespace FormMacros {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Length of the character at pos when it is in the set: the space, the
// no-break space, and (unless pseudoOnly) digits . , e E + -. 0 when it is not.
std::size_t setCharLength(std::string_view s, std::size_t pos, bool pseudoOnly) {
    if (s.substr(pos).starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
    const char c = s[pos];
    if (c == ' ' || c == 'e' || c == 'E') return 1;
    if (pseudoOnly) return 0;
    return ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '+' || c == '-') ? 1 : 0;
}

// Blanks around the text; no-break spaces count as blanks, so that a unit
// after one reads like a unit after a space.
std::string trimSpaces(std::string_view s) {
    for (;;) {
        if (s.starts_with(' ')) s.remove_prefix(1);
        else if (s.starts_with(kNoBreakSpace)) s.remove_prefix(kNoBreakSpace.size());
        else break;
    }
    for (;;) {
        if (s.ends_with(' ')) s.remove_suffix(1);
        else if (s.ends_with(kNoBreakSpace)) s.remove_suffix(kNoBreakSpace.size());
        else break;
    }
    return std::string(s);
}

}  // namespace

bool parseValueString(std::string s, double& value, std::string& units) {
    const std::string text = trimSpaces(s);
    // The longest lead of number characters...
    std::vector<std::size_t> starts;   // where each character of the lead begins
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = setCharLength(text, end, false);
        if (length == 0) break;
        starts.push_back(end);
        end += length;
    }
    // ...less the exponent letters and blanks that end it: they begin the unit ("5e", "12 ft").
    while (!starts.empty() && setCharLength(text, starts.back(), true) > 0) {
        end = starts.back();
        starts.pop_back();
    }
    if (starts.empty()) {
        value = 0.0;
        units.clear();
        return false;
    }
    Functions::isNumber(text.substr(0, end), &value);
    units = trimSpaces(std::string_view(text).substr(end));
    return true;
}

bool parseEntryString(ITextBox& value_box, ICaption& units_label, const std::string& units_type) {
    double value = 0.0;
    std::string units;
    const bool found = parseValueString(value_box.text(), value, units);
    const bool good = Ostrand::checkUnits(units, units_type) == 1 && found;
    value_box.setText(Macros::formatNumber(value));
    if (good) {
        units_label.setCaption(units);
        return true;
    }
    if (units.empty()) return true;
    ui::msgBox("Can't convert units of type '" + units + "' to desired type '" + units_type + "'");
    return false;
}

void setEntry(ITextBox& entry, ICaption& units, double data, std::string internal_units,
              std::string units_user_units) {
    try {
        entry.setText(Macros::formatNumber(Ostrand::ConvertUnits(data, internal_units, units_user_units)));
        units.setCaption(units_user_units);
    } catch (const std::exception&) {
        entry.setText("0");
        units.setCaption("");
    }
}

double getEntry(const ITextBox& entry, const ICaption& units, double data, const std::string& internal_units) {
    const std::string label = units.caption();
    const std::string text = entry.text();
    if (text == Macros::formatNumber(Ostrand::ConvertUnits(data, internal_units, label))) return data;
    const double typed = Ostrand::ConvertUnits(Functions::getNumber(text), label, internal_units);
    // A label whose unit does not convert must not put NaN into the model.
    return std::isnan(typed) ? data : typed;
}

}  // namespace FormMacros
