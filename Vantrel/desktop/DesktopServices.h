#pragma once
// Showing a file or an address in the program the desktop associates with it.

class QUrl;

namespace desktop {

/// Hands url to the desktop; without a running GUI application it does nothing.
void openWithDesktop(const QUrl& url);

}  // namespace desktop
