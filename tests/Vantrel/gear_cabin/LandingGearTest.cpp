/*
 * Checks a drawing's landing gear: where initialize() puts the wheels, the weights, drag and
 * ground angles that follow from the layout, the blocks drawn for each wheel count, storage, and
 * the reading back of dragged blocks. The gear under test is filled either by tricycle(), which
 * runs the real placement, or by place(), which sets the axles by hand so that angles can be
 * worked out on paper. The order of calls matters: update() brings the blocks in line with changed
 * fields, and a resync call brings the fields in line with a moved block.
 */
#include "DeletedHandle.h"
#include "GearCabinFixture.h"
#include "core/drawing/CadLookup.h"
#include "core/numerics/Functions.h"
#include "document/Mirroring.h"
#include "document/XData.h"
#include "gear_cabin/LandingGearClass.h"

#include <cmath>

using namespace gear_cabin_test;

namespace {

// Pi is cut after 14 decimals, so 90 * DEG lies about 1.6e-15 below a right angle; the angle
// checks use a tolerance or the same product on both sides.
constexpr double DEG = 3.14159265358979 / 180.0;

class Gear : public GearCabinFixture {
protected:
    LandingGearClass& gear() { return dynamic_cast<LandingGearClass&>(*d->landing_gear); }
    // Places the drawing's one gear afresh, so a loop that calls it starts each round from the
    // same layout, whatever the round before has moved.
    LandingGearClass& tricycle(Point3 cg = {4.0, 0.0, 0.5}) {
        gear().initialize(*d, "Tricycle", false, 0.4, 0.15, 1.0, 7.0, cg);
        return gear();
    }
    /// A gear on the ground at the given axles, without views.
    static void place(LandingGearClass& g, Point3 main, double main_r, Point3 nose, double nose_r, double track,
                      std::int32_t wheels = 3) {
        g.ref_point = main;
        g.main_rradius = main_r;
        g.nose_pos = nose;
        g.nose_rradius = nose_r;
        g.Track = track;
        g.n_wheels = wheels;
    }
    int onLayer(const std::string& layer) const {
        int n = 0;
        for (const cad::Entity* e : doc.modelSpace().entities()) n += e->layer() == layer;
        return n;
    }
};

void expectPoint(const Point3& p, double x, double y, double z, double tol) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

}  // namespace

