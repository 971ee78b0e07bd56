// Lines and rectangles written straight into the picture: where their ink falls, that a clip
// only leaves pixels out, never changes those it keeps, and that they ink as the painter does.
#include "cad/view/ThinLines.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using cad::ThinLines;

QImage blank() {
    QImage img(40, 30, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    return img;
}

int red(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)); }

/// What the painter, antialiased and clipped to clip, paints on a blank picture.
template <class Paint> QImage paintedBy(const QRect& clip, Paint paint) {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(clip);
    paint(p);
    p.end();
    return img;
}

TEST(ThinLinesTest, InkFallsOnThePixelsTheLineCrosses) {
    struct Case {
        QPointF a, b;
        QPoint full;     // a pixel the line runs through the middle of
        QPoint halfA;    // the two pixels a line along their border shares
        QPoint halfB;
        QPoint across;   // the step to the pixels beside the line
    };
    const Case cases[] = {
        {{2, 10.5}, {30, 10.5}, {15, 10}, {-1, -1}, {-1, -1}, {0, 1}},   // along a row's middle
        {{20.5, 2}, {20.5, 25}, {20, 12}, {-1, -1}, {-1, -1}, {1, 0}},   // along a column's middle
        {{2, 10}, {30, 10}, {-1, -1}, {15, 9}, {15, 10}, {0, 1}},        // on the border of two rows
        {{30, 25.5}, {2, 25.5}, {15, 25}, {-1, -1}, {-1, -1}, {0, 1}},   // drawn backwards
    };
    for (const Case& c : cases) {
        QImage img = blank();
        ThinLines lines(img, img.rect());
        lines.setColor(qRgb(255, 0, 0));
        lines.line(c.a, c.b, true);
        if (c.full.x() >= 0) {
            EXPECT_EQ(red(img, c.full.x(), c.full.y()), 255);
            const QPoint before = c.full - c.across, after = c.full + c.across;
            EXPECT_EQ(red(img, before.x(), before.y()) + red(img, after.x(), after.y()), 0) << "nothing beside it";
        } else {
            EXPECT_NEAR(red(img, c.halfA.x(), c.halfA.y()), 128, 1);
            EXPECT_NEAR(red(img, c.halfB.x(), c.halfB.y()), 128, 1);
        }
    }
    // A diagonal keeps about one pixel of ink per step, and its last pixel is drawn only when asked.
    QImage img = blank();
    ThinLines lines(img, img.rect());
    lines.setColor(qRgb(255, 0, 0));
    lines.line({5.5, 5.5}, {15.5, 15.5}, false);
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ink += red(img, x, y);
    EXPECT_NEAR(ink / 255.0, 10.0, 0.01);
    EXPECT_EQ(red(img, 15, 15), 0);
    lines.line({5.5, 5.5}, {15.5, 15.5}, true);
    EXPECT_EQ(red(img, 15, 15), 255);
}

TEST(ThinLinesTest, DashesRunOnAcrossTheSegmentsOfARun) {
    QImage img = blank();
    ThinLines lines(img, img.rect());
    lines.setColor(qRgb(255, 0, 0));
    lines.setDashes(4, 3);
    lines.startRun();
    lines.line({0.5, 5.5}, {10.5, 5.5}, false);
    lines.line({10.5, 5.5}, {21.5, 5.5}, true);
    for (int x = 0; x <= 21; ++x) EXPECT_EQ(red(img, x, 5), x % 7 < 4 ? 255 : 0) << x;
}

TEST(ThinLinesTest, AClipLeavesPixelsOutAndKeepsTheOthersAsTheyWere) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> at(-20.0, 60.0);
    QImage whole = blank(), part = blank();
    const QRect clip(7, 5, 19, 13);
    ThinLines all(whole, whole.rect()), some(part, clip);
    for (int i = 0; i < 200; ++i) {
        const QPointF a(at(rng), at(rng)), b(at(rng), at(rng));
        const QRgb colour = qRgb(40 + i % 200, 255 - i % 200, 90);
        all.setColor(colour);
        some.setColor(colour);
        all.setDashes(i % 3, 2);   // some dashed, their dashes counted from each segment's start
        some.setDashes(i % 3, 2);
        all.line(a, b, i % 2 == 0);
        some.line(a, b, i % 2 == 0);
    }
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (clip.contains(x, y)) ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
            else ASSERT_EQ(part.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
        }
}

TEST(ThinLinesTest, ADotFillsThePixelThePaintersPointFills) {
    // Halves either way and just off them, inside, on the clip's edges and outside it.
    const QPointF points[] = {{5.0, 5.0},  {5.5, 5.5},   {5.4999, 5.5001}, {-0.5, 4.0}, {-0.49, 4.0}, {6.5, 3.5},
                              {1.5, 2.5},  {25.5, 16.5}, {25.49, 16.49},   {7.0, 4.5},  {1e9, -1e9}};
    for (const QRect& clip : {blank().rect(), QRect(2, 3, 24, 14)})
        for (const QPointF& at : points) {
            const QImage painted = paintedBy(clip, [&](QPainter& p) {
                p.setPen(QPen(QColor(200, 100, 50), 0));
                p.drawPoint(at);
            });
            QImage dotted = blank();
            ThinLines lines(dotted, clip);
            lines.setColor(qRgb(200, 100, 50));
            lines.dot(at);
            EXPECT_EQ(dotted, painted) << at.x() << "," << at.y() << " in " << clip.width();
        }
}

TEST(ThinLinesTest, ARectangleFillsThePixelsAsThePaintersFillOfItDoes) {
    // Whole pixels, halves, slivers narrower than a pixel, across the clip's edges and far off.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QRectF rects[] = {{5, 4, 10, 6},        {5.5, 4.5, 10, 6},    {5.25, 4.75, 2.25, 0.75}, {8.3, 7.1, 0.4, 0.3},
                            {-3.2, -2.6, 12.5, 9.9}, {20.7, 12.2, 30, 30}, {3.1, 9.0, 1e-7, 4.0},    {-1e9, 3.5, 2e9, 1.5},
                            {nan, 3.0, 4.0, 4.0}};
    for (const QRect& clip : {blank().rect(), QRect(2, 3, 24, 14)})
        for (const QRectF& r : rects) {
            const QImage painted = paintedBy(clip, [&](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(200, 100, 50));
                p.drawPolygon(QPolygonF(r), Qt::OddEvenFill);
            });
            QImage filled = blank();
            ThinLines lines(filled, clip);
            lines.setColor(qRgb(200, 100, 50));
            lines.fill(r);
            // Each pixel takes its covered share to within the painter's own rounding of it.
            int most = 0;
            for (int y = 0; y < filled.height(); ++y)
                for (int x = 0; x < filled.width(); ++x) {
                    const QRgb a = filled.pixel(x, y), b = painted.pixel(x, y);
                    most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                    if (!clip.contains(x, y)) {
                        ASSERT_EQ(a, qRgb(0, 0, 0)) << x << "," << y;
                    }
                }
            EXPECT_LE(most, 2) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in " << clip.width();
            const QRectF whole(QPointF(std::floor(r.left()), std::floor(r.top())), QPointF(std::floor(r.right()), std::floor(r.bottom())));
            if (whole == r) {
                EXPECT_EQ(filled, painted) << "whole pixels: " << r.x() << "," << r.y();
            }
        }
}

}  // namespace
