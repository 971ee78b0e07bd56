#include "cad/input/JobCodes.h"

#include "CommandFixture.h"
#include "TempFolder.h"
#include "WithLocale.h"

#include <QImage>

#include <gtest/gtest.h>

#include <clocale>
#include <numbers>

using namespace cad;

namespace {

void expectLine(const Entity& e, Point a, Point b) {
    const auto* l = e.as<LineData>();
    ASSERT_TRUE(l);
    EXPECT_NEAR(distance(l->start, a), 0.0, 1e-9);
    EXPECT_NEAR(distance(l->end, b), 0.0, 1e-9);
}

}  // namespace

TEST_F(CommandFixture, LineFromTypedPointsIsOneUndoStep) {
    script.type("0,0").type("3,4").type("");
    EXPECT_TRUE(commands.drawLine());
    ASSERT_EQ(count(), 1);
    expectLine(at(0), {0, 0, 0}, {3, 4, 0});
    EXPECT_EQ(at(0).layer(), doc.currentLayer());
    EXPECT_EQ(jobs, (std::vector<std::string>{"start 201", "end 201"}));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(count(), 0);
}

TEST_F(CommandFixture, EscapeInALineKeepsOnlyCompletedSegments) {
    script.type("0,0").key(Qt::Key_Escape);
    EXPECT_FALSE(commands.drawLine());
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_EQ(jobs, (std::vector<std::string>{"start 201", "error 201 104"}));

    jobs.clear();
    script.type("0,0").type("1,0").type("1,1").key(Qt::Key_Escape);
    EXPECT_TRUE(commands.drawLine());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(jobs, (std::vector<std::string>{"start 201", "end 201"}));
    EXPECT_EQ(undoAll(), 1);
}

TEST_F(CommandFixture, CancellingAgainOnTheCancelledErrorIsHarmless) {
    // the drawing window answers 104 by cancelling: nothing runs then, so nothing happens
    QObject::connect(&control.input(), &CadInput::jobError, [&](int, int code) {
        if (code == error::Cancelled) control.cancelCommand();
    });
    script.type("0,0").key(Qt::Key_Escape);
    EXPECT_FALSE(commands.drawLine());
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "error 201 104"), 1);
    EXPECT_EQ(control.runningCommands(), 0);
    script.type("0,0").type("1,1").type("");
    EXPECT_TRUE(commands.drawLine());
}

TEST_F(CommandFixture, TypedPointsPolarAndRefusedUnderAnyLocale) {
    testing_support::WithLocale german("de_DE");
    const std::string keep = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    script.type("1,1").type("1;5").type("@5<90").type("");
    EXPECT_TRUE(commands.drawLine());
    std::setlocale(LC_NUMERIC, keep.c_str());
    ASSERT_EQ(count(), 1);
    expectLine(at(0), {1, 1, 0}, {1, 6, 0});
    EXPECT_EQ(jobs, (std::vector<std::string>{"start 201", "error 201 105", "end 201"}));
}

TEST_F(CommandFixture, ACommandStartedInsideAnothersWaitRunsOnTop) {
    std::vector<std::string> log;
    script.then([&] {
        log.push_back("circle waits " + std::to_string(control.runningCommands()));
        control.cancelCommand();
        log.push_back("cancelled " + std::to_string(control.runningCommands()));
        script.then([&] { log.push_back("line waits " + std::to_string(control.runningCommands())); })
            .type("0,0")
            .type("2,0")
            .type("");
        log.push_back(std::string("line ") + (commands.drawLine() ? "done " : "failed ") + std::to_string(control.runningCommands()));
    });
    const bool circle = commands.drawCircle();
    log.push_back(std::string("circle ") + (circle ? "done" : "failed"));
    EXPECT_EQ(log, (std::vector<std::string>{"circle waits 1", "cancelled 0", "line waits 1", "line done 0", "circle failed"}));
    ASSERT_EQ(count(), 1);
    EXPECT_TRUE(at(0).as<LineData>());
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(jobs.back(), "error 202 104");
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "error 202 104"), 1);
}

TEST_F(CommandFixture, ArcAndCircleTakeATypedFirstAnswer) {
    script.type("3");
    EXPECT_TRUE(commands.drawCircle("2,2"));
    script.type("0,0").type("2").type("0").type("90");
    EXPECT_TRUE(commands.drawArc("USER"));
    jobs.clear();
    script.type("5,5").type("1").type("0").type("180");   // a wrong typed first answer is refused, then asked for
    EXPECT_TRUE(commands.drawArc("nowhere"));
    EXPECT_EQ(jobs, (std::vector<std::string>{"start 203", "error 203 105", "end 203"}));
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(at(0).data<CircleData>(), (CircleData{{2, 2, 0}, 3}));
    const auto& arc = at(1).data<ArcData>();
    EXPECT_NEAR(arc.radius, 2.0, 1e-12);
    EXPECT_NEAR(arc.endAngle, std::numbers::pi / 2, 1e-12);
}

