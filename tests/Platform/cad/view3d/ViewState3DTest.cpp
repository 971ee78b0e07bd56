// The 3-D view's state: where each view word looks from, window and drawing points,
// fitting the model, and what lies under the cursor.
#include "cad/model/Document.h"
#include "cad/view/ViewTransform.h"
#include "cad/view3d/ViewState3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectNear(cad::Point a, cad::Point b, const std::string& label, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol) << label;
    EXPECT_NEAR(a.y, b.y, tol) << label;
    EXPECT_NEAR(a.z, b.z, tol) << label;
}

TEST(ViewWords, EachLooksFromItsSideWithTheModelUpright) {
    const double s = 1.0 / std::sqrt(3.0);
    struct Case { const char* word; cad::Point eye; cad::Point right; };
    // Side view from port with x aft to the right, front view from ahead with -y to the
    // right, as the 2-D views show them; the plan as the top view.
    const Case cases[] = {
        {"VTOP", {0, 0, 1}, {1, 0, 0}},      {"VBOTTOM", {0, 0, -1}, {1, 0, 0}},
        {"VFRONT", {0, -1, 0}, {1, 0, 0}},   {"VBACK", {0, 1, 0}, {-1, 0, 0}},
        {"VLEFT", {-1, 0, 0}, {0, -1, 0}},   {"VRIGHT", {1, 0, 0}, {0, 1, 0}},
        {"VISW", {-s, -s, s}, {std::sqrt(0.5), -std::sqrt(0.5), 0}},
        {"VISE", {s, -s, s}, {std::sqrt(0.5), std::sqrt(0.5), 0}},
        {"VINE", {s, s, s}, {-std::sqrt(0.5), std::sqrt(0.5), 0}},
        {"VINW", {-s, s, s}, {-std::sqrt(0.5), -std::sqrt(0.5), 0}},
        {"VWORLD", {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        cad::ViewState3D view;
        view.setRotation({33, 44, 55});
        ASSERT_TRUE(view.runViewWord(c.word)) << c.word;
        const cad::ViewAxes a = view.axes();
        expectNear(a.back, c.eye, c.word);
        expectNear(a.right, c.right, c.word);
        // Upright: up has no part against gravity's direction except in the plan views.
        if (c.eye.z != 1 && c.eye.z != -1) {
            EXPECT_GT(a.up.z, 0.0) << c.word;
        }
        // The angles alone make the view: set them on a fresh view.
        cad::ViewState3D again;
        again.setRotation(view.rotation());
        expectNear(again.axes().back, c.eye, c.word);
    }
}

TEST(ViewWords, ShadingWordsSetTheModeAndOthersChangeNothing) {
    cad::ViewState3D view;
    const std::pair<const char*, cad::ShadeMode> modes[] = {{"WIRE", cad::ShadeMode::Wire},
                                                            {"HIDE", cad::ShadeMode::Hide},
                                                            {"SHADEON", cad::ShadeMode::ShadeOn},
                                                            {"SHADE", cad::ShadeMode::Shade},
                                                            {"RENDER", cad::ShadeMode::Render}};
    for (const auto& [word, mode] : modes) {
        EXPECT_TRUE(view.runViewWord(word));
        EXPECT_EQ(view.shadeMode(), mode) << word;
    }
    view.setRotation({10, 20, 30});
    EXPECT_FALSE(view.runViewWord("vtop"));
    EXPECT_FALSE(view.runViewWord("VROTATE"));
    EXPECT_EQ(view.rotation(), (std::array<double, 3>{10, 20, 30}));
    EXPECT_EQ(view.shadeMode(), cad::ShadeMode::Render);
}

TEST(ViewPoints, WindowAndDrawingPointsRoundTrip) {
    cad::ViewState3D view;
    view.setWindowSize(800, 400);
    view.runViewWord("VISW");
    view.setTarget({5, 5, 5});
    view.setCenter({1.0, -2.0, 0});
    view.setHeight(10.0);
    EXPECT_DOUBLE_EQ(view.width(), 20.0);
    // The window's middle is the centre on the view plane through the target.
    expectNear(view.toView(view.windowToDrawing(400, 200)), {1.0, -2.0, 0.0}, "middle");
    // One pixel right moves by width / 800 along the view's right.
    const cad::Point a = view.windowToDrawing(400, 200), b = view.windowToDrawing(401, 200);
    EXPECT_NEAR(cad::distance(a, b), 20.0 / 800, 1e-12);
    const cad::Point w = view.drawingToWindow(view.windowToDrawing(123, 321));
    EXPECT_NEAR(w.x, 123, 1e-9);
    EXPECT_NEAR(w.y, 321, 1e-9);
    EXPECT_NEAR(w.z, 0, 1e-9);
}

// The wheel and a pan go as far as a drawing's view goes and stop there: every window point
// still a finite model point, and back.
TEST(ViewPoints, ZoomsAndPansStopWhereTheViewStillShows) {
    cad::ViewState3D view;
    view.setWindowSize(800, 400);
    view.runViewWord("VISW");
    view.setHeight(10.0);
    for (double factor : {1.25, 0.8}) {
        for (int notch = 0; notch < 10000; ++notch) view.zoomBy(factor);   // from one limit past the other
        EXPECT_EQ(view.height(), factor > 1 ? cad::ViewTransform::smallestHeight : cad::ViewTransform::largestHeight);
        for (int step = 0; step < 100; ++step) view.pan(0.3 * view.width(), -0.3 * view.height());
        EXPECT_LE(std::fabs(view.center().x), cad::drawingReach);
        const cad::Point corner = view.windowToDrawing(0, 0);
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z)) << factor;
        const cad::Point back = view.drawingToWindow(view.windowToDrawing(400, 200));
        EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y)) << factor;
        view.setCenter({0, 0, 0});
    }
}

