#include "ViewFixture.h"

#include "TempFolder.h"
#include "cad/model/Spline.h"
#include "cad/view/TextFonts.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <vector>

using namespace cad;

namespace {

EntityValue withPen(EntityVariant data, int color = colorByLayer, const std::string& layer = "0", double width = 3.0) {
    CommonData c;
    c.layer = layer;
    c.color = color;
    c.penWidth = width;
    return EntityValue{c, std::move(data), {}};
}

bool isRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isBlue(QRgb c) { return qBlue(c) > 180 && qRed(c) < 80 && qGreen(c) < 80; }

}  // namespace

using EntityPaint = ViewFixture;

TEST_F(EntityPaint, LayersDecideWhatShowsAndInWhichColour) {
    doc.layers().add("RED");
    doc.layers().change("RED").color = 1;
    doc.layers().add("FROZEN");
    doc.layers().change("FROZEN").frozen = true;
    doc.layers().add("OFF");
    doc.layers().change("OFF").on = false;
    doc.add(withPen(LineData{{-8, 6, 0}, {8, 6, 0}}, colorByLayer, "RED"));
    doc.add(withPen(LineData{{-8, 2, 0}, {8, 2, 0}}, 5, "RED"));   // its own colour wins
    doc.add(withPen(LineData{{-8, -2, 0}, {8, -2, 0}}, 1, "FROZEN"));
    doc.add(withPen(LineData{{-8, -6, 0}, {8, -6, 0}}, 1, "OFF"));
    QImage img = render();
    EXPECT_TRUE(isRed(img.pixel(pixelOf(0, 6))));
    EXPECT_TRUE(isBlue(img.pixel(pixelOf(0, 2))));
    EXPECT_FALSE(inkNear(img, pixelOf(0, -2), 3));
    EXPECT_FALSE(inkNear(img, pixelOf(0, -6), 3));

    doc.layers().change("FROZEN").frozen = false;   // thawed, it shows at the next redraw
    view.redraw();
    img = render();
    EXPECT_TRUE(isRed(img.pixel(pixelOf(0, -2))));
}

TEST_F(EntityPaint, DisplayModesAndHighlight) {
    CommonData dotted;
    dotted.highlight = 1;
    CommonData invisible;
    invisible.highlight = 2;
    doc.add(EntityValue{dotted, LineData{{-8, 5, 0}, {8, 5, 0}}, {}});
    doc.add(EntityValue{invisible, LineData{{-8, 0, 0}, {8, 0, 0}}, {}});
    Entity& selected = doc.add(LineData{{-8, -5, 0}, {8, -5, 0}});
    Entity& plain = doc.add(LineData{{-8, -8, 0}, {8, -8, 0}});
    SelectionSet& set = doc.selectionSet("Grip_SET");
    set.add(selected);
    set.highlight = true;
    const QImage img = render();
    const auto litAlong = [&](double y) {
        int lit = 0;
        for (int x = 30; x < 170; ++x) lit += (img.pixel(x, pixelOf(0, y).y()) & 0xffffff) != 0;
        return lit;
    };
    EXPECT_GT(litAlong(5), 20);      // dotted: drawn, with gaps
    EXPECT_LT(litAlong(5), 120);
    EXPECT_EQ(litAlong(0), 0);       // invisible
    EXPECT_GT(litAlong(-5), 40);     // highlighted: dashed
    EXPECT_LT(litAlong(-5), 120);
    EXPECT_EQ(litAlong(-8), 140);    // a plain line is whole
    (void)plain;
}

