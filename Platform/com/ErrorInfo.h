#pragma once
// The error object of the calling thread, as COM keeps one beside a failed result: a
// server that fails a call leaves the reason in words ("No space left on device"), and
// its client takes it right after the call. A result code says what failed; this says why.

#include <string>

namespace com {

/// Leaves the reason of the failing call for its client; an empty text clears it.
void setErrorInfo(std::string description);
/// The reason the last failed call of this thread left, or ""; taking it clears it.
std::string takeErrorInfo();

}  // namespace com
