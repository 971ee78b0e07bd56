// The analyses over a design of the program's own components.
#include "TempConfigHome.h"
#include "RealDesignFixture.h"
#include "TempFolder.h"
#include "LiftingLine/IAirfoilList.h"
#include "analysis/CGLimits.h"
#include "analysis/GroundAngles.h"
#include "analysis/InstallAnalysis.h"
#include "analysis/LoadingExtremes.h"
#include "analysis/Range.h"
#include "analysis/ThrustSums.h"
#include "analysis/WeightAndBalance.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/DrawingExtensions.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "fuselage/FuselageComponents.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/GearCabinComponents.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/FlightConditionView.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "lifting_surfaces/LiftingSurfaceSegment.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineList.h"
#include "propulsion/PropulsionComponents.h"
#include "sizing/Sizing.h"
#include "../sizing/WizardDefaults.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// The aerodynamic centre of a surface of one section: its mean quarter chord less
/// mac dcm/dcl, the section's moment slope over its lift slope where it flies.
double aerodynamicCentre(const LiftingSurfaceClass& s, const FlightCondition& fc) {
    const LiftingSurfaceSegment& seg = *s.segment(0);
    EXPECT_EQ(s.nSegments(), 1);
    EXPECT_EQ(seg.root_section, seg.tip_section);
    EXPECT_EQ(seg.Twist, 0.0);
    const double alpha = s.lsAlpha(FlightConditionView(fc)), Re = fc.reynoldsNumber(s.Mac);
    double cla = 0.0, cma = 0.0;
    seg.root_section->Cla(alpha, fc.M, Re, &cla);
    seg.root_section->Cma(alpha, fc.M, Re, &cma);
    return s.mean_qc - s.Mac * cma / cla;
}

}  // namespace

// x_np = (a_w S_w x_w + a_t S_t (1 - de/da) x_t) / (a_w S_w + a_t S_t (1 - de/da)), each
// surface's free lift slope and aerodynamic centre (its quarter chord moved by its
// sections' moment slope), the tail's downwash gradient. Built from the same slopes the
// model flies on, the formula holds exactly.
TEST_F(RealDesign, NeutralPointOfAWingAndTail) {
    d->landing_gear.reset();
    tail->surface.segment(0)->Sweep = 0.0;   // the formula has no sweep
    tail->surface.recalcValues();
    FlightCondition fc;
    fc.Airspeed = d->params.CruiseSpeed;
    fc.update();
    const FlightConditionView view(fc);
    const LiftingSurfaceClass& w = wing->surface;
    LiftingSurfaceClass& t = tail->surface;
    const double a_w = w.Cla(view), gradient = t.depsilon_dalpha(view), downwash = t.epsilon(view);
    // The tail's own slope, out of the wing's downwash, at the angle the downwash leaves it.
    t.ls_type = "AFTWING";
    fc.Pitch = -std::cos(t.mean_dihedral) * downwash;
    fc.update();
    const double a_t = t.Cla(FlightConditionView(fc));
    t.ls_type = "HORIZTAIL";
    fc.Pitch = 0.0;
    fc.update();
    ASSERT_GT(gradient, 0.1);
    ASSERT_GT(t.wing_ac, w.wing_ac);

    const double S_w = w.ref_area, S_t = t.ref_area * (1.0 - gradient);
    const double x_w = aerodynamicCentre(w, fc), x_t = aerodynamicCentre(t, fc);
    const double x_np = (a_w * S_w * x_w + a_t * S_t * x_t) / (a_w * S_w + a_t * S_t);
    const analysis::CGLimits limits = analysis::calcCGLimits(*d);
    EXPECT_NEAR(limits.neutral_point, x_np, 1e-9 * w.Mac);
    EXPECT_NEAR(limits.aft_limit, limits.neutral_point - 0.08 * w.Mac, 1e-12);
    EXPECT_LT(limits.forward_limit, limits.aft_limit);

    // The document asks the same through its extension.
    double forward = 0, aft = 0, np = 0;
    d->calcCGLimits(forward, aft, np);
    EXPECT_EQ(np, limits.neutral_point);
    EXPECT_EQ(forward, limits.forward_limit);
}