TEST_F(EntityPaint, SplinePolylinesFollowTheModelsCurves) {
    const std::vector<Point> pts{{-8, -4, 0}, {-3, 5, 0}, {2, -5, 0}, {8, 4, 0}};
    PolylineData cubic{pts, 0, SplineFlag::CubicSpline};
    doc.add(withPen(cubic, 7, "0", 1.0));
    QImage img = render();
    for (const Point& p : pts) EXPECT_TRUE(inkNear(img, pixelOf(p.x, p.y), 1)) << p.x;   // through every vertex
    // Off the straight chord: between (-3, 5) and (2, -5) the curve is not the chord at
    // a quarter, but it is at the model's own evaluated points.
    const std::vector<Point> curve = cubicSplineCurve(pts, false);
    for (std::size_t i = 0; i < curve.size(); i += 5) EXPECT_TRUE(inkNear(img, pixelOf(curve[i].x, curve[i].y), 1)) << i;
    EXPECT_FALSE(inkNear(img, pixelOf(-5.5, 0.5), 1));   // midpoint of the first chord

    doc.deleteEntity(*doc.modelSpace().entityAt(0));
    doc.add(withPen(PolylineData{pts, 0, SplineFlag::BSpline}, 7, "0", 1.0));
    img = render();
    EXPECT_TRUE(inkNear(img, pixelOf(-8, -4), 1));       // a B-spline touches its end points
    EXPECT_TRUE(inkNear(img, pixelOf(8, 4), 1));
    EXPECT_FALSE(inkNear(img, pixelOf(-3, 5), 2));       // but not its inner control points
    for (const Point& p : bSplineCurve(pts, false)) EXPECT_TRUE(inkNear(img, pixelOf(p.x, p.y), 1));
}

TEST_F(EntityPaint, BlockReferencesNestAndInheritLayerAndColour) {
    doc.layers().add("PARTS");
    doc.layers().change("PARTS").color = 1;
    Block& inner = doc.addBlock("INNER", {0, 0, 0});
    inner.add(withPen(LineData{{0, 0, 0}, {2, 0, 0}}, colorByBlock));   // takes the colour of its reference
    Block& outer = doc.addBlock("OUTER", {0, 0, 0});
    outer.add(withPen(InsertData{"INNER", {0, 1, 0}, 2, 2, 1, 0}, colorByBlock));   // on layer 0: the outer reference's layer
    doc.add(withPen(InsertData{"OUTER", {-6, 2, 0}, 1, 1, 1, 0}, colorByLayer, "PARTS"));
    doc.add(withPen(InsertData{"OUTER", {2, -4, 0}, 1, 1, 1, std::numbers::pi / 2}, 5, "0"));
    QImage img = render();
    // First reference: inner line from (-6, 3) to (-2, 3), red from the PARTS layer.
    EXPECT_TRUE(isRed(img.pixel(pixelOf(-4, 3))));
    EXPECT_FALSE(inkNear(img, pixelOf(-1, 3), 2));
    // Second, turned a quarter: the line runs up from (1, -4) to (1, 0), in blue.
    EXPECT_TRUE(isBlue(img.pixel(pixelOf(1, -2))));

    doc.layers().change("PARTS").frozen = true;   // freezing the reference's layer hides what it shows
    view.regenerate();
    img = render();
    EXPECT_FALSE(inkNear(img, pixelOf(-4, 3), 2));
    EXPECT_TRUE(isBlue(img.pixel(pixelOf(1, -2))));
}

// A block reference too small to tell its parts apart shows as its box; larger, its parts.
// Either way its ink stands where it is placed, in its colour.
TEST_F(EntityPaint, ABlockReferenceShowsWhereItIsPlacedAtAnySize) {
    struct Case {
        const char* name;
        double scale;      // 10 pixels a unit: 0.15 is a block 1.5 pixels wide
        double rotation;
    };
    const Case cases[] = {{"tiny", 0.15, 0.0}, {"tiny and turned", 0.15, 0.5}, {"whole", 0.8, 0.0}, {"whole and turned", 0.8, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.clear();
        Block& seat = doc.addBlock("SEAT", {0, 0, 0});
        seat.add(withPen(RectData{{0, 0, 0}, 1.0, 1.0, 0.0}, colorByBlock, "0", 0.0));
        seat.add(withPen(LineData{{0, 0, 0}, {1, 1, 0}}, colorByBlock, "0", 0.0));
        const Bounds b = doc.add(withPen(InsertData{"SEAT", {3, 2, 0}, c.scale, c.scale, 1, c.rotation}, 1, "0", 0.0)).bounds();
        const QImage img = render();
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) != 0) {
                    const QRgb px = img.pixel(x, y);   // a smoothed edge may be a darker red
                    EXPECT_GT(qRed(px), 2 * std::max(qGreen(px), qBlue(px))) << x << ", " << y;
                    ink |= QRect(x, y, 1, 1);
                }
        ASSERT_FALSE(ink.isEmpty());
        const QRect placed = QRect(pixelOf(b.min.x, b.max.y), pixelOf(b.max.x, b.min.y));
        EXPECT_TRUE(placed.adjusted(-1, -1, 1, 1).contains(ink)) << "ink " << ink.left() << ".." << ink.right() << " x " << ink.top()
                                                                 << ".." << ink.bottom() << ", placed " << placed.left() << ".."
                                                                 << placed.right() << " x " << placed.top() << ".." << placed.bottom();
    }
}

