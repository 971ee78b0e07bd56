/*
 * Checks how a lifting surface turns its chain of segments into totals such as area, span, mean
 * chord and aerodynamic centre, and how it picks a weight from them. The surfaces come from
 * fake::makeSurface() with simple trapezoids, so that the expected values follow from hand
 * formulas. Where a test changes a segment, the position or a flag afterwards, recalcValues() has
 * to run before the totals show it. A fake drawing supplies the fuselage width and the design;
 * without one nothing is cut out and only an entered weight can be given.
 */
#include "SurfaceFakes.h"

#include <gtest/gtest.h>

using fake::deg;

TEST(LiftingSurfacePlanform, SegmentSlotsKeepTheirObjects) {
    LiftingSurfaceClass ls;
    EXPECT_EQ(ls.nSegments(), 1);
    EXPECT_EQ(ls.segment(0), nullptr) << "only constructed";
    ls.nSegments(2);
    LiftingSurfaceSegment* first = ls.segment(0);
    first->root_chord = 1.5;
    // Growing keeps the existing objects, so pointers to them stay good, and fills the new slots
    // with zeroed segments. Shrinking drops the last ones, and an index off either end gives null.
    ls.nSegments(4);
    EXPECT_EQ(ls.segment(0), first);
    EXPECT_EQ(ls.segment(3)->root_chord, 0.0);
    ls.nSegments(2);
    EXPECT_EQ(ls.segment(0), first);
    EXPECT_EQ(ls.segment(2), nullptr);
    EXPECT_EQ(ls.segment(-1), nullptr);
}

TEST(LiftingSurfacePlanform, DrawnHorizontalWithinFortyFiveDegrees) {
    LiftingSurfaceClass ls;
    for (const auto& [dihedral, horizontal] :
         {std::pair{30.0, true}, {-30.0, true}, {60.0, false}, {90.0, false}, {-60.0, false}}) {
        ls.mean_dihedral = deg(dihedral);
        EXPECT_EQ(ls.drawHorizontal(), horizontal) << dihedral;
    }
}

// A symmetric surface doubles span and areas; the trapezoid's MAC and its
// aerodynamic centre at the MAC station (quarter chord) come out as the formulas say.
TEST(LiftingSurfacePlanform, TotalsOfSymmetricTrapezoid) {
    fake::Trapezoid t;
    t.rootChord = 2.0;
    t.taper = 0.5;
    t.semiSpan = 5.0;
    t.sweep = deg(20.0);
    auto ls = fake::makeSurface(t);
    ls->ref_point = {3.0, 0.0, 0.4};
    ls->recalcValues();
    // One side is 5 * (2 + 1) / 2 = 7.5; symmetry doubles ref_area but not integrate_area. The
    // aspect ratio uses the full span, 10 * 10 / 15 = 6.67.
    EXPECT_NEAR(ls->ref_area, 15.0, 1e-9);
    EXPECT_NEAR(ls->integrate_area, 7.5, 1e-9);
    EXPECT_NEAR(ls->Span, 10.0, 1e-9);
    EXPECT_NEAR(ls->aspect_ratio, 100.0 / 15.0, 1e-9);
    EXPECT_NEAR(ls->Mac, 14.0 / 9.0, 1e-9);
    EXPECT_NEAR(ls->mean_chord, 1.5, 1e-12);
    EXPECT_NEAR(ls->taper_ratio, 0.5, 1e-12);
    // This is 10 / 4.5 = 2.22 m out from the root, where 20 degrees of sweep have carried the
    // quarter chord 0.81 m aft.
    const double yMac = 5.0 * (1.0 + 2.0 * 0.5) / (3.0 * 1.5);
    EXPECT_NEAR(ls->wing_ac, 3.0 + yMac * std::tan(deg(20.0)), 1e-9);
    EXPECT_NEAR(ls->mean_qc, ls->wing_ac, 1e-12);
    EXPECT_NEAR(ls->mean_sweep, deg(20.0), 1e-12);
    EXPECT_NEAR(ls->wing_zref, 0.4, 1e-12);
    EXPECT_NEAR(ls->mean_thickness, 0.12, 1e-12);
    EXPECT_NEAR(ls->wetted_area, 2.0396 * 15.0, 1e-9);
    EXPECT_NEAR(ls->tip_point.x, 3.0 + 5.0 * std::tan(deg(20.0)), 1e-12);
    EXPECT_NEAR(ls->tip_point.y, 5.0, 1e-12);
}

