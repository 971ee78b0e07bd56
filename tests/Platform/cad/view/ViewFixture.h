#pragma once
// A 200 x 200 pixel view on a black ground, 20 drawing units high about the origin:
// drawing point (x, y) lands on pixel (100 + 10 x, 100 - 10 y).

#include "cad/model/Document.h"
#include "cad/view/CadView.h"

#include <QImage>

#include <gtest/gtest.h>

struct ViewFixture : ::testing::Test {
    cad::Document doc;
    cad::CadView view;

    ViewFixture() {
        view.resize(200, 200);
        view.setScrollBars(0);
        view.show();
        view.setDocument(&doc);
        view.setViewCenter({0, 0, 0});
        view.setViewHeight(20.0);
    }

    static QPoint pixelOf(double x, double y) { return QPoint(static_cast<int>(100 + 10 * x), static_cast<int>(100 - 10 * y)); }
    QImage render() { return view.renderToImage(); }
    /// Whether anything is drawn within radius pixels of a pixel.
    static bool inkNear(const QImage& img, QPoint at, int radius = 1) {
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dy = -radius; dy <= radius; ++dy) {
                const QPoint q = at + QPoint(dx, dy);
                if (img.rect().contains(q) && (img.pixel(q) & 0xffffff) != 0) return true;
            }
        return false;
    }
    /// The first row from the top with ink between columns x0 and x1; the height when none.
    static int topInkRow(const QImage& img, int x0, int x1) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if ((img.pixel(x, y) & 0xffffff) != 0) return y;
        return img.height();
    }
};
