#pragma once
// The keys of the parameter set in the designer's words, for messages about what a
// design would hold: "Wing2.semiSpan0 = 1E-08" reads "semi-span of segment 1 = 1E-08 m".

#include <string>
#include <string_view>

/// "Wing2.semiSpan0" gives "semi-span of segment 1", "LandingGear.track" "track",
/// "Engine1.engineSFC" "engine SFC", "Fuselage.nStations" "number of stations".
std::string keyInWords(std::string_view key);

/// A fault's entry ("Wing1.refX = 120", "CS6.spanStart = 0.2 and CS6.spanEnd = 0.1"), each
/// key in words and each number with its quantity's unit: "reference position x = 120 m".
std::string entryInWords(std::string_view entry);
