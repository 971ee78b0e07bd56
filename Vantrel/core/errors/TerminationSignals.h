#pragma once
// SIGTERM, SIGHUP and SIGINT (shutdown, logout, kill, Ctrl+C) ask the program to
// end as closing its main window does; one ignored when the program started (as
// nohup ignores SIGHUP) stays ignored. The handler only writes the signal's number
// to a pipe; the event loop reads it and makes the request, never inside the handler.
// A step at work meanwhile is stopped at its next stop point (progress::requestEnd)
// and taken back, so the request comes soon, and its recovery copy holds no half step.
// SIGXFSZ is ignored: a write past the file-size limit fails like one on a full disk.

#include <functional>
#include <optional>

/// What an end request does. The default writes the recovery copies of the open
/// designs (named on standard error: the session may be going away) and leaves the
/// event loop with 128 plus the signal's number; the main window installs its close.
using EndRequest = std::function<void(int signal)>;

/// Installs the handlers (needs the application object) and sets the request;
/// an empty one restores the default. Calling again only replaces the request.
void installTerminationSignals(EndRequest request = {});

/// Writes the open designs' recovery copies and names them on standard error: for
/// ends without a window to tell it (a termination signal, a crash), when the
/// session may be going away. Nothing when no design is open.
void saveRecoveryCopiesToStandardError();

/// The status the default request ended with, once it has run. Showing a window lets
/// events through, so a signal during start-up is handled before the event loop runs,
/// and Qt drops an exit asked for then: the program checks this before entering it.
std::optional<int> requestedEndStatus();