TEST(LiftingSurfacePlanform, FuselageCutsOutTheExposedArea) {
    fake::Trapezoid t;
    t.rootChord = 1.6;
    t.taper = 1.0;
    t.semiSpan = 5.0;
    auto ls = fake::makeSurface(t);
    fake::SurfaceDrawing drawing;
    drawing.width = [](double, double z) { return z < 1.0 ? 1.2 : 0.0; };
    ls->mydrawing = &drawing;
    ls->recalcValues();
    // The surface's cutout is a length, half the 1.2 m body, while the segment's is a fraction of
    // its span, 0.6 / 5 = 0.12. The exposed 14.08 out of 16.0 gives the ratio 0.88.
    EXPECT_NEAR(ls->cutout, 0.6, 1e-12);
    EXPECT_NEAR(ls->segment(0)->cutout, 0.12, 1e-12);
    EXPECT_NEAR(ls->exposed_area, 2.0 * 4.4 * 1.6, 1e-9);
    EXPECT_NEAR(ls->area_ratio, 0.88, 1e-12);

    ls->ref_point.z = 1.5;   // above the fuselage
    ls->recalcValues();
    EXPECT_EQ(ls->cutout, 0.0);
    EXPECT_EQ(ls->area_ratio, 1.0);

    ls->Symmetric = false;   // a one-sided surface is never cut
    // Back at a height where the fuselage is 1.2 m wide, so that only the missing symmetry can
    // explain a zero cutout.
    ls->ref_point.z = 0.0;
    ls->recalcValues();
    EXPECT_EQ(ls->cutout, 0.0);
}

TEST(LiftingSurfacePlanform, VerticalAndTwinTails) {
    fake::Trapezoid t;
    t.rootChord = 1.2;
    t.taper = 0.6;
    t.semiSpan = 1.5;
    t.dihedral = std::numbers::pi / 2.0;
    t.symmetric = false;
    auto fin = fake::makeSurface(t);
    EXPECT_NEAR(fin->mean_dihedral, std::numbers::pi / 2.0, 1e-7);
    EXPECT_EQ(fin->Span, fin->semi_span);
    EXPECT_EQ(fin->ref_area, fin->integrate_area);
    const double single = fin->aspect_ratio;

    // A second fin adds area but no height: the area goes from 1.44 to 2.88 while Span stays 1.5,
    // so the aspect ratio falls from 1.56 to 0.78.
    fin->Twin = true;
    fin->recalcValues();
    EXPECT_NEAR(fin->ref_area, 2.0 * fin->integrate_area, 1e-12);
    EXPECT_NEAR(fin->Span, 1.5, 1e-12);
    EXPECT_NEAR(fin->aspect_ratio, single / 2.0, 1e-12);
}

