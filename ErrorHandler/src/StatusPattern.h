#pragma once
// Wildcard patterns for status codes: "*" any run, "?" any one character,
// "#" one digit, "[a-c]" one of a list, "[!a-c]" one not in it; case counts.

#include <string_view>

namespace faultwell {

bool matchesPattern(std::string_view text, std::string_view pattern);

}  // namespace faultwell