// An array shows what the screen can: cells far enough apart each as a reference shows, a
// crowd of cells (a file may ask for 32767 by 32767) as its outline filled with a tone, rows
// too close to tell their cells apart as a band each. Nothing is drawn beyond its outline.
TEST_F(EntityPaint, ABlockReferenceArrayShowsWhatTheScreenCan) {
    struct Case {
        const char* name;
        int columns, rows;
        double columnSpacing, rowSpacing;
        std::vector<QPointF> inked, clear;   // drawing points
    };
    const Case cases[] = {
        {"three by two, cells apart", 3, 2, 3.0, 2.0, {{-4.5, -5}, {-1.5, -5}, {1.5, -5}, {-4.5, -3}, {1.5, -3}},
         {{-3, -5}, {-4.5, -4}, {4.5, -5}, {-4.5, -1}}},
        {"30000 by 30000, a tenth of a pixel apart", 30000, 30000, 0.01, 0.01, {{-4, -4}, {0, -2}, {-3.2, -3.2}},
         {{-6.5, 0}, {0, -6.5}, {-6.5, -6.5}}},
        {"rows of 30000 a tenth of a pixel apart", 30000, 3, 0.0003, 3.0, {{-4, -5}, {-2, -5}, {-4, -2}, {-3, 1}},
         {{-4, -3.5}, {-4, -0.5}, {-4, 2.5}, {6.5, -5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.clear();
        Block& tick = doc.addBlock("TICK", {0, 0, 0});
        tick.add(withPen(LineData{{0, 0, 0}, {1, 0, 0}}, colorByBlock, "0", 0.0));
        InsertData array{"TICK", {-5, -5, 0}, 1, 1, 1, 0};
        array.columns = c.columns;
        array.rows = c.rows;
        array.columnSpacing = c.columnSpacing;
        array.rowSpacing = c.rowSpacing;
        const Bounds b = doc.add(withPen(array, 1, "0", 0.0)).bounds();
        EXPECT_DOUBLE_EQ(b.max.x, -5 + (c.columns - 1) * c.columnSpacing + 1);   // the last column's tick
        EXPECT_DOUBLE_EQ(b.max.y, -5 + (c.rows - 1) * c.rowSpacing);
        const QImage img = render();
        for (const QPointF& at : c.inked) EXPECT_TRUE(inkNear(img, pixelOf(at.x(), at.y()), 2)) << at.x() << ", " << at.y();
        for (const QPointF& at : c.clear) EXPECT_FALSE(inkNear(img, pixelOf(at.x(), at.y()), 2)) << at.x() << ", " << at.y();
    }
}

TEST_F(EntityPaint, BlockThatHoldsItselfStopsAtTheDepthLimit) {
    Block& b = doc.addBlock("LOOP", {0, 0, 0});
    b.add(withPen(LineData{{0, 0, 0}, {1, 0, 0}}, 1));
    b.add(withPen(InsertData{"LOOP", {0, 0.1, 0}, 1, 1, 1, 0}, 1));
    doc.add(withPen(InsertData{"LOOP", {0, 0, 0}, 1, 1, 1, 0}, 1));
    EXPECT_TRUE(inkNear(render(), pixelOf(0.5, 0), 1));
}

TEST_F(EntityPaint, TextsKeepTheirJustificationAndStyle) {
    // Height 2 units = 20 pixels; ink of each text must lie on the right side of its anchor.
    const auto inkColumns = [&](const QImage& img, int row0, int row1) {
        int lo = 1000, hi = -1;
        for (int y = row0; y <= row1; ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) != 0) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return std::pair{lo, hi};
    };
    TextData left{"HELLO", {0, 5, 0}, {}, 2.0, 0.0, 0, 24};
    TextData right = left;
    right.insertionPoint = {0, -1, 0};
    right.horJustify = 2;
    TextData center = left;
    center.insertionPoint = {0, -7, 0};
    center.horJustify = 6;
    doc.add(left);
    doc.add(right);
    doc.add(center);
    const QImage img = render();
    const auto [l0, l1] = inkColumns(img, pixelOf(0, 7).y(), pixelOf(0, 5).y() - 1);
    const auto [r0, r1] = inkColumns(img, pixelOf(0, 1).y(), pixelOf(0, -1).y() - 1);
    const auto [c0, c1] = inkColumns(img, pixelOf(0, -5).y(), pixelOf(0, -7).y() - 1);
    EXPECT_GE(l0, 99);
    EXPECT_GT(l1, 140);   // five capitals of height 2 are several units wide
    EXPECT_LE(r1, 101);
    EXPECT_LT(r0, 60);
    EXPECT_NEAR((c0 + c1) / 2.0, 100.0, 3.0);
    // Baseline text: ink above the insertion point, capitals reach about its height.
    EXPECT_NEAR(topInkRow(img, 100, 200), pixelOf(0, 7).y(), 2);
}

TEST_F(EntityPaint, ClosedShapesFillInTheirFillColour) {
    CommonData c;
    c.color = 7;
    c.fillMode = 1;
    c.fillColor = 1;
    doc.add(EntityValue{c, PolylineData{{{-8, -8, 0}, {-2, -8, 0}, {-2, -2, 0}, {-8, -2, 0}}, 1}, {}});
    c.fillMode = 0;
    doc.add(EntityValue{c, CircleData{{5, 5, 0}, 3}, {}});
    const QImage img = render();
    EXPECT_TRUE(isRed(img.pixel(pixelOf(-5, -5))));
    EXPECT_FALSE(inkNear(img, pixelOf(5, 5), 3));    // an unfilled circle is only its outline
    EXPECT_TRUE(inkNear(img, pixelOf(8, 5), 1));
}

TEST_F(EntityPaint, PatternedLineTypesHaveGapsAtTheirScale) {
    CommonData c;
    c.color = 7;
    c.penStyle = 102;   // dashed: half a unit on, a quarter off
    c.lineTypeScale = 4.0;
    doc.add(EntityValue{c, LineData{{-9, 0, 0}, {9, 0, 0}}, {}});
    c.lineTypeScale = 0.001;   // too fine to see: drawn whole
    doc.add(EntityValue{c, LineData{{-9, -5, 0}, {9, -5, 0}}, {}});
    const QImage img = render();
    int lit = 0, fine = 0;
    for (int x = 20; x < 180; ++x) {
        lit += (img.pixel(x, 100) & 0xffffff) != 0;
        fine += (img.pixel(x, pixelOf(0, -5).y()) & 0xffffff) != 0;
    }
    EXPECT_NEAR(lit, 160 * 2 / 3, 16);
    EXPECT_EQ(fine, 160);
}

TEST_F(EntityPaint, ImagesShowTheirPictureInTheirRectangle) {
    testing_support::TempFolder folder;
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 2; ++y) picture.setPixel(3, y, qRgb(0, 0, 255));   // the right column blue
    const std::string path = (folder.path() / "pic.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    doc.add(ImageData{path, {-8, -4, 0}, 4, 2, 4.0, 0.0, 17});   // 16 x 8 units from (-8, -4)
    doc.add(ImageData{"missing.png", {2, 2, 0}, 4, 2, 1.0, 0.0, 1});
    const QImage img = render();
    EXPECT_TRUE(isRed(img.pixel(pixelOf(-6, 0))));
    EXPECT_TRUE(isBlue(img.pixel(pixelOf(6, 0))));
    EXPECT_TRUE(inkNear(img, pixelOf(2, 3), 1));    // a missing picture still shows its frame
}

TEST_F(EntityPaint, DimensionsPointsAndMeshesDraw) {
    doc.dimStyles().add("BIG");
    doc.dimStyles().change("BIG").textHeight = 1.0;
    doc.dimStyles().change("BIG").textDistance = 0.5;
    DimensionData d;
    d.styleName = "BIG";
    d.definitionPoint = {0, 4, 0};
    d.point1 = {-6, 0, 0};
    d.point2 = {6, 0, 0};
    doc.add(d);
    doc.add(PolyfaceData{{{-8, -8, 0}, {-4, -8, 0}, {-4, -4, 0}}, {{{1, 2, -3, 0}}}});   // the edge from 3 back to 1 is invisible
    doc.changeSettings().pointMode = 3;   // an x
    doc.changeSettings().pointSize = 1.0;
    doc.add(PointData{{6, -6, 0}});
    const QImage img = render();
    EXPECT_TRUE(inkNear(img, pixelOf(0, 4), 1));      // the dimension line
    EXPECT_TRUE(inkNear(img, pixelOf(-6, 2), 1));     // an extension line
    EXPECT_TRUE(inkNear(img, pixelOf(0, 5), 3));      // the measured text above the line
    EXPECT_FALSE(inkNear(img, pixelOf(-5, 5), 3));
    EXPECT_TRUE(inkNear(img, pixelOf(-6, -8), 1));
    EXPECT_TRUE(inkNear(img, pixelOf(-4, -6), 1));
    EXPECT_FALSE(inkNear(img, pixelOf(-6, -6), 1));   // the invisible edge
    EXPECT_TRUE(inkNear(img, pixelOf(6.4, -6.4), 1));
    EXPECT_FALSE(inkNear(img, pixelOf(6, -5.4), 1));   // an x, not a plus
}

TEST_F(EntityPaint, ChangedEntitiesRepaintWhereTheyNowAre) {
    Entity& line = doc.add(LineData{{-8, 0, 0}, {-4, 0, 0}});
    EXPECT_TRUE(inkNear(render(), pixelOf(-6, 0)));
    line.change<LineData>() = LineData{{4, 0, 0}, {8, 0, 0}};
    line.update();
    const QImage img = render();
    EXPECT_FALSE(inkNear(img, pixelOf(-6, 0), 2));
    EXPECT_TRUE(inkNear(img, pixelOf(6, 0)));
    doc.undo();   // undo brings it back
    EXPECT_TRUE(inkNear(render(), pixelOf(-6, 0)));

    // Changed without telling the views: a regeneration finds it where it now is.
    Entity& far = doc.add(LineData{{50, 5, 0}, {60, 5, 0}});
    render();
    far.change<LineData>() = LineData{{-2, 5, 0}, {2, 5, 0}};
    view.regenerate();
    EXPECT_TRUE(inkNear(render(), pixelOf(0, 5)));
}

TEST_F(EntityPaint, FillModesFromSolidToBlockHatch) {
    // What share of a square's inside each mode inks: none, all, or some.
    struct Case { int mode; double hatchScale; const char* expect; };
    const Case cases[] = {{0, 1.0, "none"}, {1, 1.0, "all"},  {2, 1.0, "some"}, {3, 1.0, "some"}, {4, 1.0, "some"},
                          {5, 1.0, "some"}, {6, 1.0, "some"}, {7, 1.0, "some"}, {8, 1.0, "none"}, {9, 1.0, "some"},
                          {10, 1.0, "some"}, {11, 2.0, "some"}, {65, 1.0, "all"}, {12, 1.0, "none"}};
    for (const Case& c : cases) {
        doc.clear();
        doc.addBlock("TILE", {0, 0, 0}).add(withPen(LineData{{0, 0, 0}, {1, 1, 0}}, 7, "0", 1.0));   // the block hatch's tile
        CommonData common;
        common.color = 7;
        common.fillMode = c.mode;
        common.fillColor = 1;
        common.hatchScale = c.hatchScale;
        common.hatchBlock = "TILE";
        doc.add(EntityValue{common, RectData{{-6, -6, 0}, 12, 12, 0}, {}});
        const QImage img = render();
        int lit = 0, total = 0;
        for (int y = 50; y < 150; ++y)
            for (int x = 50; x < 150; ++x, ++total) lit += (img.pixel(x, y) & 0xffffff) != 0;
        const std::string got = lit == 0 ? "none" : lit == total ? "all" : "some";
        EXPECT_EQ(got, c.expect) << "fill mode " << c.mode << ": " << lit << " of " << total;
    }
}

TEST_F(EntityPaint, LineWeightsShowWhenTheDrawingAsksForThem) {
    CommonData c;
    c.lineWeight = 100;   // a millimetre
    doc.add(EntityValue{c, LineData{{-8, 0, 0}, {8, 0, 0}}, {}});
    const auto thickness = [&] {
        const QImage img = render();
        int n = 0;
        for (int y = 80; y < 120; ++y) n += (img.pixel(100, y) & 0xffffff) != 0;
        return n;
    };
    EXPECT_LE(thickness(), 2);
    doc.changeSettings().useLineWeights = true;
    view.regenerate();
    EXPECT_GE(thickness(), 3);
}

TEST_F(EntityPaint, TextStyleHeightOverridesTheTexts) {
    doc.textStyles().add("TALL");
    doc.textStyles().change("TALL").height = 4.0;
    TextData t{"II", {0, 0, 0}, {}, 1.0, 0.0, 0, 24};
    t.styleName = "TALL";
    doc.add(t);
    EXPECT_NEAR(topInkRow(render(), 100, 140), pixelOf(0, 4).y(), 2);   // 4 units tall, not 1
}

TEST_F(EntityPaint, ATextsExtentsHoldItsInkAndLittleMore) {
    // The extents decide what a fit to the drawing shows: they must cover what is drawn.
    struct Case {
        const char* name;
        TextData text;
    };
    const TextData plain{"ABCDEFG", {-7, 0, 0}, {}, 2.0, 0.0, 0, 24};
    std::vector<Case> cases{{"left on the baseline", plain}};
    cases.push_back({"right", plain});
    cases.back().text.insertionPoint = {7, 0, 0};
    cases.back().text.horJustify = 2;
    cases.push_back({"centred at the top", plain});
    cases.back().text.insertionPoint = {0, 0, 0};
    cases.back().text.horJustify = 6;
    cases.back().text.verJustify = 0;
    cases.push_back({"turned upright", plain});
    cases.back().text.insertionPoint = {0, -7, 0};
    cases.back().text.rotation = std::numbers::pi / 2;
    cases.push_back({"backwards", plain});
    cases.back().text.insertionPoint = {7, 0, 0};
    cases.back().text.flag = 2;
    cases.push_back({"a narrow style", plain});
    cases.back().text.styleName = "NARROW";
    cases.push_back({"a style of its own height", plain});
    cases.back().text.insertionPoint = {-9, -1, 0};
    cases.back().text.textString = "ABCDE";
    cases.back().text.styleName = "TALL";
    cases.push_back({"a symbol's code", plain});
    cases.back().text.textString = "%%c10%%d";
    cases.push_back({"too small to read: its box", plain});   // capitals 4 pixels high
    cases.back().text.textString = "STATION 12 WATERLINE 40 BUTTOCK LINE 3";
    cases.back().text.insertionPoint = {-9, 0, 0};
    cases.back().text.height = 0.4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.clear();
        doc.textStyles().add("NARROW");
        doc.textStyles().change("NARROW").widthFactor = 0.5;
        doc.textStyles().add("TALL");
        doc.textStyles().change("TALL").height = 3.0;
        const Bounds b = doc.add(withPen(c.text, 7)).bounds();
        const QImage img = render();
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) != 0) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        const QRect box = QRect(pixelOf(b.min.x, b.max.y), pixelOf(b.max.x, b.min.y));
        EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(ink)) << "ink " << ink.left() << ".." << ink.right() << " x "
                                                              << ink.top() << ".." << ink.bottom() << ", extents " << box.left()
                                                              << ".." << box.right() << " x " << box.top() << ".." << box.bottom();
        // A capital's side bearings and the descent are all the extents add.
        EXPECT_LE(box.width() * box.height(), 1.35 * ink.width() * ink.height());
    }
}