// The chain: each segment starts at the tip quarter chord of the one before; the
// semi-span is the straight root-to-tip distance, and the offsets end on it.
TEST(LiftingSurfacePlanform, CrankedSegmentsFormOneChain) {
    auto ls = fake::makeSurface({});
    ls->nSegments(2);
    LiftingSurfaceSegment& outer = *ls->segment(1);
    outer.root_section = outer.tip_section = std::make_shared<fake::LinearAirfoil>();
    outer.root_chord = 1.0;
    outer.taper_ratio = 0.6;
    outer.semi_span = 3.0;
    outer.Dihedral = deg(10.0);
    outer.Sweep = deg(15.0);
    ls->recalcValues();
    EXPECT_EQ(outer.ref_point, ls->segment(0)->getPoint(1.0, 0.25));
    // The tip comes to y = 7.954 and z = 0.521, a straight 7.971 m from the root, less than the
    // 8.0 m measured along the panels.
    const double y = 5.0 + 3.0 * std::cos(deg(10.0));
    const double z = 3.0 * std::sin(deg(10.0));
    EXPECT_NEAR(ls->semi_span, std::hypot(y, z), 1e-12);
    EXPECT_LT(ls->semi_span, 8.0);
    EXPECT_NEAR(ls->mean_dihedral, std::atan2(z, y), 1e-12);
    EXPECT_NEAR(outer.tip_Offset, ls->semi_span, 1e-12);
    EXPECT_EQ(outer.root_Offset, ls->segment(0)->tip_Offset);
    EXPECT_NEAR(ls->tip_chord, 0.6, 1e-12);
    EXPECT_NEAR(ls->integrate_area, 7.5 + 2.4, 1e-12);
    EXPECT_NEAR(ls->Mac, (7.5 * 14.0 / 9.0 + 2.4 * outer.Mac()) / 9.9, 1e-12) << "area-weighted segment MACs";
}

TEST(LiftingSurfacePlanform, DegenerateAreaAndLimits) {
    fake::Trapezoid t;
    t.rootChord = 1.0;
    t.taper = 1.0;
    // The area is then 1e-8, not zero, yet it counts as none: aspect ratio and MAC become 0, cg
    // and aerodynamic centre fall back to the reference point, and the area ratio to 1.
    t.semiSpan = 1e-8;
    t.symmetric = false;
    auto ls = fake::makeSurface(t);
    ls->ref_point = {2.0, 0.0, 0.3};
    ls->recalcValues();
    EXPECT_EQ(ls->aspect_ratio, 0.0);
    EXPECT_EQ(ls->Mac, 0.0);
    EXPECT_EQ(ls->cg, 2.0);
    EXPECT_EQ(ls->wing_ac, 2.0);
    EXPECT_EQ(ls->wing_zref, 0.3);
    EXPECT_EQ(ls->area_ratio, 1.0);

    t.semiSpan = 75.0;   // Span^2 / S = 150
    t.symmetric = true;
    EXPECT_EQ(fake::makeSurface(t)->aspect_ratio, 100.0);
    // The trapezoid's taper is still 1, but with a vanishing root chord the ratio is set to 1000
    // instead of being divided out.
    t.rootChord = 1e-9;
    EXPECT_EQ(fake::makeSurface(t)->taper_ratio, 1000.0);
}

TEST(LiftingSurfacePlanform, SegmentWithoutChordAddsNothing) {
    auto ls = fake::makeSurface({.rootChord = 2.0, .taper = 0.5, .semiSpan = 4.0});
    const double mac = ls->Mac, ac = ls->wing_ac, area = ls->ref_area;
    ls->nSegments(2);
    // The bare segment still lengthens the surface, 4 + 1 = 5 m, but is left out of the averages,
    // so its missing sections raise no error.
    ls->segment(1)->semi_span = 1.0;   // chord 0, no sections
    ls->recalcValues();
    EXPECT_EQ(ls->ref_area, area);
    EXPECT_EQ(ls->Mac, mac);
    EXPECT_EQ(ls->wing_ac, ac);
    EXPECT_NEAR(ls->semi_span, 5.0, 1e-12);
}

