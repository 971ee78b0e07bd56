// Clicks and keys for other windows wait while one works, and come back in the order given
// once the work ends; the working window and a modal box over it take theirs at once. Escape
// into a waiting window is the stop of the work.
#include "ui/HeldInput.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

TEST(HeldInput, InputForOtherWindowsWaitsAndComesBackInOrder) {
    QWidget working;
    auto* workingBox = new QLineEdit(&working);
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    auto* command = new QLineEdit(&main);
    auto* button = new QPushButton(QStringLiteral("Run"), &main);
    layout->addWidget(command);
    layout->addWidget(button);
    QDialog box(&working);
    box.setWindowModality(Qt::WindowModal);   // a message over the working window only
    auto* boxEntry = new QLineEdit(&box);
    main.show();
    working.show();
    box.show();
    int clicks = 0;
    QString textAtClick;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        textAtClick = command->text();
    });
    {
        const ui::HeldInput held(working);
        QTest::keyClicks(command, QStringLiteral("TOP"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(command, QStringLiteral("VIEW"));
        QTest::keyClicks(workingBox, QStringLiteral("12"));
        QTest::keyClicks(boxEntry, QStringLiteral("ok"));
        QApplication::processEvents();
        EXPECT_EQ(command->text(), "");
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(workingBox->text(), "12");
        EXPECT_EQ(boxEntry->text(), "ok");
        EXPECT_EQ(held.waiting(), 16u);   // press and release of 7 keys and of the click
    }
    QApplication::processEvents();
    EXPECT_EQ(command->text(), "TOPVIEW");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(textAtClick, "TOP");   // the click came between the words, as it was given

    // Once it has ended nothing waits.
    QTest::keyClicks(command, QStringLiteral("X"));
    EXPECT_EQ(command->text(), "TOPVIEWX");
}

namespace {

struct KeysHeard : QWidget {
    void keyPressEvent(QKeyEvent* e) override { heard.push_back(e->key()); }
    std::vector<int> heard;
};

}  // namespace

// Escape into a window whose input waits is the user's stop of the work: taken once, neither
// held nor handed back; into the working window it is that window's key, as before.
TEST(HeldInput, EscapeIntoAWaitingWindowStopsTheWorkAndIsNotHeld) {
    KeysHeard working, main;
    working.show();
    main.show();
    {
        ui::HeldInput held(working);
        QTest::keyClick(&main, Qt::Key_A);
        QTest::keyClick(&main, Qt::Key_Escape);
        QTest::keyClick(&working, Qt::Key_Escape);
        EXPECT_TRUE(held.takeEscape());
        EXPECT_FALSE(held.takeEscape()) << "one Escape, one stop";
        EXPECT_EQ(held.waiting(), 2u);   // the A's press and release
        EXPECT_EQ(working.heard, std::vector<int>{Qt::Key_Escape});
    }
    QApplication::processEvents();
    EXPECT_EQ(main.heard, std::vector<int>{Qt::Key_A});
    {
        ui::HeldInput everyWindow;   // a step of the whole program
        QTest::keyClick(&working, Qt::Key_B);
        QTest::keyClick(&working, Qt::Key_Escape);
        EXPECT_TRUE(everyWindow.takeEscape());
        EXPECT_EQ(everyWindow.waiting(), 2u);
    }
    QApplication::processEvents();
    EXPECT_EQ(working.heard, (std::vector<int>{Qt::Key_Escape, Qt::Key_B}));
}
