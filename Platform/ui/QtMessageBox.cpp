#include "ui/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer answer) {
    switch (answer) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QtMessageBoxService g_qtService;

}  // namespace

Answer QtMessageBoxService::show(const MessageBoxRequest& request) {
    // The window the box is asked over: the active one, else the modal dialog at work (a
    // box raised while the focus moves between windows finds none active).
    QWidget* const owner =
        QApplication::activeWindow() ? QApplication::activeWindow() : QApplication::activeModalWidget();
    QMessageBox box(qtIcon(request.icon), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), QMessageBox::NoButton, owner);
    const auto answers = buttonAnswers(request.buttons);
    for (const Answer answer : answers) box.addButton(qtButton(answer));
    const auto defaultIndex = static_cast<std::size_t>(request.defaultButton);
    if (defaultIndex < answers.size()) box.setDefaultButton(qtButton(answers[defaultIndex]));
    // A box asked during long work gets the arrow, not the work's busy cursor.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Answer answer : answers)
        if (qtButton(answer) == clicked) return answer;
    // Closed with Escape or the window's close box: the cancel-like answer.
    return answers.back();
}

void installQtMessageBoxService() {
    setMessageBoxService(&g_qtService);
}

}  // namespace ui
