#include "LiftingLine/VortexSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace murvane;

namespace {

constexpr double kPi = std::numbers::pi;

void expectVector(const Vector3& v, const Vector3& expected, double tol, const char* what) {
    EXPECT_NEAR(v.x, expected.x, tol) << what;
    EXPECT_NEAR(v.y, expected.y, tol) << what;
    EXPECT_NEAR(v.z, expected.z, tol) << what;
}

// Biot-Savart by quadrature, independent of the closed form: the velocity at P
// of a vortex line from `from` along `dir` over parameter s in [0, to], or to
// infinity when `to` is negative (s = tan(phi) maps it onto a finite range).
Vector3 biotSavart(const Vector3& from, const Vector3& dir, double to, const Vector3& P) {
    const int n = 200000;
    const bool infinite = to < 0.0;
    const double top = infinite ? kPi / 2 : to;
    Vector3 sum;
    for (int k = 0; k < n; ++k) {   // midpoint rule
        const double t = (k + 0.5) * top / n;
        const double s = infinite ? std::tan(t) : t;
        const double ds = infinite ? 1.0 / (std::cos(t) * std::cos(t)) : 1.0;
        const Vector3 r = P - (from + dir * s);
        const double len = r.length();
        sum += dir.cross(r) * (ds / (len * len * len));
    }
    return sum * (top / n / (4.0 * kPi));
}

Vector3 horseshoeBySummation(const VortexSegment& s, const Vector3& V, const Vector3& P) {
    const Vector3 d = V.normalized();
    // Circulation runs in from downstream to left, along the span, out from right.
    return biotSavart(s.left, s.span_dir, s.length, P) + biotSavart(s.right, d, -1.0, P) -
           biotSavart(s.left, d, -1.0, P);
}

}  // namespace

TEST(VortexSegmentTest, GeometryFollowsSpanAndIncidence) {
    const VortexSegment flat(0, {0, -1, 0}, {0, 1, 0}, 1.0, 0.0, nullptr);
    expectVector(flat.midpoint, {0, 0, 0}, 1e-15, "midpoint");
    EXPECT_DOUBLE_EQ(flat.length, 2.0);
    expectVector(flat.span_dir, {0, 1, 0}, 1e-15, "span");
    expectVector(flat.chord_dir, {1, 0, 0}, 1e-15, "chord");
    expectVector(flat.normal, {0, 0, 1}, 1e-15, "normal");

    const double theta = 0.1;
    const VortexSegment pitched(0, {0, 0, 0}, {0, 3, 0}, 1.0, theta, nullptr);
    expectVector(pitched.chord_dir, {std::cos(theta), 0, -std::sin(theta)}, 1e-15, "pitched chord");
    expectVector(pitched.normal, {std::sin(theta), 0, std::cos(theta)}, 1e-15, "pitched normal");

    // Swept with dihedral: an orthonormal frame whose chord stays in the plane of x and the span.
    const VortexSegment swept(0, {0.2, 0.5, 0.0}, {1.0, 4.0, 0.4}, 1.0, 0.0, nullptr);
    EXPECT_NEAR(swept.chord_dir.dot(swept.span_dir), 0.0, 1e-15);
    EXPECT_NEAR(swept.normal.dot(swept.span_dir), 0.0, 1e-15);
    EXPECT_NEAR(swept.normal.dot(swept.chord_dir), 0.0, 1e-15);
    EXPECT_NEAR(swept.chord_dir.dot(Vector3{1, 0, 0}.cross(swept.span_dir)), 0.0, 1e-15);
    EXPECT_GT(swept.chord_dir.x, 0.0);
    EXPECT_GT(swept.normal.z, 0.0);
}

TEST(VortexSegmentTest, HorseshoeMatchesBiotSavartSummation) {
    const VortexSegment seg(0, {0.1, -1.0, 0.05}, {0.4, 1.5, 0.2}, 1.0, 0.0, nullptr);
    const Vector3 V{30.0, 1.0, 2.0};
    const Vector3 points[] = {{0.0, 0.0, 0.0}, {1.5, 0.3, -0.4}, {-2.0, 3.0, 1.0}, {0.3, -1.2, 0.5}};
    for (const Vector3& P : points) {
        const Vector3 expected = horseshoeBySummation(seg, V, P) * 2.5;
        expectVector(seg.inducedVelocity(2.5, P, V, 0.0), expected, 1e-6 * (1.0 + expected.length()), "point");
    }
}

TEST(VortexSegmentTest, SemiInfiniteVorticesGiveGammaOverFourPiH) {
    // On the bound vortex's own line, h beyond the right end, only the trailing
    // vortices act, each a semi-infinite line seen from the foot of its start.
    const VortexSegment seg(0, {0, -1, 0}, {0, 1, 0}, 1.0, 0.0, nullptr);
    for (double h : {0.01, 0.1, 0.5, 3.0}) {
        const Vector3 v = seg.inducedVelocity(1.0, {0, 1 + h, 0}, {1, 0, 0}, 1e-9);
        const double expected = 1.0 / (4 * kPi * h) - 1.0 / (4 * kPi * (2 + h));
        EXPECT_NEAR(v.z, expected, 1e-9 * expected) << h;
        EXPECT_NEAR(v.x, 0.0, 1e-15);
        EXPECT_NEAR(v.y, 0.0, 1e-15);
    }
    // A positive circulation induces downwash at its own control point.
    const Vector3 own = seg.inducedVelocity(1.0, {0, 0, 0}, {1, 0, 0}, 0.01);
    expectVector(own, {0, 0, -2.0 / (4 * kPi * 1.0001)}, 1e-10, "own control point");
}

TEST(VortexSegmentTest, CoreKeepsTheVelocityFiniteNearTheBoundVortex) {
    const VortexSegment seg(0, {0, -1, 0}, {0, 1, 0}, 1.0, 0.0, nullptr);
    double previous = 0.0;
    for (double eps : {1e-2, 1e-4, 1e-6}) {
        const double bare = std::fabs(seg.inducedVelocity(1.0, {0, 0.3, eps}, {1, 0, 0}, 0.0).x);
        EXPECT_GT(bare, previous) << eps;
        previous = bare;
        EXPECT_LT(std::fabs(seg.inducedVelocity(1.0, {0, 0.3, eps}, {1, 0, 0}, 0.01).x), 100.0) << eps;
    }
    EXPECT_GT(previous, 1e4);
}

TEST(VortexSegmentTest, InfluenceCoefficientsAreUnitCirculationVelocities) {
    std::vector<VortexSegment> segments;
    segments.emplace_back(0, Vector3{0, -2, 0}, Vector3{0, 0, 0}, 1.0, 0.05, nullptr);
    segments.emplace_back(0, Vector3{0, 0, 0}, Vector3{0.3, 2, 0.1}, 0.8, 0.0, nullptr);
    const Vector3 V{40, 0, 3};
    OneBasedMatrix A_up, A_ut;
    calcInfluenceCoeff(segments, V, 1e-3, A_up, A_ut);
    ASSERT_EQ(A_up.rows(), 2);
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            const Vector3 v = segments[j - 1].inducedVelocity(1.0, segments[i - 1].midpoint, V, 1e-3);
            EXPECT_DOUBLE_EQ(A_up(i, j), v.dot(segments[i - 1].normal));
            EXPECT_DOUBLE_EQ(A_ut(i, j), v.dot(segments[i - 1].chord_dir));
        }
    // Each horseshoe induces downwash at its own control point.
    EXPECT_LT(A_up(1, 1), 0.0);
    EXPECT_LT(A_up(2, 2), 0.0);
}
