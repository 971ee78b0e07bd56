#pragma once
// Answers the modal dialog that a piece of work opens, as the user would.

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

/// Runs work with the modal dialog that opens meanwhile handed to answer.
template <class Dialog>
void answering(const std::function<void(Dialog&)>& answer, const std::function<void()>& work) {
    QTimer::singleShot(0, [answer] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        answer(*d);
    });
    work();
}

}  // namespace testing_support
