// The wing dialog's table of stations ("Multiple Segments", Geometry tab), used with the mouse
// and keys as a designer does: its caption and unit rows are no data, and Escape is Cancel.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "components_window/ComponentCommands.h"
#include "document/drawing.h"
#include "viewtools/Grid.h"
#include "wing_dialogs/LiftingSurfaceProps.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

// Drives the wing dialog's station table with simulated clicks and keys, then checks the dialog,
// the message boxes and the design. Each test starts from a new design and keeps its snapshot.
// editWing then reopens the dialog once per case and runs a script in it through Table. Results
// leave the script in captured locals and are checked after editWing returns. A last snapshot
// comparison covers the test's whole run, so a change left by one cancelled round shows there.
constexpr int kDataColumns[] = {2, 3, 4, 5, 6, 7};
constexpr int kAirfoilColumn = 3;
constexpr int kChordColumn = 4;

// Both references point into the open dialog, so a Table is for use inside the script that
// receives it.
struct Table {
    LiftingSurfaceProps& dialog;
    Grid& grid;
};

/// The dialog as "Multiple Segments" shows it on its Geometry tab.
Table segmentTable(QWidget& w) {
    // The cast to a reference throws std::bad_cast if a different dialog opened, so no later step
    // works on the wrong one.
    auto& d = dynamic_cast<LiftingSurfaceProps&>(w);
    QTest::mouseClick(d.Multisegment, Qt::LeftButton);
    // Tab indexes count from zero: 1 is the second tab.
    d.PropTabs->setCurrentIndex(1);
    return {d, *d.geometryTable};
}

// Takes column before row, the reverse of the model's index(row, col): a chord at (4, 2) becomes
// index(2, 4). visualRect answers in viewport coordinates, so the click goes to the viewport and
// not to the table widget around it.
void clickCell(Grid& g, int col, int row) {
    const QRect cell = g.table()->visualRect(g.table()->model()->index(row, col));
    QTest::mouseClick(g.table()->viewport(), Qt::LeftButton, {}, cell.center());
}

/// The wing's dialog opened as the components window opens it, with script run in it.
void editWing(ProgramSession& s, const std::string& what, const std::function<void(Table)>& script) {
    // The script is handed over before the act that brings up the dialog.
    s.dialog([&](QWidget& w) { script(segmentTable(w)); });
    // Takes the first wing, so a design with at least one wing must be open; the tests call
    // newDesign first.
    s.act(what, [&] { Actions::editComponentProperties(*s.design(), s.design()->wings.front().get()); });
}

TEST(SegmentGridSessions, CaptionAndUnitCellsAreNoData) {
    runSession("the segment table's captions and units clicked", [](ProgramSession& s) {
        session::newDesign(s);
        const session::Snapshot start = s.snapshot();
        for (const int row : {0, 1}) {
            for (const int col : kDataColumns) {
                // closed starts false, so a script that never ran fails the test; editorOpened
                // alone would pass unnoticed.
                bool editorOpened = false, closed = false;
                const std::size_t boxes = s.boxes().size();
                editWing(s, "click cell " + std::to_string(col) + "," + std::to_string(row) + ", then Cancel", [&](Table t) {
                    clickCell(t.grid, col, row);
                    // Checks both editors, because airfoil cells use the list and chord cells the
                    // text field. It is read before Cancel, while the dialog is still up.
                    editorOpened = t.grid.textEditor()->isVisible() || t.grid.listEditor()->isVisible();
                    QTest::mouseClick(t.dialog.Cancel, Qt::LeftButton);
                    closed = !t.dialog.isVisible();
                });
                EXPECT_FALSE(editorOpened) << col << "," << row;
                EXPECT_TRUE(closed) << col << "," << row;
                EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            }
        }
        // A caption once clicked is no airfoil's name at the next opening either.
        std::vector<std::string> captions;
        editWing(s, "the captions read", [&](Table t) {
            for (const int col : kDataColumns) captions.push_back(t.grid.textCell(col, 0).toStdString());
        });
        // Follows the order of kDataColumns: column 2 reads Semispan and column 7 Incidence.
        EXPECT_EQ(captions, (std::vector<std::string>{"Semispan", "Airfoil", "Chord", "Dihedral", "Sweep", "Incidence"}));
        EXPECT_EQ(s.snapshot(), start) << s.snapshot().differenceFrom(start);
    });
}

