// The fuselage as a component: storage, the repair of a lost view, weights and
// their stations.
#include "FuselageFixture.h"
#include "ShapeFakes.h"

#include "FakeDesign.h"
#include "core/errors/VtError.h"
#include "document/DrawingExtensions.h"
#include "factors/WeightEstimationAverage.h"
#include "factors/WeightEstimationCessna.h"
#include "factors/WeightEstimationRaymerGA.h"
#include "factors/WeightEstimationStinton.h"
#include "factors/WeightEstimationTorenbeek.h"
#include "factors/WeightEstimationUSAF.h"
#include "TempFolder.h"
#include "document/XData.h"
#include "fuselage/FuselageComponents.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"

#include <cmath>

class FuselageComponent : public FuselageFixture {
protected:
    /// The repair example's body: nose at x 1, 7 m long, frames at 2, 4 and 6 m.
    void repairBody(FuselageClass& f) {
        f.initializeDefaults(design(), {1, 0, 0});
        f.setTopView(PointList{{1, 0, 0}, {2, 0.4, 0}, {4, 0.5, 0}, {6, 0.4, 0}, {8, 0, 0}}, std::nullopt);
        f.setSideView(PointList{{1, -0.3, 0}, {4, 0.8, 0}, {8, 0.2, 0}},
                      PointList{{1, -0.3, 0}, {3, -0.6, 0}, {8, 0.2, 0}});
        f.setNFrames(3);
        const double tops[] = {0.5, 0.7, 0.4}, stations[] = {2, 4, 6};
        for (int i = 0; i < 3; ++i)
            f.setFrame(i, stations[i], PointList{{0, tops[i], 0}, {-0.4, 0.1, 0}, {0, -0.5, 0}});
    }
    /// Saves f and reads it back into a new fuselage of the same drawing.
    std::unique_ptr<FuselageClass> reread(FuselageClass& f, std::int32_t version = drawing::fileVersion) {
        XData x;
        f.saveToFile(x);
        return rereadFrom(x, version);
    }
    std::unique_ptr<FuselageClass> rereadFrom(const XData& x, std::int32_t version = drawing::fileVersion) {
        auto g = std::make_unique<FuselageClass>();
        g->initializeFromFile(doc, design(), x, version);
        return g;
    }
    static void erase(const BodyOutline& o) { o.outline->freeEntity(); }
};

TEST_F(FuselageComponent, SavedAndReadBackEqual) {
    FuselageClass f;
    repairBody(f);
    f.skin_roughness(3e-5);
    f.laminar_percentage(0.2);
    f.weight_est_type("User Defined");
    f.user_weight_avionics(12.5);
    XData x;
    f.saveToFile(x);
    // markers never drawn: no keys
    for (const char* k : {"Fuselage.sideCGIndicator", "Fuselage.sideNPIndicator", "Fuselage.sideCGLimitsOutline"})
        EXPECT_FALSE(x.isSet(k)) << k;
    EXPECT_EQ(x.getParam("Fuselage.weightEstimationType"), "User Defined");
    auto g = rereadFrom(x);
    EXPECT_DOUBLE_EQ(g->skin_roughness(), 3e-5);
    EXPECT_DOUBLE_EQ(g->laminar_percentage(), 0.2);
    EXPECT_DOUBLE_EQ(g->user_weight_avionics(), 12.5);
    EXPECT_EQ(g->weight_est_type(), "User Defined");
    EXPECT_EQ(g->getNFrontStations(), 3);
    EXPECT_DOUBLE_EQ(g->Length(), 7.0);
    EXPECT_EQ(g->cgIndicator(), nullptr);
    EXPECT_FALSE(g->canDelete());
}

