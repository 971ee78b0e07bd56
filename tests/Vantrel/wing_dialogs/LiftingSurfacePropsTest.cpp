// The lifting surface dialog: its pages, the checks of its boxes and table
// cells, and what OK writes back on the simple page and from the segment
// table, values left alone included.

#include "WingDialogFixture.h"
#include "core/text/NumberText.h"
#include "wing_dialogs/LiftingSurfaceProps.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace wing_dialogs_test {
namespace {

// Runs the lifting surface dialog on wings built by the base fixture and checks both what it shows
// and what it leaves in the wing. A test hands edit() a script, which acts in the open dialog.
// edit() returns once the dialog has closed, so the checks after it see what OK or Cancel left.
// The dialog is one shared instance that outlives a run, so whatever it keeps passes to the next
// run until TearDown deletes it.
class SurfaceDialog : public WingDialogFixture {
protected:
    void TearDown() override {
        // The dialog goes first, while the design and the forms that the base TearDown takes away
        // are still there.
        delete &LiftingSurfaceProps::instance();
        WingDialogFixture::TearDown();
    }
    // The script is queued before runForm, which blocks until the dialog closes. Scripts may
    // therefore capture the caller's locals by reference. The cast is unchecked, so the first
    // modal window to show must be this dialog.
    void edit(LiftingSurfaceClass& ls, std::function<void(LiftingSurfaceProps&)> script) {
        whenShown([script](QWidget& w) { script(static_cast<LiftingSurfaceProps&>(w)); });
        LiftingSurfaceProps::runForm(ls);
    }
    /// A wing of three stations: chords 2.0, 1.5, 1.0 m, incidences 2, 1, 0 degrees.
    LiftingSurfaceClass& twoSegments() {
        LiftingSurfaceClass& ls = newWing(2.0);
        ls.nSegments(2);
        LiftingSurfaceSegment& a = *ls.segment(0);
        LiftingSurfaceSegment& b = *ls.segment(1);
        b.root_section = a.root_section;
        b.tip_section = a.tip_section;
        // The two segments have to agree at the station they share: 2.0 m * 0.75 = 1.5 m is the
        // second root chord, and 2 - 1 = 1 degree is its root incidence. The tip follows as 1.5 /
        // 1.5 = 1.0 m at 0 degrees. The semispan of the first segment is the 2.0 given to newWing.
        a.root_chord = 2.0;
        a.taper_ratio = 0.75;
        a.root_incidence = 2 * DEG;
        a.Twist = -1 * DEG;
        b.semi_span = 1.0;
        b.root_chord = 1.5;
        b.taper_ratio = 1.0 / 1.5;
        b.root_incidence = 1 * DEG;
        b.Twist = -1 * DEG;
        ls.update();
        return ls;
    }
    /// Edits a table cell as the user does: the editor opened on it, text typed, the editor closed.
    static bool editCell(LiftingSurfaceProps& f, int col, int row, const QString& text) {
        f.PropTabs->setCurrentIndex(1);   // the table's page
        // This table takes the column first and the row second, the reverse of QTableWidget. Row 1
        // holds the units and the stations start at row 2, so (4, 3) is the chord of the second
        // station.
        f.geometryTable->setCurrentCell(col, row);
        f.geometryTable->showEditor();
        f.geometryTable->textEditor()->setText(text);
        // The result is false when the cell refuses the text; the cell then shows its former value
        // again.
        return f.geometryTable->doneEditor();
    }
};

TEST_F(SurfaceDialog, PagesFollowTheTabsAndThePlanform) {
    LiftingSurfaceClass& ls = newWing();
    edit(ls, [](LiftingSurfaceProps& f) {
        EXPECT_EQ(f.windowTitle(), "Lifting Surface Properties");
        EXPECT_EQ(f.PropFrames->currentIndex(), 0);
        EXPECT_TRUE(f.Simple->isChecked());
        f.PropTabs->setCurrentIndex(1);
        EXPECT_EQ(f.PropFrames->currentIndex(), 1);
        f.Multisegment->setChecked(true);
        EXPECT_EQ(f.PropFrames->currentIndex(), 1);   // until a tab is chosen again
        // Another tab has to come between, because QTabBar sends no change signal when the current
        // index is set again. Tab 1 then leads to page 4, the segment table, instead of page 1.
        f.PropTabs->setCurrentIndex(3);
        EXPECT_EQ(f.PropFrames->currentIndex(), 3);
        f.PropTabs->setCurrentIndex(1);
        EXPECT_EQ(f.PropFrames->currentIndex(), 4);
        // Two rows above the stations, then a root and a tip station for the single segment.
        EXPECT_EQ(f.geometryTable->nRows(), 4);
        EXPECT_EQ(f.geometryTable->textCell(2, 1).toStdString(), "ft");
        EXPECT_EQ(f.geometryTable->textCell(5, 1).toStdString(), "deg");
        f.Cancel->click();
    });
}

TEST_F(SurfaceDialog, BoxChecksHoldTheFocusOnlyWhereTheyShould) {
    struct Case {
        const char* box;
        const char* typed;
        int tab;
        bool held;
        const char* shown;
        std::string message;
    };
    // Every box refuses a unit of another kind, keeping the text and the focus.
    const std::string kg = "; \"5 kg\": \"kg\" does not convert to ft.";
    // A held box keeps its text, except for a taper of 0.005, which is raised to 0.01 and still
    // holds the focus. A taper of exactly 0.01 passes, so that limit is inclusive. The limits
    // appear in the box's unit: 328.1 ft is 100 m and 196.9 ft is 60 m.
    const Case cases[] = {
        {"RefPosX", "5 kg", 0, true, "5 kg", "Ref Position X: enter a number from -328.1 to 328.1 ft" + kg},
        {"RefPosZ", "5 kg", 0, true, "5 kg", "Ref Position Z: enter a number from -328.1 to 328.1 ft" + kg},
        {"Span", "5 kg", 1, true, "5 kg", "Span: enter a number from 0.03281 to 196.9 ft" + kg},
        {"Twist", "5 kg", 1, true, "5 kg",
         "Twist Angle: enter a number from -30 to 30 deg; \"5 kg\": \"kg\" does not convert to deg."},
        {"Taper", "0.005", 1, true, "0.01", LiftingSurfaceProps::taperMessage},
        {"Taper", "abc", 1, true, "abc", "Taper Ratio: enter a number from 0.0 to 5; \"abc\" is not a number."},
        {"Taper", "0.01", 1, false, "0.01", ""},
        {"Taper", "25", 1, true, "25", "Taper Ratio: enter a number from 0.0 to 5; \"25\" is beyond what the design can hold."},
    };
    LiftingSurfaceClass& ls = newWing();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        boxes.clear();
        delete &LiftingSurfaceProps::instance();   // offscreen, a reopened dialog takes no focus
        edit(ls, [&](LiftingSurfaceProps& f) {
            f.PropTabs->setCurrentIndex(c.tab);
            auto* box = f.findChild<QLineEdit*>(c.box);
            type(box, c.typed);
            leave(box);
            EXPECT_EQ(box->text().toStdString(), c.shown);
            EXPECT_EQ(QApplication::focusWidget() == box, c.held);
            // Cancel has to close the dialog with a refused text still in the box; the count of
            // one message below shows that it does not check the box again.
            f.Cancel->click();
        });
        if (c.message.empty()) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, c.message);
            EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
        }
    }
}