TEST(SegmentGridSessions, EscapeDiscardsWhatWasTypedThenCancels) {
    runSession("Escape in the segment table", [](ProgramSession& s) {
        session::newDesign(s);
        const session::Snapshot start = s.snapshot();
        struct Case {
            const char* what;
            int col;
            std::function<void(Grid&)> edit;
            // One entry per expected key press: {true, false} means the first Escape leaves the
            // dialog open and the second closes it, while {false} means one press is enough.
            std::vector<bool> openAfterEachEscape;
        };
        const auto otherAirfoil = [](Grid& g) {
            QComboBox* list = g.listEditor();
            // Steps to the next entry and wraps at the end: in a list of five, index 4 goes to 0.
            // The list needs at least two entries for the choice to differ.
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        };
        const Case cases[] = {
            {"a chord typed", kChordColumn, [](Grid& g) { QTest::keyClicks(g.textEditor(), "7"); }, {true, false}},
            {"another airfoil chosen", kAirfoilColumn, otherAirfoil, {true, false}},
            {"a chord cell entered", kChordColumn, [](Grid&) {}, {false}},
            {"an airfoil cell entered", kAirfoilColumn, [](Grid&) {}, {false}},
        };
        for (const Case& c : cases) {
            std::vector<bool> openAfter;
            QString before, after;
            const std::size_t boxes = s.boxes().size();
            editWing(s, std::string("Escape after ") + c.what, [&](Table t) {
                clickCell(t.grid, c.col, 2);
                // Read after the click and before the edit, so it is the text that Escape has to
                // bring back.
                before = t.grid.textCell(c.col, 2);
                c.edit(t.grid);
                // The cast gives both branches one type; a QComboBox pointer and the text editor's
                // pointer have no common type by themselves.
                QWidget* editor = c.col == kAirfoilColumn ? static_cast<QWidget*>(t.grid.listEditor()) : t.grid.textEditor();
                // Stops at three presses, so a dialog that ignores Escape fails the comparison
                // with {true, true, true} instead of looping forever.
                for (int i = 0; i < 3 && t.dialog.isVisible(); ++i) {
                    QTest::keyClick(editor, Qt::Key_Escape);
                    openAfter.push_back(t.dialog.isVisible());
                }
                // Read inside the script even though the dialog is closed by then, since the grid
                // reference is not for use after it.
                after = t.grid.textCell(c.col, 2);
            });
            EXPECT_EQ(openAfter, c.openAfterEachEscape) << c.what;
            EXPECT_EQ(after, before) << c.what;
            EXPECT_EQ(s.boxes().size(), boxes) << c.what << ": " << s.boxes().back().text;
        }
        EXPECT_EQ(s.snapshot(), start) << s.snapshot().differenceFrom(start);
    });
}

// Cancel leaves without a check, whatever the cell being edited holds.
TEST(SegmentGridSessions, CancelLeavesWhateverTheEditedCellHolds) {
    runSession("Cancel from an edited cell", [](ProgramSession& s) {
        session::newDesign(s);
        const session::Snapshot start = s.snapshot();
        for (const char* typed : {"abc", "7", ""}) {
            bool closed = false;
            const std::size_t boxes = s.boxes().size();
            editWing(s, std::string("\"") + typed + "\" typed in a chord, then Cancel", [&](Table t) {
                clickCell(t.grid, kChordColumn, 2);
                // With the old text selected, what follows replaces it: "7" becomes the whole
                // content instead of being added to the old chord.
                t.grid.textEditor()->selectAll();
                // Typing an empty string would send no key and leave the old chord, so the empty
                // case deletes the selection with Backspace.
                if (*typed) QTest::keyClicks(t.grid.textEditor(), typed);
                else QTest::keyClick(t.grid.textEditor(), Qt::Key_Backspace);   // the cell emptied
                QTest::mouseClick(t.dialog.Cancel, Qt::LeftButton);
                closed = !t.dialog.isVisible();
            });
            EXPECT_TRUE(closed) << typed;
            EXPECT_EQ(s.boxes().size(), boxes) << typed << ": " << s.boxes().back().text;
        }
        EXPECT_EQ(s.snapshot(), start) << s.snapshot().differenceFrom(start);
    });
}

}  // namespace
