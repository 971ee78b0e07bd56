#include "viewtools/Grid.h"
#include "viewtools/GridLayout.h"

#include "AnswerWindow.h"
#include "ui/MessageBoxRecorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GridLayout, DataColumnsShareWhatTheButtonColumnsLeave) {
    EXPECT_EQ(GridLayout::buttonColumnWidth(15.0), 300);
    EXPECT_EQ(GridLayout::dataColumnWidth(8775, 8, 0, 300, 1, 300, 15.0, 1), 1330);
    EXPECT_EQ(GridLayout::dataColumnWidth(8775, 8, -1, 0, -1, 0, 15.0, 1), (8775 - 90 - 105) / 8 + 1);   // 1072.5 rounds up
    EXPECT_EQ(GridLayout::dataColumnWidth(600, 2, 0, 300, 1, 300, 15.0, 1), 10);   // no data column
}

TEST(Grid, CreatedWithoutStoredPropertiesHasTheDefaults) {
    Grid grid;
    grid.readProperties({});
    EXPECT_EQ(grid.ncols(), 2);
    EXPECT_EQ(grid.nFixedCols(), 0);
    EXPECT_EQ(grid.nRows(), 3);
    EXPECT_EQ(grid.nFixedRows(), 1);
    EXPECT_EQ(grid.comboColumn(), 0);
    EXPECT_EQ(grid.insertColumn(), -1);
    EXPECT_EQ(grid.deleteColumn(), -1);
    // both button columns were 0 at creation: column 0 of the rows then there holds "X"
    EXPECT_EQ(grid.textCell(0, 0), "X");
    EXPECT_EQ(grid.textCell(0, 1), "X");
    EXPECT_EQ(grid.textCell(0, 2), "");
    EXPECT_TRUE(grid.writeProperties().empty());

    grid.readProperties({{"nRows", 11}, {"insertColumn", 0}, {"nColumns", 8}});
    EXPECT_EQ(grid.writeProperties(), (GridPropertyBag{{"insertColumn", 0}, {"nColumns", 8}, {"nRows", 11}}));
    EXPECT_EQ(grid.columnAlignment(0), 0);   // ncols after insertColumn undid the centring
}

TEST(Grid, SettersHaveTheirSideEffectsInOrder) {
    Grid grid;
    grid.resize(585, 200);
    grid.setInsertColumn(0);
    grid.setNcols(8);
    EXPECT_EQ(grid.columnWidthTwips(0), 300);
    EXPECT_EQ(grid.columnAlignment(0), 0);

    grid.setInsertColumn(0);
    EXPECT_EQ(grid.columnAlignment(0), 3);
    EXPECT_EQ(grid.cellIndex(2, 3), 26);
}

/// The segment table of the lifting-surface dialog, set up as that dialog does.
class SegmentTable : public ::testing::Test {
protected:
    SegmentTable() {
        grid.resize(585, 300);
        grid.setNcols(8);
        grid.setNFixedCols(2);
        grid.setNRows(11);
        grid.setNFixedRows(2);
        grid.setComboColumn(3);
        grid.comboClear();
        grid.setInsertColumn(0);
        grid.setDeleteColumn(1);
        const char* titles[] = {"", "", "Span", "Airfoil", "Chord", "Sweep", "Dihedral", "Twist"};
        const char* units[] = {"", "", "ft", "", "ft", "deg", "deg", "deg"};
        for (int c = 0; c < 8; ++c) {
            grid.setTextCell(c, 0, titles[c]);
            grid.setTextCell(c, 1, units[c]);
        }
        for (int r = 2; r < 11; ++r) {
            grid.setTextCell(0, r, "+");
            grid.setTextCell(1, r, "X");
            for (int c = 2; c < 8; ++c) grid.setTextCell(c, r, QString("r%1c%2").arg(r).arg(c));
        }
        for (const char* airfoil : {"NACA 2412", "NACA 0012"}) grid.comboAddItem(airfoil);
        QObject::connect(&grid, &Grid::cellValidate, [this](std::int32_t col, std::int32_t row, QString& v, bool& cancel) {
            validated.push_back(QString("%1,%2=%3").arg(col).arg(row).arg(v).toStdString());
            if (refuse) cancel = true;
            else if (col == 4) v = QString::number(v.toDouble(), 'f', 2);   // the host reformats numbers
        });
        grid.show();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* target = grid.textEditor()->isVisible() ? static_cast<QWidget*>(grid.textEditor())
                          : grid.listEditor()->isVisible() ? static_cast<QWidget*>(grid.listEditor())
                                                            : grid.table();
        QTest::keyClick(target, k, m);
    }
    std::pair<int, int> cell() const { return {grid.currentCol(), grid.currentRow()}; }
    std::vector<QString> column(int c) const {
        std::vector<QString> out;
        for (int r = 0; r < grid.nRows(); ++r) out.push_back(grid.textCell(c, r));
        return out;
    }

