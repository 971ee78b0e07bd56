// The add-lifting-surface dialog: its first defaults, the pick in each view,
// the symmetry's share of the span, the root chord that gives the mean chord,
// entries kept between uses, and what Cancel, the close box and a cancelled
// pick leave.

#include "WingDialogFixture.h"
#include "core/text/NumberText.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "wing_dialogs/frmAddLiftingSurface.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace wing_dialogs_test {
namespace {

class AddSurface : public WingDialogFixture {
protected:
    void SetUp() override {
        WingDialogFixture::SetUp();
        d->drawing_scale = 3.28084;   // drawing units are feet, near enough
        d->current_view = "TOP";
        wings = d->wings.size();
    }
    void TearDown() override {
        delete &frmAddLiftingSurface::instance();
        WingDialogFixture::TearDown();
    }
    void add(std::function<void(frmAddLiftingSurface&)> script) {
        whenShown([script](QWidget& w) { script(static_cast<frmAddLiftingSurface&>(w)); });
        frmAddLiftingSurface::runForm();
    }
    LiftingSurfaceClass& added() {
        return dynamic_cast<LiftingSurfaceComponent&>(*d->wings.back()).surface;
    }
    std::size_t wings = 0;
};

TEST_F(AddSurface, BritishDefaultsAndATopViewPick) {
    picking.picks.push_back(cad::Point{10, 0, 0});
    add([](frmAddLiftingSurface& f) {
        EXPECT_EQ(f.windowTitle(), "Add Lifting Surface");
        EXPECT_EQ(f.LSType->currentText(), "AFTWING");
        EXPECT_EQ(f.LSName->text(), "Main Wing");
        EXPECT_EQ(f.LSSpan->text().toStdString(), Macros::formatNumber(20));
        EXPECT_EQ(f.LSMeanChord->text().toStdString(), "2.857");
        EXPECT_EQ(f.LSSpanUnits->text(), "ft");
        EXPECT_TRUE(f.LSSymmetric->isChecked());
        f.OK->click();
    });
    ASSERT_EQ(picking.prompts, std::vector<std::string>{"Please select reference point for lifting surface: "});
    ASSERT_EQ(d->wings.size(), wings + 1);
    const LiftingSurfaceClass& ls = added();
    EXPECT_NEAR(ls.ref_point.x, 3.048, 1e-5);   // 10 du at 3.28084 du/m
    EXPECT_EQ(ls.ref_point.y, 0.0);
    EXPECT_EQ(ls.ref_point.z, 0.0);
    EXPECT_NEAR(ls.segment(0)->semi_span, 10 * FT, 1e-12);
    // The untouched mean chord is 20/7 ft exactly, not the 2.857 ft shown.
    EXPECT_NEAR(ls.segment(0)->root_chord, 2 * (20.0 / 7 * FT) / 1.75, 1e-12);
    EXPECT_NEAR(ls.segment(0)->root_chord, 0.9952653, 1e-7);
    EXPECT_EQ(ls.segment(0)->taper_ratio, 0.75);
    EXPECT_EQ(ls.segment(0)->Dihedral, 0.0);
    EXPECT_EQ(ls.interference_factor, 1.1);
    EXPECT_TRUE(ls.Symmetric);
    EXPECT_EQ(components.updates, 1);   // once, at the step's end
}

TEST_F(AddSurface, SymmetryKindAndViewDecideSpanDihedralAndPoint) {
    struct Case {
        const char* what;
        const char* view;
        cad::Point pick;
        const char* kind;
        int symmetry;   // 0 symmetric, 1 one sided, 2 twin
        const char* span;
        Point3 want_point;   // m
        double want_semi_span;
        double want_dihedral;
        bool byEnter = false;   // the typed span confirmed by Enter, never left
    };
    const double s = 3.28084;
    const Case cases[] = {
        {"one sided", "TOP", {0, 0, 0}, "AFTWING", 1, nullptr, {0, 0, 0}, 20 * FT, 0},
        {"twin", "TOP", {0, 0, 0}, "HORIZTAIL", 2, nullptr, {0, 0, 0}, 20 * FT, 0},
        {"side view", "SIDE", {4, 2, 0}, "VERTICALTAIL", 0, nullptr, {4 / s, 0, 2 / s}, 10 * FT, 90 * DEG},
        // a symmetric surface's root on the centre line, wherever it was picked
        {"front view", "FRONT", {4, 2, 0}, "FORWARDWING", 0, nullptr, {0, 0, 2 / s}, 10 * FT, 0},
        {"top view, beside the centre line", "TOP", {3, 5, 0}, "HORIZTAIL", 0, nullptr, {3 / s, 0, 0}, 10 * FT, 0},
        {"one sided, beside the centre line", "TOP", {3, 5, 0}, "AFTWING", 1, nullptr, {3 / s, 5 / s, 0}, 20 * FT, 0},
        {"one sided, front view", "FRONT", {4, 2, 0}, "FORWARDWING", 1, nullptr, {0, -4 / s, 2 / s}, 20 * FT, 0},
        {"typed in metres", "TOP", {0, 0, 0}, "AFTWING", 0, "6 m", {0, 0, 0}, 3.0, 0},
        {"typed in metres, Enter", "TOP", {0, 0, 0}, "AFTWING", 0, "6 m", {0, 0, 0}, 3.0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmAddLiftingSurface& form = frmAddLiftingSurface::instance();
        delete &form;   // each case from the first defaults
        d->current_view = c.view;
        picking.picks.push_back(c.pick);
        add([&](frmAddLiftingSurface& f) {
            f.LSType->setCurrentText(c.kind);
            (c.symmetry == 0 ? f.LSSymmetric : c.symmetry == 1 ? f.LSHalfSpan : f.LSTwin)->setChecked(true);
            if (c.span) type(f.LSSpan, c.span);
            if (c.byEnter) {
                QTest::keyClick(f.LSSpan, Qt::Key_Return);
                return;
            }
            if (c.span) {
                leave(f.LSSpan);
                EXPECT_EQ(f.LSSpanUnits->text(), "m");
            }
            f.OK->click();
        });
        const LiftingSurfaceClass& ls = added();
        EXPECT_NEAR(ls.ref_point.x, c.want_point.x, 1e-12);
        EXPECT_NEAR(ls.ref_point.y, c.want_point.y, 1e-12);
        EXPECT_NEAR(ls.ref_point.z, c.want_point.z, 1e-12);
        EXPECT_NEAR(ls.segment(0)->semi_span, c.want_semi_span, 1e-12);
        EXPECT_NEAR(ls.segment(0)->Dihedral, c.want_dihedral, 1e-12);
        EXPECT_EQ(ls.ls_type, c.kind);
        EXPECT_EQ(ls.ls_name, "Main Wing");
        EXPECT_EQ(ls.Twin, c.symmetry == 2);
        EXPECT_EQ(ls.interference_factor, 1.1);
    }
}

TEST_F(AddSurface, EntriesAreKeptBetweenUsesAndATypedChordIsRead) {
    picking.picks.push_back(cad::Point{0, 0, 0});
    add([](frmAddLiftingSurface& f) {
        f.LSType->setCurrentText("HORIZTAIL");
        type(f.LSMeanChord, "3");
        f.OK->click();
    });
    EXPECT_NEAR(added().segment(0)->root_chord, 2 * 3 * FT / 1.75, 1e-12);   // 1.0450286 m
    add([](frmAddLiftingSurface& f) {
        EXPECT_EQ(f.LSType->currentText(), "HORIZTAIL");
        EXPECT_EQ(f.LSMeanChord->text().toStdString(), Macros::formatNumber(3));
        f.Cancel->click();
    });
}

TEST_F(AddSurface, CancelTheCloseBoxAndACancelledPick) {
    add([](frmAddLiftingSurface& f) { f.Cancel->click(); });
    add([](frmAddLiftingSurface& f) { f.close(); });
    add([](frmAddLiftingSurface& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    EXPECT_TRUE(picking.prompts.empty());
    EXPECT_EQ(components.updates, 0);
    EXPECT_EQ(d->wings.size(), wings);

    // Escape at the prompt: no surface, but the tree and the view are refreshed.
    add([](frmAddLiftingSurface& f) { QTest::keyClick(&f, Qt::Key_Return); });
    EXPECT_EQ(picking.prompts.size(), 1u);
    EXPECT_EQ(d->wings.size(), wings);
    EXPECT_EQ(components.updates, 1);
    EXPECT_GE(std::count(log.begin(), log.end(), "redraw"), 1);
}

TEST_F(AddSurface, RefusedEntries) {
    struct Case {
        const char* typed;
        bool inSpan;
        std::string message;
    };
    const Case cases[] = {
        {"20 kg", true, "Span: enter a number from 0.03281 to 196.9 ft; \"20 kg\": \"kg\" does not convert to ft."},
        {"0", true, "Span: enter a number from 0.03281 to 196.9 ft; \"0\" is below that."},
        {"abc", false, "Mean Chord: enter a number from 0.03281 to 65.62 ft; \"abc\" is not a number."},
        {"-1", false, "Mean Chord: enter a number from 0.03281 to 65.62 ft; \"-1\" is below that."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        delete &frmAddLiftingSurface::instance();   // offscreen, a reopened dialog takes no focus
        add([&](frmAddLiftingSurface& f) {
            QLineEdit* box = c.inSpan ? f.LSSpan : f.LSMeanChord;
            const QString before = box->text();
            type(box, c.typed);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(f.isVisible());
            if (c.message != frmAddLiftingSurface::sizeMessage) {
                EXPECT_EQ(QApplication::focusWidget(), box);   // the box's own reading holds the focus
            }
            box->setText(before);
            f.Cancel->click();
        });
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
    }
    EXPECT_EQ(d->wings.size(), wings);
}

}  // namespace
}  // namespace wing_dialogs_test
