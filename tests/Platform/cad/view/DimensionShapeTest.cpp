#include "cad/model/DimensionShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace cad;

namespace {

DimensionData dim(int type, Point definition, Point p1, Point p2, Point p3 = {}, Point p4 = {}, double rotation = 0.0) {
    DimensionData d;
    d.dimType = type;
    d.rotation = rotation;
    d.definitionPoint = definition;
    d.point1 = p1;
    d.point2 = p2;
    d.point3 = p3;
    d.point4 = p4;
    return d;
}

}  // namespace

TEST(DimensionShape, MeasuresEachKind) {
    DimStyle st;
    st.linearPrecision = 2;
    st.angularPrecision = 1;
    struct Case {
        const char* what;
        DimensionData d;
        double measurement;
        const char* text;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        // rotated: the distance along the dimension line's direction only
        {"horizontal", dim(0, {0, 5, 0}, {0, 0, 0}, {3, 4, 0}), 3.0, "3.00"},
        {"vertical", dim(0, {5, 0, 0}, {0, 0, 0}, {3, 4, 0}, {}, {}, pi / 2), 4.0, "4.00"},
        {"aligned", dim(1, {0, 5, 0}, {0, 0, 0}, {3, 4, 0}), 5.0, "5.00"},
        {"diameter", dim(3, {-2, 0, 0}, {2, 0, 0}, {}), 4.0, "\u23004.00"},
        {"radius", dim(4, {0, 0, 0}, {0, 1.5, 0}, {}), 1.5, "R1.50"},
        // angular by three points: vertex, then the ends of both legs
        {"angle", dim(5, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), pi / 2, "90.0\u00b0"},
        // the reflex side when the arc's point lies there
        {"reflex angle", dim(5, {-1, -1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1.5 * pi, "270.0\u00b0"},
        // two lines crossing at (1, 0)
        {"two lines", dim(2, {3, 1, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {2, 1, 0}), pi / 4, "45.0\u00b0"},
    };
    // files add flags above the kind: a picture of its own (32), a moved text (128)
    for (const Case& c : cases)
        for (int flags : {0, 32, 128, 160}) {
            DimensionData d = c.d;
            d.dimType |= flags;
            const DimensionShape s = dimensionShape(d, st);
            EXPECT_NEAR(s.measurement, c.measurement, 1e-9) << c.what << " flags " << flags;
            EXPECT_EQ(s.text, c.text) << c.what << " flags " << flags;
        }
}

TEST(DimensionShape, LinearGeometryFollowsTheStyle) {
    DimStyle st;
    st.scale = 2.0;
    st.arrowSize = 0.25;
    st.extLineOffset = 0.1;
    st.extLineExtend = 0.2;
    DimensionData d = dim(0, {0, 3, 0}, {0, 0, 0}, {4, 0, 0});
    const DimensionShape s = dimensionShape(d, st);
    ASSERT_EQ(s.extensionLines.size(), 2u);
    EXPECT_NEAR(s.extensionLines[0][0].y, 0.2, 1e-12);   // offset from the measured point, scaled
    EXPECT_NEAR(s.extensionLines[0][1].y, 3.4, 1e-12);   // past the dimension line
    ASSERT_EQ(s.arrows.size(), 2u);
    EXPECT_DOUBLE_EQ(s.arrows[0].size, 0.5);
    EXPECT_NEAR(std::cos(s.arrows[0].angle), -1.0, 1e-12);   // both arrows point outward to their lines
    EXPECT_NEAR(std::cos(s.arrows[1].angle), 1.0, 1e-12);
    EXPECT_GT(s.textPoint.y, 3.0);                       // above the line, at its middle
    EXPECT_DOUBLE_EQ(s.textPoint.x, 2.0);

    st.extLinesShown = 0;
    d.dimText = "L = <> m";
    st.linearScaleFactor = 0.5;
    const DimensionShape t = dimensionShape(d, st);
    EXPECT_TRUE(t.extensionLines.empty());
    EXPECT_EQ(t.text, "L = 2.0000 m");
    d.textPoint = {7, 7, 0};   // a text point the user placed is kept
    EXPECT_EQ(dimensionShape(d, st).textPoint, (Point{7, 7, 0}));
}

TEST(DimensionShape, WritesTheUnitFormatsAsTheirCaptionsShowThem) {
    // 16.4492 at precision 4, as the linear unit captions show it
    const char* linear[] = {"1.6449E+001", "16.4492", "1' - 4.4492\"", "1' - 4  7/16\"", "16 7/16"};
    DimStyle st;
    st.linearPrecision = 4;
    for (int units = 1; units <= 5; ++units) {
        st.linearUnits = units;
        EXPECT_EQ(formatMeasurement(16.4492, false, st), linear[units - 1]) << "units " << units;
    }
    st.linearUnits = 2;
    st.linearScaleFactor = 2.0;
    EXPECT_EQ(formatMeasurement(-1.25, false, st), "-2.5000");

    // 45.5 degrees: 45 deg 30 min; a quarter turn plus that is 151.6667 grads
    const double pi = std::numbers::pi;
    struct Case {
        int units, precision;
        double radians;
        const char* text;
    };
    const Case angles[] = {
        {0, 2, 45.5 * pi / 180, "45.50\u00b0"},
        {1, 0, 45.5 * pi / 180, "46\u00b0"},
        {1, 2, 45.5 * pi / 180, "45\u00b030'"},
        {1, 4, (45.0 + 30.0 / 60 + 15.0 / 3600) * pi / 180, "45\u00b030'15\""},
        {1, 4, (10.0 + 59.0 / 60 + 59.9 / 3600) * pi / 180, "11\u00b00'0\""},   // 59.9" rounds into the next degree
        {2, 4, 136.5 * pi / 180, "151.6667g"},
        {3, 3, pi / 4, "0.785r"},
        // a bearing: 30 degrees from east is 60 degrees east of north
        {4, 0, 30 * pi / 180, "N 60\u00b0 E"},
        {4, 2, 135.5 * pi / 180, "N 45\u00b030' W"},
        {4, 0, 250 * pi / 180, "S 20\u00b0 W"},
        {4, 0, 300 * pi / 180, "S 30\u00b0 E"},
    };
    for (const Case& c : angles) {
        st.angularUnits = c.units;
        st.angularPrecision = static_cast<std::int16_t>(c.precision);
        EXPECT_EQ(formatMeasurement(c.radians, true, st), c.text) << "units " << c.units << " precision " << c.precision;
    }
}