// Both tyres of the tricycle touch z = -1.0: the axles stand at -1.0 + 0.1334 = -0.8666 and -1.0 +
// 0.09338 = -0.90662. The main axle is 0.35370 behind the centre of gravity and the nose axle
// 2.82962 ahead of it, eight times as far, which by the lever rule leaves 8/9 of the weight on the
// main wheels.
TEST_F(Gear, PlacedFromTheCentreOfGravity) {
    LandingGearClass& g = tricycle();
    EXPECT_NEAR(g.main_rradius, 0.1334, 1e-12);
    EXPECT_NEAR(g.nose_diameter, 0.28, 1e-12);
    EXPECT_NEAR(g.nose_width, 0.105, 1e-12);
    EXPECT_NEAR(g.nose_rradius, 0.09338, 1e-12);
    expectPoint(g.ref_point, 4.35370, 0, -0.8666, 5e-6);
    expectPoint(g.nose_pos, 1.17038, 0, -0.90662, 5e-6);
    EXPECT_NEAR(g.Track, 2.54502, 5e-6);
    EXPECT_EQ(g.n_wheels, 3);
    EXPECT_EQ(g.weight_est_type, "Average Method");
    EXPECT_FALSE(g.tail_dragger());

    // The lowered bottom does not move the main axle, which follows the 1.2 passed in: -1.2 +
    // 0.16675 = -1.03325. The tail wheel is 0.3 of the main one, 0.5 giving 0.15, where the nose
    // wheel above was 0.7 of it.
    fuselage->bottom = -0.2;
    g.initialize(*d, "Tail Dragger", true, 0.5, 0.15, 1.2, 7.0, {2.5, 0, 0.3});
    EXPECT_NEAR(g.main_rradius, 0.16675, 1e-12);
    EXPECT_NEAR(g.nose_diameter, 0.15, 1e-12);
    EXPECT_NEAR(g.nose_width, 0.045, 1e-12);
    EXPECT_NEAR(g.nose_rradius, 0.050025, 1e-12);
    expectPoint(g.ref_point, 2.04400, 0, -1.03325, 5e-6);
    expectPoint(g.nose_pos, 6.7, 0, -0.425, 1e-12);
    EXPECT_NEAR(g.Track, 2.40511, 5e-6);
    EXPECT_TRUE(g.tail_dragger());
    EXPECT_TRUE(g.Retractable);

    // Only "Tricycle" exactly puts the third wheel ahead.
    g.initialize(*d, "tricycle", false, 0.4, 0.15, 1.0, 7.0, {4.0, 0, 0.5});
    EXPECT_TRUE(g.tail_dragger());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Gear, PlacementLimits) {
    // A nose wheel that would stand ahead of x = its diameter stands there.
    EXPECT_NEAR(tricycle({3.0, 0, 0.5}).nose_pos.x, 0.28, 1e-12);

    // The centre of gravity is 1.5 m above the ground, so the tipping line has to pass 1.5 / tan
    // 55 = 1.0503 m beside it. The tail wheel stands at x = 6.7, just 0 and 0.5 m from the centres
    // of gravity below, and no line through that wheel can pass further from them than that. With
    // no such line to place the wheels by, Track is twice the distance itself.
    const double offset = (1.2 + 0.3) / std::tan(55 * DEG);
    // A centre of gravity high above a short run, or right at the third wheel: the widest track.
    const struct {
        const char* what;
        Point3 cg;
    } cases[] = {{"cg at the tail wheel's station", {6.7, 0, 0.3}}, {"cg 0.5 m ahead of it", {6.2, 0, 0.3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gear().initialize(*d, "Tail Dragger", false, 0.5, 0.15, 1.2, 7.0, c.cg);
        EXPECT_NEAR(gear().Track, 2 * offset, 1e-9);
    }

    // A design overturn angle outside 0 to 90 degrees is reported and 55 degrees placed by.
    EXPECT_TRUE(boxes.shown().empty());
    for (const double deg : {0.0, -10.0, 90.0, 120.0}) {
        SCOPED_TRACE(deg);
        boxes.clear();
        EXPECT_NEAR(LandingGearClass::usableOverturnAngle(deg * DEG), 55 * DEG, 1e-12);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_NE(boxes.shown()[0].text.find("55 degrees is used"), std::string::npos);
    }
    boxes.clear();
    EXPECT_EQ(LandingGearClass::usableOverturnAngle(40 * DEG), 40 * DEG);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Gear, WeightsByWheelCount) {
    // With M = 30 and N = 10, four wheels weigh M + 2N = 50, three M + N = 40, two M / 2 + N = 25
    // and one M / 2 = 15. Four wheels with N = 20 weigh 60, twice M, where M + 2N would be 70.
    const struct {
        std::int32_t wheels;
        double M, N, weight;
    } cases[] = {{4, 30, 10, 50}, {4, 30, 20, 60}, {3, 30, 10, 40}, {2, 30, 10, 25}, {1, 30, 10, 15}, {5, 30, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LandingGearClass::wheelCountWeight(c.wheels, c.M, c.N), c.weight) << c.wheels << " wheels";

    LandingGearClass& g = gear();
    g.initializeDefaults(*d);
    g.weight_est_type = "User Defined";
    g.user_def_main_weight = 10;
    g.user_def_nose_weight = 4;
    g.n_wheels = 1;
    EXPECT_EQ(g.Weight(""), 14.0);   // entered masses stand whatever the wheels
    EXPECT_EQ(g.MainWeight(""), 10.0);
    EXPECT_EQ(g.NoseWeight("User Defined"), 4.0);

    // The centre of gravity weights the two axles by the method's own masses.
    g.n_wheels = 2;
    g.ref_point = {3.0, 0, 0};
    g.nose_pos = {1.0, 0, 0};
    EXPECT_NEAR(g.cg(), (10 * 3.0 + 4 * 1.0) / 14, 1e-12);
    // Two zero masses would make the weighted mean 0 / 0; the answer is then halfway between the
    // axles, (3.0 + 1.0) / 2 = 2.0.
    g.user_def_main_weight = g.user_def_nose_weight = 0;
    EXPECT_EQ(g.cg(), 2.0);
}

TEST_F(Gear, DragIsAShareOfTheFuselagesByWheels) {
    LandingGearClass& g = gear();
    g.initializeDefaults(*d);
    fuselage->cd = 0.04;
    fuselage->width = 1.0;
    fuselage->height = 1.5;
    FlightCondition fc;
    g.ref_point = {3.0, 0, 0};
    // With three wheels the share depends on the third wheel's place: behind the main axle, at
    // 6.0, it is 0.2, while level with the main axle it is still the tricycle's 0.25, so Cd is
    // 0.04 * 0.25 = 0.01.
    const struct {
        std::int32_t wheels;
        double nose_x, share;
    } cases[] = {{1, 3.0, 0.075}, {2, 1.0, 0.15}, {3, 1.0, 0.25}, {3, 3.0, 0.25}, {3, 6.0, 0.2}, {4, 1.0, 0.3},
                 {0, 1.0, 0.0}};
    for (const auto& c : cases) {
        g.n_wheels = c.wheels;
        g.nose_pos = {c.nose_x, 0, 0};
        EXPECT_NEAR(g.Cd(fc), 0.04 * c.share, 1e-15) << c.wheels << " wheels, nose at " << c.nose_x;
    }
    EXPECT_FALSE(g.tail_dragger() && g.nose_pos.x == g.ref_point.x);
    g.Retractable = true;
    EXPECT_EQ(g.Cd(fc), 0.0);
    EXPECT_EQ(g.Cda(fc), 0.0);
    EXPECT_EQ(g.refArea(), 1.5);
}

TEST_F(Gear, LayoutOnTheGround) {
    LandingGearClass& g = gear();
    g.initializeDefaults(*d);
    // Both tyres touch at z = -0.3, so a centre of gravity at z = 1.0 stands 1.3 m above the
    // ground, the height used in the angles below.
    place(g, {3, 0, 0}, 0.3, {1, 0, 0}, 0.3, 2.0);
    EXPECT_EQ(g.tailDownAngle(), 0.0);
    EXPECT_EQ(g.wheel_base(), 2.0);
    EXPECT_NEAR(g.main_weight_fraction(2.5, 1.0), 0.75, 1e-12);   // lever rule
    EXPECT_EQ(g.main_weight_fraction(3.2, 1.0), 1.0);             // aft of the main gear
    // Tipping about the line from the nose contact to a main wheel's: atan(1.3 / (1.5 / sqrt 5)).
    EXPECT_NEAR(g.overturn_angle(2.5, 1.0) / DEG, 62.706, 5e-4);
    EXPECT_NEAR(g.overturn_angle(2.5, 1.0), std::atan(1.3 / (1.5 / std::sqrt(5.0))), 1e-12);
    EXPECT_NEAR(g.cg_angle(3.0, 1.0), 0.0, 1e-12);
    EXPECT_NEAR(g.cg_angle(2.5, 1.0), std::atan(-0.5 / 1.3), 1e-12);
    EXPECT_NEAR(g.track_angle(3.0, 1.0), std::atan(1.0 / 1.3), 1e-12);

    // Four wheels: the line runs to the second pair's wheel on the same side; a tail
    // dragger's to its tail wheel (distances in the ground plane by hand).
    place(g, {3, 0, 0}, 0.3, {1, 0.5, 0}, 0.3, 2.0, 4);
    // Seen from above, the line runs from (1, 0.5) to (3, 1), a length of sqrt(4.25), and the
    // point (2.5, 0) lies (2 * 0.5 + 0.5 * 1.5) / sqrt(4.25) = 1.75 / sqrt(4.25) from it.
    EXPECT_NEAR(g.overturn_angle(2.5, 1.0), std::atan(1.3 / (1.75 / std::sqrt(4.25))), 1e-12);
    place(g, {0, 0, 0}, 0.3, {5, 0, 0}, 0.3, 2.0);
    EXPECT_NEAR(g.overturn_angle(0.5, 1.0), std::atan(1.3 / (4.5 / std::sqrt(26.0))), 1e-12);
    place(g, {3, 0, 0}, 0.3, {1, 0, 0}, 0.3, 2.0);

    // A gear without a track tips about its centre line.
    g.Track = 0.0;
    EXPECT_NEAR(g.track_angle(2.5, 1.0), 0.0, 1e-12);
    EXPECT_NEAR(g.overturn_angle(2.5, 1.0), Functions::HALF_PI, 1e-12);

    // A tail dragger standing tail-up by 0.7 m over 5 m.
    place(g, {0, 0, 0}, 0.3, {5, 0, 0.5}, 0.1, 2.0);
    EXPECT_TRUE(g.tail_dragger());
    // The slope is taken between the tyres' contact points, not the axles: -0.3 at the main wheels
    // and 0.5 - 0.1 = 0.4 at the tail.
    EXPECT_NEAR(g.tailDownAngle(), std::atan(0.7 / 5), 1e-12);
    EXPECT_EQ(g.main_weight_fraction(-0.5, 1.0), 1.0);   // ahead of the main gear

    // One wheel: nothing else to carry the weight; coincident axles stand straight.
    place(g, {3, 0, 0}, 0.3, {3, 0, 0}, 0.3, 0.0, 1);
    EXPECT_FALSE(g.tail_dragger());
    EXPECT_EQ(g.main_weight_fraction(3.0, 1.0), 1.0);
    EXPECT_EQ(g.tailDownAngle(), 0.0);
}

// Ties the placement to the analysis: with Track 2.54502 the line from the nose wheel, 2.82962 m
// ahead, passes 1.0503 m beside the centre of gravity, and atan(1.5 / 1.0503) is the 55 degrees
// designed for.
TEST_F(Gear, APlacedGearMeetsItsDesignOverturnAngle) {
    LandingGearClass& g = tricycle();
    EXPECT_NEAR(g.overturn_angle(4.0, 0.5) / DEG, 55.0, 1e-9);
}

TEST_F(Gear, ViewsByWheelCount) {
    // One wheel needs three blocks, for side, top and front view, and a second axle three more. A
    // pair of wheels has mirror copies in the top and front views, so three wheels give 2 and four
    // give 4, while two single wheels give none. The list returns to three wheels to show that the
    // extra copies go away again.
    const struct {
        std::int32_t wheels;
        int blocks, mirrored;
    } cases[] = {{1, 3, 0}, {2, 6, 0}, {3, 6, 2}, {4, 6, 4}, {3, 6, 2}};
    LandingGearClass& g = tricycle();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wheels) + " wheels");
        g.n_wheels = c.wheels;
        g.update();
        const vtlBlockInsert* views[] = {g.main_side_view.get(), g.nose_side_view.get(), g.main_top_view.get(),
                                         g.nose_top_view.get(),  g.main_front_view.get(), g.nose_front_view.get()};
        int drawn = 0;
        for (const vtlBlockInsert* v : views) drawn += v && v->valid();
        EXPECT_EQ(drawn, c.blocks);
        EXPECT_EQ(onLayer("TOP-GEAR-MIRROR") + onLayer("FRONT-GEAR-MIRROR"), c.mirrored);
        EXPECT_EQ(onLayer("SIDE-GEAR-MIRROR"), 0);
        if (c.wheels == 1) {
            EXPECT_FALSE(g.nose_side_view);
        }
    }
    g.Track = 2.0;
    g.ref_point.y = 0.0;
    d->drawing_scale = 2.0;
    g.update();
    // Half the track times the scale is 2.0 / 2 * 2.0 = 2.0. The main block lies at positive y in
    // the top view but at negative x in the front view.
    EXPECT_NEAR(g.main_top_view->insertionPoint()->y, 2.0, 1e-12);
    EXPECT_NEAR(g.main_front_view->insertionPoint()->x, -2.0, 1e-12);
    EXPECT_NEAR(g.main_side_view->insertionPoint()->x, g.ref_point.x * 2.0, 1e-12);
}

