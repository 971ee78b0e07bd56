#pragma once
// The library's numbered texts (101 to 171, English only) and the filling of
// their "%1%" markers.

#include <cstdint>
#include <string>
#include <vector>

namespace faultwell {

inline constexpr int kFirstText = 101;
inline constexpr int kLastText = 171;

/// The text of a number; any other number fails through the own-error block.
std::string LS(std::int32_t number);

/// Fills "%n%" with values[n - 1] (nothing when n exceeds the values); a lone
/// "%" and what follows it stay as they are. A marker below 1 fails.
std::string ParseForParameters(std::string text, const std::vector<std::string>& values);

}  // namespace faultwell