    Grid grid;
    std::vector<std::string> validated;
    bool refuse = false;
};

TEST_F(SegmentTable, TheHostsSetUpKeepsTheButtonColumns) {
    EXPECT_EQ(grid.columnWidthTwips(0), 300);
    EXPECT_EQ(grid.columnWidthTwips(1), 300);
    EXPECT_EQ(grid.columnAlignment(1), 3);
    EXPECT_EQ(grid.columnAlignment(2), 0);
    EXPECT_EQ(grid.writeProperties(),
              (GridPropertyBag{{"comboColumn", 3}, {"insertColumn", 0}, {"deleteColumn", 1}, {"nColumns", 8},
                               {"nFixedColumns", 2}, {"nRows", 11}, {"nFixedRows", 2}}));
}

TEST_F(SegmentTable, KeysMoveAsTheNavigationTableSays) {
    struct Case {
        std::pair<int, int> from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::pair<int, int> to;
    };
    const Case cases[] = {
        {{7, 4}, Qt::Key_Tab, Qt::NoModifier, {2, 5}},      // past the last column: the first data column of the next row
        {{2, 4}, Qt::Key_Tab, Qt::ShiftModifier, {7, 3}},   // before the first data column: the row above
        {{2, 4}, Qt::Key_Backtab, Qt::ShiftModifier, {7, 3}},
        {{7, 10}, Qt::Key_Tab, Qt::NoModifier, {2, 10}},    // rows never wrap
        {{2, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {7, 2}},
        {{2, 4}, Qt::Key_Left, Qt::NoModifier, {2, 4}},     // arrows stop at the edges
        {{7, 4}, Qt::Key_Right, Qt::NoModifier, {7, 4}},
        {{3, 2}, Qt::Key_Up, Qt::NoModifier, {3, 2}},
        {{3, 10}, Qt::Key_Down, Qt::NoModifier, {3, 10}},
        {{3, 5}, Qt::Key_Down, Qt::NoModifier, {3, 6}},
        {{4, 5}, Qt::Key_Left, Qt::NoModifier, {3, 5}},
    };
    for (const Case& c : cases) {
        grid.setCurrentCell(c.from.first, c.from.second);
        key(c.key, c.mods);
        EXPECT_EQ(cell(), c.to) << c.from.first << "," << c.from.second << " key " << c.key;
        // an editor is open on the cell, the list editor in the list column
        const bool list = c.to.first == 3;
        EXPECT_EQ(grid.listEditor()->isVisible(), list);
        EXPECT_EQ(grid.textEditor()->isVisible(), !list);
    }
}

TEST_F(SegmentTable, EditsCommitThroughTheHost) {
    grid.setCurrentCell(4, 2);
    ASSERT_TRUE(grid.textEditor()->isVisible());
    EXPECT_EQ(grid.textEditor()->selectedText(), "r2c4");   // typing replaces the text
    QTest::keyClicks(grid.textEditor(), "3.14159");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.textCell(4, 2), "3.14");   // the host's text, not the typed one
    EXPECT_EQ(cell(), (std::pair{4, 2}));     // Enter stays on the cell
    EXPECT_EQ(grid.textEditor()->text(), "3.14");

    QTest::keyClicks(grid.textEditor(), "7");
    key(Qt::Key_Escape);                      // discards
    EXPECT_EQ(grid.textCell(4, 2), "3.14");
    EXPECT_EQ(grid.textEditor()->text(), "3.14");

    refuse = true;
    QTest::keyClicks(grid.textEditor(), "9");
    key(Qt::Key_Down);
    EXPECT_EQ(grid.textCell(4, 2), "3.14");
    EXPECT_EQ(validated.back(), "4,2=9");     // validated for the cell it was typed into
    refuse = false;

    // the list editor: a text that is no item opens on the first
    grid.setCurrentCell(3, 2);
    ASSERT_TRUE(grid.listEditor()->isVisible());
    EXPECT_EQ(grid.listEditor()->currentText(), "NACA 2412");
    grid.listEditor()->setCurrentIndex(1);
    key(Qt::Key_Tab);
    EXPECT_EQ(grid.textCell(3, 2), "NACA 0012");

    // an empty list opens on nothing and leaves the cell as it was
    grid.comboClear();
    grid.setCurrentCell(3, 3);
    EXPECT_EQ(grid.listEditor()->currentIndex(), -1);
    validated.clear();
    EXPECT_TRUE(grid.doneEditor());
    EXPECT_TRUE(validated.empty());
    EXPECT_EQ(grid.textCell(3, 3), "r3c3");
    EXPECT_TRUE(grid.doneEditor());           // with nothing open
}

