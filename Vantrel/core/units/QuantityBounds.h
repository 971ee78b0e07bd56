#pragma once
// The range of numbers a quantity of the design may take, in its SI unit. Every
// model and view squares, cubes or sums these numbers (areas, volumes, moments,
// the 3-D view's single-precision meshes), so a number far beyond any airplane
// ends in an overflow somewhere downstream; the ranges stop such numbers where
// they come in. They are deliberately wide: they refuse what no airplane has,
// never a design choice (an odd sign or a zero stays the dialogs' own business).

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct QuantityBounds {
    double low;
    double high;
    const char* si_unit;   ///< "" for a number without unit

    /// Finite, within the range, and 0 or held by a double at full precision; NaN, the
    /// infinities and the subnormal numbers never are.
    bool holds(double si) const {
        return std::isfinite(si) && si >= low && si <= high && (si == 0.0 || std::isnormal(si));
    }
};

namespace quantity {

// The largest airplanes span about 120 m: a thousand metres bounds every length and position.
inline constexpr QuantityBounds length{-1.0e3, 1.0e3, "m"};
// An angle of the geometry within a full turn either way.
inline constexpr QuantityBounds angle{-2.0 * std::numbers::pi, 2.0 * std::numbers::pi, "rad"};
// The heaviest airplane weighs about 640 t.
inline constexpr QuantityBounds mass{-1.0e6, 1.0e6, "kg"};
// An engine of 100 MW or 10 MN is beyond every airplane engine built.
inline constexpr QuantityBounds power{-1.0e8, 1.0e8, "watts"};
inline constexpr QuantityBounds thrust{-1.0e7, 1.0e7, "N"};
// Fuel a thousand (power) and a few hundred (thrust) times as hungry as any engine's.
inline constexpr QuantityBounds powerFuelConsumption{-1.0e-4, 1.0e-4, "kg/watts/s"};
inline constexpr QuantityBounds thrustFuelConsumption{-1.0e-2, 1.0e-2, "kg/N/s"};
inline constexpr QuantityBounds area{-1.0e5, 1.0e5, "m^2"};
// Airspeeds and climb rates the subsonic models are asked about stay far below 1000 m/s.
inline constexpr QuantityBounds speed{-1.0e3, 1.0e3, "m/s"};
// The standard atmosphere's table: outside it density and speed of sound are zero.
inline constexpr QuantityBounds altitude{-5.0e3, 8.6e4, "m"};
// A range of 100 000 km is two and a half times round the earth.
inline constexpr QuantityBounds distance{-1.0e8, 1.0e8, "m"};
// Ratios, factors and load factors of the design: a thousand is far beyond any of them.
inline constexpr QuantityBounds factor{-1.0e3, 1.0e3, ""};
// A share of a span or chord, ten times the whole either way.
inline constexpr QuantityBounds fraction{-10.0, 10.0, ""};
// Counts of seats, passengers and blades.
inline constexpr QuantityBounds count{-1.0e6, 1.0e6, ""};

/// Any stored number of a design, in SI: beyond every range above by orders of magnitude,
/// and still squared within the 3-D view's single-precision floats.
inline constexpr QuantityBounds stored{-1.0e15, 1.0e15, ""};

}  // namespace quantity

/// The number a typed entry gives in range's SI unit (divided by scale, as a box showing a
/// fraction in percent reads), read by Functions::readTypedNumber: the entry's own unit when
/// it names one, else display_unit. NaN for the words of numbers that are not finite,
/// infinity for a number beyond a double, a subnormal one (which no range holds) for a number
/// below a double's precision; nothing for a text that holds no number, a unit that does not
/// convert, or any unit on a number without unit.
std::optional<double> typedQuantity(const std::string& text, const std::string& display_unit, const char* si_unit,
                                    double scale = 1.0);

/// A number as a sentence quotes it (Macros::formatNumberInText): "2.217", "1,000",
/// "2,204,623", "0.0007203"; the exponent form only beyond those ("1e+308").
std::string spokenNumber(double value);
/// A quantity as a message speaks it, as its box shows it: si (in si_unit) in unit ("2.5 ft");
/// in si_unit where unit is empty or does not convert.
std::string spokenQuantity(double si, const char* si_unit, const std::string& unit);
/// Two quantities as spokenQuantity speaks them, or, where their boxes would show them alike,
/// each to as many digits as tell them apart: ("3.667 ft", "5.5 ft").
std::pair<std::string, std::string> spokenApart(double a, double b, const char* si_unit, const std::string& unit);
/// "from low to high unit", each end as a box would show it (times scale), in unit; without
/// unit for a number that has none.
std::string spokenRange(const QuantityBounds& range, const std::string& unit, double scale = 1.0);

/// The message refusing a typed entry, naming the entry by caption and the range in the unit
/// typed (else display_unit), then why: empty, no number, a unit that does not convert, or a
/// number range cannot take. Nothing when the entry reads as a number range holds, or when
/// display_unit itself does not convert (the entry's own business).
std::optional<std::string> boundsRefusal(const std::string& text, const std::string& display_unit,
                                         const std::string& caption, const QuantityBounds& range, double scale = 1.0);
