#include "mainwindow/SystemInfo.h"

#include "core/settings/ProgramVersion.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QVBoxLayout>

QString systemInfoText() {
    const QLocale locale;
    QStringList lines{
        "Program: Vantrel " + QString::fromStdString(programVersionText()),
        "Operating system: " + QSysInfo::prettyProductName(),
        "Kernel: " + QSysInfo::kernelType() + " " + QSysInfo::kernelVersion(),
        "Processor: " + QSysInfo::currentCpuArchitecture(),
        "Host name: " + QSysInfo::machineHostName(),
        "Qt version: " + QString::fromLatin1(qVersion()),
        "Locale: " + locale.name() + " (decimal separator \"" + locale.decimalPoint() + "\")",
    };
    return lines.join('\n');
}

SystemInfoWindow::SystemInfoWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("SystemInfoWindow");
    setWindowTitle("System Information");
    auto* text = new QPlainTextEdit(systemInfoText(), this);
    text->setObjectName("txtSystemInfo");
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addWidget(text);
    v->addWidget(buttons);
    resize(420, 220);
}
