#include "mainwindow/frmAbout.h"

#include "mainwindow/ReleaseLabels.h"
#include "mainwindow/SystemInfo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName("frmAbout");
    setWindowTitle("About Vantrel");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(6660 / 15, 4710 / 15);
    const ProgramVersion version = programVersion();

    auto* title = new QLabel("Vantrel", this);
    title->setObjectName("lblTitle");
    QFont big(QStringLiteral("Trebuchet MS"));
    big.setPointSizeF(21.75);
    big.setBold(true);
    title->setFont(big);
    auto* release = new QLabel(QString::fromStdString(releaseLabel(version)), this);
    release->setObjectName("lblVersion");
    QFont mid = big;
    mid.setPointSizeF(14.25);
    release->setFont(mid);
    auto* build = new QLabel(QString::fromStdString(buildLabel(version)), this);
    build->setObjectName("lblBuild");
    build->setAlignment(Qt::AlignRight);
    auto* line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* description = new QLabel(QString::fromUtf8(kLegalNotice), this);
    description->setObjectName("lblDescription");
    description->setWordWrap(true);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* sysInfo = new QPushButton("&System Info...", this);
    sysInfo->setObjectName("cmdSysInfo");
    sysInfo->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(title);
    v->addWidget(release);
    v->addWidget(build);
    v->addWidget(line);
    v->addWidget(description, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    v->addLayout(buttons);
}

void frmAbout::StartSysInfo() {
    auto* info = new SystemInfoWindow(this);
    info->setAttribute(Qt::WA_DeleteOnClose);
    info->show();
}
