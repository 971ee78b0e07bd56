#pragma once
// The kinds of engine the models know, as an engine record holds them (lower case): the
// catalogue, the custom engine and the design check take these and no other.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 4> engineKinds{"piston", "diesel", "turboprop", "turbojet"};
