/*
 * Splits comma-separated lines, hands documents to an installed opener, words version numbers and
 * gives out running numbers. The caller owns the position in a line, starting at 1 and passing the
 * same variable back for each field. The opener and the counter are kept here between calls, so
 * openDocument answers false until setDocumentOpener has supplied a function.
 */
#include "core/text/ProgramServices.h"

#include "core/text/Blanks.h"
#include "core/files/Paths.h"
#include "core/settings/ProgramVersion.h"
#include "core/errors/VtError.h"

#include <QDir>
#include <QUrl>

#include <array>
#include <cstdio>
#include <limits>

namespace Macros {

namespace {

DocumentOpener g_opener;

// "http://...", "mailto:..." are addresses; "C:\..." and plain paths are files.
QUrl documentUrl(std::string_view doc) {
    const QString text = QString::fromUtf8(doc.data(), static_cast<qsizetype>(doc.size()));
    const QUrl url(text);
    // A one-letter scheme is taken for a drive letter, so "C:\a.txt" goes on to the file branch.
    if (url.isValid() && url.scheme().size() > 1) return url;
    const QString folder = QString::fromStdString(Paths::programFolder());
    return QUrl::fromLocalFile(QDir(folder).absoluteFilePath(QString(text).replace('\\', '/')));
}

}  // namespace

std::string csvNextWord(std::string_view s, std::int16_t& idx) {
    // The longest line has 32766 characters, because idx must still be able to hold length + 1.
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) - 1)
        throw VtError(vtErrOverflow, "Macros.csvNextWord", "Overflow");
    const auto length = static_cast<std::int16_t>(s.size());
    if (idx < 1 || idx > length + 1)
        throw VtError(vtErrInvalidCall, "Macros.csvNextWord", "Invalid procedure call or argument");
    const std::size_t comma = s.find(',', static_cast<std::size_t>(idx - 1));
    if (comma == std::string_view::npos) {
        const std::string field(withoutBlanks(s.substr(static_cast<std::size_t>(idx - 1))));
        idx = static_cast<std::int16_t>(length + 1);
        return field;
    }
    // The 0-based find result plus 1 is the comma's 1-based position. In "a,b" from idx 1, nexti
    // is 2, the field is "a" and idx becomes 3; the next call yields "b" and leaves idx at 4,
    // length + 1.
    const auto nexti = static_cast<std::int16_t>(comma + 1);
    const std::string field(
        withoutBlanks(s.substr(static_cast<std::size_t>(idx - 1), static_cast<std::size_t>(nexti - idx))));
    idx = static_cast<std::int16_t>(nexti + 1);
    return field;
}

bool openDocument(std::string_view doc) {
    if (doc.empty()) return false;
    try {
        const QUrl url = documentUrl(doc);
        return g_opener ? g_opener(url) : false;
    } catch (const std::exception&) {
        // a document that cannot be shown is not worth an error report
        return false;
    }
}

DocumentOpener setDocumentOpener(DocumentOpener opener) {
    // Handing back the previous opener lets a caller restore it later.
    return std::exchange(g_opener, std::move(opener));
}

}  // namespace Macros

namespace Functions {

std::string releaseName(int major, int minor) {
    // The empty entry at 0 lets the month number index the table directly.
    static const std::array<const char*, 13> months = {"", "January", "February", "March", "April", "May", "June",
                                                       "July", "August", "September", "October", "November",
                                                       "December"};
    if (minor < 1 || minor > 12) return std::to_string(major) + "." + std::to_string(minor);
    char year[16];
    std::snprintf(year, sizeof year, "%04d", major);
    return std::string(months[static_cast<std::size_t>(minor)]) + " " + year;
}

std::string getReleaseName() {
    const ProgramVersion version = programVersion();
    return releaseName(version.major, version.minor);
}

std::int32_t getNextFCIndex() {
    static std::int32_t counter = 0;
    // Checked before the increment, which would otherwise overflow a signed integer.
    if (counter == std::numeric_limits<std::int32_t>::max())
        throw VtError(vtErrOverflow, "Functions.getNextFCIndex", "Overflow");
    return counter++;
}

}  // namespace Functions
