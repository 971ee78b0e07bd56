#include "ui/PropertyGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::PropertyGrid;
using ui::PropertyKind;
using ui::PropertyRow;

/// A grid of one row of each kind under a header, with a log of its events.
class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        header = &grid.add("General", PropertyKind::Text, ui::propertyStyleHeader);
        header->setHeaderColor(QColor(192, 192, 255));
        text = &grid.add("Label", PropertyKind::Text);
        text->setValue(QString("old"));
        list = &grid.add("Visible", PropertyKind::List);
        for (const char* item : {"Invisible", "Dotted", "Normal"}) list->addListItem(item);   // last first
        list->setValue(QString("Normal"));
        yesNo = &grid.add("Closed", PropertyKind::YesNo);
        yesNo->setValue(false);
        color = &grid.add("Pen Color", PropertyKind::Color);
        color->setLocked(true);
        color->setValue(0x0000FF);   // red in the low byte
        color->setValueData("1");
        custom = &grid.add("Center Point", PropertyKind::Custom);
        custom->setValue(QString("(1 , 2)"));
        locked = &grid.add("Handle", PropertyKind::Text);
        locked->setLocked(true);

        QObject::connect(&grid, &PropertyGrid::beforeEdit, [this](PropertyRow* item, bool& cancel) {
            log.push_back("before " + item->caption().toStdString());
            cancel = cancelBefore;
        });
        QObject::connect(&grid, &PropertyGrid::afterEdit,
                         [this](PropertyRow* item, const QVariant& v, const QString&, bool& cancel) {
                             log.push_back("after " + item->caption().toStdString() + " = " +
                                           (v.isValid() ? ui::propertyValueText(v).toStdString() : "null"));
                             cancel = cancelAfter;
                         });
        QObject::connect(&grid, &PropertyGrid::customEdit,
                         [this](PropertyRow* item) { log.push_back("custom " + item->caption().toStdString()); });
        grid.resize(400, 300);
        grid.show();
    }

    QString shown(const PropertyRow* row) const {
        for (int i = 0; i < grid.rowCountTotal(); ++i)
            if (grid.row(i) == row) return grid.model()->index(i, 1).data().toString();
        return "?";
    }
    QPoint centreOf(const PropertyRow* row, int column = 1) const {
        for (int i = 0; i < grid.rowCountTotal(); ++i)
            if (grid.row(i) == row) return grid.visualRect(grid.model()->index(i, column)).center();
        return {};
    }
    /// A key on an editor; the grid commits once pending events run.
    static void press(QWidget* editor, Qt::Key key) {
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class Editor> Editor* openEditor() const {
        for (Editor* e : grid.viewport()->findChildren<Editor*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    QLineEdit* lineEditor() const { return openEditor<QLineEdit>(); }
    QComboBox* comboEditor() const { return openEditor<QComboBox>(); }

    PropertyGrid grid;
    PropertyRow* header = nullptr;
    PropertyRow* text = nullptr;
    PropertyRow* list = nullptr;
    PropertyRow* yesNo = nullptr;
    PropertyRow* color = nullptr;
    PropertyRow* custom = nullptr;
    PropertyRow* locked = nullptr;
    std::vector<std::string> log;
    bool cancelBefore = false;
    bool cancelAfter = false;
};

TEST_F(PropertyGridTest, RowsAreFoundByCaptionAndShowTheirValues) {
    EXPECT_EQ(grid.find("Label"), text);
    EXPECT_EQ(grid.find("label"), nullptr);   // keys compare exactly
    EXPECT_EQ(list->listItems(), (QStringList{"Normal", "Dotted", "Invisible"}));
    EXPECT_EQ(shown(yesNo), "False");
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 255));
    EXPECT_TRUE(grid.isFirstColumnSpanned(0, {}));
    EXPECT_FALSE(grid.isFirstColumnSpanned(1, {}));
    EXPECT_EQ(grid.model()->index(4, 1).data(Qt::DecorationRole).value<QColor>(), QColor(255, 0, 0));

    grid.clear();
    EXPECT_EQ(grid.rowCountTotal(), 0);
    EXPECT_EQ(grid.find("Label"), nullptr);
}

TEST_F(PropertyGridTest, ANarrowGridKeepsHalfItsWidthForTheValues) {
    for (const int width : {180, 400}) {
        grid.resize(width, 300);
        grid.show();
        QCoreApplication::processEvents();
        const int captions = grid.columnWidth(0);
        EXPECT_LE(captions, grid.viewport()->width() / 2) << width;
        EXPECT_LE(grid.header()->length(), grid.viewport()->width()) << width;   // nothing to scroll sideways
    }
}

