#include "cad/input/CadInput.h"
#include "cad/input/JobCodes.h"
#include "ui/FileDialog.h"

#include "InputScript.h"
#include "ViewFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace cad;

namespace {

struct InputFixture : ViewFixture {
    CadInput input{view};
    InputScript script{input};
    std::vector<std::pair<int, int>> errors;   // job, code
    InputFixture() {
        QObject::connect(&input, &CadInput::jobError, [this](int job, int code) { errors.emplace_back(job, code); });
    }
};

void expectPoint(const std::optional<Point>& got, Point want) {
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, want.x, 1e-9);
    EXPECT_NEAR(got->y, want.y, 1e-9);
}

}  // namespace

TEST_F(InputFixture, EachRequestTakesItsKindOfTypedAnswer) {
    script.type("3,4");
    expectPoint(input.getPoint(), {3, 4, 0});
    script.type("@3,4");   // a point answers a distance from the base
    EXPECT_NEAR(*input.getDistance({0, 0, 0}), 5.0, 1e-12);
    script.type("2.5");
    EXPECT_NEAR(*input.getDistance({0, 0, 0}), 2.5, 1e-12);
    script.type("90");   // degrees typed, radians answered
    EXPECT_NEAR(*input.getAngle({0, 0, 0}), std::numbers::pi / 2, 1e-12);
    script.type("-1,1");   // a point answers its direction from the base
    EXPECT_NEAR(*input.getAngle({0, 0, 0}), 3 * std::numbers::pi / 4, 1e-12);
    script.type("  wing root  ");
    EXPECT_EQ(input.getString(), "  wing root  ");
    script.type("@1,0");   // relative to the last point given
    expectPoint(input.getPoint(), {4, 4, 0});
    EXPECT_TRUE(errors.empty());
}

TEST_F(InputFixture, AWrongAnswerIsRefusedWithError105AndTheWaitGoesOn) {
    script.type("abc").type("1,2");
    expectPoint(input.getPoint(), {1, 2, 0});
    EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{job::None, error::InvalidParameters}}));
    errors.clear();
    script.type("-3").type("x").type("3");   // a distance is never negative
    EXPECT_NEAR(*input.getDistance({0, 0, 0}), 3.0, 1e-12);
    EXPECT_EQ(errors.size(), 2u);
}

// A typed angle is reduced to a turn in degrees before it becomes radians: the largest double
// is 128 degrees modulo a turn, where times pi / 180 it would point anywhere. A point beyond the
// drawing's reach is no answer, nor is a relative one that runs past it.
TEST_F(InputFixture, TypedAnglesAreReducedToATurnAndPointsHeldToTheReach) {
    struct Case {
        const char* typed;
        double degrees;
    };
    const Case angles[] = {{"1.7976931348623157e308", 128.0}, {"-1.7976931348623157e308", -128.0}, {"1e308", 296.0},
                           {"720.5", 0.5}, {"-90", -90.0}, {"359", 359.0}};
    for (const Case& c : angles) {
        script.type(c.typed);
        const auto a = input.getAngle({0, 0, 0});
        ASSERT_TRUE(a) << c.typed;
        EXPECT_NEAR(*a, c.degrees * std::numbers::pi / 180.0, 1e-12) << c.typed;
    }
    script.type("@1<1.7976931348623157e308");   // polar: the same angle
    expectPoint(input.getPoint({}, Point{0, 0, 0}), {std::cos(128.0 * std::numbers::pi / 180), std::sin(128.0 * std::numbers::pi / 180), 0});
    EXPECT_TRUE(errors.empty());

    for (const char* beyond : {"1e301,0", "0,-1e301", "1,2,1e308", "@1.7e308,0"}) {
        errors.clear();
        script.type("1,1").type(beyond).type("1e300,-1e300");   // the first sets the last point
        expectPoint(input.getPoint(), {1, 1, 0});
        const auto held = input.getPoint();
        ASSERT_TRUE(held) << beyond;
        EXPECT_EQ(*held, (Point{1e300, -1e300, 0})) << beyond;
        EXPECT_EQ(errors, (std::vector<std::pair<int, int>>{{job::None, error::InvalidParameters}})) << beyond;
    }
}

