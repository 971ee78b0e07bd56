// Wing parts grouped into surfaces, and the control surfaces their elements carry.
#include "ImportFixture.h"

#include "control_surfaces/ControlSurfaceClass.h"

#include <cmath>

using namespace import_test;

namespace {

class WingsTest : public ImportFixture {};

TEST(ValuesClose, RelativeToTheLargerMagnitude) {
    const struct {
        double a, b;
        bool close;
    } cases[] = {{100, 101, true}, {100, 102, false}, {1e-9, -5e-9, true}, {0, 1e-7, false}, {-3, 3, false}};
    for (const auto& c : cases) EXPECT_EQ(ReadACF::valuesClose(c.a, c.b, 0.01), c.close) << c.a << " " << c.b;
}

TEST_F(WingsTest, FinsMirrorByTheirDihedralSum) {
    const auto& im = context(7, wingPart(18, 2, 1, 20, 3, 2, 4, 80) + wingPart(19, -2, 1, 20, 3, 2, 4, 100) +
                                    wingPart(20, -2, 1, 20, 3, 2, 4, 101.5));
    EXPECT_TRUE(ReadACF::wingsMirror(im, 18, 19, true));
    EXPECT_FALSE(ReadACF::wingsMirror(im, 18, 20, true));
    EXPECT_FALSE(ReadACF::wingsMirror(im, 18, 19, false));
}

TEST_F(WingsTest, TwinFinsBecomeOneSymmetricSurfaceFromTheStarboardFin) {
    importValues(7, wingPart(18, -2, 1, 20, 3, 2, 4, 100) + wingPart(19, 2, 1, 20, 3, 2, 4, 80));
    ASSERT_EQ(d->wings.size(), 1u);
    EXPECT_EQ(surface(0).ls_type, "VERTICALTAIL");
    EXPECT_NEAR(surface(0).ref_point.y, 2 * FT, 1e-9);
    EXPECT_TRUE(surface(0).Twin);   // its root lies well off the plane of symmetry
}

TEST_F(WingsTest, JoinLimits) {
    // Wing part 9 ends at (0, 10, 0) ft with a 4 ft tip chord; wing part 11 starts at its own root.
    const struct {
        double X, Y, dihedral2, Croot2;
        bool join;
    } cases[] = {{10, 0, 0, 4, true},     {10.59, 0, 0, 4, true}, {10.6, 0, 0, 4, false}, {10, 0, 44.9, 4, true},
                 {10, 0, 45, 4, false},   {10, 0, 0, 5.14, true}, {10, 0, 0, 5.15, false}};
    for (const auto& c : cases) {
        const auto& im = context(7, wingPart(9, 0, 0, 0, 5, 4, 10, 0) +
                                        wingPart(11, c.X, c.Y, 0, c.Croot2, 3, 8, c.dihedral2));
        EXPECT_EQ(ReadACF::wingsJoin(im, 9, 11), c.join) << c.X << " " << c.dihedral2 << " " << c.Croot2;
    }
    // 10 and 350 degrees differ by 20: a tip at (0, 10 cos 10, 10 sin 10).
    const auto& im = context(6, wingPart(9, 0, 0, 0, 5, 4, 10, 10, 6) +
                                    wingPart(11, 10 * std::cos(PI / 18), 10 * std::sin(PI / 18), 0, 4, 3, 8, 350, 6));
    EXPECT_TRUE(ReadACF::wingsJoin(im, 9, 11));
    // No chord at the junction: never a join (and never a division by it).
    const auto& none = context(7, wingPart(9, 0, 0, 0, 5, 0, 10, 0) + wingPart(11, 10, 0, 0, 0, 3, 8, 0));
    EXPECT_FALSE(ReadACF::wingsJoin(none, 9, 11));
}

TEST_F(WingsTest, RunsAreKeptRootToTipWhateverTheirIndexes) {
    // wng1r (9) root, wng3r (13) in the middle, wng2r (11) at the tip.
    importValues(7, wingPart(9, 0, 0, 5, 6, 5, 6, 0) + wingPart(13, 6, 0, 5, 5, 4, 6, 0) + wingPart(11, 12, 0, 5, 4, 3, 6, 0));
    ASSERT_EQ(d->wings.size(), 1u);
    LiftingSurfaceClass& w = surface(0);
    ASSERT_EQ(w.nSegments(), 3);
    EXPECT_NEAR(w.segment(0)->root_chord, 6 * FT, 1e-9);
    EXPECT_NEAR(w.segment(1)->root_chord, 5 * FT, 1e-9);
    EXPECT_NEAR(w.segment(2)->root_chord, 4 * FT, 1e-9);
    EXPECT_NEAR(w.segment(2)->taper_ratio, 0.75, 1e-9);
    EXPECT_TRUE(w.Symmetric);
    EXPECT_FALSE(w.Twin);
}

TEST_F(WingsTest, LeftPartOfAOneSidedWingReadsItsDihedralFrom180) {
    importValues(7, wingPart(20, -3, 0, 5, 4, 3, 8, 175) + Values{"is_left 20 = 1"});
    ASSERT_EQ(d->wings.size(), 1u);
    EXPECT_NEAR(surface(0).segment(0)->Dihedral, 5 * PI / 180, 1e-9);
    EXPECT_FALSE(surface(0).Symmetric);
}

TEST_F(WingsTest, ControlFromFirstToLastFlaggedElement) {
    const auto& im = context(7, wingPart(9, 0, 0, 0, 5, 5, 20, 0) +
                                    Values{"els 9 = 8", "ail1 9 2 = 1", "ail1 9 5 = 1", "ail1_cratR = 0.3",
                                           "ail1_cratT = 0.2", "ail2 9 0 = 1", "ail2_cratR = 0.3", "ail2_cratT = 0.3"});
    auto wing = ReadACF::createWing(im, "Main Wing", "AFTWING", true, {9});
    wing->surface.outboard_cs.reset();
    wing->surface.inboard_cs.reset();
    ReadACF::createControls(im, wing->surface, 9, 0.5, 0.2);
    ControlSurfaceClass* cs = control(wing->surface.outboard_cs);
    ASSERT_TRUE(cs);
    EXPECT_NEAR(cs->Span, 0.25, 1e-12);
    EXPECT_NEAR(cs->inboard_edge, 0.325, 1e-12);
    EXPECT_NEAR(cs->mean_chord, 0.25, 1e-7);   // aileron 1 wins the slot over aileron 2
    EXPECT_EQ(cs->csType(), "Ailerons");
    EXPECT_FALSE(wing->surface.inboard_cs);
}

TEST_F(WingsTest, ChordRatioAboveOnePercentAndElevatorCoupling) {
    for (const auto& [ratio, made] : {std::pair{"0.01", false}, std::pair{"0.0101", true}}) {
        const auto& im = context(6, wingPart(17, 0, 0, 30, 3, 2, 6, 0, 6) +
                                        Values{"els 17 = 4", "elev 17 1 = 1", std::string("elev_crat = ") + ratio});
        auto tail = ReadACF::createWing(im, "Horizontal Stabilizer", "HORIZTAIL", true, {17});
        ControlSurfaceClass* cs = control(tail->surface.inboard_cs);
        ASSERT_EQ(cs != nullptr, made) << ratio;
        if (cs) {
            EXPECT_EQ(cs->csType(), "Elevator");
            EXPECT_EQ(cs->Coupling(), -1.0);
        }
    }
}

TEST_F(WingsTest, FlapTypeTable) {
    const struct {
        std::int32_t code;
        std::int16_t model;
        double ratio;
    } cases[] = {{0, 1, 1.0}, {1, 2, 1.0}, {2, 2, 1.1}, {3, 2, 1.1}, {4, 2, 1.1}, {5, 3, 1.0}, {6, 1, 1.0}, {-1, 1, 1.0}};
    for (const auto& c : cases) {
        const ReadACF::FlapModel m = ReadACF::flapModel(c.code, 1.1);
        EXPECT_EQ(m.flap_type, c.model) << c.code;
        EXPECT_EQ(m.extended_chord_ratio, c.ratio) << c.code;
    }
    // Version 5 stores the code one higher.
    for (const auto& [version, stored, model] : {std::tuple{5, 3, 2}, {5, 6, 3}, {5, 0, 1}, {6, 2, 2}, {7, 5, 3}}) {
        const int pid = version == 5 ? 5 : 9;   // the right inner main-wing part
        Values v = wingPart(pid, 0, 0, 0, 5, 5, 15, 0, version) +
                   Values{"flap " + std::to_string(pid) + " 0 = 1", "flap_type = " + std::to_string(stored)};
        if (version == 5) v.erase(v.begin());   // no presence flags: elements and chord tell
        v = v + (version == 7 ? Values{"flap_cratR = 0.3", "flap_cratT = 0.3"} : Values{"flap_crat = 0.3"});
        const auto& im = context(version, v);
        auto wing = ReadACF::createWing(im, "Main Wing", "AFTWING", true, {pid});
        ControlSurfaceClass* cs = control(wing->surface.inboard_cs);
        ASSERT_TRUE(cs) << version << " " << stored;
        EXPECT_EQ(cs->flap_type, model) << version << " " << stored;
    }
}

TEST_F(WingsTest, Version7StabilatorWhenEveryElementMoves) {
    for (const bool all : {true, false}) {
        Values v = wingPart(17, 0, 0, 30, 3, 2, 6, 0) + Values{"els 17 = 4", "elev 17 0 = 1", "elev_cratR = 0.3",
                                                               "elev_cratT = 0.3"};
        for (int e = 0; e < 10; ++e)
            if (all || e != 7) v.push_back("inc_elev 17 " + std::to_string(e) + " = 1");
        const auto& im = context(7, v);
        auto tail = ReadACF::createWing(im, "Horizontal Stabilizer", "HORIZTAIL", true, {17});
        ControlSurfaceClass* cs = control(tail->surface.inboard_cs);
        ASSERT_TRUE(cs);
        EXPECT_EQ(cs->csType(), all ? "Stabilator" : "Elevator");
        EXPECT_NEAR(cs->Span, all ? 1.0 : 0.25, 1e-12);
    }
}

TEST_F(WingsTest, MainWingTwinWhenItsRootIsFarOutboard) {
    importValues(7, wingPart(9, 3, 0, 5, 4, 4, 10, 0) + wingPart(17, 0.5, 0, 30, 3, 2, 6, 0));
    ASSERT_EQ(d->wings.size(), 2u);
    EXPECT_TRUE(surface(0).Twin);        // 3 ft out on a 10 ft half span
    EXPECT_TRUE(surface(1).Symmetric);   // 0.5 ft out on 6 ft
    ASSERT_EQ(d->fuel_tanks.size(), 1u);   // in the larger surface
}

}  // namespace