// The weight methods read the live design; absent parts read as empty ones.
TEST_F(RealDesign, TheDesignsWeightView) {
    auto engine = std::make_shared<EngineClass>();
    engine->draw = d;
    engine->engine = app.engines().getEngineRecord("Lycoming O-360-A1A");
    ASSERT_TRUE(engine->engine);
    d->engines.push_back(engine);
    auto tank = std::make_shared<FuelTankClass>();
    d->fuel_tanks.push_back(tank);
    ASSERT_TRUE(tank->initialize_wingtank(*d, &wing->surface, 0.12));
    wing->surface.fuel_tank = tank.get();
    auto& cabin = dynamic_cast<CabinClass&>(*d->Cabin);
    cabin.initialize(*d, {1.0, 0, 0.2}, 1.0, 1.2, 2.0, 2, 2, "Enclosed Cabin", 80.0, 15.0);

    const DrawingView& v = d->designView();
    EXPECT_EQ(v.designGrossWeight(), 1100.0);
    d->params.GrossWeight = 1150.0;
    EXPECT_EQ(v.designGrossWeight(), 1150.0) << "read at each call";
    EXPECT_NEAR(v.fuel_capacity(), tank->fuel_volume(), 1e-15);
    EXPECT_GT(v.fuel_capacity(), 0.0);
    EXPECT_EQ(v.fuel_density(), sf().avgas_density());
    EXPECT_EQ(v.powerRating(0.0), engine->engine->max_power_thrust);
    EXPECT_EQ(v.engineCount(), 1);
    EXPECT_EQ(v.fuelTankCount(), 1);
    EXPECT_EQ(v.params().CruiseSpeed(), 60.0);
    EXPECT_EQ(v.Cabin().nPassengers(), 4);
    ASSERT_EQ(v.wings().size(), 2u);
    EXPECT_EQ(v.wings()[1]->ls_type(), "HORIZTAIL");
    EXPECT_EQ(v.refWing(), v.wings()[0]);
    EXPECT_EQ(v.findWing("HORIZTAIL"), v.wings()[1]);
    EXPECT_EQ(v.findWing("FORWARDWING"), nullptr);
    EXPECT_EQ(&v.landing_gear(), &d->landing_gear->weightView());

    // No fuselage here, and without the gear: parts of no size that know their design.
    EXPECT_EQ(v.Fuselage().Length(), 0.0);
    EXPECT_EQ(v.Fuselage().max_width(), 0.0);
    EXPECT_EQ(&v.Fuselage().mydrawing(), &v);
    d->landing_gear.reset();
    EXPECT_FALSE(v.landing_gear().tail_dragger());
    EXPECT_EQ(&v.landing_gear().mydrawing(), &v);
    // The surfaces weigh themselves through it.
    EXPECT_GT(wing->Weight(""), 0.0);
}

