// The keyboard in a dialog as a user meets it: Enter presses the button tabbed to, never one
// that only had the focus before; a closed modal window of any kind gives the keyboard back
// to the window it was opened from, in the box that had it.
#include "AnswerWindow.h"
#include "ui/EnterOnButton.h"
#include "ui/KeyboardAfterModal.h"
#include "ui/MessageBox.h"
#include "ui/QtMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMainWindow>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A dialog that names no default button, as the property dialogs without one are built.
struct TwoButtonDialog {
    TwoButtonDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        for (QPushButton* b : {ok, cancel}) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okPresses; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelPresses; });
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    int okPresses = 0;
    int cancelPresses = 0;
};

TEST(DialogKeys, EnterPressesTheFocusedButtonOnlyAndOnlyOnce) {
    ui::installEnterOnFocusedButton();
    ui::installEnterOnFocusedButton();   // a second installation presses nothing twice
    struct Case {
        const char* what;
        Qt::Key key;
        bool focusOk;   // else the box has the focus, after OK had it
        bool autoRepeat;
        int okPresses;
    };
    const Case cases[] = {
        {"Return on OK", Qt::Key_Return, true, false, 1},
        {"Enter on OK", Qt::Key_Enter, true, false, 1},
        {"Return in the box after OK had the focus", Qt::Key_Return, false, false, 0},
        {"Return held down on OK", Qt::Key_Return, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoButtonDialog d;
        d.ok->setFocus();
        if (!c.focusOk) d.box->setFocus();
        QWidget* target = QApplication::focusWidget();
        ASSERT_EQ(target, c.focusOk ? static_cast<QWidget*>(d.ok) : static_cast<QWidget*>(d.box));
        QKeyEvent press(QEvent::KeyPress, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
                        QString(), c.autoRepeat);
        QApplication::sendEvent(target, &press);
        EXPECT_EQ(d.okPresses, c.okPresses);
        EXPECT_EQ(d.cancelPresses, 0);
    }
}

TEST(DialogKeys, AClosedModalWindowGivesTheKeyboardBackToTheWindowItWasOpenedFrom) {
    ui::installQtMessageBoxService();
    ui::installKeyboardBackAfterModal();
    ui::installKeyboardBackAfterModal();   // a second installation changes nothing
    // Each kind of modal window, opened from the dialog with the focus in its box. While it is
    // up, the window system gives the keyboard to another window, as it may once the modal goes.
    struct Case {
        const char* what;
        std::function<void(QWidget& stray)> openAndClose;
    };
    const Case cases[] = {
        {"a message box",
         [](QWidget& stray) {
             testing_support::whenModalUp<QMessageBox>([&](QMessageBox& box) {
                 QTest::keyClick(&box, Qt::Key_Return);
                 stray.activateWindow();
             });
             ui::msgBox("Span: enter a number from 0.0164 to 196.9 ft", ui::Buttons::OK, ui::Icon::Exclamation);
         }},
        {"a dialog run by exec without a parent",
         [](QWidget& stray) {
             QDialog dialog;
             testing_support::whenModalUp<QDialog>([&](QDialog& d) {
                 d.reject();
                 stray.activateWindow();
             });
             dialog.exec();
         }},
        {"a modal main window with a loop of its own",
         [](QWidget& stray) {
             QMainWindow window;
             window.setWindowModality(Qt::ApplicationModal);
             QEventLoop loop;
             QTimer::singleShot(0, &window, [&] {
                 window.close();
                 stray.activateWindow();
                 loop.quit();
             });
             window.show();
             loop.exec();
         }},
    };
    QWidget stray;   // where a window system may put the keyboard once the modal window goes
    stray.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoButtonDialog d;
        d.box->setFocus();
        c.openAndClose(stray);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        EXPECT_EQ(QApplication::focusWidget(), d.box);
        d.box->clear();
        if (QWidget* focus = QApplication::focusWidget()) QTest::keyClicks(focus, QStringLiteral("12"));
        EXPECT_EQ(d.box->text(), QStringLiteral("12"));
    }
}

TEST(DialogKeys, AModalWindowOpenedAsAnotherClosesKeepsTheKeyboard) {
    ui::installQtMessageBoxService();
    ui::installKeyboardBackAfterModal();
    TwoButtonDialog d;
    d.box->setFocus();
    // A box answered, then at once the window its answer opens (Print Setup after "Open Print Setup now?").
    testing_support::whenModalUp<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    ui::msgBox("No printer is set up on this computer.", ui::Buttons::OK, ui::Icon::Exclamation);
    QDialog next;
    QWidget* activeWhileUp = nullptr;
    testing_support::whenModalUp<QDialog>([&](QDialog& up) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&up));
        QTest::qWait(50);   // the events the closed box left behind
        activeWhileUp = QApplication::activeWindow();
        up.reject();
    });
    next.exec();
    EXPECT_EQ(activeWhileUp, &next);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
    EXPECT_EQ(QApplication::focusWidget(), d.box);
}

}  // namespace