TEST_F(FuselageComponent, VersionZeroAndMissingKeysTakeTheDefaults) {
    FuselageClass f;
    repairBody(f);
    f.skin_roughness(5e-4);
    f.weight_est_type("Cessna Method");
    XData x;
    f.saveToFile(x);
    // a file of version 0 keeps none of the drag or weight keys
    auto old = rereadFrom(x, 0);
    EXPECT_DOUBLE_EQ(old->skin_roughness(), 2.08e-5);
    EXPECT_EQ(old->weight_est_type(), "Average Method");
    // a newer file without the drag keys gets their defaults, not 0; the method name stays empty
    XData bare;
    for (const std::string& entry : x.entries()) {
        const std::string name = entry.substr(0, entry.find(" = "));
        static const char* dropped[] = {"Fuselage.skinRoughness", "Fuselage.laminarPercentage",
                                        "Fuselage.lnpDragFactor", "Fuselage.baseAreaPercentage",
                                        "Fuselage.coolingDragFactor", "Fuselage.weightEstimationType"};
        if (std::find(std::begin(dropped), std::end(dropped), name) == std::end(dropped))
            bare.setParam(name, x.getParam(name));
    }
    auto g = rereadFrom(bare);
    EXPECT_DOUBLE_EQ(g->skin_roughness(), 2.08e-5);
    EXPECT_DOUBLE_EQ(g->laminar_percentage(), 0.05);
    EXPECT_DOUBLE_EQ(g->lnp_drag_factor(), 0.05);
    EXPECT_DOUBLE_EQ(g->base_area_percentage(), 0.1);
    EXPECT_DOUBLE_EQ(g->cooling_drag_factor(), 0.1);
    EXPECT_EQ(g->weight_est_type(), "");
}

TEST_F(FuselageComponent, ADesignSavedBeforeItsFuselageWasLaidOutReopens) {
    FuselageClass never;   // as the document makes it, not set up
    XData x;
    never.saveToFile(x);
    EXPECT_TRUE(x.entries().empty());
    std::unique_ptr<FuselageClass> g;
    ASSERT_NO_THROW(g = rereadFrom(x));
    EXPECT_DOUBLE_EQ(g->skin_roughness(), 2.08e-5);
    EXPECT_FALSE(g->laidOut());
}

TEST_F(FuselageComponent, TheLostUpperOutlineIsRebuiltFromTheFrames) {
    FuselageClass f;
    repairBody(f);
    XData x;
    f.saveToFile(x);
    erase(f.getBody().side_upper);
    auto g = rereadFrom(x);
    const PointList want{{1, -0.3}, {2, 0.5}, {4, 0.7}, {6, 0.4}, {8, 0.2}};
    const PointList& got = g->getUpperPoints();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-12);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-12);
    }
}

