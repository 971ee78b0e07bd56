/*
 * Exercises the services a drawing offers around its components: finding the owner of an entity
 * handle, finding wings, naming and changing the drawing scale, framing the airplane, and passing
 * reports and exports to registered functions. Fake components and a recording control share one
 * log, which shows the requests and their order. The scale is in drawing units per metre; a new
 * one touches the entities, the stored parameters and the view together, so the rescaling test
 * looks at all three.
 */
#include "DocumentFixture.h"

#include "core/errors/VtError.h"
#include "document/DrawingExtensions.h"
#include "document/XData.h"

#include <gtest/gtest.h>

using Services = DocumentFixture;

namespace {

std::shared_ptr<fakes::Surface> surface(fakes::Log& log, const char* name, const char* type, std::int32_t handle) {
    auto s = std::make_shared<fakes::Surface>(log, name);
    s->type = type;
    s->handle = handle;
    return s;
}

}  // namespace

TEST_F(Services, HitTestAsksTheComponentsInOrder) {
    drawing d;
    d.initialize(&app, doc);
    auto engine = std::make_shared<fakes::EngineMember>(log, "Engine");
    auto nacelle = std::make_shared<fakes::NacelleMember>(log, "Nacelle");
    auto wing = surface(log, "Wing", "AFTWING", 5);
    wing->outboard = std::make_unique<fakes::Member>(log, "Aileron");
    auto tank = std::make_shared<fakes::TankMember>(log, "FuelTank");
    d.engines = {engine};
    d.nacelles = {nacelle};
    d.wings = {wing};
    d.fuel_tanks = {tank};
    // The handles overlap on purpose. A1 belongs to engine and nacelle, B2 to the wing and its
    // outboard member, so the answer shows who was asked first; A2 and B3 show that the search
    // goes on after a component without the handle.
    engine->handles = {"A1"};
    nacelle->handles = {"A1", "A2"};
    wing->handles = {"B1", "B2"};
    wing->outboard->handles = {"B2", "B3"};
    tank->handles = {"B1", "B4"};
    static_cast<fakes::Fuselage&>(*d.Fuselage).handles = {"C1"};

    EXPECT_EQ(d.hitTest("A1"), engine.get());   // claimed by both: the engine is asked first
    EXPECT_EQ(d.hitTest("A2"), nacelle.get());
    EXPECT_EQ(d.hitTest("B2"), wing.get());
    EXPECT_EQ(d.hitTest("B3"), wing->outboard.get());
    EXPECT_EQ(d.hitTest("B4"), tank.get());
    EXPECT_EQ(d.hitTest("C1"), d.Fuselage.get());
    EXPECT_EQ(d.hitTest("FF"), nullptr);
}

TEST_F(Services, WingsAreFoundByTypeAndByHandleNumber) {
    drawing d;
    auto first = surface(log, "HT1", "HORIZTAIL", 7);
    auto second = surface(log, "HT2", "HORIZTAIL", 9);
    // Two surfaces share a type: the search by type stops at the first in list order, and the
    // second is reached by its handle number 9, which isn't its position in the list.
    d.wings = {surface(log, "W", "AFTWING", 3), first, second};
    EXPECT_EQ(d.findWing("HORIZTAIL"), first.get());
    EXPECT_EQ(d.findWing("horiztail"), nullptr);
    EXPECT_EQ(d.findWingByHandle(9), second.get());
    EXPECT_EQ(d.findWingByHandle(4), nullptr);
    EXPECT_EQ(drawing().findWing("AFTWING"), nullptr);
}

TEST_F(Services, ScaleUnitsNamesTheDrawingUnitWithinATenthOfAPercent) {
    // 999.5 is 0.05 % off 1000 and still reads as mm, while 1.0011 is 0.11 % off 1 and gets no
    // name. 3.937 is a tenth of 39.37, for a unit of ten inches.
    const std::pair<double, const char*> cases[] = {{3.2808, "ft"}, {39.37, "in"},  {3.937, "10 in"},
                                                    {1.0, "m"},     {100.0, "cm"},  {999.5, "mm"},
                                                    {2.0, ""},      {1.0011, ""},   {0.0, ""}};
    drawing d;
    for (const auto& [scale, label] : cases) {
        d.drawing_scale = scale;
        EXPECT_EQ(d.scaleUnits(), label) << scale;
    }
}

