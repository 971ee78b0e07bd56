// Clicks and keys for other windows wait while one works, and come back in the order given
// once the work ends; the working window and a modal box over it take theirs at once.
#include "ui/HeldInput.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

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
