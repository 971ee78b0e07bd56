/*
 * Checks pairs of numbers against each other and answers with a sentence giving the offending
 * values or the permitted range, or with nullopt when they agree. The functions share no state and
 * can be called in any order. Bounds that a sum or a halved diameter may exactly meet allow for
 * rounding, while the hub comparison is strict.
 */
#include "document/DesignRelations.h"

#include "core/units/DesignQuantities.h"
#include "core/units/QuantityBounds.h"

#include <cstdio>

namespace relation {

namespace {

// Stored numbers carry 15 digits: a sum that meets its bound may pass it by a rounding.
constexpr double kRounding = 1e-9;

// Takes a share, not a percentage: 0.25 is spoken as 25 %.
std::string percent(double share) { return spokenNumber(share * 100.0) + " %"; }

std::string spoken(const Length& length) { return spokenQuantity(length.metres, "m", length.unit); }

}  // namespace

std::optional<std::string> controlSurfaceWithinSurface(double inboard_edge, double span) {
    // Ending exactly at the tip is allowed. An edge at 0.7 with a span of 0.3 passes even if the
    // sum rounds just above 1; with 0.31 it is refused.
    if (inboard_edge + span <= 1.0 + kRounding) return std::nullopt;
    return "the control surface reaches past its surface's tip: its inboard edge at " + percent(inboard_edge) +
           " and its span of " + percent(span) + " of the semi-span add up to more than the whole";
}

std::optional<std::string> tankWithinWing(double start, double extent, const char* direction) {
    if (start + extent <= 1.0 + kRounding) return std::nullopt;
    return std::string("the tank reaches past its wing: it starts at ") + percent(start) + " of the " + direction +
           " and extends " + percent(extent) + ", more than the whole";
}

std::optional<std::string> rollingRadiusWithinTyre(const Length& rolling_radius, const Length& diameter) {
    // The allowance is a factor here because the bound is a length, not a share of 1: a 0.4 m tyre
    // takes a rolling radius up to 0.2 m and a billionth part more.
    if (rolling_radius.metres <= diameter.metres / 2.0 * (1.0 + kRounding)) return std::nullopt;
    return "the rolling radius of " + spoken(rolling_radius) + " is larger than the tyre's radius of " +
           spoken({diameter.metres / 2.0, diameter.unit});
}

std::optional<std::string> drawnBodyHasSize(double stations, double size, const char* what) {
    // With fewer than one station no body is drawn, so its size is not questioned.
    if (stations < 1.0 || size > 0.0) return std::nullopt;
    return std::string("a body drawn with frames has no ") + what + ": the drag and weight estimates divide by it";
}

std::optional<std::string> hubWithinPropeller(const Length& hub_radius, const Length& radius) {
    // Equal radii are refused too, since they would leave no blade outside the hub.
    if (hub_radius.metres < radius.metres) return std::nullopt;
    return "the hub's radius of " + spoken(hub_radius) + " is not smaller than the propeller's radius of " +
           spoken(radius);
}

std::optional<std::string> grossWeightIsAWeight(double gross_weight, bool fixed, bool lifting_surfaces) {
    // A design neither fixed nor given lifting surfaces passes with any weight, 0 included. When
    // both conditions hold, the message speaks of the fixed weight.
    if (!(fixed || lifting_surfaces) || quantity::grossWeight.holds(gross_weight)) return std::nullopt;
    char text[200];
    std::snprintf(text, sizeof text, "%s is a weight from %.6g to %.6g kg",
                  fixed ? "a fixed design gross weight" : "the design gross weight of a design with lifting surfaces",
                  quantity::grossWeight.low, quantity::grossWeight.high);
    return text;
}

std::optional<std::string> ratedSpeedOfKind(const std::string& kind, double rated_speed) {
    // The match is exact, so a kind written with a capital would be held to the propeller range.
    if (kind == "turbojet" || quantity::propellerShaftSpeed.holds(rated_speed)) return std::nullopt;
    char text[160];
    std::snprintf(text, sizeof text, "an engine that drives a propeller turns at a rated speed from %.6g to %.6g rad/s",
                  quantity::propellerShaftSpeed.low, quantity::propellerShaftSpeed.high);
    return text;
}

}  // namespace relation
