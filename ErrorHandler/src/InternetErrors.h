#pragma once
// The Internet error codes 12001 to 12036 and their English sentences, and the
// translation of the HTTP library's failures onto them.

#include <cstdint>
#include <string>

namespace faultwell {

inline constexpr std::int32_t kErrorTimeout = 12002;
inline constexpr std::int32_t kErrorInternal = 12004;
inline constexpr std::int32_t kErrorInvalidUrl = 12005;
inline constexpr std::int32_t kErrorUnrecognizedScheme = 12006;
inline constexpr std::int32_t kErrorNameNotResolved = 12007;
inline constexpr std::int32_t kErrorCannotConnect = 12029;
inline constexpr std::int32_t kErrorConnectionAborted = 12030;
inline constexpr std::int32_t kErrorConnectionReset = 12031;

/// "Error details not available." for a code outside the table.
std::string TranslateErrorCode(std::int32_t lErrorCode);

/// The Internet error code of a libcurl result (and the system error behind it);
/// 0 for a failure the table has no code for.
std::int32_t internetErrorOf(int curlCode, long systemError);

}  // namespace faultwell
