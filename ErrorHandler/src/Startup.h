#pragma once
// The library's start-up, run before its first object is made: it installs
// the crash-signal handlers of the error capture, once per loaded library.

namespace faultwell {

/// True once Main has installed the handlers.
bool wdrHasInitialised();
void Main();

}  // namespace faultwell