// Weight and balance of the program's own components, each asked for its own answer.
TEST_F(RealDesign, WeightAndBalanceOfRealComponents) {
    auto& gear = dynamic_cast<LandingGearClass&>(*d->landing_gear);
    gear.initialize(*d, "Tricycle", false, 0.4, 0.15, 1.0, 7.0, {2.6, 0, 0.5});
    auto& cabin = dynamic_cast<CabinClass&>(*d->Cabin);
    cabin.initialize(*d, {1.0, 0, 0.2}, 1.0, 1.2, 2.0, 2, 1, "Enclosed Cabin", 77.0, 20.0);
    auto tank = std::make_shared<FuelTankClass>();
    d->fuel_tanks.push_back(tank);
    tank->initializeFusTank(*d, 2.4, 0, 0.4, 0.5, 0.4, 0.6);
    auto box = std::make_shared<EquipmentClass>();
    d->equipment.push_back(box);
    box->initialize(*d, "Battery", true, 12.0, 0.0, 3.5, 0, 0.3, 0.2, 0.2, 0.3);
    auto bag = std::make_shared<EquipmentClass>();
    d->equipment.push_back(bag);
    bag->initialize(*d, "Bag", false, 9.0, 0.1, 3.0, 0, 0.3, 0.3, 0.3, 0.3);

    double w = 0, m = 0;
    auto add = [&](double wt, double x) {
        w += wt;
        m += wt * x;
    };
    for (const auto& s : d->wings) add(s->Weight(""), s->cg());
    add(gear.Weight(""), gear.cg());
    add(12.0, 3.5);
    const double empty = w, empty_moment = m;
    add(tank->fuel_volume() * sf().avgas_density(), 2.4);
    add(20.0, cabin.cg_cargo());
    add(2 * 77.0, cabin.cg_passengers());
    add(9.0, 3.1);

    double ew = 0, ecg = 0, gw = 0, gcg = 0;
    analysis::empty_weight_cg(*d, ew, ecg);
    analysis::gross_weight_cg(*d, gw, gcg);
    EXPECT_NEAR(ew, empty, 1e-9);
    EXPECT_NEAR(ecg, empty_moment / empty, 1e-12);
    EXPECT_NEAR(gw, w, 1e-9);
    EXPECT_NEAR(gcg, m / w, 1e-12);
    double dw = 0, dcg = 0;
    d->gross_weight_cg(dw, dcg);
    EXPECT_EQ(dw, gw);
    EXPECT_EQ(dcg, gcg);

    // The document settles its design gross weight after a view is read back.
    d->params.GrossWeight = 300.0;
    d->updateGrossWeight();
    EXPECT_GT(d->params.GrossWeight, 300.0);
    d->params.FixedGrossWeight = true;
    d->params.GrossWeight = 300.0;
    d->updateGrossWeight();
    EXPECT_EQ(d->params.GrossWeight, 300.0);
}

namespace {

/// Every component maker of the program, as it opens designs.
class ProgramMakers : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        cad::dxf::install();
        installLiftingSurfaces();
        installGearCabin();
        installFuselageAndNacelles();
        installAnalysis();
    }
    void TearDown() override {
        componentFactories() = m_factories;
        drawingExtensions() = m_extensions;
    }
    /// The wizard's airplane as the sizing lays it out, in doc.
    drawing& sizedWizardAirplane(cad::Document& doc) {
        installPropulsion();
        EXPECT_EQ(app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
        app.newDrawing(doc);
        drawing& d = *app.current_drawing();
        sizing_test::applyWizardDefaults(d.params);
        EXPECT_TRUE(Sizing::CalcSizing(d, app.engines(), sf()));
        return d;
    }
    ComponentFactories m_factories = componentFactories();
    DrawingExtensions m_extensions = drawingExtensions();
    ui::MessageBoxRecorder boxes;
    AppClass app;
};

}  // namespace

// A new design saved before its fuselage has a shape reopens as it was saved; the first
// read-back of its view settles its design gross weight, and the unshaped fuselage weighs
// nothing by any method.
TEST_F(ProgramMakers, ANewDesignSavedAsItIsReopensAndWeighs) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "new.dxf").string();
    cad::Document doc, reopened;
    app.newDrawing(doc);
    ASSERT_TRUE(doc.saveAs(path)) << (boxes.shown().empty() ? "" : boxes.shown().back().text);
    app.closeDrawing();
    reopened.open(path);
    ASSERT_TRUE(app.fileOpened(reopened)) << "the design did not open";
    drawing& d = *app.current_drawing();
    d.resyncViews(nullptr);
    EXPECT_EQ(d.Fuselage->Weight(""), 0.0);
    EXPECT_EQ(d.Fuselage->Weight("Cessna Method"), 0.0);
    double gw = 0, cg = 0;
    analysis::gross_weight_cg(d, gw, cg);
    EXPECT_TRUE(std::isfinite(gw) && std::isfinite(cg));
    EXPECT_NEAR(d.params.GrossWeight, gw, 0.5) << "settled when the views were read back";
}

