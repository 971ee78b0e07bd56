#pragma once
// The library's own-error block: a failure that no step catches is shown in an
// "Application Error" box naming the module, the procedure and the line, and
// the procedure then raises 65535 to its caller. A failure deep inside thus
// shows one box per procedure on the way up.

#include "core/errors/VtError.h"

#include <cstdint>
#include <string>

namespace faultwell {

/// Raised after the box; also the number ErrorHandler answers with "Cancel" alone.
inline constexpr std::int32_t kOwnErrorNumber = 65535;

/// The text of the box for one failure.
std::string ownErrorText(const char* module, const char* procedure, const CurrentError& failure);

/// Call inside a catch block: shows the box for the exception being handled and raises 65535.
[[noreturn]] void reportOwnError(const char* module, const char* procedure);

template <class Body>
auto ownErrorBlock(const char* module, const char* procedure, Body&& body) {
    try {
        return body();
    } catch (const std::exception&) {
        reportOwnError(module, procedure);
    }
}

}  // namespace faultwell
