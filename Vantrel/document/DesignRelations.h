#pragma once
// Relations between numbers of one component that its models need, beyond each number's
// own range. Each answers why the numbers do not hold together, or nothing; the design
// check and the dialog that edits the numbers ask the same question.

#include <optional>
#include <string>
#include <utility>

namespace relation {

/// A length as a reason speaks it: in metres where the design check reads stored numbers, in
/// the unit its box shows where a dialog asks.
struct Length {
    Length(double m, std::string spoken_in = "m") : metres(m), unit(std::move(spoken_in)) {}
    double metres;
    std::string unit;
};

/// A control surface's inboard edge and span, shares of its surface's semi-span: the
/// control surface ends within its surface.
std::optional<std::string> controlSurfaceWithinSurface(double inboard_edge, double span);
/// A wing tank's start and extent, shares of the span or the chord: the tank ends within the wing.
std::optional<std::string> tankWithinWing(double start, double extent, const char* direction);
/// A tyre rolls on a radius no larger than its own.
std::optional<std::string> rollingRadiusWithinTyre(const Length& rolling_radius, const Length& diameter);
/// A body drawn with frames has a width, height and length.
std::optional<std::string> drawnBodyHasSize(double stations, double size, const char* what);
/// A propeller's hub lies within its disc.
std::optional<std::string> hubWithinPropeller(const Length& hub_radius, const Length& radius);
/// A design gross weight the designer fixed is a weight, and so is the estimate of a design with
/// lifting surfaces, whose weight estimates divide by it; a design never weighed holds 0.
std::optional<std::string> grossWeightIsAWeight(double gross_weight, bool fixed, bool lifting_surfaces);
/// An engine of every kind but a jet drives a propeller, whose speed is built on the engine's
/// rated speed (rad/s): kind is the engine's, in lower case.
std::optional<std::string> ratedSpeedOfKind(const std::string& kind, double rated_speed);

}  // namespace relation