// The wizard's airplane with its main wing stretched to a span of 3000 ft: every weight the
// wing is estimated at makes it heavier still, so no design gross weight agrees with the
// drawn one. Each read-back keeps the weight it had and the user hears why once; back at its
// own span the airplane weighs again.
TEST_F(ProgramMakers, AWingNoWeightAgreesWithKeepsTheGrossWeightAndSaysWhy) {
    cad::Document doc;
    drawing& d = sizedWizardAirplane(doc);
    d.updateGrossWeight();
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    const double settled = d.params.GrossWeight;

    LiftingSurfaceClass& wing = *LiftingSurfaceComponent::surfaceOf(d.refWing.get());
    const double span = wing.segment(0)->semi_span;
    wing.segment(0)->semi_span = 0.5 * 3000.0 * 0.3048;
    wing.recalcValues();
    for (int readBack = 0; readBack < 3; ++readBack) d.updateGrossWeight();
    EXPECT_EQ(d.params.GrossWeight, settled);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel Warning");
    EXPECT_TRUE(boxes.shown()[0].text.starts_with("The design cannot be weighed")) << boxes.shown()[0].text;

    wing.segment(0)->semi_span = span;
    wing.recalcValues();
    d.params.GrossWeight = 0.8 * settled;
    for (int readBack = 0; readBack < 3; ++readBack) d.updateGrossWeight();
    double drawn = 0.0, cg = 0.0;
    analysis::gross_weight_cg(d, drawn, cg);
    EXPECT_NEAR(d.params.GrossWeight, drawn, analysis::grossWeightTolerance);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// The wizard's airplane as the sizing lays it out: its numbers hang together.
TEST_F(ProgramMakers, ASizedAirplaneBalances) {
    cad::Document doc;
    drawing& d = sizedWizardAirplane(doc);
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    d.resyncViews(nullptr);   // the document settles the design gross weight

    double gw = 0, gcg = 0;
    analysis::gross_weight_cg(d, gw, gcg);
    EXPECT_NEAR(d.params.GrossWeight, gw, 1.0);
    const analysis::CGLimits limits = analysis::calcCGLimits(d);
    const analysis::LoadingExtremes x = analysis::calcLoadingExtremes(d);
    const double wing_le = d.refWing->aerodynamicCentre() - 0.25 * d.refWing->mac();
    EXPECT_GT(limits.neutral_point, d.refWing->aerodynamicCentre()) << "the tail moves it aft";
    EXPECT_LT(limits.neutral_point, wing_le + d.refWing->mac());
    EXPECT_LT(limits.forward_limit, limits.aft_limit);
    EXPECT_LE(x.min_cg, gcg + 1e-9);
    EXPECT_GE(x.max_cg, gcg - 1e-9);
    EXPECT_LT(x.min_cg_weight, gw);

    const double clearance = analysis::tailClearanceAngle(d);
    EXPECT_GT(clearance, 0.0);
    EXPECT_LT(clearance, 0.5 * 3.14159265358979);
    const double stall = d.params.cleanStallSpeed();
    for (double xcg : {x.min_cg, x.max_cg}) {
        const double vr = analysis::rotationSpeed(d, xcg, 0.0, gw, true);
        EXPECT_GT(vr, 0.0) << xcg;
        EXPECT_LT(vr, 2.0 * stall) << xcg;
    }
    // The nose is harder to lift with the cg forward.
    EXPECT_GT(analysis::rotationSpeed(d, x.min_cg, 0.0, gw, true), analysis::rotationSpeed(d, x.max_cg, 0.0, gw, true));
    EXPECT_GT(analysis::powerRating(d, 0.0), 50000.0);
    EXPECT_GT(analysis::SFC(d, 0.0), 0.0);
}
