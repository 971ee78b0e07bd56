#include "cadwindow/JobEvents.h"

#include "cad/input/JobCodes.h"
#include "core/text/Blanks.h"

namespace cadwindow {

QString promptText(const QString& prompt) {
    static const QString polylineSecond = QStringLiteral("PolyLine Second Point");
    const std::string utf8 = prompt.toStdString();
    QString text = QString::fromUtf8(withoutBlanks(utf8));
    // The one prompt the engine words differently from the rest of the program.
    if (text.left(polylineSecond.size()).compare(polylineSecond, Qt::CaseInsensitive) == 0)
        text = QStringLiteral("Polyline Next Point :");
    if (text.isEmpty()) return {};
    return text + (text.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(" : "));
}

JobEndAction jobEndAction(int job) {
    switch (job) {
    case cad::job::Erase:
    case cad::job::Cut: return JobEndAction::EmptySelectionThenRefresh;
    case cad::job::Move:
    case cad::job::Copy:
    case cad::job::Rotate:
    case cad::job::Scale:
    case cad::job::MakeBlock: return JobEndAction::Refresh;
    default: break;
    }
    if (job >= cad::job::Mirror && job <= cad::job::Paste) return JobEndAction::Refresh;
    return JobEndAction::Nothing;
}

QString jobErrorText(int code, const QString& words) {
    QString text;
    if (!words.isEmpty()) return QStringLiteral("Error: ") + words;
    switch (code) {
    case cad::error::NoDocument: text = QStringLiteral("No document"); break;
    case cad::error::NoExtents: text = QStringLiteral("No extents"); break;
    case cad::error::Cancelled: return QStringLiteral("Cancelled");
    case cad::error::InvalidParameters: text = QStringLiteral("Invalid parameters"); break;
    case cad::error::PermissionDenied: text = QStringLiteral("Permission denied"); break;
    case cad::error::NoPrinter: text = QStringLiteral("No printer"); break;
    case cad::error::InvalidEntity: text = QStringLiteral("Invalid entity"); break;
    case cad::error::InvalidSelection: text = QStringLiteral("Invalid selection"); break;
    case cad::error::NoSelection: text = QStringLiteral("No selection"); break;
    case cad::error::BeyondReach: text = QStringLiteral("Beyond the drawing's reach"); break;
    default: text = QStringLiteral("Code = ") + QString::number(code); break;
    }
    return QStringLiteral("Error: ") + text;
}

}  // namespace cadwindow