TEST_F(SurfaceDialog, ATwistEditKeepsTheSemiSpanExactAndOkUntouchedWritesNothing) {
    LiftingSurfaceClass& ls = newWing(3.0);
    const double chord = ls.segment(0)->root_chord;
    edit(ls, [](LiftingSurfaceProps& f) {
        // The whole span is 2 * 3.0 / 0.3048 = 19.685 ft, shown to four digits. The text is
        // therefore not the exact value, and reading it back would move the wing.
        EXPECT_EQ(f.Span->text(), "19.69");
        f.OK->click();
    });
    EXPECT_EQ(ls.segment(0)->semi_span, 3.0);
    edit(ls, [](LiftingSurfaceProps& f) {
        // No Tab follows, and click() does not move the focus, so OK itself has to take up the
        // text still being edited.
        type(f.Twist, "2");
        f.OK->click();
    });
    EXPECT_EQ(ls.segment(0)->semi_span, 3.0);   // not 19.69 ft / 2 = 3.000756 m
    EXPECT_EQ(ls.segment(0)->root_chord, chord);
    EXPECT_NEAR(ls.segment(0)->Twist, 2 * DEG, 1e-15);
}

TEST_F(SurfaceDialog, ASpanTypedWithANewSymmetryIsTheWholeSpanUnderIt) {
    UnitSystems::SetMetricUnits();
    struct Case {
        const char* typed;   // null: span box left alone
        double want_semi_span;
    };
    // Without symmetry the box shows the semispan itself, 5 m. Left alone, it stays 5.0 when
    // symmetry is switched on. A typed 5 is read as the whole span, giving 5 / 2 = 2.5. Both cases
    // end with the same number in the box, so only the fact of typing tells them apart.
    for (const Case& c : {Case{nullptr, 5.0}, Case{"5", 2.5}}) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        LiftingSurfaceClass& ls = newWing(5.0, false);
        edit(ls, [&](LiftingSurfaceProps& f) {
            EXPECT_EQ(f.Span->text().toStdString(), Macros::formatNumber(5));
            f.Symmetric->setChecked(true);
            if (c.typed) type(f.Span, c.typed);
            f.OK->click();
        });
        EXPECT_TRUE(ls.Symmetric);
        EXPECT_EQ(ls.segment(0)->semi_span, c.want_semi_span);
    }
}

