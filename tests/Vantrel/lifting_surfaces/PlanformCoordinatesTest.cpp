#include "SurfaceFakes.h"

#include <gtest/gtest.h>

using fake::deg;

namespace {

void expectPointNear(const Point3& a, const Point3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

/// Inner panel 3 m flat, outer panel 2 m at 10 degrees dihedral and 20 degrees sweep.
std::unique_ptr<LiftingSurfaceClass> crankedWing() {
    auto ls = fake::makeSurface({.rootChord = 2.0, .taper = 0.75, .semiSpan = 3.0});
    ls->nSegments(2);
    LiftingSurfaceSegment& outer = *ls->segment(1);
    outer.root_section = outer.tip_section = ls->segment(0)->root_section;
    outer.root_chord = 1.5;
    outer.taper_ratio = 0.6;
    outer.semi_span = 2.0;
    outer.Dihedral = deg(10.0);
    outer.Sweep = deg(20.0);
    ls->ref_point = {2.0, 0.0, 0.5};
    ls->recalcValues();
    return ls;
}

}  // namespace

TEST(PlanformCoordinates, SegmentsHoldTheirStations) {
    auto flat = fake::makeSurface({.rootChord = 2.0, .taper = 0.75, .semiSpan = 2.0});
    flat->nSegments(2);
    *flat->segment(1) = *flat->segment(0);
    flat->recalcValues();
    EXPECT_EQ(flat->findSegmentIndex(0.5), 1) << "a joint belongs to the outboard segment";

    auto ls = crankedWing();
    const double joint = ls->segment(0)->tip_Offset / ls->semi_span;
    EXPECT_EQ(ls->findSegmentIndex(0.0), 0);
    EXPECT_EQ(ls->findSegmentIndex(-0.5), ls->findSegmentIndex(0.5));
    EXPECT_EQ(ls->findSegmentIndex(1.0), 1);
    const double beyond = 1.0 + 2e-8 / ls->semi_span;
    EXPECT_EQ(ls->findSegmentIndex(beyond), -1);
    EXPECT_EQ(ls->findSegmentSpanLocation(beyond, -1), 0.0);
    EXPECT_EQ(ls->local_chord(beyond), 0.0);
    EXPECT_NEAR(ls->local_chord(1.0), 0.9, 1e-12);
    EXPECT_NEAR(ls->local_chord(joint / 2.0), 2.0 * (1.0 - 0.25 * 0.5), 1e-12);
    EXPECT_GT(ls->findSegmentSpanLocation(0.9, 0), 1.0) << "a named segment extrapolates";
}

TEST(PlanformCoordinates, PointsAtJointTipAndMirror) {
    auto ls = crankedWing();
    const double joint = ls->segment(0)->tip_Offset / ls->semi_span;
    expectPointNear(ls->getPoint(joint, 0.3, 0), ls->segment(1)->getPoint(0.0, 0.3) + ls->ref_point, "joint");
    expectPointNear(ls->getPoint(1.0, 0.25, 0), ls->tip_point, "tip quarter chord");
    expectPointNear(ls->getPoint(1.5, 0.6, 0), ls->getPoint(1.0, 0.6, 0), "beyond the tip");
    expectPointNear(ls->getPoint(-0.4, 0.6, 0), ls->getPoint(0.4, 0.6, 0), "sign ignored");
    ls->ref_point.y = 0.7;
    const Point3 plain = ls->getPoint(0.8, 0.5, 0);
    const Point3 image = ls->getPoint(0.8, 0.5, -1);
    EXPECT_NEAR(image.y, 2.0 * 0.7 - plain.y, 1e-12);
    EXPECT_EQ(image.x, plain.x);
    EXPECT_EQ(image.z, plain.z);
}

// What getPoint gives, the inverse mappings read back, in both views.
TEST(PlanformCoordinates, InverseMappingsRoundTrip) {
    auto wing = crankedWing();
    fake::Trapezoid t{.rootChord = 1.2, .taper = 0.5, .semiSpan = 1.6, .sweep = deg(30.0),
                      .dihedral = deg(80.0), .symmetric = false};
    auto fin = fake::makeSurface(t);
    fin->ref_point = {6.0, 0.0, 0.8};
    fin->recalcValues();
    struct Case { double span, chord; };
    const Case cases[] = {{0.1, 0.0}, {0.3, 0.5}, {0.55, 1.0}, {0.8, 0.25}, {1.0, 0.7}, {0.7, -0.2}};
    for (const Case& c : cases) {
        double span = 0, chord = 0;
        wing->invGetPointTop(wing->getPoint(c.span, c.chord, 0), span, chord);
        EXPECT_NEAR(span, c.span, 1e-9) << "top " << c.span;
        EXPECT_NEAR(chord, c.chord, 1e-9) << "top " << c.span;
        fin->invGetPointSide(fin->getPoint(c.span, c.chord, 0), span, chord);
        EXPECT_NEAR(span, c.span, 1e-9) << "side " << c.span;
        EXPECT_NEAR(chord, c.chord, 1e-9) << "side " << c.span;
    }
}

TEST(PlanformCoordinates, PointsOffTheSurface) {
    auto wing = crankedWing();
    double span = 9, chord = 9;
    wing->invGetPointTop({3.0, -1.0, 0.5}, span, chord);   // the mirrored half
    EXPECT_EQ(span, 0.0);
    EXPECT_EQ(chord, 0.0);
    Point3 tip = wing->getPoint(1.0, 0.7, 0);
    tip.y += 1e-12;   // a round-off outboard of the tip, as summed segment offsets may put it: on it
    wing->invGetPointTop(tip, span, chord);
    EXPECT_NEAR(span, 1.0, 1e-9);
    EXPECT_NEAR(chord, 0.7, 1e-9);
    tip.y += 0.01;    // really outboard
    wing->invGetPointTop(tip, span, chord);
    EXPECT_EQ(span, 0.0);
    EXPECT_EQ(chord, 0.0);

    fake::Trapezoid t{.rootChord = 1.0, .taper = 1.0, .semiSpan = 1.5, .dihedral = std::numbers::pi / 2.0,
                      .symmetric = false};
    auto fin = fake::makeSurface(t);
    fin->invGetPointSide({0.25, 0.0, 3.0}, span, chord);   // above the tip: moved onto it
    EXPECT_NEAR(span, 1.0, 1e-9);
    EXPECT_NEAR(chord, 0.5, 1e-9);
    fin->invGetPointSide({-0.25, 0.0, -1.0}, span, chord);   // below the root, at its leading edge
    EXPECT_NEAR(span, 0.0, 1e-9);
    EXPECT_NEAR(chord, 0.0, 1e-9);
}