TEST_F(Gear, StoredKeysAndReopening) {
    LandingGearClass& g = tricycle();
    XData x;
    g.saveToFile(x);
    EXPECT_EQ(x.entries().size(), 24u);
    EXPECT_FALSE(x.isSet("LandingGear.groundPlane"));

    LandingGearClass back;
    back.initializeFromFile(doc, *d, x, drawing::fileVersion);
    expectPoint(back.ref_point, g.ref_point.x, 0, g.ref_point.z, 1e-12);
    EXPECT_NEAR(back.Track, g.Track, 1e-12);
    EXPECT_EQ(back.n_wheels, 3);
    EXPECT_EQ(back.main_top_view->handle(), g.main_top_view->handle());
    EXPECT_EQ(back.weight_est_type, "Average Method");

    // One wheel stores three entries fewer, 21 against 24, as many as the nose blocks that are no
    // longer drawn.
    g.n_wheels = 1;
    g.update();
    XData one;
    g.saveToFile(one);
    EXPECT_EQ(one.entries().size(), 21u);
}

TEST_F(Gear, OlderAndDamagedEntriesReadAsDefaults) {
    // At version 0 the wheel count is still read, but the stored retractable flag, method and
    // entered mass give way to a fixed gear, the average and 0. With the later version those are
    // kept, and a count that is absent, 0 or 5 becomes 3.
    const struct {
        const char* what;
        std::int32_t version;
        const char* wheels;
        std::int32_t n_wheels;
        bool retractable;
        const char* method;
    } cases[] = {{"no version: a fixed gear by the average", 0, "2", 2, false, "Average Method"},
                 {"no wheel count", 20040402, nullptr, 3, true, "Cessna Method"},
                 {"no wheels", 20040402, "0", 3, true, "Cessna Method"},
                 {"five wheels", 20040402, "5", 3, true, "Cessna Method"},
                 {"four wheels", 20040402, "4", 4, true, "Cessna Method"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XData x;
        x.setParam("LandingGear.retractable", true);
        x.setParam("LandingGear.weightEstimationType", "Cessna Method");
        x.setParam("LandingGear.userDefinedMainWeight", 12.0);
        x.setParam("LandingGear.groundPlane", "");
        x.setParam("LandingGear.mainTopView", testing_support::deletedEntityHandle(doc));
        if (c.wheels) x.setParam("LandingGear.nWheels", c.wheels);
        LandingGearClass back;
        back.initializeFromFile(doc, *d, x, c.version);
        EXPECT_EQ(back.n_wheels, c.n_wheels);
        EXPECT_EQ(back.Retractable, c.retractable);
        EXPECT_EQ(back.weight_est_type, c.method);
        EXPECT_EQ(back.user_def_main_weight, c.version ? 12.0 : 0.0);
        EXPECT_FALSE(back.ground_plane);
        EXPECT_FALSE(back.main_top_view);
    }
}

TEST_F(Gear, DraggedWheelsReadBack) {
    // Each row lists what one dragged block may change; the nose wheel must stay put. A sideways
    // drag counts twice in Track because the other wheel mirrors it: 0.1 gives 0.2. The front
    // block sits at negative x, so there -0.1 is outward.
    const struct {
        const char* view;
        Point3 drag;   // drawing units, of the main block of that view
        double dx, dz, dTrack;
    } cases[] = {{"TOP", {0.0, 0.1, 0}, 0.0, 0.0, 0.2},
                 {"SIDE", {0.3, -0.1, 0}, 0.3, -0.1, 0.0},
                 {"FRONT", {-0.1, 0.05, 0}, 0.0, 0.05, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        LandingGearClass& g = tricycle();
        const Point3 ref = g.ref_point, nose = g.nose_pos;
        const double track = g.Track;
        const Point3 frontBefore = *g.main_front_view->insertionPoint();
        vtlBlockInsert& block = std::string(c.view) == "TOP" ? *g.main_top_view
                                : std::string(c.view) == "SIDE" ? *g.main_side_view : *g.main_front_view;
        const Point3 at = *block.insertionPoint();
        block.insertionPoint({at.x + c.drag.x, at.y + c.drag.y, 0});
        if (std::string(c.view) == "TOP") g.resyncTopView();
        if (std::string(c.view) == "SIDE") g.resyncSideView();
        if (std::string(c.view) == "FRONT") g.resyncFrontView();
        expectPoint(g.ref_point, ref.x + c.dx, 0.0, ref.z + c.dz, 1e-9);
        EXPECT_NEAR(g.Track, track + c.dTrack, 1e-9);
        expectPoint(g.nose_pos, nose.x, nose.y, nose.z, 1e-9);
        if (std::string(c.view) == "TOP") {
            // Reading the top view back also redraws the front view, whose main block moves out by
            // half of the 0.2 added to Track.
            EXPECT_NEAR(g.main_front_view->insertionPoint()->x, frontBefore.x - 0.1, 1e-9);
        }
    }

    // Without a nose block only a one-wheel gear's third wheel follows the main axle.
    LandingGearClass& g = tricycle();
    const Point3 nose = g.nose_pos;
    Macros::freeEntity(g.nose_top_view);
    g.resyncFrontView();
    expectPoint(g.nose_pos, nose.x, nose.y, nose.z, 1e-12);
    g.n_wheels = 1;
    g.update();
    g.resyncFrontView();
    expectPoint(g.nose_pos, g.ref_point.x, g.ref_point.y, g.ref_point.z, 1e-12);
}

TEST_F(Gear, HitsOnlyItsBlocks) {
    LandingGearClass& g = tricycle();
    EXPECT_TRUE(g.hitTest(g.nose_front_view->handle()));
    EXPECT_FALSE(g.hitTest("FFFFF"));
    EXPECT_FALSE(g.canDelete());
    g.n_wheels = 1;
    g.update();
    // A one-wheel gear has a single block in this view. The later call must not add to the set, so
    // the count stays 1.
    g.selectEntities("SIDE");
    EXPECT_EQ(doc.selectionSet(Functions::kGripSelectionSet).count(), 1);
    g.selectEntities("side");
    EXPECT_EQ(doc.selectionSet(Functions::kGripSelectionSet).count(), 1);
}
