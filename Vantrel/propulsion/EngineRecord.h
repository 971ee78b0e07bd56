#pragma once
// One engine type in SI units: a catalogue line, the sized "Custom Engine", or a
// custom engine read back from a design. Power engines ("piston", "diesel",
// "turboprop") hold W and kg/W/s, a "turbojet" N and kg/N/s.

#include "core/numerics/Point3.h"

#include <cstdint>
#include <string>
#include <string_view>

class XData;

class EngineRecord {
public:
    static constexpr const char* customName = "Custom Engine";

    std::string Name;
    std::string manufacturer;
    std::string model;
    std::string engine_type;          ///< lower case: "piston", "diesel", "turboprop", "turbojet"
    double max_power_thrust = 0.0;    ///< W, or N for thrust kinds
    double max_power_omega = 0.0;     ///< rad/s at maximum power; 0 for a turbojet
    double dpower_domega = 0.0;       ///< W per rad/s below max_power_omega
    double dry_weight = 0.0;          ///< kg
    std::string Cooling;
    double Length = 0.0;              ///< m
    double Width = 0.0;               ///< m
    double Height = 0.0;              ///< m
    std::string drawing_top_view;     ///< a file of the "Engines" folder, or "none"
    std::string drawing_side_view;
    std::string drawing_front_view;
    Point3 prop_offset;               ///< m: shaft length to the flange, then the flange's offsets
    double SFC = 0.0;                 ///< kg/W/s, or kg/N/s for thrust kinds
    double critical_altitude = 0.0;   ///< m
    /// The custom engine's rated speed and critical altitude were given (an import), not
    /// derived from the sizing factors: only then are they stored.
    bool own_rating = false;

    /// Fills the record from one catalogue line; false when its first field is empty.
    bool parse(std::string_view s);
    /// The "Custom Engine" of that kind, sized from Power (W) or, for a turbojet, Thrust (N).
    void initializeCustomEngine(const std::string& etype, double Power, double Thrust);
    /// The "Custom Engine" stored under tag; errors pass to the caller.
    void initializeFromFile(const XData& X, const std::string& tag, std::int32_t version);
    /// The record keys under tag, a custom engine's own rating last; a failing write is skipped.
    void saveToFile(XData& X, const std::string& tag) const;
    /// False only for a "turbojet".
    bool outputsPower() const;

    std::string memberDump() const;
};

/// Whether the kind is one of the four words the program knows (exact, lower case: engineKinds).
bool isKnownEngineKind(std::string_view kind);