TEST_F(SurfaceDialog, TheTableGivesTapersAndTwistsFromItsStations) {
    LiftingSurfaceClass& ls = twoSegments();
    edit(ls, [](LiftingSurfaceProps& f) {
        EXPECT_TRUE(f.Multisegment->isChecked());
        EXPECT_EQ(f.geometryTable->nRows(), 5);
        EXPECT_TRUE(editCell(f, 4, 3, "1.6 m"));   // the middle chord, typed in metres
        EXPECT_EQ(f.geometryTable->textCell(4, 3).toStdString(), Macros::formatNumber(1.6 / FT));
        f.OK->click();
    });
    ASSERT_EQ(ls.nSegments(), 2);
    // The cell holds feet to the digits shown; the tip chord was left alone.
    const double middle = Functions::getNumber(Macros::formatNumber(1.6 / FT)) * FT;
    // The cell keeps 5.249 ft, which is 1.5999 m and not 1.6, so the expected tapers start from
    // the rounded text: about 0.79995 here and 0.62504 for the next segment.
    EXPECT_NEAR(ls.segment(0)->taper_ratio, middle / 2.0, 1e-12);
    // The tip chord must be the stored 1.0 m. Its shown 3.281 ft would read back as 1.00005 m and
    // miss the tolerance.
    EXPECT_NEAR(ls.segment(1)->taper_ratio, 1.0 / middle, 1e-12);
    // Twist is the incidence of the next station less that of this one: 1 - 2 and 0 - 1 degrees.
    EXPECT_NEAR(ls.segment(0)->Twist, -1 * DEG, 1e-15);
    EXPECT_NEAR(ls.segment(1)->Twist, -1 * DEG, 1e-15);
    EXPECT_EQ(ls.segment(0)->root_chord, 2.0);
}

TEST_F(SurfaceDialog, CellsConvertIntoTheirColumnsUnitOrRefuse) {
    struct Case {
        const char* typed;
        bool accepted;
        std::string stored;
        std::string message;
    };
    // A bare number is taken in the column's unit, so "2" stays 2 ft while "2 m" is converted.
    const Case cases[] = {
        {"2 m", true, Macros::formatNumber(2 / FT), ""},   // 6.562 ft
        {"2", true, Macros::formatNumber(2), ""},
        {"abc", false, "", "Chord: enter a number from 0.03281 to 65.62 ft; \"abc\" is not a number."},
        {"2 kg", false, "", "Chord: enter a number from 0.03281 to 65.62 ft; \"2 kg\": \"kg\" does not convert to ft."},
    };
    // One wing serves all the cases, since each ends in Cancel and the next must again find a root
    // chord of 2.0 m.
    LiftingSurfaceClass& ls = twoSegments();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        edit(ls, [&](LiftingSurfaceProps& f) {
            const QString before = f.geometryTable->textCell(4, 2);
            EXPECT_EQ(editCell(f, 4, 2, c.typed), c.accepted);
            EXPECT_EQ(f.geometryTable->textCell(4, 2).toStdString(), c.accepted ? c.stored : before.toStdString());
            // The dialog counts as changed even when the cell refused the text.
            EXPECT_TRUE(f.isDirty());
            f.Cancel->click();
        });
        ASSERT_EQ(boxes.shown().size(), c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.shown()[0].text, c.message);
        }
    }
    EXPECT_EQ(ls.segment(0)->root_chord, 2.0);   // Cancel wrote nothing
}

