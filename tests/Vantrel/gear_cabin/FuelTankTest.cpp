#include "GearCabinFixture.h"
#include "document/Mirroring.h"
#include "document/XData.h"
#include "gear_cabin/FuelTankClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"

#include <cmath>
#include <numbers>

using namespace gear_cabin_test;

namespace {

class Tank : public GearCabinFixture {
protected:
    std::shared_ptr<LiftingSurfaceComponent> addWing(const std::string& type = "AFTWING") {
        auto c = std::make_shared<LiftingSurfaceComponent>();
        c->attach(*d);
        d->wings.push_back(c);
        c->surface.initialize_wing(*c->surface.mydocument, {2, 0, 0.5}, "Low Wing", 0, 0, 10.0, 1.5, type, "",
                                   nullptr);
        return c;
    }
    std::shared_ptr<FuelTankClass> addWingTank(LiftingSurfaceClass& ls, double volume) {
        auto t = std::make_shared<FuelTankClass>();
        d->fuel_tanks.push_back(t);
        EXPECT_TRUE(t->initialize_wingtank(*d, &ls, volume));
        ls.fuel_tank = t.get();
        return t;
    }
    int onLayer(const std::string& layer) const {
        int n = 0;
        for (const cad::Entity* e : doc.modelSpace().entities()) n += e->layer() == layer;
        return n;
    }
    static PointList vertices(const vtlPolyline* outline) { return outline ? outline->coordinates() : PointList{}; }
};

/// Simpson's rule on n (even) intervals.
template <class F>
double simpson(F f, double a, double b, int n) {
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i) sum += f(a + i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

}  // namespace

TEST_F(Tank, WingTankVolumeIsTheTaperedPanelsIntegral) {
    LiftingSurfaceClass ls;
    ls.Span = 10.0;
    ls.mean_thickness = 0.12;
    ls.root_chord = 1.5;
    FuelTankClass tank;
    tank.ls = &ls;
    const struct {
        double taper, start, extent, chord_extent;
    } cases[] = {{0.5, 0.1, 0.5, 0.4}, {1.0, 0.2, 0.3, 0.3}, {0.3, 0.0, 1.0, 0.4}, {0.8, 0.55, 0.4, 0.25}};
    for (const auto& c : cases) {
        ls.taper_ratio = c.taper;
        // Cross-section 0.75 x (chord fraction x chord) x (thickness x chord), over the full span b.
        auto area = [&](double eta) {
            const double chord = ls.root_chord * (1 - (1 - c.taper) * eta);
            return 0.75 * c.chord_extent * chord * ls.mean_thickness * chord;
        };
        const double exact = ls.Span * simpson(area, c.start, c.start + c.extent, 200);
        // 0.3333 in place of a third: within a few parts in ten thousand.
        EXPECT_NEAR(tank.wingTankVolume(c.start, c.extent, 0.05, c.chord_extent), exact, exact * 2e-4)
            << "taper " << c.taper;
    }
    ls.taper_ratio = 0.5;
    EXPECT_NEAR(tank.wingTankVolume(0.1, 0.5, 0.3, 0.4), 0.2777610, 5e-8);
    EXPECT_EQ(tank.wingTankVolume(0.1, -0.5, 0.3, 0.4), 0.0);   // never negative
    EXPECT_EQ(tank.wingTankVolume(0.1, 0.5, 0.3, -0.4), 0.0);
}

TEST_F(Tank, WingTankFromAWantedVolume) {
    fuselage->width = 1.2;
    auto wing = addWing();
    LiftingSurfaceClass& ls = wing->surface;
    const double half = 0.6 / ls.semi_span;
    auto tank = addWingTank(ls, 0.05);
    EXPECT_EQ(tank->tank_type, "Wing Tank");
    EXPECT_NEAR(tank->chord_start, 0.05, 1e-12);
    EXPECT_NEAR(tank->chord_extent, 0.40, 1e-12);
    EXPECT_NEAR(tank->span_start, half + 0.05, 1e-12);
    EXPECT_NEAR(tank->fuel_volume(), 0.05, 1e-12) << "it holds what was wanted";
    EXPECT_NEAR(tank->fuel_volume(),
                tank->wingTankVolume(tank->span_start, tank->span_extent, tank->chord_start, tank->chord_extent), 1e-15);
    const Point3 mid = ls.getPoint(tank->span_start + tank->span_extent / 2, 0.25, 0);
    EXPECT_NEAR(tank->cg(), mid.x, 1e-12);

    // The outline is four points of the planform, mirrored to the other side.
    const PointList pts = vertices(tank->outline("TOP"));
    ASSERT_EQ(pts.size(), 4u);
    const Point3 corner = ls.getPoint(tank->span_start, tank->chord_start, 0);
    EXPECT_NEAR(pts[0].x, corner.x, 1e-9);
    EXPECT_NEAR(pts[0].y, corner.y, 1e-9);
    Mirroring::updateMirrorObjects(&doc);
    EXPECT_EQ(onLayer("TOP-FUELTANK-MIRROR"), 1);

    // A wing redrawn with a larger chord redraws its tank, which holds more.
    const double before = tank->fuel_volume();
    ls.segment(0)->root_chord *= 1.5;
    ls.update();
    EXPECT_GT(tank->fuel_volume(), before * 1.5);
    EXPECT_NEAR(tank->fuel_volume(),
                tank->wingTankVolume(tank->span_start, tank->span_extent, tank->chord_start, tank->chord_extent), 1e-15);
    const PointList moved = vertices(tank->outline("TOP"));
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_NEAR(moved[1].x, ls.getPoint(tank->span_start, tank->chord_start + tank->chord_extent, 0).x, 1e-9);

    // More than the wing holds: the tank ends short of the tip by the clearance. (Undone, it takes the
    // surface's tank with it.)
    auto big = std::make_shared<FuelTankClass>();
    ASSERT_TRUE(big->initialize_wingtank(*d, &ls, 50.0));
    EXPECT_NEAR(big->span_start + big->span_extent, 0.95, 1e-12);
    EXPECT_LT(big->fuel_volume(), 50.0);
    big->clear();
}

// A surface nearer upright than flat shows its planform in the side view: its tank is drawn
// there, unmirrored, and read back from there, so that it never goes without an outline.
TEST_F(Tank, ATankOfAnUprightSurfaceIsDrawnAndReadInTheSideView) {
    for (const double degrees : {46.0, -46.0, 89.0}) {
        SCOPED_TRACE(degrees);
        auto wing = addWing();
        LiftingSurfaceClass& ls = wing->surface;
        ls.segment(0)->Dihedral = degrees * std::numbers::pi / 180.0;
        ls.update();
        auto tank = addWingTank(ls, 0.05);
        EXPECT_EQ(tank->outline("TOP"), nullptr);
        ASSERT_NE(tank->outline("SIDE"), nullptr);
        EXPECT_EQ(tank->outline("SIDE")->layerName(), "SIDE-FUELTANK");
        PointList pts = vertices(tank->outline("SIDE"));
        ASSERT_EQ(pts.size(), 4u);
        const Point3 corner = ls.getPoint(tank->span_start, tank->chord_start, 0);
        EXPECT_NEAR(pts[0].x, corner.x, 1e-9);
        EXPECT_NEAR(pts[0].y, corner.z, 1e-9);

        // Read back untouched, from either view, it is the same tank.
        const double start = tank->span_start, extent = tank->span_extent, fore = tank->chord_start;
        tank->resyncSideView();
        tank->resyncTopView();
        EXPECT_NEAR(tank->span_start, start, 1e-9);
        EXPECT_NEAR(tank->span_extent, extent, 1e-9);
        EXPECT_NEAR(tank->chord_start, fore, 1e-9);

        // Its outboard edge dragged a tenth of the span outboard: the tank reaches that far.
        for (const std::size_t i : {2u, 3u}) {
            const Point3 p = ls.getPoint(start + extent + 0.1, i == 2 ? fore + tank->chord_extent : fore, 0);
            pts[i] = {p.x, p.z, 0.0};
        }
        const_cast<vtlPolyline&>(*tank->outline("SIDE")).coordinates(pts);
        tank->resyncSideView();
        EXPECT_NEAR(tank->span_start, start, 1e-9);
        EXPECT_NEAR(tank->span_extent, extent + 0.1, 1e-9);
    }
}

TEST_F(Tank, AVerticalTailTakesNoTank) {
    auto fin = addWing("VERTICALTAIL");
    FuelTankClass tank;
    fin->surface.fuel_tank = &tank;
    EXPECT_FALSE(tank.initialize_wingtank(*d, &fin->surface, 0.1));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Can't add a fuel tank to the vertical tail");
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
    EXPECT_EQ(fin->surface.fuel_tank, nullptr);
    EXPECT_EQ(tank.tank_type, "");
    EXPECT_FALSE(tank.initialize_wingtank(*d, nullptr, 0.1));
}

TEST_F(Tank, AVertexDraggedPastTheTipCountsAtTheTip) {
    auto wing = addWing();
    LiftingSurfaceClass& ls = wing->surface;
    auto tank = addWingTank(ls, 0.05);
    const double start = tank->span_start;
    vtlPolyline& outline = const_cast<vtlPolyline&>(*tank->outline("TOP"));
    PointList pts = outline.coordinates();
    pts[2].y += 50.0;   // far beyond the tip
    outline.coordinates(pts);
    tank->resyncTopView();
    EXPECT_NEAR(tank->span_start, start, 1e-6);
    EXPECT_NEAR(tank->span_start + tank->span_extent, 1.0, 1e-6);
    EXPECT_NEAR(tank->chord_start, 0.05, 1e-6);
    EXPECT_EQ(vertices(tank->outline("TOP")).size(), 4u);

    // Side and front views hold nothing of a wing tank.
    const double extent = tank->span_extent;
    tank->resyncSideView();
    tank->resyncFrontView();
    EXPECT_EQ(tank->span_extent, extent);
}

TEST_F(Tank, FuselageTankBoxReadsBackFromEachView) {
    const double s = 2.0;
    d->drawing_scale = s;
    const struct {
        const char* view;
        std::vector<Point3> rectangle;   // drawing units
        Point3 ref;
        double width, height, length;
    } cases[] = {
        // moved by (1, 0.4) units: centre by half that, sizes kept
        {"TOP", {{2, -0.1, 0}, {2, 0.9, 0}, {6, 0.9, 0}, {6, -0.1, 0}}, {2.0, 0.2, 0.3}, 0.5, 0.4, 2.0},
        // stretched to 8 units long
        {"SIDE", {{0, 0.2, 0}, {0, 1.0, 0}, {8, 1.0, 0}, {8, 0.2, 0}}, {2.0, 0.1, 0.3}, 0.5, 0.4, 4.0},
        // moved to larger drawing x: y smaller
        {"FRONT", {{0.3, 0.2, 0}, {0.3, 1.0, 0}, {1.3, 1.0, 0}, {1.3, 0.2, 0}}, {1.5, -0.4, 0.3}, 0.5, 0.4, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        auto tank = std::make_shared<FuelTankClass>();
        d->fuel_tanks.push_back(tank);
        tank->initializeFusTank(*d, 1.5, 0.1, 0.3, 0.5, 0.4, 2.0);
        EXPECT_NEAR(tank->fuel_volume(), 0.4, 1e-12);
        EXPECT_EQ(tank->cg(), 1.5);
        const_cast<vtlPolyline&>(*tank->outline(c.view)).coordinates(c.rectangle);
        if (std::string(c.view) == "TOP") tank->resyncTopView();
        if (std::string(c.view) == "SIDE") tank->resyncSideView();
        if (std::string(c.view) == "FRONT") tank->resyncFrontView();
        EXPECT_NEAR(tank->ref.x, c.ref.x, 1e-12);
        EXPECT_NEAR(tank->ref.y, c.ref.y, 1e-12);
        EXPECT_NEAR(tank->ref.z, c.ref.z, 1e-12);
        EXPECT_NEAR(tank->Width, c.width, 1e-12);
        EXPECT_NEAR(tank->Height, c.height, 1e-12);
        EXPECT_NEAR(tank->Length, c.length, 1e-12);
        EXPECT_NEAR(tank->fuel_volume(), c.width * c.height * c.length, 1e-12);
        EXPECT_EQ(tank->outline("SIDE")->layerName(), "SIDE-FUELTANK");
    }

    // An outline that is gone leaves the box as it was, drawn anew.
    auto tank = std::make_shared<FuelTankClass>();
    tank->initializeFusTank(*d, 1.5, 0.1, 0.3, 0.5, 0.4, 2.0);
    const_cast<vtlPolyline&>(*tank->outline("TOP")).coordinates(PointList{});
    tank->resyncTopView();
    EXPECT_EQ(tank->Length, 2.0);
    EXPECT_EQ(tank->Width, 0.5);
    EXPECT_EQ(vertices(tank->outline("TOP")).size(), 4u);
    EXPECT_EQ(onLayer("TOP-FUELTANK-MIRROR"), 0);
}

TEST_F(Tank, SavedAndOpened) {
    auto wing = addWing();
    auto tank = addWingTank(wing->surface, 0.05);
    auto box = std::make_shared<FuelTankClass>();
    d->fuel_tanks.push_back(box);
    box->initializeFusTank(*d, 1.5, 0.1, 0.3, 0.5, 0.4, 2.0);
    XData x;
    tank->saveToFile(1, x);
    box->saveToFile(2, x);
    EXPECT_EQ(x.getParam("FuelTank1.lsName"), "AFTWING");
    EXPECT_EQ(x.getLongParam("FuelTank1.lsHandle", drawing::fileVersion), wing->surface.ls_handle);
    EXPECT_TRUE(x.isSet("FuelTank1.outline"));
    EXPECT_FALSE(x.isSet("FuelTank1.refX"));
    EXPECT_TRUE(x.isSet("FuelTank2.sideOutline"));
    EXPECT_FALSE(x.isSet("FuelTank2.lsName"));

    const struct {
        const char* what;
        std::int32_t version;
        std::string name, handle;
        bool found;
    } cases[] = {{"by handle", drawing::fileVersion, "HORIZTAIL", std::to_string(wing->surface.ls_handle), true},
                 {"an old file by its type word", 20010130, "AFTWING", "999", true},
                 {"a surface that is gone", drawing::fileVersion, "AFTWING", "999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        XData y = x;
        y.setParam("FuelTank1.lsName", c.name);
        y.setParam("FuelTank1.lsHandle", c.handle);
        y.setParam("FuelTank1.fuelVolume", 0.123);
        FuelTankClass back;
        back.initializeFromFile(1, doc, *d, y, c.version);
        EXPECT_EQ(back.keptWhenRead(), c.found);
        EXPECT_EQ(back.ls, c.found ? &wing->surface : nullptr);
        EXPECT_EQ(back.fuel_volume(), 0.123);   // as stored until the next update
        EXPECT_EQ(boxes.shown().size(), c.found ? 0u : 1u);
        if (!c.found) {
            EXPECT_EQ(doc.findEntity(x.getParam("FuelTank1.outline")), nullptr);   // its outline erased
        }
        if (c.found) {
            EXPECT_EQ(back.outline("TOP")->handle(), x.getParam("FuelTank1.outline"));
        }
    }

    FuelTankClass fus;
    fus.initializeFromFile(2, doc, *d, x, drawing::fileVersion);
    EXPECT_EQ(fus.tank_type, "Fuselage Tank");
    EXPECT_EQ(fus.Length, 2.0);
    EXPECT_EQ(fus.outline("FRONT")->handle(), box->outline("FRONT")->handle());
}

TEST_F(Tank, DeleteAndClear) {
    auto wing = addWing();
    auto tank = addWingTank(wing->surface, 0.05);
    Mirroring::updateMirrorObjects(&doc);
    tank->clear();
    EXPECT_TRUE(d->fuel_tanks.empty());
    EXPECT_EQ(wing->surface.fuel_tank, nullptr);
    EXPECT_EQ(onLayer("TOP-FUELTANK"), 0);
    EXPECT_EQ(onLayer("TOP-FUELTANK-MIRROR"), 0);

    auto again = addWingTank(wing->surface, 0.05);
    auto other = addWing("HORIZTAIL");
    auto tail = addWingTank(other->surface, 0.01);
    again->deleteTank();
    ASSERT_EQ(d->fuel_tanks.size(), 1u);
    EXPECT_EQ(d->fuel_tanks[0].get(), tail.get());
    EXPECT_EQ(wing->surface.fuel_tank, nullptr);
    EXPECT_EQ(other->surface.fuel_tank, tail.get());
    EXPECT_EQ(onLayer("TOP-FUELTANK"), 1);
    EXPECT_TRUE(tail->canDelete());
}