// Letters far larger than the view, seen from inside one: the view is inked where the glyphs'
// outlines lie, as the font's own outline of the text placed by its insertion point, height and
// rotation says, turned or mirrored, and the paint ends without the painter filling whole glyphs.
TEST_F(EntityPaint, LettersFarLargerThanTheViewInkWhereTheirOutlinesLie) {
    struct Case {
        const char* name;
        double height;
        double rotation;
        int flag = 0;   // 2: backwards
    };
    const Case cases[] = {{"upright", 60000.0, 0.0}, {"turned 10 degrees", 60000.0, 10.0}, {"20 000 high, turned -35", 20000.0, -35.0},
                          {"backwards", 60000.0, 10.0, 2}};
    const StyleFont shown = styleFont(nullptr);
    QPainterPath glyphs;   // in the font's pixels, the baseline's left end at the origin, y down
    glyphs.addText(QPointF(0, 0), shown.font, "VANTREL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.clear();
        const double angle = c.rotation * std::numbers::pi / 180.0, perFont = c.height / shown.capHeight;
        TextData text{"VANTREL", {0, 0, 0}, {}, c.height, angle, 0, 24};
        text.flag = c.flag;
        doc.add(withPen(text, 7));
        // A drawing point in the font's pixels, by the text's own frame.
        const auto inFont = [&](Point p) {
            const double u = p.x * std::cos(angle) + p.y * std::sin(angle), v = -p.x * std::sin(angle) + p.y * std::cos(angle);
            return QPointF((c.flag & 2 ? -u : u) / perFont, -v / perFont);
        };
        // The view within the V's left stroke, halfway up: 60 pixels of the font's across.
        const double row = -shown.capHeight / 2;
        double enter = 0.0, leave = 0.0;
        for (double x = 0.0; x < 100.0 && leave == 0.0; x += 0.25) {
            const bool in = glyphs.contains(QPointF(x, row));
            if (in && enter == 0.0) enter = x;
            if (!in && enter != 0.0) leave = x;
        }
        ASSERT_GT(leave, enter);
        const double fx = (enter + leave) / 2 * (c.flag & 2 ? -1.0 : 1.0) * perFont, fy = -row * perFont;
        view.setViewCenter({fx * std::cos(angle) - fy * std::sin(angle), fx * std::sin(angle) + fy * std::cos(angle), 0.0});
        view.setViewHeight(30.0 * perFont);
        const QImage img = render();
        int checked = 0;
        for (int y = 3; y < img.height(); y += 7)
            for (int x = 3; x < img.width(); x += 7) {
                const auto inside = [&](double dx, double dy) {
                    return glyphs.contains(inFont(view.toDrawing(QPointF(x + 0.5 + dx, y + 0.5 + dy))));
                };
                const bool in = inside(0, 0);
                // Near an edge the antialiased pixel may go either way.
                if (inside(-2, 0) != in || inside(2, 0) != in || inside(0, -2) != in || inside(0, 2) != in) continue;
                EXPECT_EQ((img.pixel(x, y) & 0xffffff) != 0, in) << x << ", " << y;
                ++checked;
            }
        EXPECT_GT(checked, 600);
    }
}

