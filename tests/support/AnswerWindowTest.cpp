// The shared answer to the windows a test waits on: a window that comes up late is still
// answered, and one that never comes fails the test by name instead of holding it.

#include "AnswerWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

/// Turns the event loop for a while before the dialog opens, as work on a loaded machine does.
int execLate(QDialog& dialog) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) QCoreApplication::processEvents();
    return dialog.exec();
}

}  // namespace

TEST(AnswerWindow, ADialogThatComesUpLateIsAnswered) {
    QDialog dialog;
    int result = -1;
    testing_support::answering<QDialog>([](QDialog& d) { d.accept(); }, [&] { result = execLate(dialog); });
    EXPECT_EQ(result, QDialog::Accepted);

    QDialog later;
    testing_support::whenModalUp<QDialog>([](QDialog& d) { d.accept(); });
    EXPECT_EQ(execLate(later), QDialog::Accepted);
}

TEST(AnswerWindow, AWindowThatNeverComesFailsTheTestAndWhatIsUpIsClosed) {
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog other;   // not the window waited for: only the deadline ends its loop
            testing_support::WindowAnswer menu("the Modify menu", testing_support::popupUp<QMenu>, [](QWidget&) {}, 100ms);
            EXPECT_EQ(other.exec(), QDialog::Rejected);
        },
        "the Modify menu did not come up within 100 ms");
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog other;
            testing_support::whenModalUp<QMenu>([](QMenu&) {}, 100ms);
            EXPECT_EQ(other.exec(), QDialog::Rejected);
        },
        "the modal QMenu did not come up");
    // work that ends without the window it should have opened
    EXPECT_NONFATAL_FAILURE(testing_support::answering<QDialog>([](QDialog&) {}, [] {}), "the window QDialog did not come up");
}