TEST_F(CommandFixture, PolylineIsTrueOnlyWhenCompleted) {
    script.type("0,0").type("4,0").type("4,3").type("c");
    EXPECT_TRUE(commands.drawPolyline());
    ASSERT_EQ(count(), 1);
    EXPECT_TRUE(at(0).data<PolylineData>().closed());
    EXPECT_EQ(at(0).vertexCount(), 3);
    // Escape keeps the segments drawn, but the polyline was not completed
    script.type("0,0").type("1,0").type("1,1").type("u").type("2,2").key(Qt::Key_Escape);
    EXPECT_FALSE(commands.drawPolyline());
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(at(1).data<PolylineData>().vertices, (std::vector<Point>{{0, 0, 0}, {1, 0, 0}, {2, 2, 0}}));
    EXPECT_EQ(undoAll(), 2);
}

TEST_F(CommandFixture, ShapesTakeTheirInputsInOrder) {
    doc.add(LineData{{0, 0, 0}, {10, 0, 0}});
    doc.clearUndo();
    script.type("1,1").type("4,3");
    EXPECT_TRUE(commands.drawRectangle());
    EXPECT_EQ(at(1).data<RectData>(), (RectData{{1, 1, 0}, 3, 2, 0}));
    script.type("0,0").type("3,0").type("1");
    EXPECT_TRUE(commands.drawEllipse());
    const auto& e = at(2).data<EllipseData>();
    EXPECT_DOUBLE_EQ(e.majorLength, 6.0);
    EXPECT_DOUBLE_EQ(e.minorLength, 2.0);
    script.type("7,7");
    EXPECT_TRUE(commands.drawPoint());
    EXPECT_EQ(at(3).data<PointData>().position, (Point{7, 7, 0}));
    EXPECT_TRUE(commands.placeText("Wing", {1, 2, 0}, 0.5));
    EXPECT_EQ(at(4).data<TextData>().textString, "Wing");
    EXPECT_EQ(at(4).data<TextData>().height, doc.settings().textHeight);
    script.type("5,1");   // the location of a dimension between given points
    EXPECT_TRUE(commands.drawDimension(0, std::pair{Point{0, 0, 0}, Point{4, 0, 0}}, 0.0));
    const auto& d = at(5).data<DimensionData>();
    EXPECT_EQ(d.point2, (Point{4, 0, 0}));
    EXPECT_EQ(d.definitionPoint, (Point{5, 1, 0}));
    script.click({10, 0, 0}).type("5,3");   // a radius dimension of a picked circle
    doc.add(CircleData{{7, 0, 0}, 3});   // one step more
    EXPECT_TRUE(commands.drawDimension(4, std::nullopt, 0.0));
    const auto& r = at(7).data<DimensionData>();
    EXPECT_NEAR(distance(r.point1, r.definitionPoint), 3.0, 1e-9);
    EXPECT_FALSE(commands.drawDimension(2, std::nullopt, 0.0));
    EXPECT_EQ(undoAll(), 7);
}

TEST_F(CommandFixture, ALockedCurrentLayerRefusesDrawing) {
    addLockedLayer("Locked");
    doc.setCurrentLayer("Locked");
    EXPECT_FALSE(commands.drawLine());
    EXPECT_FALSE(commands.placeText("x", {0, 0, 0}, 0));
    EXPECT_EQ(script.requests(), 0);
    EXPECT_EQ(jobs, (std::vector<std::string>{"start 201", "error 201 106", "start 208", "error 208 106"}));
    EXPECT_EQ(count(), 0);
}

TEST_F(CommandFixture, BlocksGoToFilesAndComeBackAndImagesAreAttached) {
    testing_support::TempFolder folder;
    SelectionSet& set = doc.selectionSet("Grip_SET");
    set.add(doc.add(LineData{{2, 2, 0}, {4, 2, 0}}));
    set.add(doc.add(CircleData{{3, 3, 0}, 1}));
    const std::string file = (folder.path() / "Part.dxf").string();
    script.type(file).type("2,2");
    EXPECT_TRUE(commands.writeBlock(set));
    Document written;
    written.open(file);
    EXPECT_EQ(written.modelSpace().count(), 2);
    EXPECT_EQ(written.settings().basePoint, (Point{2, 2, 0}));

    script.type(file).type("10,0");   // a drawing file inserted as a block, its base point at the insertion
    EXPECT_TRUE(commands.insertBlock());
    const Entity& ref = at(2);
    EXPECT_EQ(ref.data<InsertData>().blockName, "Part");
    EXPECT_NEAR(ref.bounds().min.x, 10.0, 1e-9);
    EXPECT_FALSE(commands.insertBlock(std::string("NoSuchBlock"), Point{}));

    const std::string picture = (folder.path() / "panel.png").string();
    QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(picture));
    script.type("1,1").type("8");
    EXPECT_TRUE(commands.attachImage(picture));
    const auto& img = at(3).data<ImageData>();
    EXPECT_DOUBLE_EQ(img.width(), 8.0);
    EXPECT_DOUBLE_EQ(img.height(), 4.0);
    EXPECT_FALSE(commands.attachImage((folder.path() / "missing.png").string(), Point{}, 1.0));
    EXPECT_EQ(jobs.back(), "error 212 105");
}
