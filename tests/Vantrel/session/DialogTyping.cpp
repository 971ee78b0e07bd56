/*
 * Enters text in a dialog's box by simulated keys, clicks a button, and reports what followed; the
 * box's page must be shown first, since a hidden box cannot take focus.
 */
#include "DialogTyping.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace session {

void showPageOf(QWidget& box) {
    // Climbs to the top so that nested stacks all turn to the box.
    for (QWidget* w = &box; w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) stack->setCurrentWidget(w);
}

TypedOutcome typeAndClick(ProgramSession& s, QLineEdit& box, const std::string& text, QPushButton& button) {
    showPageOf(box);
    TypedOutcome o;
    // Counted beforehand, so an earlier message is not reported as this click's.
    const std::size_t shown = s.boxes().size();
    QLineEdit* b = &box;
    // Window activation is asynchronous, hence the repeated request.
    o.entered = QTest::qWaitFor([b] {
        if (!b->hasFocus()) {
            b->window()->activateWindow();
            b->setFocus();
        }
        return b->hasFocus();
    }, 2000);
    if (!o.entered) return o;
    box.selectAll();
    QTest::keyClicks(&box, QString::fromStdString(text));
    QTest::mouseClick(&button, Qt::LeftButton);
    QWidget* window = box.window();
    o.windowOpen = window->isVisible();
    o.focusKept = box.hasFocus();
    if (s.boxes().size() > shown) o.message = s.boxes().back().text;
    return o;
}

}  // namespace session
