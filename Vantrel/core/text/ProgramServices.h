#pragma once
// Small services called from all over the program: fields of a comma-separated
// line, showing a document in the program the desktop associates with it, the
// release name, and the numbering of flight conditions.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QUrl;

namespace Macros {

/// The field of s that starts at the 1-based position idx, trimmed of blanks;
/// idx moves to the start of the next field. No quoting: a comma always ends a
/// field. Past the end it answers "" and leaves idx. Throws VtError for an idx
/// outside 1 .. length + 1 or a line longer than 32766 characters.
std::string csvNextWord(std::string_view s, std::int16_t& idx);

/// Shows a file (relative names are below the program's folder) or an address
/// (http:, mailto:, ...) through the installed opener; "" does nothing, and so
/// does everything until one is installed. Failures are not reported; the
/// answer says whether a program took it.
bool openDocument(std::string_view doc);
/// Installs what opens documents (the program's start-up installs the desktop's,
/// tests record instead) and answers the one it replaces.
using DocumentOpener = std::function<bool(const QUrl&)>;
DocumentOpener setDocumentOpener(DocumentOpener opener);

}  // namespace Macros

namespace Functions {

/// The program never runs inside a development environment that changes its set-up.
inline bool runningFromIDE() { return false; }

/// "July 2004" for version 2004.7; "3.15" when the minor number is not a month.
std::string releaseName(int major, int minor);
std::string getReleaseName();

/// 0, 1, 2, ... for the whole run: a new number for each recomputed flight condition.
std::int32_t getNextFCIndex();

}  // namespace Functions