TEST_F(InputFixture, AnEmptyAnswerEndsARepeatingInputAndCancelsARequiredOne) {
    script.type("");
    EXPECT_FALSE(input.getPoint());
    script.type("");
    EXPECT_EQ(input.ask({InputKind::Point, "Next", Point{}, {}, true}).status, InputStatus::Ended);
    script.type("c");
    const InputAnswer k = input.ask({InputKind::Point, "Next", Point{}, {"Close", "Undo"}, true});
    EXPECT_EQ(k.status, InputStatus::Keyword);
    EXPECT_EQ(k.text, "Close");
    EXPECT_EQ(input.runningCount(), 0);
}

TEST_F(InputFixture, CancelDropsTheCountAtOnceAndOuterWaitsReturnAfterInnerOnes) {
    std::vector<std::string> log;
    script.then([&] {
        log.push_back("outer waits " + std::to_string(input.runningCount()));
        input.cancel();
        log.push_back("cancelled " + std::to_string(input.runningCount()));
        script.type("5,5");
        const auto inner = input.getPoint();
        log.push_back("inner answered " + std::to_string(inner.has_value()) + " " + std::to_string(input.runningCount()));
    });
    const auto outer = input.getPoint();
    log.push_back("outer answered " + std::to_string(outer.has_value()));
    EXPECT_EQ(log, (std::vector<std::string>{"outer waits 1", "cancelled 0", "inner answered 1 0", "outer answered 0"}));
    input.cancel();   // nothing runs: nothing happens
    EXPECT_EQ(input.runningCount(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(InputFixture, EscapeCancelsUnlessTheKeyHandlerTakesIt) {
    std::vector<CadKey> keys;
    bool takeEscape = false;
    QObject::connect(&input, &CadInput::keyDown, [&](CadKey& k) {
        keys.push_back(k);
        if (takeEscape && k.keyCode == 27) k.keyCode = 0;
    });
    script.key(Qt::Key_Escape);
    EXPECT_FALSE(input.getPoint());
    takeEscape = true;
    script.key(Qt::Key_Escape).type("1,1");
    EXPECT_TRUE(input.getPoint());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keyCode, 27);

    // the codes of the keys the drawing window acts on, with their text
    keys.clear();
    const std::pair<Qt::Key, int> codes[]{{Qt::Key_A, 65},     {Qt::Key_Return, 13}, {Qt::Key_Space, 32}, {Qt::Key_Backspace, 8},
                                          {Qt::Key_Delete, 46}, {Qt::Key_Left, 37},  {Qt::Key_Up, 38},    {Qt::Key_Right, 39},
                                          {Qt::Key_Down, 40},   {Qt::Key_F1, 112},   {Qt::Key_5, 53}};
    for (const auto& [key, code] : codes) QTest::keyClick(&view, key);
    ASSERT_EQ(keys.size(), std::size(codes));
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].keyCode, codes[i].second) << i;
    EXPECT_EQ(keys[0].text, "a");
    QTest::keyClick(&view, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(keys.back().shift, 3);
}

TEST_F(InputFixture, ClicksSnapToTheGridThenOrthoThenEntities) {
    doc.add(LineData{{0, 0, 0}, {4, 0, 0}});
    doc.changeSettings().entitySnap = 1 | 2;   // endpoint, midpoint; the snap box is 5 pixels, 0.5 units here
    script.click({3.8, 0.3, 0});
    expectPoint(input.getPoint(), {4, 0, 0});
    script.click({2.2, -0.2, 0});
    expectPoint(input.getPoint(), {2, 0, 0});
    doc.changeSettings().entitySnap = 0;
    script.click({6.3, 7.7, 0});
    expectPoint(input.getPoint(), {6.3, 7.7, 0});
    doc.changeSettings().snapMode = true;   // spacing 0.5
    script.click({6.3, 7.7, 0});
    expectPoint(input.getPoint(), {6.5, 7.5, 0});
    doc.changeSettings().snapMode = false;
    doc.changeSettings().orthoMode = true;
    script.click({4, 4, 0});   // a tie from the base slides vertically
    expectPoint(input.getPoint({}, Point{1, 1, 0}), {1, 4, 0});
    script.click({5, 2, 0});
    expectPoint(input.getPoint({}, Point{1, 1, 0}), {5, 1, 0});
    // a snap found by the document's bits wins over ortho
    doc.changeSettings().entitySnap = 1;
    const auto snapped = input.snapPoint({3.9, 0.1, 0}, std::nullopt, 1);
    expectPoint(snapped, {4, 0, 0});
}

TEST_F(InputFixture, PickingAnEntityIgnoresClicksOnNothing) {
    Entity& circle = doc.add(CircleData{{2, 2, 0}, 2});
    script.click({2, 2, 0}).click({4, 2.1, 0});
    const InputAnswer a = input.pickEntity();
    ASSERT_TRUE(a.given());
    EXPECT_EQ(a.entity.get(), &circle);
    EXPECT_NEAR(a.point.x, 4.0, 0.05);
    EXPECT_EQ(script.requests(), 1);
}

TEST_F(InputFixture, AWindowRightwardsTakesWhatIsInsideLeftwardsWhatItCrosses) {
    Entity& inside = doc.add(LineData{{1, 1, 0}, {2, 2, 0}});
    Entity& across = doc.add(LineData{{2, 2, 0}, {8, 2, 0}});
    Entity& earlier = doc.add(PointData{{-8, -8, 0}});
    SelectionSet& set = doc.selectionSet("Grip_SET");
    set.add(earlier);
    script.click({0, 0, 0}).click({4, 4, 0});
    EXPECT_TRUE(input.selectWindow(set));
    EXPECT_EQ(set.entities(), (std::vector<Entity*>{&earlier, &inside}));
    set.clear();
    script.click({0, 0, 0});   // from a given start, leftwards
    EXPECT_TRUE(input.selectWindow(set, Point{4, 4, 0}));
    EXPECT_EQ(set.count(), 2);
    EXPECT_TRUE(set.contains(across));
}

// What the view does not draw (a frozen layer, one turned off, a hidden entity) is never
// picked, gripped, snapped to, caught by a window or selected with all; what lies on a
// locked layer draws, so it is, and the commands refuse to change it.
TEST_F(InputFixture, WhatTheViewDoesNotDrawIsNeverPickedSnappedToOrCaught) {
    const struct {
        const char* state;
        std::function<void(Document&, Entity&)> apply;
        bool shown;
    } cases[] = {
        {"on a frozen layer", [](Document& d, Entity& e) { d.layers().change(e.layer()).frozen = true; }, false},
        {"on a layer turned off", [](Document& d, Entity& e) { d.layers().change(e.layer()).on = false; }, false},
        {"hidden", [](Document&, Entity& e) { e.changeCommon().highlight = 2; }, false},
        {"on a locked layer", [](Document& d, Entity& e) { d.layers().change(e.layer()).locked = 1; }, true},
        {"plain", [](Document&, Entity&) {}, true},
    };
    doc.changeSettings().entitySnap = 1;   // endpoints
    for (const auto& c : cases) {
        doc.clear();
        doc.layers().add("PART");
        Entity& line = doc.add(LineData{{1, 1, 0}, {4, 1, 0}});
        line.setLayer("PART");
        line.setGripsShown(true);   // as when selected: its grips show
        c.apply(doc, line);
        const Entity* expected = c.shown ? &line : nullptr;
        EXPECT_EQ(input.entityAt({2.5, 1.1, 0}), expected) << c.state;
        const auto grip = input.gripAt({4, 1, 0});
        EXPECT_EQ(grip ? grip->entity : nullptr, expected) << c.state;
        EXPECT_EQ(input.snapPoint({3.9, 1.1, 0}, std::nullopt, 1).has_value(), c.shown) << c.state;
        SelectionSet& set = doc.selectionSet("Grip_SET");
        script.click({0, 0, 0}).click({5, 2, 0});
        ASSERT_TRUE(input.selectWindow(set)) << c.state;
        EXPECT_EQ(set.count(), c.shown ? 1 : 0) << c.state;
        set.clear();
        set.selectAll();
        EXPECT_EQ(set.count(), c.shown ? 1 : 0) << c.state;
        set.clear();
    }
}

TEST_F(InputFixture, ScreenLinesToggleAndGoWithARedrawOrZoom) {
    input.screenLine({0, 0, 0}, {1, 1, 0});
    input.screenLine({1, 1, 0}, {0, 0, 0});   // the same line again erases it
    EXPECT_EQ(input.screenLineCount(), 0);
    input.screenLine({0, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(inkNear(render(), pixelOf(2.5, 0)));
    view.redraw();
    EXPECT_EQ(input.screenLineCount(), 0);
    input.screenLine({0, 0, 0}, {5, 0, 0});
    view.zoomScale(1.5);
    EXPECT_EQ(input.screenLineCount(), 0);
}

TEST_F(InputFixture, TheRubberLineIsPaintedOverTheCachedEntities) {
    doc.add(CircleData{{0, 0, 0}, 8});
    render();
    int rerendered = 0;
    QObject::connect(&view, &CadView::pictureDiscarded, [&] { ++rerendered; });
    script.then([&] {
        for (double x : {3.0, 4.0, 5.0}) {
            QTest::mouseMove(view.viewport(), pixelOf(x, 5));
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(inkNear(render(), pixelOf(2.5, 2.5)));   // base (0,0) to the cursor
        EXPECT_EQ(rerendered, 0);
        input.cancel();
    });
    EXPECT_FALSE(input.getPoint({}, Point{0, 0, 0}));
    EXPECT_FALSE(inkNear(render(), pixelOf(2.5, 2.5)));
}

TEST_F(InputFixture, AFileDialogCountsAsWaitingAndCancelsToNothing) {
    // Answers as a user who looks at the dialog and cancels it.
    struct Watching final : ui::FileDialogService {
        explicit Watching(CadInput& in) : input(in) {}
        ui::FileDialogAnswer show(const ui::FileDialogRequest& request) override {
            countDuring = input.runningCount();
            asked = request;
            // The drawing behind the dialog repaints with the cursor over it, takes a click and
            // typed text: none of it answers the dialog, which asks nothing of the drawing.
            QWidget* canvas = input.view().viewport();
            QTest::mouseMove(canvas, QPoint(40, 30));
            canvas->repaint();
            QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(40, 30));
            QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(40, 30));
            typedTaken = input.answer("1,2");
            return {};
        }
        CadInput& input;
        int countDuring = -1;
        bool typedTaken = false;
        ui::FileDialogRequest asked;
    } watching(input);
    ui::FileDialogService& previous = ui::fileDialogService();
    ui::setFileDialogService(&watching);
    EXPECT_FALSE(input.getFileToOpen("Open", "Drawings (*.dxf)"));
    ui::setFileDialogService(&previous);
    EXPECT_EQ(watching.countDuring, 1);
    EXPECT_EQ(watching.asked.title, "Open");
    EXPECT_EQ(watching.asked.nameFilters, std::vector<std::string>{"Drawings (*.dxf)"});
    EXPECT_TRUE(watching.asked.fileMustExist);
    EXPECT_TRUE(watching.typedTaken);   // kept from the command line while the dialog is up
    EXPECT_EQ(input.runningCount(), 0);
}

// Last: it stops the application's loops, which only a fresh exec() lets run again.
TEST_F(InputFixture, AWaitWhoseLoopEndsOtherwiseAnswersCancelled) {
    script.then([] { QCoreApplication::exit(0); });
    EXPECT_FALSE(input.getPoint());
    EXPECT_EQ(input.runningCount(), 0);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}