TEST_F(SurfaceDialog, TabOntoTheTipRowsSemispanAndOkRefusesNothing) {
    LiftingSurfaceClass& ls = twoSegments();
    edit(ls, [](LiftingSurfaceProps& f) {
        f.PropTabs->setCurrentIndex(1);
        f.geometryTable->setCurrentCell(7, 3);   // the last column of the last segment row
        f.geometryTable->showEditor();
        // Tab passes over the first two columns of the next row and lands on the tip's semispan.
        // That cell holds 0, below the column's lower limit of 0.0164 ft, yet OK must not refuse
        // it, since no segment starts at the tip.
        QTest::keyClick(f.geometryTable->textEditor(), Qt::Key_Tab);
        // A failed ASSERT leaves only the script; whenShown then closes the dialog, so edit()
        // still returns.
        ASSERT_EQ(f.geometryTable->currentRow(), 4);   // the tip row, whose semispan the dialog fills
        ASSERT_EQ(f.geometryTable->currentCol(), 2);
        EXPECT_EQ(f.geometryTable->textCell(2, 4), "0");
        f.OK->click();
        EXPECT_FALSE(f.isVisible());
    });
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    ASSERT_EQ(ls.nSegments(), 2);
    EXPECT_EQ(ls.segment(0)->semi_span, 2.0);
    EXPECT_EQ(ls.segment(1)->semi_span, 1.0);
}

TEST_F(SurfaceDialog, ACopiedRowAloneAddsASegment) {
    LiftingSurfaceClass& ls = twoSegments();
    edit(ls, [](LiftingSurfaceProps& f) {
        f.PropTabs->setCurrentIndex(1);
        QTableWidget* t = f.geometryTable->table();
        // Column 0 carries the row's "+", and the model index takes the row first. The click
        // copies the second station below itself, giving two equal stations 1.0 m apart. The new
        // segment between them has a taper of 1 and no twist, and the old last segment moves to
        // index 2.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(3, 0)).center());
        EXPECT_EQ(f.geometryTable->nRows(), 6);
        f.OK->click();
    });
    ASSERT_EQ(ls.nSegments(), 3);
    EXPECT_EQ(ls.segment(1)->semi_span, 1.0);
    EXPECT_EQ(ls.segment(1)->taper_ratio, 1.0);
    EXPECT_EQ(ls.segment(1)->Twist, 0.0);
    EXPECT_EQ(ls.segment(0)->semi_span, 2.0);
    EXPECT_EQ(ls.segment(2)->semi_span, 1.0);
    EXPECT_NEAR(ls.segment(2)->taper_ratio, 1.0 / 1.5, 1e-12);
}