TEST_F(PropertyGridTest, OwnerDrawAsksTheOwnerForEveryText) {
    QObject::connect(&grid, &PropertyGrid::requestDisplayValue, [](PropertyRow* item, QString& display) {
        if (item->kind() == PropertyKind::Color) display = item->valueData();
    });
    EXPECT_EQ(shown(color), "");
    grid.setOwnerDraw(1);
    EXPECT_EQ(shown(color), "1");
    EXPECT_EQ(shown(text), "old");
}

TEST_F(PropertyGridTest, EveryWayOfOpeningAskFirstAndLockedRowsStayClosed) {
    cancelBefore = true;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(color));
    grid.setCurrentRow(color);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_EQ(log, (std::vector<std::string>{"before Pen Color", "before Pen Color", "before Pen Color"}));
    EXPECT_FALSE(grid.isEditing());

    cancelBefore = false;
    log.clear();
    EXPECT_FALSE(grid.editRow(color));    // asked, but a colour row has no editor of the grid's
    EXPECT_FALSE(grid.editRow(locked));
    EXPECT_EQ(log, (std::vector<std::string>{"before Pen Color", "before Handle"}));
    EXPECT_FALSE(grid.isEditing());

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(text, 0));
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.currentRow(), text);
}

TEST_F(PropertyGridTest, EnterCommitsEscapeDiscardsAndACancelKeepsTheOldValue) {
    ASSERT_TRUE(grid.editRow(text));
    QLineEdit* editor = lineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "old");   // typing replaces the value
    QTest::keyClicks(editor, "new");
    press(editor, Qt::Key_Escape);
    EXPECT_EQ(text->value().toString(), "old");

    ASSERT_TRUE(grid.editRow(text));
    QTest::keyClicks(lineEditor(), "new");
    press(lineEditor(), Qt::Key_Return);
    EXPECT_EQ(text->value().toString(), "new");

    cancelAfter = true;
    ASSERT_TRUE(grid.editRow(text));
    QTest::keyClicks(lineEditor(), "refused");
    press(lineEditor(), Qt::Key_Return);
    EXPECT_EQ(text->value().toString(), "new");
    EXPECT_EQ(shown(text), "new");

    // an edit that leaves the text as it was tells nobody
    ASSERT_TRUE(grid.editRow(text));
    press(lineEditor(), Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"before Label", "before Label", "after Label = new", "before Label",
                                             "after Label = refused", "before Label"}));
}

TEST_F(PropertyGridTest, EnterEndingAnEditIsTheWindowsOKUnlessTheValueIsRefused) {
    QSignalSpy ok(&grid, &PropertyGrid::enterCommitted);
    ASSERT_TRUE(grid.editRow(text));
    QTest::keyClicks(lineEditor(), "new");
    press(lineEditor(), Qt::Key_Tab);   // Tab commits and moves on
    EXPECT_EQ(ok.count(), 0);
    ASSERT_TRUE(grid.editRow(text));
    QTest::keyClicks(lineEditor(), "newer");
    press(lineEditor(), Qt::Key_Return);
    EXPECT_EQ(ok.count(), 1);
    cancelAfter = true;
    ASSERT_TRUE(grid.editRow(text));
    QTest::keyClicks(lineEditor(), "refused");
    press(lineEditor(), Qt::Key_Return);
    EXPECT_EQ(ok.count(), 1);
    ASSERT_TRUE(grid.editRow(list));
    press(comboEditor(), Qt::Key_Return);   // left as it was
    EXPECT_EQ(ok.count(), 2);
}

// While a row's box is open it owns the editing keys: no shortcut of the window takes them.
TEST_F(PropertyGridTest, AnOpenBoxOwnsTheEditingKeys) {
    QAction selectEverything;
    selectEverything.setShortcuts({QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence(Qt::Key_Delete),
                                   QKeySequence(Qt::Key_Home)});
    grid.addAction(&selectEverything);
    QSignalSpy shortcuts(&selectEverything, &QAction::triggered);
    grid.activateWindow();   // a window's shortcuts act only while it is active
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentRow(header);
    QTest::keyClick(&grid, Qt::Key_Home);
    ASSERT_EQ(shortcuts.count(), 1) << "with no box open the window's shortcut acts";
    ASSERT_TRUE(grid.editRow(text));
    QLineEdit* editor = lineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedText(), "abc");
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "bc");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "abc");
    EXPECT_EQ(shortcuts.count(), 1);
    press(editor, Qt::Key_Escape);
    ASSERT_TRUE(grid.editRow(list));   // a list has no text: the keys still stay with it
    QComboBox* combo = comboEditor();
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(shortcuts.count(), 1);
    EXPECT_TRUE(grid.isEditing());
}