TEST_F(EntityPaint, FarZoomStillDrawsWhatCrossesTheView) {
    // Pixel coordinates of these ends run to 1e13: the painter gets only what shows.
    doc.add(LineData{{-1e7, 0, 0}, {1e7, 0, 0}});
    doc.add(PolylineData{{{-1e7, -1e7, 0}, {1e7, 1e7, 0}}});
    view.setViewHeight(1e-3);
    const QImage img = render();
    for (int x : {3, 100, 196}) EXPECT_TRUE(inkNear(img, QPoint(x, 100))) << x;   // the line, edge to edge
    EXPECT_TRUE(inkNear(img, QPoint(20, 180)));                                      // the diagonal
    EXPECT_TRUE(inkNear(img, QPoint(180, 20)));
}

TEST_F(EntityPaint, KindsKeptAsReadShowTheirShape) {
    // A SOLID seen from below (extrusion 0,0,-1): its corners (2..6, 1..5) lie at x = -2..-6.
    OpaqueData solid{"SOLID",
                     {{100, "AcDbEntity"}, {100, "AcDbTrace"}, {10, "2"}, {20, "1"}, {30, "0"}, {11, "6"}, {21, "1"}, {31, "0"},
                      {12, "2"}, {22, "5"}, {32, "0"}, {13, "6"}, {23, "5"}, {33, "0"}, {210, "0"}, {220, "0"}, {230, "-1"}}};
    doc.add(withPen(solid, 1));
    OpaqueData ray{"RAY", {{100, "AcDbEntity"}, {100, "AcDbRay"}, {10, "1"}, {20, "-5"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}}};
    doc.add(withPen(ray, 5));
    QImage img = render();
    EXPECT_TRUE(isRed(img.pixel(pixelOf(-4, 3))));    // filled, on the mirrored side
    EXPECT_FALSE(inkNear(img, pixelOf(4, 3), 3));
    EXPECT_TRUE(isBlue(img.pixel(pixelOf(9, -5))));   // a ray runs on past its base point
    EXPECT_FALSE(inkNear(img, pixelOf(-2, -5), 3));   // but not behind it
}
