#pragma once
// Showing a file or an address in the program the desktop associates with it.

class QUrl;

namespace desktop {

/// Hands url to the desktop; false when no program took it (or no GUI application runs).
bool openWithDesktop(const QUrl& url);

}  // namespace desktop
