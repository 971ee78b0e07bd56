#include "SurfaceFakes.h"


#include <gtest/gtest.h>

using fake::deg;

namespace {

LiftingSurfaceSegment trapezoid(double rootChord, double taper, double span, double cutout = 0.0) {
    LiftingSurfaceSegment seg;
    seg.root_section = seg.tip_section = std::make_shared<fake::LinearAirfoil>();
    seg.root_chord = rootChord;
    seg.taper_ratio = taper;
    seg.semi_span = span;
    seg.cutout = cutout;
    return seg;
}

}  // namespace

// Area and MAC of a trapezoid: S = s (cr + ct)/2, MAC = (2/3) cr (1 + l + l^2)/(1 + l);
// the exposed part outboard of a cutout is again a trapezoid.
TEST(LiftingSurfaceSegment, PlanformMatchesTrapezoidFormulas) {
    struct Case { double cr, taper, span, cutout, area, areaRatio, mac; };
    const Case cases[] = {
        {2.0, 1.0, 5.0, 0.0, 10.0, 1.0, 2.0},
        {2.0, 0.5, 4.0, 0.0, 6.0, 1.0, 14.0 / 9.0},
        {2.0, 0.5, 4.0, 0.25, 6.0, 0.6875, 1.409091},       // exposed 1.75 .. 1.0 over 3 m
        {1.6, 0.0, 4.0, 0.0, 3.2, 1.0, 2.0 / 3.0 * 1.6},
        {2.0, 0.5, 4.0, 1.0, 6.0, 0.0, 1.0},                 // all inside: MAC is the tip chord
    };
    for (const Case& c : cases) {
        const LiftingSurfaceSegment seg = trapezoid(c.cr, c.taper, c.span, c.cutout);
        SCOPED_TRACE(testing::Message() << "taper " << c.taper << " cutout " << c.cutout);
        EXPECT_NEAR(seg.ref_area(), c.area, 1e-9);
        EXPECT_NEAR(seg.integrateChordWeighted(1.0, 1.0), c.area, 1e-9);
        EXPECT_NEAR(seg.area_ratio(), c.areaRatio, 1e-9);
        EXPECT_NEAR(seg.exposed_area(), c.areaRatio * c.area, 1e-9);
        EXPECT_NEAR(seg.Mac(), c.mac, 1e-6);
        EXPECT_NEAR(seg.mean_chord(), c.cr * (1.0 + c.taper) / 2.0, 1e-12);
    }
}

// On a swept trapezoid the chord-weighted quarter-chord x lies at the MAC's spanwise
// station y = s (1 + 2 l)/(3 (1 + l)); the 40 % line is 0.15 MAC further aft.
TEST(LiftingSurfaceSegment, MeanQuarterChordLiesAtTheMacStation) {
    for (const double taper : {1.0, 0.5, 0.2}) {
        LiftingSurfaceSegment seg = trapezoid(2.0, taper, 5.0);
        seg.Sweep = deg(25.0);
        seg.ref_point = {0.3, 0.0, -0.1};
        const double yMac = 5.0 * (1.0 + 2.0 * taper) / (3.0 * (1.0 + taper));
        const double xQc = 0.3 + yMac * std::tan(deg(25.0));
        EXPECT_NEAR(seg.mean_qc(), xQc, 1e-9) << taper;
        EXPECT_NEAR(seg.xac(), xQc, 1e-9) << "sections with their centre at the quarter chord";
        EXPECT_NEAR(seg.cg(), xQc + 0.15 * seg.Mac(), 1e-9) << taper;
    }
}

TEST(LiftingSurfaceSegment, ExposedMeansStartAtTheCutout) {
    LiftingSurfaceSegment seg = trapezoid(2.0, 0.5, 4.0, 1.0);
    seg.root_incidence = deg(2.0);
    seg.Twist = deg(-3.0);
    seg.Dihedral = deg(5.0);
    EXPECT_NEAR(seg.mean_incidence(), deg(-1.0), 1e-12);
    EXPECT_NEAR(seg.zref(), seg.local_z(1.0), 1e-12);
    EXPECT_NEAR(seg.xac(), seg.local_x(1.0, 0.25), 1e-12);

    seg.cutout = 0.0;   // incidence linear with the chord: weighted towards the root
    const double c1 = 2.0, c2 = 1.0, q1 = deg(2.0), q2 = deg(-1.0);
    EXPECT_NEAR(seg.mean_incidence(), (2 * q1 * c1 + q1 * c2 + q2 * c1 + 2 * q2 * c2) / (3 * (c1 + c2)), 1e-12);
}

