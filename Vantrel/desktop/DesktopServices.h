#pragma once
// Showing a file or an address in the program the desktop associates with it.

class QUrl;

namespace desktop {

/// Hands url to the desktop's opener (xdg-open) and returns at once; false only when no
/// GUI application runs. When no program shows it, a message names the file or address.
bool openWithDesktop(const QUrl& url);

}  // namespace desktop
