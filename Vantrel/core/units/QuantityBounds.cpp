#include "core/units/QuantityBounds.h"

#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

using Functions::TypedNumber;
using Reading = TypedNumber::Reading;

// Whether a unit typed after the number converts to the range's unit.
bool converts(const std::string& typed_unit, const char* si_unit) {
    return *si_unit && !typed_unit.empty() && Ostrand::checkUnits(typed_unit, si_unit) == 1;
}

}  // namespace

std::optional<double> typedQuantity(const std::string& text, const std::string& display_unit, const char* si_unit,
                                    double scale) {
    const TypedNumber typed = Functions::readTypedNumber(text);
    switch (typed.reading) {
    case Reading::NotFinite: return std::numeric_limits<double>::quiet_NaN();
    case Reading::BeyondDouble: return std::numeric_limits<double>::infinity();
    // Stands for every number a double cannot hold at full precision: no range holds it.
    case Reading::BelowDouble: return std::numeric_limits<double>::denorm_min();
    case Reading::Empty:
    case Reading::NotANumber: return std::nullopt;
    case Reading::Number: break;
    }
    if (!*si_unit) return typed.unit.empty() ? std::optional<double>(typed.value / scale) : std::nullopt;
    if (!typed.unit.empty() && !converts(typed.unit, si_unit)) return std::nullopt;
    const double si = Ostrand::ConvertUnits(typed.value, typed.unit.empty() ? display_unit : typed.unit, si_unit);
    // A label whose unit does not convert is the entry's own check, not a number beyond the range.
    if (std::isnan(si)) return std::nullopt;
    return si / scale;
}

std::string spokenNumber(double value) { return Macros::formatNumberInText(value); }

namespace {

/// si in unit, and the unit it is spoken in: si_unit where unit is empty or does not convert.
std::pair<double, std::string> inUnit(double si, const char* si_unit, const std::string& unit) {
    const double shown = unit.empty() || !*si_unit ? std::nan("") : Ostrand::ConvertUnits(si, si_unit, unit);
    if (std::isnan(shown)) return {si, si_unit};
    return {shown, unit};
}

std::string withUnit(const std::string& number, const std::string& unit) {
    return unit.empty() ? number : number + " " + unit;
}

}  // namespace

std::string spokenQuantity(double si, const char* si_unit, const std::string& unit) {
    const auto [shown, spoken_unit] = inUnit(si, si_unit, unit);
    return withUnit(spokenNumber(shown), spoken_unit);
}

std::pair<std::string, std::string> spokenApart(double a, double b, const char* si_unit, const std::string& unit) {
    const auto [x, spoken_unit] = inUnit(a, si_unit, unit);
    const double y = inUnit(b, si_unit, unit).first;
    std::string one = spokenNumber(x), other = spokenNumber(y);
    for (int digits = 5; one == other && digits <= 17; ++digits) {
        one = Macros::formatNumberInText(x, digits);
        other = Macros::formatNumberInText(y, digits);
    }
    return {withUnit(one, spoken_unit), withUnit(other, spoken_unit)};
}

std::string spokenRange(const QuantityBounds& range, const std::string& unit, double scale) {
    const bool unitless = !*range.si_unit || unit.empty();
    auto shown = [&](double bound) {
        return spokenNumber(unitless ? bound * scale : Ostrand::ConvertUnits(bound, range.si_unit, unit) * scale);
    };
    std::string text = "from " + shown(range.low) + " to " + shown(range.high);
    if (!unitless) text += " " + unit;
    return text;
}

std::optional<std::string> boundsRefusal(const std::string& text, const std::string& display_unit,
                                         const std::string& caption, const QuantityBounds& range, double scale) {
    const TypedNumber typed = Functions::readTypedNumber(text);
    const bool unitless = !*range.si_unit;
    // The range is told in the unit the user typed, where it converts.
    const std::string unit = converts(typed.unit, range.si_unit) ? typed.unit : display_unit;
    const std::string quoted = "\"" + text + "\"";
    const std::string beyond = quoted + " is beyond what the design can hold.";
    const std::string tooSmall = quoted + " is too small for the design to hold; enter 0 or a larger number.";
    std::string why;
    switch (typed.reading) {
    case Reading::Empty: why = "the box is empty."; break;
    case Reading::NotANumber: why = quoted + " is not a number."; break;
    case Reading::NotFinite:
    case Reading::BeyondDouble: why = beyond; break;
    case Reading::BelowDouble: why = range.holds(0.0) ? tooSmall : quoted + " is below that."; break;
    case Reading::Number: {
        if (!typed.unit.empty() && unitless) {
            why = quoted + " is not a number.";
            break;
        }
        if (!typed.unit.empty() && unit != typed.unit) {
            why = quoted + ": \"" + typed.unit + "\" does not convert to " + display_unit + ".";
            break;
        }
        const std::optional<double> si = typedQuantity(text, display_unit, range.si_unit, scale);
        if (!si || range.holds(*si)) return std::nullopt;
        // Below a double's precision is only worth a word of its own where 0 is in range.
        if (*si != 0.0 && std::abs(*si) < std::numeric_limits<double>::min() && range.holds(0.0)) why = tooSmall;
        else if (*si < range.low && std::isfinite(*si)) why = quoted + " is below that.";
        else why = beyond;
        break;
    }
    }
    // A label whose unit does not convert leaves the range untold rather than "nan".
    const bool told = unitless || !std::isnan(Ostrand::ConvertUnits(range.low, range.si_unit, unit));
    std::string message = caption + ": enter a number";
    if (told) message += " " + spokenRange(range, unitless ? std::string() : unit, scale);
    return message + "; " + why;
}
