/*
 * Builds the fixed-size, frameless start-up window, with name and version labels above a progress
 * bar and notices. The labels are filled once in the constructor from programVersion(); afterwards
 * only the bar changes, through setProgress().
 */
#include "mainwindow/frmSplash.h"

#include "mainwindow/ReleaseLabels.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
QFont titleFont(double points) {
    QFont f(QStringLiteral("Trebuchet MS"));
    // The sizes in use, 27.75 and 14.25 points, need the fractional setter.
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}
}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_progress(new QProgressBar) {
    setObjectName("frmSplash");
    setFixedSize(7455 / 15, 4710 / 15);
    const ProgramVersion version = programVersion();
    auto* frame = new QFrame(this);
    frame->setObjectName("fraMainFrame");
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* v = new QVBoxLayout(frame);
    QLabel* product = label("lblProductName", "Vantrel", frame);
    product->setFont(titleFont(27.75));
    QLabel* release = label("lblVersion", QString::fromStdString(releaseLabel(version)), frame);
    release->setFont(titleFont(14.25));
    release->setAlignment(Qt::AlignCenter);
    QLabel* build = label("lblBuild", QString::fromStdString(buildLabel(version)), frame);
    build->setAlignment(Qt::AlignRight);
    QLabel* warning = label("lblWarning", QString::fromUtf8(kLegalNotice) + "\n" + QString::fromUtf8(kAirfoilNotice), frame);
    warning->setAlignment(Qt::AlignCenter);
    warning->setWordWrap(true);
    m_progress->setObjectName("Progress");
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    v->addWidget(product);
    v->addWidget(release);
    v->addWidget(build);
    v->addStretch(1);
    v->addWidget(label("Label1", "Loading ...", frame));
    // The bar was made without a parent; the frame's layout gives it one here, so it is deleted
    // with the window.
    v->addWidget(m_progress);
    v->addWidget(warning);
    // With no screen the window is not moved. For a free area of 1920 by 1040 at the origin, the
    // centres (959, 519) and (248, 156) put the corner at (711, 363).
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void frmSplash::setProgress(int value) {
    // A value outside 0 to 100 is ignored by the bar, which keeps the last one.
    m_progress->setValue(value);
    if (isVisible()) repaint();
}

// Gives -1 until the first value is set.
int frmSplash::progress() const { return m_progress->value(); }