TEST_F(SegmentTable, RowsAreInsertedAppendedAndDeletedAtThePressedRow) {
    ui::MessageBoxRecorder boxes;
    auto pressRow = [&](int row) {
        const QRect r = grid.table()->visualRect(grid.table()->model()->index(row, 5));
        QTest::mousePress(grid.table()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseRelease(grid.table()->viewport(), Qt::LeftButton, {}, r.center());
    };
    grid.setNRows(5);
    for (auto [row, text] : {std::pair{2, "A"}, std::pair{3, "B"}, std::pair{4, "C"}}) grid.setTextCell(2, row, text);

    pressRow(3);
    grid.insertrow_Click();
    EXPECT_EQ(column(2), (std::vector<QString>{"Span", "ft", "A", "B", "B", "C"}));
    grid.deleterow_Click();
    pressRow(3);
    grid.appendrow_Click();
    EXPECT_EQ(column(2), (std::vector<QString>{"Span", "ft", "A", "B", "B", "C"}));
    EXPECT_EQ(column(0)[4], "+");   // the whole row is copied, markers too
    EXPECT_TRUE(boxes.shown().empty());

    // a click on a button cell acts on its row
    const QRect x = grid.table()->visualRect(grid.table()->model()->index(5, 1));
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, {}, x.center());
    EXPECT_EQ(column(2), (std::vector<QString>{"Span", "ft", "A", "B", "B"}));
    EXPECT_FALSE(grid.textEditor()->isVisible());   // a deletion leaves the editor closed

    grid.deleterow_Click();   // the pressed row 5 is past the end now: the last row goes
    ASSERT_EQ(grid.nRows(), 4);
    grid.deleterow_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Sorry, can't delete.  The table must contain at least 2 rows.");
    EXPECT_EQ(boxes.shown()[0].title, "Row Delete Error");
    EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::Exclamation);

    pressRow(1);
    grid.deleterow_Click();
    grid.insertrow_Click();
    EXPECT_EQ(boxes.shown()[1].text, "Sorry, can't delete that row.");
    EXPECT_EQ(boxes.shown()[2].text, "Sorry, can't insert a row there.");
    EXPECT_EQ(boxes.shown()[2].title, "Row Insert Error");
    grid.appendrow_Click();   // below the last fixed row is allowed
    EXPECT_EQ(column(2), (std::vector<QString>{"Span", "ft", "ft", "A", "B"}));
}

TEST_F(SegmentTable, TheMenuOfAnEditorActsOnTheEditorsRow) {
    ui::MessageBoxRecorder boxes;
    grid.setCurrentCell(5, 2);   // pressed nowhere yet
    grid.setCurrentCell(5, 6);   // reached by keys
    QTest::keyClicks(grid.textEditor(), "typed");
    testing_support::answering<QMenu>(
        [](QMenu& menu) {
            menu.actions()[2]->trigger();
            menu.close();
        },
        [&] { QTest::mousePress(grid.textEditor(), Qt::RightButton); });
    EXPECT_EQ(grid.nRows(), 10);
    EXPECT_EQ(column(5)[6], "r7c5");   // row 6 went, not the row of the last press (row 0)
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(grid.textCell(5, 6), "r7c5");
}

TEST_F(SegmentTable, TheTextEditorKeepsItsTextThroughTheMenu) {
    grid.setCurrentCell(5, 2);
    QTest::keyClicks(grid.textEditor(), "kept");
    testing_support::answering<QMenu>([](QMenu& menu) { menu.close(); },
                                      [&] { QTest::mousePress(grid.textEditor(), Qt::RightButton); });
    EXPECT_TRUE(grid.textEditor()->isVisible());
    EXPECT_TRUE(grid.textEditor()->isEnabled());
    EXPECT_EQ(grid.textEditor()->text(), "kept");
    EXPECT_EQ(grid.textCell(5, 2), "r2c5");
}

TEST_F(SegmentTable, TheListEditorCommitsBeforeItsMenu) {
    grid.setCurrentCell(3, 2);
    ASSERT_TRUE(grid.listEditor()->isVisible());
    grid.listEditor()->setCurrentIndex(1);
    testing_support::answering<QMenu>([](QMenu& menu) { menu.close(); },
                                      [&] { QTest::mousePress(grid.listEditor(), Qt::RightButton); });
    EXPECT_EQ(grid.textCell(3, 2), "NACA 0012");
    EXPECT_FALSE(grid.listEditor()->isVisible());
}

}  // namespace
