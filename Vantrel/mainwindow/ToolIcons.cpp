#include "mainwindow/ToolIcons.h"

#include <QFile>

static void initIcons() { Q_INIT_RESOURCE(tool_icons); }

QIcon toolIcon(const char* toolName) {
    static const bool loaded = (initIcons(), true);   // the resource lives in a static library
    (void)loaded;
    const QString path = QStringLiteral(":/tools/%1.svg").arg(QLatin1String(toolName));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
