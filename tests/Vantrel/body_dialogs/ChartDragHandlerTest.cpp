/*
 * Feeds mouse positions straight to a chart drag handler and checks what becomes of the series it
 * edits. The fixture ties the handler to a shown chart, an owner and the limits 0 to 1, and
 * converts series values to pixels so that a test can aim at a point. A press picks the point that
 * later moves change, a release ends the drag, and a nudge acts on the point a move last passed
 * over.
 */
#include "body_dialogs/DragChartView.h"
#include "body_dialogs/clsChartDragHandler.h"

#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace {

// Keeps the last handler that claimed the nudges, so a test can tell that mouse movement over a
// chart reached its owner.
struct Owner : INudgeOwner {
    void grabNudges(clsChartDragHandler* h) override { grabbed = h; }
    clsChartDragHandler* grabbed = nullptr;
};

}  // namespace

// A chart of three points on a fixed axis from 0 to 1, edited within 0 to 1.
class ChartDragHandler : public ::testing::Test {
protected:
    void SetUp() override {
        auto* chart = new QChart;
        chart->legend()->hide();
        series = new QLineSeries;
        series->append({{0.0, 0.2}, {1.0, 0.5}, {2.0, 0.7}});
        chart->addSeries(series);
        auto* x = new QValueAxis;
        x->setRange(0, 2);
        auto* y = new QValueAxis;
        y->setRange(0, 1);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        view.setChart(chart);
        view.resize(600, 300);
        view.show();
        handler.initialize(&owner, &view, 0.0, 1.0);
        view.setHandler(&handler);
    }
    // Rounds to a whole pixel, so a value dragged through the chart comes back slightly off; that
    // is why the tests allow 0.01 after a move but compare untouched points exactly.
    QPoint at(int i) const { return view.chart()->mapToPosition(series->at(i), series).toPoint(); }
    QPoint atValue(double x, double y) const { return view.chart()->mapToPosition(QPointF(x, y), series).toPoint(); }
    std::vector<double> values() const {
        std::vector<double> out;
        for (const QPointF& p : series->points()) out.push_back(p.y());
        return out;
    }
    void press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) { handler.TheChart_OnMouseDown(m, p.x(), p.y()); }
    void move(QPoint p) { handler.TheChart_OnMouseMove(Qt::NoModifier, p.x(), p.y()); }

    DragChartView view;
    QLineSeries* series = nullptr;
    Owner owner;
    clsChartDragHandler handler;
};

TEST_F(ChartDragHandler, DragsStayWithinTheRange) {
    press(at(1));
    EXPECT_EQ(handler.clickedPoint(), 1);
    move(atValue(1.0, 0.9));
    EXPECT_NEAR(values()[1], 0.9, 0.01);
    const double last = values()[1];
    move(atValue(1.0, 1.3));   // beyond the range: the point keeps its last value
    EXPECT_EQ(values()[1], last);
    EXPECT_EQ(values()[0], 0.2);
    handler.TheChart_OnMouseUp();
    EXPECT_EQ(handler.clickedPoint(), -1);
    move(atValue(1.0, 0.1));
    EXPECT_EQ(values()[1], last);
    EXPECT_EQ(owner.grabbed, &handler);

    // The press lies halfway between the points at x = 1 and x = 2 and far below both, so the move
    // that follows must change nothing.
    press(atValue(1.5, 0.1));   // away from every point: no drag
    EXPECT_EQ(handler.clickedPoint(), -1);
    move(atValue(1.5, 0.3));
    EXPECT_EQ(values()[1], last);
}

TEST_F(ChartDragHandler, ShiftDragSetsEveryPointToTheValueUnderTheMouse) {
    press(at(0), Qt::ShiftModifier);
    EXPECT_TRUE(handler.movingAll());
    move(atValue(0.0, 0.4));
    const std::vector<double> v = values();
    EXPECT_NEAR(v[0], 0.4, 0.01);
    // Exact equality holds because all points receive the same value; they are not shifted by a
    // common distance, which would keep their differences.
    EXPECT_EQ(v[1], v[0]);
    EXPECT_EQ(v[2], v[0]);
    handler.TheChart_OnMouseUp();
    EXPECT_FALSE(handler.movingAll());
}

// The axis spans 1, so a nudge is 1 / 25 = 0.04: one takes 0.7 to 0.74, and eight take it to 0.7 +
// 8 * 0.04 = 1.02.
TEST_F(ChartDragHandler, NudgesMoveByATwentyFifthOfTheAxis) {
    handler.nudge(1.0, false);   // no point under the mouse yet
    EXPECT_EQ(values(), (std::vector<double>{0.2, 0.5, 0.7}));
    move(at(2));
    handler.nudge(1.0, false);
    EXPECT_NEAR(values()[2], 0.74, 1e-12);
    handler.nudge(1.0, false);
    handler.nudge(1.0, false);
    handler.nudge(1.0, false);
    handler.nudge(1.0, false);
    handler.nudge(1.0, false);
    handler.nudge(1.0, false);
    handler.nudge(1.0, false);
    EXPECT_NEAR(values()[2], 1.02, 1e-12);   // nudges check no range
    move(atValue(1.5, 0.1));                 // between points: the last one passed over
    // With true, the nudged point's new value goes to every point: 1.02 - 0.04 = 0.98.
    handler.nudge(-1.0, true);
    EXPECT_NEAR(values()[0], 0.98, 1e-12);
    EXPECT_EQ(values()[1], values()[0]);
}

TEST_F(ChartDragHandler, ASquareMarksTheDraggedPointOnlyWhileDragging) {
    // Paints the handler's overlay alone on a black image, so white pixels can come from nowhere
    // else, then counts them down the column 20 px left of the point.
    auto whitePixelsAround = [&](QPoint p) {
        QImage img(view.viewport()->size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter painter(&img);
        handler.TheChart_OnAfterDraw(painter);
        painter.end();
        int white = 0;
        for (int d = -20; d <= 20; ++d)
            if (img.pixelColor(p.x() - 20, p.y() + d) == QColor(Qt::white)) ++white;
        return white;
    };
    EXPECT_EQ(whitePixelsAround(at(1)), 0);
    press(at(1));
    move(atValue(1.0, 0.6));
    EXPECT_GT(whitePixelsAround(at(1)), 5);   // the left side, 20 px off the point
    handler.TheChart_OnMouseUp();
    EXPECT_EQ(whitePixelsAround(at(1)), 0);
}
