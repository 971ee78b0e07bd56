/*
 * Checks interpolation round a closed or mirrored cross-section by polar angle. A section's points
 * use x and y as the view plane, while a result has x = 0, y equal to the negated input x and z
 * equal to the input y, so {-1, 0, 0} is expected back as y = 1, z = 0. Angle 0 points straight
 * up, and where no pair of points brackets the angle the result is the centre.
 */
#include "core/numerics/Interpolate.h"

#include "core/numerics/Functions.h"

#include "ExpectVtError.h"

#include <gtest/gtest.h>

#include <cmath>

using Functions::PI;
using Interpolate::angleDiff;
using Interpolate::polarInterpolate;
using Interpolate::polarInterpolate2;

namespace {

// Front-view square: polar angles 0, pi/2, pi, -pi/2 about (0, 0).
const PointList kSquare{{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
// The side with x at or below 0; the mirrored tests rely on the interpolation to supply the other
// side.
const PointList kHalfSquare{{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};

void expectPoint(const Point3& got, double y, double z, const std::string& what) {
    EXPECT_EQ(got.x, 0.0) << what;
    EXPECT_NEAR(got.y, y, 1e-12) << what;
    EXPECT_NEAR(got.z, z, 1e-12) << what;
}

}  // namespace

// A difference beyond pi in either direction is shifted by one full turn: 3 - (-3) = 6 becomes
// about -0.283. Exactly pi stays pi, and 10 becomes about 3.717, which is still above pi.
TEST(InterpolateTest, AngleDiffFoldsOnce) {
    EXPECT_DOUBLE_EQ(angleDiff(1.0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(angleDiff(3.0, -3.0), 6.0 - 2 * PI);
    EXPECT_DOUBLE_EQ(angleDiff(-3.0, 3.0), -6.0 + 2 * PI);
    EXPECT_DOUBLE_EQ(angleDiff(PI, 0.0), PI);
    EXPECT_DOUBLE_EQ(angleDiff(10.0, 0.0), 10.0 - 2 * PI) << "folded once only";
}

TEST(InterpolateTest, ClosedSection) {
    struct Case { double angle, y, z; const char* what; };
    const Case cases[] = {
        // along the chord in proportion to the angle, not the ray's crossing (0.366, 0.634)
        {PI / 6, 1.0 / 3, 2.0 / 3, "pi/6"},
        {-3 * PI / 4, -0.5, -0.5, "-3pi/4, across the bottom"},
        {3 * PI / 2, -1, 0, "3pi/2 folds to -pi/2"},
        {PI / 2, 1, 0, "a point's own angle"},
        {PI, 0, -1, "straight down"},
        {0, 0, 1, "straight up"},
    };
    // pi/6 is a third of the way from 0 to pi/2, so the result lies a third of the way from (0, 1)
    // to (1, 0). The -3pi/4 case has to bridge the jump from pi to -pi/2.
    for (const Case& c : cases) expectPoint(polarInterpolate(c.angle, kSquare, false), c.y, c.z, c.what);

    // clockwise order gives the same points
    const PointList reversed(kSquare.rbegin(), kSquare.rend());
    expectPoint(polarInterpolate(PI / 6, reversed, false), 1.0 / 3, 2.0 / 3, "reversed");
}

TEST(InterpolateTest, MirroredHalfSection) {
    expectPoint(polarInterpolate(PI / 6, kHalfSquare, true), 1.0 / 3, 2.0 / 3, "pi/6");
    expectPoint(polarInterpolate(-PI / 6, kHalfSquare, true), -1.0 / 3, 2.0 / 3, "-pi/6 mirrored");
    expectPoint(polarInterpolate(-PI / 2, kHalfSquare, true), -1, 0, "-pi/2 mirrored");

    // the centre of a mirrored half lies on the symmetry plane, whatever its mean lateral position
    const PointList offCentre{{-2, 2, 0}, {-2, 0, 0}};
    // Seen from the centre (0, 1) the two points lie at about 63 and 117 degrees, so angle 0 is
    // outside them.
    expectPoint(polarInterpolate(0.0, offCentre, true), 0, 1, "no bracket: the centre (0, mean y)");
}

TEST(InterpolateTest, DegenerateSections) {
    const PointList single{{-2, 3, 0}};
    expectPoint(polarInterpolate2(Functions::atan2(2, 3), single, false, 0, 0), 2, 3, "single point, its angle");
    expectPoint(polarInterpolate2(-1.0, single, false, 0, 0), 0, 0, "single point, another angle: the centre");

    // two points at one polar angle give their midpoint at that angle only
    const PointList stacked{{0, 1, 0}, {0, 2, 0}};
    expectPoint(polarInterpolate2(0.0, stacked, true, 0, 0), 0, 1.5, "equal angles");
    expectPoint(polarInterpolate2(0.5, stacked, true, 0, 0), 0, 0, "no bracket");

    // The empty section must be refused with and without mirroring, under the name of the function
    // that was called.
    for (bool mirror : {false, true}) {
        EXPECT_TRUE(raisesVtError([&] { polarInterpolate(0.0, {}, mirror); }, vtErrSubscriptOutOfRange,
                                  "Interpolate.polarInterpolate", "The section has no points"));
        EXPECT_TRUE(raisesVtError([&] { polarInterpolate2(0.0, {}, mirror, 0, 0); }, vtErrSubscriptOutOfRange,
                                  "Interpolate.polarInterpolate2", "The section has no points"));
    }
}