TEST(LiftingSurfacePlanform, StripIntegrals) {
    auto ls = fake::makeSurface({.rootChord = 2.0, .taper = 0.5, .semiSpan = 5.0});
    EXPECT_NEAR(ls->subArea(0.0, 1.0), ls->ref_area, 1e-12);
    // Swapped limits change the sign, as in an integral, whereas two negative limits give the same
    // positive area as their mirror image.
    EXPECT_NEAR(ls->subArea(0.6, 0.2), -ls->subArea(0.2, 0.6), 1e-12);
    EXPECT_NEAR(ls->subArea(-0.2, -0.6), ls->subArea(0.2, 0.6), 1e-12);
    // The chords at 0.2 and 0.6 of the semi-span are 2 * (1 - 0.5 * 0.2) = 1.8 and 2 * (1 - 0.5 *
    // 0.6) = 1.4.
    EXPECT_NEAR(ls->subArea(0.2, 0.6), 2.0 * 2.0 * (1.8 + 1.4) / 2.0, 1e-12);   // both halves of a 2 m strip
    EXPECT_NEAR(ls->subMac(0.0, 1.0), 14.0 / 9.0, 1e-12);
    EXPECT_NEAR(ls->subMac(0.2, 0.6), 2.0 / 3.0 * (1.8 * 1.8 + 1.8 * 1.4 + 1.4 * 1.4) / 3.2, 1e-12);
    EXPECT_NEAR(ls->subXac(0.0, 1.0), ls->wing_ac, 1e-12);
    ls->ref_point.x = 4.0;
    EXPECT_EQ(ls->subXac(1.2, 1.5), 4.0) << "outside every segment";
}

TEST(LiftingSurfaceWeight, ChoosesTheMethodByItsExactName) {
    auto ls = fake::makeSurface({.rootChord = 1.63, .taper = 0.67, .semiSpan = 5.5});
    fake::SurfaceDrawing drawing;
    ls->mydrawing = &drawing;
    ls->ref_point = {2.5, 0.0, 1.6};
    ls->const_type = "Cantilevered";
    ls->weight_est_type = "Cessna Method";
    ls->recalcValues();

    // The same surface as the weight methods' own fake: every total reaches them.
    fake::Surface same(*drawing.design);
    // These totals are copied after recalcValues() has filled them, and both surfaces use the same
    // design, so equal weights show that the methods received equal input.
    same.point = {2.5, 1.6};
    same.area = ls->ref_area;
    same.span = ls->Span;
    same.semiSpan = ls->semi_span;
    same.rootChord = ls->root_chord;
    same.taper = ls->taper_ratio;
    same.thickness = ls->mean_thickness;
    same.tank = nullptr;
    for (const char* method : {"Raymer GA Method", "Cessna Method", "USAF Method", "Torenbeek Method",
                               "Stinton Method", "Average Method"})
        EXPECT_NEAR(ls->Weight(method, ""), ComponentWeights::Weight(same, method), 1e-9) << method;

    EXPECT_EQ(ls->Weight("", ""), ls->Weight("Cessna Method", ""));
    EXPECT_EQ(ls->Weight("cessna method", ""), ls->Weight("Average Method", "")) << "names compare exactly";

    same.construction = "Braced Monoplane";
    EXPECT_NEAR(ls->Weight("Raymer GA Method", "Braced Monoplane"), ComponentWeights::Weight(same, "Raymer GA Method"),
                1e-9);
    EXPECT_NE(ls->Weight("Raymer GA Method", "Braced Monoplane"), ls->Weight("Raymer GA Method", ""));
    EXPECT_EQ(ls->const_type, "Cantilevered");

    // Entering a weight also switches the stored method, which is why the empty name now answers
    // 250.
    ls->setWeight(250.0);
    EXPECT_EQ(ls->Weight("", ""), 250.0);
    EXPECT_EQ(ls->weight_est_type, "User Defined");
}

TEST(LiftingSurfaceWeight, OutsideADesignOnlyTheUserWeightIsKnown) {
    auto ls = fake::makeSurface({});
    ls->user_def_weight = 40.0;
    EXPECT_EQ(ls->Weight("User Defined", ""), 40.0);
    EXPECT_THROW(ls->Weight("Cessna Method", "Braced Biplane"), VtError);
    // The construction passed in must not stay behind in the surface, even though the call ended
    // in an exception.
    EXPECT_TRUE(ls->const_type.empty());
}