TEST_F(SurfaceDialog, OkRefusesValuesNoSurfaceCanTake) {
    struct Case {
        const char* what;
        std::function<void(LiftingSurfaceProps&)> script;
        std::string message;
        bool keptOpen;   ///< refused at OK rather than as typed
    };
    const Case cases[] = {
        // the chord cell refuses 0 by its range as it is typed, so OK finds the chord as it was
        {"zero chord at a station", [](LiftingSurfaceProps& f) { editCell(f, 4, 3, "0"); },
         "Chord: enter a number from 0.03281 to 65.62 ft; \"0\" is below that.", false},
        // so does the semispan cell: a segment of no span has no area
        {"no span", [](LiftingSurfaceProps& f) { editCell(f, 2, 2, "0"); },
         "Semispan: enter a number from 0.0164 to 196.9 ft; \"0\" is below that.", false},
        {"zero efficiency", [](LiftingSurfaceProps& f) { f.Efficiency->setText("0"); },
         LiftingSurfaceProps::efficiencyMessage, true},
        // "+" on the tip row copies the tip, whose semispan is the dialog's 0
        {"a row inserted at the tip",
         [](LiftingSurfaceProps& f) {
             f.PropTabs->setCurrentIndex(1);
             QTableWidget* t = f.geometryTable->table();
             // The copy turns the old tip row into the start of a third segment, and its semispan
             // of 0 now counts.
             QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(4, 0)).center());
             ASSERT_EQ(f.geometryTable->nRows(), 6);
         },
         "Segment 3: its semispan must lie from 0.0164 to 196.9 ft.", true},
        // each cell within its range, their difference not: told in the column's unit
        {"twist beyond its range",
         [](LiftingSurfaceProps& f) {
             // The first segment's twist becomes -25 - 25 = -50 degrees. The second gets 0 + 25 =
             // 25, within the range, so only segment 1 is named.
             editCell(f, 7, 2, "25");
             editCell(f, 7, 3, "-25");
         },
         "Segment 1: its twist must lie from -30 to 30 deg; the rows below it give another.", true},
    };
    LiftingSurfaceClass& ls = twoSegments();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        edit(ls, [&](LiftingSurfaceProps& f) {
            c.script(f);
            const int rows = f.geometryTable->nRows();
            f.OK->click();
            // A value refused in its cell has already been put back, so OK closes the dialog; a
            // value found only at OK keeps it open.
            EXPECT_EQ(f.isVisible(), c.keptOpen);
            if (!f.isVisible()) return;
            // what was entered stays to be mended
            EXPECT_EQ(f.geometryTable->nRows(), rows);
            f.Cancel->click();
        });
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        // The comparison is exact and holds after OK as well as Cancel: an untouched chord must
        // not be rewritten from its rounded feet.
        EXPECT_EQ(ls.segment(1)->root_chord, 1.5);
    }
}

TEST_F(SurfaceDialog, AnEstimateTheDesignCannotGiveShowsNotAvailableAndTheRestStillEdits) {
    LiftingSurfaceClass& ls = newWing(3.0);
    ls.weight_est_type = "Average Method";   // the bare design cannot estimate it
    // Makes sure that the estimate really fails here; otherwise the "n/a" below would prove
    // nothing.
    ASSERT_THROW(ls.Weight("", ""), VtError);
    edit(ls, [](LiftingSurfaceProps& f) {
        EXPECT_EQ(f.Weight->text(), "n/a");
        EXPECT_EQ(f.WeightUnits->text(), "lbm");
        EXPECT_FALSE(f.RefPosX->text().isEmpty());   // loaded past the weight
        f.EstimationType->setCurrentText("Torenbeek Method");
        EXPECT_EQ(f.Weight->text(), "n/a");
        type(f.Twist, "2");
        // OK stores the chosen method and the twist although the weight still cannot be estimated.
        f.OK->click();
    });
    EXPECT_NEAR(ls.segment(0)->Twist, 2 * DEG, 1e-15);
    EXPECT_EQ(ls.segment(0)->semi_span, 3.0);
    EXPECT_EQ(ls.weight_est_type, "Torenbeek Method");

    edit(ls, [](LiftingSurfaceProps& f) {
        f.PropTabs->setCurrentIndex(3);   // the weight page
        f.EstimationType->setCurrentText("User Defined");
        // setText would fill a disabled box too, so whether the user could type here is checked on
        // its own.
        ASSERT_TRUE(f.Weight->isEnabled());
        f.Weight->setText("110.231");   // 50 kg
        f.OK->click();
    });
    EXPECT_EQ(ls.weight_est_type, "User Defined");
    // 110.231 lbm is 49.99994 kg. The tight tolerance tells the typed weight from the 50.0 kg that
    // newWing had set.
    EXPECT_NEAR(ls.Weight("", ""), 110.231 * LBM, 1e-9);
}

}  // namespace
}  // namespace wing_dialogs_test
