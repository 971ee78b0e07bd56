#include "commands/StatusBarWork.h"

#include "progress/WorkProgress.h"
#include "document/AppClass.h"
#include "mainwindow/frmMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <optional>

namespace {

bool windowPainting(const QWidget& w) {
    const QList<QWidget*> all = w.window()->findChildren<QWidget*>();
    return std::any_of(all.begin(), all.end(), [](const QWidget* c) { return c->testAttribute(Qt::WA_WState_InPaintEvent); });
}

QLabel* statusPanel() {
    return theApp && theApp->fMainForm ? theApp->fMainForm->statusPanel("Status") : nullptr;
}

class StatusBarDisplay final : public progress::Display {
public:
    void show(const std::string& text, bool complete) override {
        if (!m_work) m_work.emplace();
        m_work->show(QString::fromStdString(text), complete);
    }
    void end() override { m_work.reset(); }

private:
    std::optional<StatusBarWork> m_work;
};

}  // namespace

StatusBarWork::StatusBarWork() {
    if (QLabel* panel = statusPanel()) m_statusBefore = panel->text();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    }
}

StatusBarWork::~StatusBarWork() {
    if (m_busyCursor) QApplication::restoreOverrideCursor();
    QLabel* panel = statusPanel();
    if (panel && panel->text() == m_shown) panel->setText(m_statusBefore);
}

void StatusBarWork::show(const QString& text, bool complete) {
    QLabel* panel = statusPanel();
    if (!panel) return;
    m_shown = text;
    panel->setText(text);
    // Each paint waits on the window system, and the work waits on the paint: a large
    // drawing read a percent at a time took longer to paint its progress than to be read.
    // Other work (new words before the percentage) is painted at once, and so is a count's
    // end: work that ends within the interval would otherwise never be seen to finish.
    constexpr qint64 paintEveryMs = 100;
    const QString words = text.section(QStringLiteral(": "), 0, 0);
    if (!panel->isVisible() || (!complete && words == m_wordsPainted && m_sincePaint.isValid() &&
                                m_sincePaint.elapsed() < paintEveryMs))
        return;
    // Work inside a paint (a view walking its drawing) waits for the window's next paint: a
    // paint within a paint of the same window would draw over the picture half made.
    if (windowPainting(*panel)) return;
    panel->repaint();
    m_wordsPainted = words;
    m_sincePaint.start();
}

void installWorkProgressDisplay(std::chrono::milliseconds delay) {
    static StatusBarDisplay display;
    progress::installDisplay(&display, delay);
    static QAbstractEventDispatcher* heard = nullptr;
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    if (!loop || loop == heard) return;
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] { progress::waitBegins(); });
    QObject::connect(loop, &QAbstractEventDispatcher::awake, [] { progress::waitEnds(); });
    heard = loop;
}
