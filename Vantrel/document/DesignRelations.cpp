#include "document/DesignRelations.h"

#include "core/units/DesignQuantities.h"

#include <cstdio>

namespace relation {

namespace {

// Stored numbers carry 15 digits: a sum that meets its bound may pass it by a rounding.
constexpr double kRounding = 1e-9;

std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g %%", share * 100.0);
    return text;
}

std::string metres(double length) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g m", length);
    return text;
}

}  // namespace

std::optional<std::string> controlSurfaceWithinSurface(double inboard_edge, double span) {
    if (inboard_edge + span <= 1.0 + kRounding) return std::nullopt;
    return "the control surface reaches past its surface's tip: its inboard edge at " + percent(inboard_edge) +
           " and its span of " + percent(span) + " of the semi-span add up to more than the whole";
}

std::optional<std::string> tankWithinWing(double start, double extent, const char* direction) {
    if (start + extent <= 1.0 + kRounding) return std::nullopt;
    return std::string("the tank reaches past its wing: it starts at ") + percent(start) + " of the " + direction +
           " and extends " + percent(extent) + ", more than the whole";
}

std::optional<std::string> rollingRadiusWithinTyre(double rolling_radius, double diameter) {
    if (rolling_radius <= diameter / 2.0 * (1.0 + kRounding)) return std::nullopt;
    return "the rolling radius of " + metres(rolling_radius) + " is larger than the tyre's radius of " +
           metres(diameter / 2.0);
}

std::optional<std::string> drawnBodyHasSize(double stations, double size, const char* what) {
    if (stations < 1.0 || size > 0.0) return std::nullopt;
    return std::string("a body drawn with frames has no ") + what + ": the drag and weight estimates divide by it";
}

std::optional<std::string> hubWithinPropeller(double hub_radius, double radius) {
    if (hub_radius < radius) return std::nullopt;
    return "the hub's radius of " + metres(hub_radius) + " is not smaller than the propeller's radius of " +
           metres(radius);
}

std::optional<std::string> grossWeightIsAWeight(double gross_weight, bool fixed, bool lifting_surfaces) {
    if (!(fixed || lifting_surfaces) || quantity::grossWeight.holds(gross_weight)) return std::nullopt;
    char text[200];
    std::snprintf(text, sizeof text, "%s is a weight from %.6g to %.6g kg",
                  fixed ? "a fixed design gross weight" : "the design gross weight of a design with lifting surfaces",
                  quantity::grossWeight.low, quantity::grossWeight.high);
    return text;
}

std::optional<std::string> ratedSpeedOfKind(const std::string& kind, double rated_speed) {
    if (kind == "turbojet" || quantity::propellerShaftSpeed.holds(rated_speed)) return std::nullopt;
    char text[160];
    std::snprintf(text, sizeof text, "an engine that drives a propeller turns at a rated speed from %.6g to %.6g rad/s",
                  quantity::propellerShaftSpeed.low, quantity::propellerShaftSpeed.high);
    return text;
}

}  // namespace relation