// A key the open box does not use (ctrl, pressed before the a of ctrl+a) stays in the grid: the
// window around it would hand it to the drawing, which takes the focus and ends the edit.
TEST_F(PropertyGridTest, KeysTheOpenBoxDoesNotUseStayInTheGrid) {
    struct KeysReaching : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress) ++count;
            return false;
        }
    } reaching;
    QWidget window;
    grid.setParent(&window);
    window.installEventFilter(&reaching);
    window.show();
    ASSERT_TRUE(grid.editRow(text));
    QTest::keyPress(lineEditor(), Qt::Key_Control);
    QTest::keyClick(lineEditor(), Qt::Key_F7);
    EXPECT_EQ(reaching.count, 0);
    EXPECT_TRUE(grid.isEditing());
    press(lineEditor(), Qt::Key_Escape);
    QTest::keyClick(&grid, Qt::Key_F7);   // with no box open, the window hears it as before
    EXPECT_EQ(reaching.count, 1);
    grid.setParent(nullptr);
}

TEST_F(PropertyGridTest, ListsAndYesNoRowsReportTheChosenItem) {
    ASSERT_TRUE(grid.editRow(list));
    QComboBox* combo = comboEditor();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Normal");
    combo->setCurrentIndex(combo->findText("Dotted"));
    press(combo, Qt::Key_Return);
    EXPECT_EQ(list->value().toString(), "Dotted");

    ASSERT_TRUE(grid.editRow(yesNo));
    comboEditor()->setCurrentIndex(comboEditor()->findText("True"));
    press(comboEditor(), Qt::Key_Tab);   // Tab commits too, and moves on
    EXPECT_TRUE(yesNo->value().toBool());
    EXPECT_EQ(grid.currentRow(), color);
    EXPECT_EQ(log.back(), "after Closed = True");

    // a note stands after its item in the open list; choosing the item commits its own text
    list->setListItemNote("Dotted", "frozen");
    ASSERT_TRUE(grid.editRow(list));
    combo = comboEditor();
    EXPECT_EQ(combo->currentData().toString(), "Dotted");
    EXPECT_EQ(combo->itemText(1), "Dotted  (frozen)");
    combo->setCurrentIndex(2);
    press(combo, Qt::Key_Return);
    EXPECT_EQ(list->value().toString(), "Invisible");
    ASSERT_TRUE(grid.editRow(list));
    comboEditor()->setCurrentIndex(1);
    press(comboEditor(), Qt::Key_Return);
    EXPECT_EQ(list->value().toString(), "Dotted");

    // a list whose value is none of its items opens on nothing, and commits nothing
    list->setValue(QString("Varies"));
    log.clear();
    ASSERT_TRUE(grid.editRow(list));
    press(comboEditor(), Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"before Visible", "after Visible = null"}));
    EXPECT_EQ(list->value().toString(), "Varies");
}

TEST_F(PropertyGridTest, TheButtonOfACustomRowRaisesCustomEditAndDropsTheTyping) {
    ASSERT_TRUE(grid.editRow(custom));
    QTest::keyClicks(lineEditor(), "3,4");
    auto* button = grid.viewport()->findChild<QToolButton*>("button");
    ASSERT_NE(button, nullptr);
    button->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(log, (std::vector<std::string>{"before Center Point", "custom Center Point"}));
    EXPECT_EQ(custom->value().toString(), "(1 , 2)");
    EXPECT_FALSE(grid.isEditing());

    // typed into, it commits like a text row
    ASSERT_TRUE(grid.editRow(custom));
    QTest::keyClicks(lineEditor(), "3,4");
    press(lineEditor(), Qt::Key_Return);
    EXPECT_EQ(log.back(), "after Center Point = 3,4");
}

TEST_F(PropertyGridTest, ArrowsMoveWithoutOpeningAnEditor) {
    grid.setCurrentRow(text);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), yesNo);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), list);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(grid.isEditing());
}

TEST_F(PropertyGridTest, WithRedrawOffARebuildIsOneReset) {
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    grid.setRedraw(false);
    grid.clear();
    for (int i = 0; i < 50; ++i) grid.add(QString("Row %1").arg(i), PropertyKind::Text);
    grid.add("Misc", PropertyKind::Text, ui::propertyStyleHeader);
    EXPECT_FALSE(grid.updatesEnabled());
    grid.setRedraw(true);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(grid.rowCountTotal(), 51);
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_TRUE(grid.isFirstColumnSpanned(50, {}));
    EXPECT_NE(grid.find("Row 49"), nullptr);
}

}  // namespace