// Moving the point the view turns about leaves every model point where the window shows it.
TEST(ViewPoints, ANewTargetKeepsThePicture) {
    cad::ViewState3D view;
    view.setWindowSize(800, 400);
    view.runViewWord("VISW");
    view.setCenter({1.0, -2.0, 0});
    view.setHeight(10.0);
    const cad::Point model{3.0, -1.0, 2.5};
    const cad::Point before = view.drawingToWindow(model);
    view.setTarget({5, 5, 5});
    const cad::Point after = view.drawingToWindow(model);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_EQ(view.target(), (cad::Point{5, 5, 5}));
}

/// A square mesh in the plane z = h, from (x0, y0) to (x0 + 1, y0 + 1).
cad::Entity& square(cad::Document& doc, double x0, double y0, double h) {
    cad::PolyfaceData m;
    m.vertices = {{x0, y0, h}, {x0 + 1, y0, h}, {x0 + 1, y0 + 1, h}, {x0, y0 + 1, h}};
    m.faces = {{1, 2, 3, 4}};
    return doc.add(m);
}

TEST(ViewPoints, ZoomExtentsFitsEveryVertex) {
    cad::Document doc;
    square(doc, 0, 0, 0);
    square(doc, 3, 2, 4);
    cad::ViewState3D view;
    view.setWindowSize(300, 200);
    for (const char* word : {"VTOP", "VISW", "VFRONT", "VINE"}) {
        view.runViewWord(word);
        view.zoomExtents(doc);
        for (const auto* mesh : {&doc.modelSpace().entityAt(0)->data<cad::PolyfaceData>(),
                                 &doc.modelSpace().entityAt(1)->data<cad::PolyfaceData>()})
            for (const cad::Point& p : mesh->vertices) {
                const cad::Point w = view.drawingToWindow(p);
                EXPECT_GE(w.x, 0) << word;
                EXPECT_LE(w.x, 300) << word;
                EXPECT_GE(w.y, 0) << word;
                EXPECT_LE(w.y, 200) << word;
            }
    }
    const auto e = cad::modelExtents(doc);
    EXPECT_EQ(e, (std::array<double, 6>{0, 0, 4, 3, 0, 4}));
}

TEST(ViewPick, TheNearestFaceAlongTheRayOrACurveNearTheCursor) {
    cad::Document doc;
    cad::Entity& low = square(doc, 0, 0, 0);
    cad::Entity& high = square(doc, 0.5, 0.5, 2);
    cad::LineData line;
    line.start = {5, 0, 0};
    line.end = {5, 3, 0};
    cad::Entity& edge = doc.add(line);
    cad::ViewState3D view;
    view.setWindowSize(400, 400);
    for (const char* word : {"VTOP", "VISW"}) {
        view.runViewWord(word);
        view.zoomExtents(doc);
        auto at = [&](cad::Point p) {
            const cad::Point w = view.drawingToWindow(p);
            return view.entityAt(doc, w.x, w.y, 3.0);
        };
        EXPECT_EQ(at({0.25, 0.25, 0}), &low) << word;            // only the low square there
        EXPECT_EQ(at({1.25, 1.25, 2}), &high) << word;           // only the high one
        if (std::string(word) == "VTOP") {
            EXPECT_EQ(at({0.75, 0.75, 2}), &high);   // both: the nearer
        }
        EXPECT_EQ(at({5, 1.5, 0}), &edge) << word;
        EXPECT_EQ(at({3.5, 1.5, 0}), nullptr) << word;
    }
}

}  // namespace