TEST(LiftingSurfaceSegment, PointsLieOnTheSegmentsOwnSide) {
    LiftingSurfaceSegment seg = trapezoid(2.0, 0.5, 4.0);
    seg.Sweep = deg(10.0);
    seg.ref_point = {1.0, 2.0, 0.5};
    const Point3 plus = seg.getPoint(0.5, 0.7);
    const Point3 minus = seg.getPoint(-0.5, 0.7);
    EXPECT_EQ(plus, minus);
    EXPECT_DOUBLE_EQ(seg.local_x(-0.5, 0.7), seg.local_x(0.5, 0.7));
    EXPECT_NEAR(seg.local_chord(-0.5), 2.0 * (1.0 + 0.5 * 0.5), 1e-12);   // the line continues
    EXPECT_EQ(seg.getPoint(0.0, 0.25), seg.ref_point);

    seg.Dihedral = std::numbers::pi / 2.0;   // vertical: the tip straight above
    const Point3 tip = seg.getPoint(1.0, 0.25);
    EXPECT_NEAR(tip.z, 0.5 + 4.0, 1e-12);
    EXPECT_NEAR(tip.y, 2.0, 1e-15);
}

TEST(LiftingSurfaceSegment, WettedAreaFromTheSectionPerimeter) {
    const LiftingSurfaceSegment seg = trapezoid(2.0, 0.5, 4.0);
    // No drawn outline: 2 + 0.33 t per unit chord.
    EXPECT_NEAR(seg.wetted_area(), 2.0396 * 6.0, 1e-9);
    fake::SurfaceDrawing drawing;
    EXPECT_NEAR(seg.wetted_area(&drawing), 2.0396 * 6.0, 1e-9);
    drawing.outlineLength = 2.05;
    EXPECT_NEAR(seg.wetted_area(&drawing), 2.05 * 6.0, 1e-9);
}

// Section values integrate with the chord: a pointed tip still counts, twist enters
// only through the tip's angle.
TEST(LiftingSurfaceSegment, SectionIntegrals) {
    auto airfoil = std::make_shared<fake::LinearAirfoil>();
    LiftingSurfaceSegment seg = trapezoid(2.0, 0.0, 3.0);
    seg.root_section = seg.tip_section = airfoil;
    seg.root_incidence = deg(2.0);
    const double s = 2.0 * std::numbers::pi * deg(4.0);   // alpha 2 deg + incidence 2 deg
    EXPECT_NEAR(seg.Cl(deg(2.0), 0.0, 1e6), 3.0 * 2.0 * (2.0 * s + s) / 6.0, 1e-12);

    seg.taper_ratio = 1.0;
    seg.Twist = deg(40.0);   // the tip beyond the data answers 0: the root value fades to it
    const double root = 2.0 * std::numbers::pi * deg(2.0);
    EXPECT_NEAR(seg.Cl(0.0, 0.0, 1e6), 3.0 / 6.0 * (2 * root * 2 + root * 2), 1e-12);

    airfoil->alpha0 = deg(-2.0);
    seg.Twist = deg(-1.0);   // fuselage-axis angles: section angle less local incidence
    EXPECT_NEAR(seg.alpha0lift(0.0, 1e6) / seg.ref_area(), deg(-2.0) - deg(2.0) - deg(-1.0) / 2.0, 1e-12);
}

TEST(LiftingSurfaceSegment, MissingOrEmptySectionIsAnError) {
    LiftingSurfaceSegment seg = trapezoid(2.0, 0.5, 4.0);
    seg.tip_section.reset();
    EXPECT_THROW(seg.Cl(0.0, 0.0, 1e6), VtError);
    auto empty = std::make_shared<fake::LinearAirfoil>();
    empty->hasData = false;
    seg.tip_section = empty;
    EXPECT_THROW(seg.xac(), VtError);
    EXPECT_THROW(seg.wetted_area(), VtError);
    seg.root_chord = 0.0;
    EXPECT_THROW(seg.Mac(), VtError) << "two zero chords";
}
