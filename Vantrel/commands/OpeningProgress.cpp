#include "commands/OpeningProgress.h"

#include <QFileInfo>

OpeningProgress::OpeningProgress(const std::string& path)
    : m_name(QFileInfo(QString::fromStdString(path)).fileName()), m_scope([this](int percent) { show(percent); }) {
    show(0);
}

void OpeningProgress::show(int percent) {
    m_bar.show(QStringLiteral("Opening %1: %2 %").arg(m_name).arg(percent), percent >= 100);
}