TEST_F(FuselageComponent, RepairDecisions) {
    struct Case {
        const char* name;
        bool upper, lower, top, frame, allFrames;
        bool refused;
    };
    const Case cases[] = {
        {"upper", true, false, false, false, false, false},
        {"lower", false, true, false, false, false, false},
        {"both side outlines", true, true, false, false, false, false},
        {"top", false, false, true, false, false, false},
        {"one frame", false, false, false, true, false, false},
        {"no frames", false, false, false, false, true, false},
        {"upper and a frame", true, false, false, true, false, true},
        {"top and lower", false, true, true, false, false, true},
        {"top and no frames", false, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuselageClass f;
        repairBody(f);
        XData x;
        f.saveToFile(x);
        clsBody& b = f.getBody();
        if (c.upper) erase(b.side_upper);
        if (c.lower) erase(b.side_lower);
        if (c.top) erase(b.top_stbd);
        if (c.frame) f.getFrontStationOutline(1)->freeEntity();
        if (c.allFrames) x.setParam("Fuselage.nStations", 0);
        if (c.refused) {
            try {
                rereadFrom(x);
                ADD_FAILURE() << "not refused";
            } catch (const VtError& e) {
                EXPECT_EQ(e.number(), vtErrDamagedDesign);
                EXPECT_EQ(e.source(), "FuselageClass::fixFuselage");
                EXPECT_EQ(e.description(), "Error reconstructing fuselage");
            }
            continue;
        }
        const std::size_t framesBefore = onLayer(doc, clsBody::frontLayer);
        auto g = rereadFrom(x);
        clsBody& r = g->getBody();
        for (const BodyOutline* o : {&r.side_upper, &r.side_lower, &r.top_stbd})
            EXPECT_TRUE(o->outline && o->outline->valid());
        ASSERT_GT(g->getNFrontStations(), 0);
        for (std::int32_t i = 0; i < g->getNFrontStations(); ++i) EXPECT_NE(g->getFrontStationOutline(i), nullptr);
        EXPECT_GT(g->wetted_area(), 0.0);
        // rebuilt frames replace the ones read back, whose outlines leave the drawing
        if (c.frame || c.allFrames) {
            const std::size_t readBack = c.frame ? 2u : 0u;
            EXPECT_EQ(onLayer(doc, clsBody::frontLayer),
                      framesBefore - readBack + static_cast<std::size_t>(g->getNFrontStations()));
        }
    }
}

TEST_F(FuselageComponent, WithoutTheDesignsWeightViewOnlyUserValuesAnswer) {
    FuselageClass f;
    repairBody(f);
    f.user_weight_fuselage(111.0);
    f.user_weight_avionics(22.0);
    f.weight_est_type("User Defined");
    EXPECT_DOUBLE_EQ(f.Weight(""), 111.0);
    EXPECT_DOUBLE_EQ(f.weight_avionics(""), 22.0);
    EXPECT_THROW(f.Weight("Cessna Method"), VtError);
}

TEST_F(FuselageComponent, WeightsDispatchByMethodName) {
    const DrawingExtensions saved = drawingExtensions();
    drawingExtensions().makeDesignView = [](const drawing&) -> std::unique_ptr<DrawingView> {
        return fake::referenceSingle();
    };
    FuselageClass f;
    repairBody(f);
    const DrawingView& view = design().designView();
    f.user_weight_fuselage(111.0);
    f.user_weight_avionics(22.0);
    f.user_weight_furnishings(33.0);
    f.user_weight_fuel_system(4.0);
    f.user_weight_flight_controls(5.5);
    f.user_weight_electrical(6.5);

    // each group's function of each method, as the methods publish them
    using namespace WeightEstimationAverage;
    using namespace WeightEstimationCessna;
    using namespace WeightEstimationRaymerGA;
    using namespace WeightEstimationStinton;
    using namespace WeightEstimationTorenbeek;
    using namespace WeightEstimationUSAF;
    struct Method {
        std::string name;
        double (*structure)(const FuselageView&);
        double (*avionics)(const DrawingView&);
        double (*furnishings)(const DrawingView&);
        double (*electrical)(const FuselageView&);
        double (*controls)(const FuselageView&);
        double (*fuel)(const DrawingView&);
    };
    const Method methods[] = {
        {"Raymer GA Method", fuselageWeightRaymerGA, avionicsWeightRaymerGA, furnishingsWeightRaymerGA,
         electricalSystemWeightRaymerGA, flightControlsWeightRaymerGA, fuelSystemWeightRaymerGA},
        {"Cessna Method", fuselageWeightCessna, avionicsWeightCessna, furnishingsWeightCessna,
         electricalSystemWeightCessna, flightControlsWeightCessna, fuelSystemWeightCessna},
        {"USAF Method", fuselageWeightUSAF, avionicsWeightUSAF, furnishingsWeightUSAF, electricalSystemWeightUSAF,
         flightControlsWeightUSAF, fuelSystemWeightUSAF},
        {"Torenbeek Method", fuselageWeightTorenbeek, avionicsWeightTorenbeek, furnishingsWeightTorenbeek,
         electricalSystemWeightTorenbeek, flightControlsWeightTorenbeek, fuelSystemWeightTorenbeek},
        {"Stinton Method", fuselageWeightStinton, avionicsWeightStinton, furnishingsWeightStinton,
         electricalSystemWeightStinton, flightControlsWeightStinton, fuelSystemWeightStinton},
        {"Average Method", fuselageWeightAverage, avionicsWeightAverage, furnishingsWeightAverage,
         electricalSystemWeightAverage, flightControlsWeightAverage, fuelSystemWeightAverage},
    };
    const Method& average = methods[5];
    auto expectMethod = [&](const Method& m, const std::string& asked) {
        SCOPED_TRACE("own \"" + f.weight_est_type() + "\", asked \"" + asked + "\"");
        EXPECT_DOUBLE_EQ(f.Weight(asked), m.structure(f));
        EXPECT_DOUBLE_EQ(f.weight_avionics(asked), m.avionics(view));
        EXPECT_DOUBLE_EQ(f.weight_furnishings(asked), m.furnishings(view));
        EXPECT_DOUBLE_EQ(f.weight_electrical(asked), m.electrical(f));
        EXPECT_DOUBLE_EQ(f.weight_flight_controls(asked), m.controls(f));
        EXPECT_DOUBLE_EQ(f.weight_fuel_system(asked), m.fuel(view));
    };
    for (const Method& m : methods) {
        f.weight_est_type("User Defined");
        expectMethod(m, m.name);   // a name given wins over the fuselage's own
        f.weight_est_type(m.name);
        expectMethod(m, "");       // an empty name takes the fuselage's own
    }
    // the methods disagree, so the table above tells them apart
    EXPECT_NE(f.Weight("Cessna Method"), f.Weight("USAF Method"));
    EXPECT_NE(f.weight_avionics("Raymer GA Method"), f.weight_avionics("Torenbeek Method"));

    // a name in other letter case, or none at all, is the Average method
    f.weight_est_type("Cessna Method");
    expectMethod(average, "cessna method");
    f.weight_est_type("");
    expectMethod(average, "");
    f.weight_est_type("user defined");
    expectMethod(average, "");

    for (const std::string own : {"User Defined", "Stinton Method"}) {
        f.weight_est_type(own);
        const std::string asked = own == "User Defined" ? "" : "User Defined";
        EXPECT_DOUBLE_EQ(f.Weight(asked), 111.0);
        EXPECT_DOUBLE_EQ(f.weight_avionics(asked), 22.0);
        EXPECT_DOUBLE_EQ(f.weight_furnishings(asked), 33.0);
        EXPECT_DOUBLE_EQ(f.weight_fuel_system(asked), 4.0);
        EXPECT_DOUBLE_EQ(f.weight_flight_controls(asked), 5.5);
        EXPECT_DOUBLE_EQ(f.weight_electrical(asked), 6.5);
    }

    // a fuselage not shaped yet has no structure to estimate; its entered weight stands
    FuselageClass unshaped;
    unshaped.initializeDefaults(design(), {0, 0, 0});
    unshaped.user_weight_fuselage(50.0);
    EXPECT_EQ(unshaped.Weight("Cessna Method"), 0.0);
    EXPECT_EQ(unshaped.Weight(""), 0.0);
    EXPECT_EQ(unshaped.Weight("User Defined"), 50.0);
    drawingExtensions() = saved;
}

TEST_F(FuselageComponent, CentresOfGravity) {
    FuselageClass f;
    repairBody(f);   // nose at 1 m, 7 m long
    EXPECT_DOUBLE_EQ(f.cg(), 3.8);
    EXPECT_DOUBLE_EQ(f.cg_flight_controls(), 3.8);
    design().Cabin = std::make_shared<shapes::Cabin>(log, Point3{1.5, 0, 0}, 2.5, 1.1, 1.2, 4);
    EXPECT_DOUBLE_EQ(f.cg_electrical(), 1.5);
    EXPECT_NEAR(f.cg_avionics(), 1.5 + 0.5 * 50 * 0.0254, 1e-12);
    EXPECT_DOUBLE_EQ(f.cg_furnishings(), 2.5);

    struct Tank final : fakes::TankMember {
        Tank(fakes::Log& log, double v, double x) : TankMember(log, "FuelTank"), v(v), x(x) {}
        double cg() const override { return x; }
        double fuel_volume() const override { return v; }
        double v, x;
    };
    EXPECT_DOUBLE_EQ(f.cg_fuel_system(), 0.0);
    design().fuel_tanks = {std::make_shared<Tank>(log, 0.0, 2.0)};
    EXPECT_DOUBLE_EQ(f.cg_fuel_system(), 0.0);   // no fuel volume
    design().fuel_tanks = {std::make_shared<Tank>(log, 100.0, 2.0), std::make_shared<Tank>(log, 300.0, 4.0)};
    EXPECT_DOUBLE_EQ(f.cg_fuel_system(), 3.5);
}

TEST_F(FuselageComponent, LiftingSurfacesSeeTheFuselageWidth) {
    auto f = std::make_shared<FuselageClass>();
    f->initializeDefaults(design(), {0, 0, 0});
    boxBody(*f, 7.0, 1.2, 1.4, 24.0);
    DrawingSurfaceServices services(design());
    EXPECT_DOUBLE_EQ(services.fuselageWidth(3.0, 0.2), 0.0);   // the document's fake has no width
    design().Fuselage = f;
    EXPECT_NEAR(services.fuselageWidth(3.0, 0.2), 1.2, 1e-12);
    EXPECT_DOUBLE_EQ(services.fuselageWidth(3.0, 0.9), 0.0);   // above the body
}

TEST_F(FuselageComponent, ADrawingThatLostTwoViewsOfItsFuselageIsNotOpened) {
    const ComponentFactories saved = componentFactories();
    installFuselageAndNacelles();
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "design.dxf").string();
    {
        cad::Document file;
        app.newDrawing(file);
        drawing& d = *app.current_drawing();
        const shapes::Cabin cabin(log, {1.5, 0, 0}, 2.5, 1.1, 1.2, 4);
        dynamic_cast<FuselageClass&>(*d.Fuselage)
            .initialize(d, {0, 0, 0}, 1.2, 1.3, 7.0, "", "", "", "", nullptr, nullptr, cabin);
        ASSERT_TRUE(file.saveAs(path));
        file.close();
    }
    const struct {
        const char* what;
        bool lower, frame, opens;
    } cases[] = {{"nothing lost", false, false, true},
                 {"the lower outline", true, false, true},
                 {"a frame", false, true, true},
                 {"the lower outline and a frame", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        cad::Document reopened;
        reopened.open(path);
        XData x;
        ASSERT_TRUE(x.loadVTLParameters(reopened));
        auto erase = [&](const std::string& key) {
            cad::Entity* e = reopened.findEntity(x.getParam(key));
            ASSERT_NE(e, nullptr) << key;
            reopened.deleteEntity(*e);
        };
        if (c.lower) erase("Fuselage.sideLowerOutline");
        if (c.frame) erase("Fuselage.frontOutline3");
        const std::size_t frames = onLayer(reopened, clsBody::frontLayer);
        EXPECT_EQ(app.fileOpened(reopened), c.opens);
        if (c.opens) {
            const auto& f = dynamic_cast<const FuselageClass&>(*app.current_drawing()->Fuselage);
            EXPECT_TRUE(f.laidOut());
            EXPECT_EQ(f.getLowerPoints().size(), c.lower ? std::size_t(f.getNFrontStations()) + 2 : 6u);
            EXPECT_GT(f.wetted_area(), 10.0);
            // a rebuilt front view leaves no frame of the old one behind
            EXPECT_EQ(onLayer(reopened, clsBody::frontLayer), c.frame ? std::size_t(f.getNFrontStations()) : frames);
            // what was lost is drawn again, and the user is told
            if (c.lower || c.frame) {
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_EQ(boxes.shown()[0].text, "The fuselage of this design had lost its drawing in a view; it was drawn again.");
            } else {
                EXPECT_TRUE(boxes.shown().empty());
            }
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_NE(boxes.shown()[0].text.find("Portions of the fuselage have been lost and cannot be recreated."),
                      std::string::npos);
        }
        reopened.close();
    }
    componentFactories() = saved;
}
