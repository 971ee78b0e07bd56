#pragma once
// Where the library's settings live: the machine's ErrorHandling key (or the
// reporting program's subkey of it) for what an administrator sets, the user's
// own ErrorHandling key for the user's details and proxy choice.

namespace faultwell {

inline constexpr const char* kCompanyKey = "Software\\Quenvil Technologies";
inline constexpr const char* kUserKey = "Software\\Quenvil Technologies\\ErrorHandling";
inline constexpr const char* kSettingsKey = "Software\\Quenvil Technologies\\ErrorHandling";

}  // namespace faultwell
