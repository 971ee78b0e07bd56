#pragma once
// Values a report cannot have for an incomplete design: a quotient over a zero,
// a computation the design refuses. Such a value reads "n/a" in its cells and
// its verdict is left out, so the page is still written whole.

#include "core/errors/CheckedArithmetic.h"

#include <optional>
#include <string>
#include <utility>

class ReportClass;

namespace reports {

/// A value of the report; nothing where the design cannot give it.
using Value = std::optional<double>;

inline constexpr const char* notAvailable = "n/a";
/// A speed, or a figure at a speed, that the analysis's sweeps did not find within their speeds.
inline constexpr const char* outsideAnalysisRange = "Outside analysis range";

/// v when it is finite, else nothing.
Value finite(double v);
/// numerator / denominator; nothing when the denominator is 0 or the quotient not finite.
Value quotient(double numerator, double denominator);

/// What compute answers when finite; nothing when it is not or when the design
/// refuses it (VtError: no landing gear, limits without a weight, an airfoil without data).
template <class Compute>
Value attempt(Compute&& compute) {
    const auto v = unlessRaised(std::forward<Compute>(compute));
    return v ? finite(*v) : std::nullopt;
}

/// What get answers of a part the design may lack; nothing without it.
template <class Part, class Base>
Value partValue(const Part* part, double (Base::*get)() const) {
    return part ? finite((part->*get)()) : std::nullopt;
}

/// v times factor; nothing for nothing.
Value scaled(const Value& v, double factor);

/// The display text of v, "n/a" for nothing.
std::string numberText(const Value& v);
/// v converted from si_units into user_units, then as numberText.
std::string numberText(const Value& v, const std::string& si_units, const std::string& user_units);

/// v converted from si_units into user_units and formatted, a blank and the unit's name,
/// as a paragraph quotes a quantity.
std::string userQuantity(double v, const std::string& si_units, const std::string& user_units);

/// ReportClass::writeDoubleEntry of v; for nothing the same row with "n/a" in its value cells.
void writeEntry(ReportClass& report, const std::string& label, const Value& v, const std::string& si_units,
                const std::string& user_units);

/// ReportClass::writeDualDoubleEntry of v1 and v2; a pair without its value has "n/a" in its cells.
void writeDualEntry(ReportClass& report, const std::string& label, const Value& v1, const std::string& si_units1,
                    const std::string& user_units1, const Value& v2, const std::string& si_units2,
                    const std::string& user_units2);

}  // namespace reports