TEST_F(Services, DrawingLimitsFrameTheAirplane) {
    struct Case {
        double span;         // 0: no reference wing
        double fuselage;
        double scale;
        const char* userLength;
        double viewHeight;
        double half, grid;
    };
    // The half width is 1.5 times the longer of span and fuselage, in drawing units: 10 m * 1.5 *
    // 3.2808399 = 49.2126. In the second case 0.3 * 1.5 = 0.45 is raised to 1. The grid is one
    // user length unit, so a foot in a drawing in metres gives 0.3048.
    const Case cases[] = {
        {10.0, 7.0, 3.2808399, "ft", 0.0, 49.2126, 1.0},
        {0.3, 0.2, 1.0, "ft", 0.0, 1.0, 0.3048},
        {4.0, 7.0, 1.0, "m", 0.0, 10.5, 1.0},
        // no reference wing: the viewport's 32.808399 ft are 10 m, longer than the fuselage
        {0.0, 6.0, 3.2808399, "ft", 32.808399, 49.2126, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        // Limits and grid are kept in the document, so each case gets its own; declared before the
        // drawing, it also outlives it.
        cad::Document sheet;
        drawing d;
        d.initialize(&app, sheet);
        if (c.span > 0.0) {
            auto w = surface(log, "W", "AFTWING", 1);
            w->spanMetres = c.span;
            d.refWing = w;
        }
        static_cast<fakes::Fuselage&>(*d.Fuselage).length = c.fuselage;
        d.drawing_scale = c.scale;
        UnitSystems::user_length = c.userLength;
        sheet.changeSettings().viewHeight = c.viewHeight;
        d.setDrawingLimits();
        EXPECT_NEAR(sheet.settings().limitsMin.x, -c.half, 1e-4);
        EXPECT_NEAR(sheet.settings().limitsMin.y, -c.half, 1e-4);
        EXPECT_NEAR(sheet.settings().limitsMax.x, c.half, 1e-4);
        EXPECT_NEAR(sheet.settings().limitsMax.y, c.half, 1e-4);
        EXPECT_NEAR(sheet.settings().gridX, c.grid, 1e-6);
        EXPECT_NEAR(sheet.settings().gridY, c.grid, 1e-6);
    }
}

TEST_F(Services, RescalingScalesEveryEntityAboutTheOriginInOneUndoStep) {
    // Must precede initialize: the scale then starts at 1, and the new scale is itself the factor
    // for the coordinates.
    UnitSystems::SetMetricUnits();
    drawing d;
    d.initialize(&app, doc);
    ASSERT_EQ(d.drawing_scale, 1.0);
    doc.setCurrentLayer("SIDE-USER");
    cad::Entity& line = doc.add(cad::LineData{{1.0, 2.0, 0.0}, {3.0, -1.0, 0.0}});
    cad::Entity& locked = doc.add(cad::LineData{{0.5, 0.5, 0.0}, {1.0, 0.0, 0.0}});
    // This layer is locked, yet its line must be scaled with the rest, and the lock must still be
    // there afterwards.
    locked.setLayer("SIDE-REFERENCELINES");
    watch(d);
    log.clear();

    d.rescaleDrawing(3.2808399);
    const double f = 3.2808399;
    EXPECT_NEAR(line.data<cad::LineData>().start.x, 1.0 * f, 1e-9);
    EXPECT_NEAR(line.data<cad::LineData>().end.y, -1.0 * f, 1e-9);
    EXPECT_NEAR(locked.data<cad::LineData>().start.y, 0.5 * f, 1e-9);
    EXPECT_EQ(doc.layers().find("SIDE-REFERENCELINES")->locked, 1);
    EXPECT_EQ(d.scaleUnits(), "ft");
    EXPECT_EQ(logged({"ResyncDone", "regen", "zoom extents"}),
              (std::vector<std::string>{"ResyncDone", "regen", "zoom extents"}));
    XData stored;
    ASSERT_TRUE(stored.loadVTLParameters(doc));
    EXPECT_NEAR(stored.getDoubleParam("Drawing.drawingScale", 20040402, 0.0), f, 1e-9);

    doc.undo();
    EXPECT_NEAR(line.data<cad::LineData>().start.x, 1.0, 1e-12);
    EXPECT_NEAR(locked.data<cad::LineData>().start.y, 0.5, 1e-12);
    EXPECT_THROW(d.rescaleDrawing(0.0), VtError);
}

TEST_F(Services, RescalingToTheScaleItHasDoesNothing) {
    UnitSystems::SetMetricUnits();   // a new drawing in metres
    drawing d;
    d.initialize(&app, doc);
    cad::Entity& line = doc.add(cad::LineData{{1.0, 2.0, 0.0}, {3.0, -1.0, 0.0}});
    d.rescaleDrawing(3.2808399);
    watch(d);
    log.clear();
    // a unit's own scale, rounded otherwise than it is stored: no redraw, no step
    const std::uint64_t revision = doc.revision();
    // The two scales differ by about 5e-9. The result false means that nothing was done, and the
    // unchanged revision shows that the document wasn't touched.
    EXPECT_FALSE(d.rescaleDrawing(3.280839895));
    EXPECT_EQ(doc.revision(), revision);
    EXPECT_NEAR(line.data<cad::LineData>().start.x, 3.2808399, 1e-9);
    EXPECT_EQ(logged({"ResyncDone", "regen", "zoom extents"}), std::vector<std::string>{});
}

TEST_F(Services, RunnersHandTheDesignToTheirSubsystem) {
    drawing d;
    std::vector<std::string> calls;
    // The registered functions are shared state, and those set below hold references to this
    // test's locals, so the saved set must be put back at the end.
    const DrawingExtensions saved = drawingExtensions();
    DrawingExtensions& e = drawingExtensions();
    e.generateWeightAndBalanceReport = [&](drawing& on) { calls.push_back(&on == &d ? "w&b" : "other"); };
    e.writeACFFilev5 = [&](drawing&, const std::string& f) { calls.push_back("v5 " + f); };
    e.writeACFFilev6 = [&](drawing&, const std::string& f) { calls.push_back("v6 " + f); };
    e.writeACFFilev7 = [&](drawing&, const std::string& f) { calls.push_back("v7 " + f); };
    d.runWeightAndBalanceReport();
    d.WriteACF("a.acf", 700);
    d.WriteACF("b.acf", 600);
    d.WriteACF("c.acf", 532);
    // 650 isn't taken to the nearest version: 700 and 600 have writers of their own, and the other
    // numbers here go to the v5 writer.
    d.WriteACF("d.acf", 650);
    EXPECT_EQ(calls, (std::vector<std::string>{"w&b", "v7 a.acf", "v6 b.acf", "v5 c.acf", "v5 d.acf"}));
    EXPECT_THROW(d.runSummaryReport(), VtError);   // not linked in: a clear error, not silence
    drawingExtensions() = saved;
}
