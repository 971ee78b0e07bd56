// The sizing run on a design: what it lays out, what it refuses and what it leaves.
#include "LayoutFixture.h"

#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/DrawingExtensions.h"

using namespace sizing_test;

namespace {

class CalcSizing : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        UnitSystems::SetBritishUnits();
    }
    std::optional<SizingResults> run(const SizingFactorsList& f = sf()) { return Sizing::CalcSizing(*d, catalogue(), f); }
    /// The one box shown since the last clear.
    std::string onlyMessage() {
        EXPECT_EQ(boxes.shown().size(), 1u);
        if (boxes.shown().empty()) return {};
        EXPECT_EQ(boxes.shown().back().title, "Vantrel");
        return boxes.shown().back().text;
    }
    void expectNothingLaidOut(const std::string& label) {
        EXPECT_TRUE(d->engines.empty() && d->propellers.empty() && d->wings.empty() && d->fuel_tanks.empty() &&
                    d->equipment.empty() && d->nacelles.empty())
            << label;
        EXPECT_EQ(doc->modelSpace().count(), 0) << label;
        EXPECT_EQ(d->params.GrossWeight, 0.0) << label;
    }
};

TEST_F(CalcSizing, TheDocumentsSizingRunsItAndLeavesNoUndoSteps) {
    Sizing::installSizing();
    d->params = wizardDefaults();
    app.runCalcSizing(*d);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_NEAR(d->params.GrossWeight, 783.8, 0.05);
    EXPECT_EQ(d->engines.size(), 1u);
    EXPECT_EQ(d->wings.size(), 3u);
    EXPECT_EQ(d->refWing, d->wings[0]);
    EXPECT_GT(doc->modelSpace().count(), 0);
    EXPECT_FALSE(doc->canUndo());   // UNDO cannot take the new airplane apart piece by piece
    EXPECT_TRUE(doc->isModified());
    drawingExtensions().CalcSizing = nullptr;
}

// What the sizing asks of the CAD control, in order.
class RecordingControl final : public ICadControl {
public:
    explicit RecordingControl(cad::Document& doc) : m_doc(doc) {}
    std::vector<std::string> calls;
    cad::Document& activeDocument() override { return m_doc; }
    void redraw() override { calls.push_back("redraw"); }
    void regen() override { calls.push_back("regen"); }
    void zoomExtents() override { calls.push_back("zoom extents"); }
    void setScreenUpdates(bool on) override { calls.push_back(on ? "screen on" : "screen off"); }
    void cancelCommand() override {}
    int runningCommands() const override { return 0; }

private:
    cad::Document& m_doc;
};

TEST_F(CalcSizing, TheViewZoomsToTheNewAirplaneWhileRepaintingWaits) {
    RecordingControl control(*doc);
    app.CAD = &control;
    d->params = wizardDefaults();
    ASSERT_TRUE(run());
    app.CAD = nullptr;
    // Off before the first component is made, on again last; the zoom after the views are read back.
    ASSERT_GE(control.calls.size(), 3u);
    EXPECT_EQ(control.calls.front(), "screen off");
    EXPECT_EQ(control.calls.back(), "screen on");
    EXPECT_EQ(control.calls[control.calls.size() - 2], "zoom extents");
    // The limits frame the wing's span and the fuselage, one and a half times over.
    const double S = 1.5 * std::max(d->wings[0]->span(), d->Fuselage->Length()) * d->drawing_scale;
    EXPECT_NEAR(doc->settings().limitsMax.x, S, 1e-9);
    EXPECT_NEAR(doc->settings().limitsMin.y, -S, 1e-9);
}

// UNDO of a later step reads the design back from the drawing: it must hold the new airplane.
TEST_F(CalcSizing, TheDrawingCarriesTheLaidOutDesign) {
    d->params = wizardDefaults();
    ASSERT_TRUE(run());
    const std::shared_ptr<drawing> sized = app.current_drawing();
    ASSERT_TRUE(app.fileOpened(*doc));
    app.removeDrawing(sized.get());
    const drawing& back = *app.current_drawing();
    EXPECT_NE(&back, sized.get());
    EXPECT_EQ(back.engines.size(), 1u);
    EXPECT_EQ(back.propellers.size(), 1u);
    EXPECT_EQ(back.wings.size(), 3u);
    EXPECT_EQ(back.fuel_tanks.size(), 1u);
    EXPECT_EQ(back.equipment.size(), 1u);
    EXPECT_NEAR(back.params.GrossWeight, sized->params.GrossWeight, 1e-9 * sized->params.GrossWeight);
}

TEST_F(CalcSizing, RequirementsThatCannotBeSizedAreRefusedInOneMessage) {
    struct Case {
        const char* label;
        void (*change)(DesignParameters&);
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"cruise speed", [](DesignParameters& p) { p.CruiseSpeed = 0; },
         {"The cruise speed must be above 0 (it is 0.0 knots)."}},
        {"stall speed and Clmax", [](DesignParameters& p) { p.StallSpeed = -1; p.Clmax = 0; },
         {"The stall speed must be above 0", "The maximum lift coefficient must be above 0"}},
        {"negative range, cargo and climb",
         [](DesignParameters& p) { p.Range = -NMI; p.Cargo = -LB; p.MaxROC = -FPM; },
         {"The range cannot be negative (it is -1 nmi)", "The cargo cannot be negative (it is -1 lbm)",
          "The rate of climb cannot be negative (it is -1 fpm)"}},
        {"negative occupant", [](DesignParameters& p) { p.PassengerWeight = -2 * LB; },
         {"The weight of an occupant cannot be negative (it is -2 lbm)."}},
        {"no seats abreast", [](DesignParameters& p) { p.Seating = 0; },
         {"The cabin needs at least one seat abreast for its 2 occupants."}},
        {"unknown engine", [](DesignParameters& p) { p.EngineSelect = "Wright Cyclone"; },
         {"The engine catalogue has no engine named 'Wright Cyclone'."}},
        {"unpowered with an engine", [](DesignParameters& p) { p.EngineType = "None"; },
         {"A design without engines cannot have the engine configuration 'Tractor'."}},
        {"empty glider", [](DesignParameters& p) {
             p.EngineType = "None"; p.EngineSelect = "None"; p.EngineConfiguration = "None";
             p.NumberPassengers = 0; p.Cargo = 0; },
         {"A glider needs occupants, cargo or a fixed gross weight to be sized."}},
        {"lower-case custom kind", [](DesignParameters& p) { p.EngineType = "none"; },
         {"A custom engine cannot be sized for the engine type 'none'."}},
    };
    for (const Case& c : cases) {
        newDesign();
        boxes.clear();
        d->params = wizardDefaults();
        c.change(d->params);
        EXPECT_FALSE(run()) << c.label;
        const std::string text = onlyMessage();
        EXPECT_EQ(text.rfind("The design cannot be sized:\n", 0), 0u) << c.label << ": " << text;
        for (const std::string& line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << c.label << ": " << text;
        expectNothingLaidOut(c.label);
    }
}

TEST_F(CalcSizing, ACatalogueEngineWithoutRatingIsRefused) {
    EngineList catalogue;
    auto silent = std::make_shared<EngineRecord>(*app.engines().getEngineRecord("Lycoming O-360-A1A"));
    silent->Name = "Unrated";
    silent->max_power_omega = 0.0;
    silent->max_power_thrust = 0.0;
    catalogue.list.push_back(silent);
    d->params = wizardDefaults();
    d->params.EngineSelect = "Unrated";
    EXPECT_FALSE(Sizing::CalcSizing(*d, catalogue, sf()));
    const std::string text = onlyMessage();
    EXPECT_NE(text.find("The engine 'Unrated' has no rated power or thrust in the catalogue."), std::string::npos);
    EXPECT_NE(text.find("The engine 'Unrated' has no rated speed in the catalogue."), std::string::npos);
    expectNothingLaidOut("unrated engine");
}

TEST_F(CalcSizing, ADesignThatHoldsComponentsIsLeftAsItIs) {
    d->params = wizardDefaults();
    ASSERT_TRUE(run());
    const int entities = doc->modelSpace().count();
    const double gross = d->params.GrossWeight;
    d->params.Cargo = 100.0;
    EXPECT_FALSE(run());
    EXPECT_EQ(onlyMessage(),
              "The design cannot be sized:\nThe sizing lays out only a new design; this one already holds components.");
    EXPECT_EQ(d->engines.size(), 1u);
    EXPECT_EQ(d->wings.size(), 3u);
    EXPECT_EQ(doc->modelSpace().count(), entities);
    EXPECT_EQ(d->params.GrossWeight, gross);
}

TEST_F(CalcSizing, AnUnsettledRunSaysSoAndLaysOutItsLastPass) {
    const FactorsWith one("max_size_iters = 1");
    d->params = wizardDefaults();
    const auto r = run(*one);
    ASSERT_TRUE(r);
    const std::string text = onlyMessage();
    const double change_lb = (r->fuel_weight - 50 * LB) / LB;
    EXPECT_EQ(text.rfind("The sizing did not settle in 1 pass: the last pass still changed the fuel mass by ", 0), 0u)
        << text;
    EXPECT_NE(text.find(Macros::formatNumber(change_lb) + " lbm."), std::string::npos) << text << " " << change_lb;
    EXPECT_EQ(d->engines.size(), 1u);
    EXPECT_EQ(d->params.GrossWeight, r->gross_weight);
}

TEST_F(CalcSizing, AStepThatFailsStopsTheRunWithItsReasonAndChangesNothing) {
    d->params = wizardDefaults();
    d->params.Range = 1e9;
    EXPECT_FALSE(run());
    EXPECT_NE(onlyMessage().find("the fuel for the range and the payload weigh as much as the whole airplane"),
              std::string::npos);
    expectNothingLaidOut("range 1e9 m");

    newDesign();
    boxes.clear();
    d->params = wizardDefaults();
    const FactorsWith no_efficiency("prop_efficiency = 0");
    EXPECT_FALSE(run(*no_efficiency));
    EXPECT_EQ(onlyMessage(), "The sizing cannot compute the cruise power: the propeller efficiency (prop_efficiency) is 0.");
    expectNothingLaidOut("propeller efficiency 0");
}

TEST_F(CalcSizing, AJetSizedAfterAPropellerDesignStandsOnItsOwnGear) {
    DesignParameters jet = wizardDefaults();
    jet.EngineType = "TurboJet";
    jet.EngineConfiguration = "Single - in Tail";
    layOut(jet);
    const Point3 fresh_gear = gear().ref_point;
    layOut(wizardDefaults());
    const Point3 propeller_gear = gear().ref_point;
    layOut(jet);
    EXPECT_EQ(gear().ref_point.x, fresh_gear.x);
    EXPECT_EQ(gear().ref_point.z, fresh_gear.z);
    EXPECT_NE(propeller_gear.z, fresh_gear.z);
}

// Diesel fuel given its own density, so the tank cannot take the jet fuel's by mistake.
TEST_F(CalcSizing, ADieselTankHoldsItsFuelAtTheDieselDensity) {
    const FactorsWith f("diesel_density = 850");
    d->params = wizardDefaults();
    d->params.EngineType = "Diesel";
    d->params.EngineSelect = "Continental CD-135";
    const auto r = run(*f);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->fuel_volume, r->fuel_weight / 850.0, 1e-12);
    ASSERT_EQ(d->fuel_tanks.size(), 1u);
    LiftingSurfaceClass& wing = surface(0);
    const auto tankFor = [&](double volume) {
        FuelTankClass tank;
        EXPECT_TRUE(tank.initialize_wingtank(*d, &wing, volume));
        const double held = tank.fuel_volume();
        tank.deleteTank();
        return held;
    };
    const double laid_out = d->fuel_tanks[0]->fuel_volume();
    EXPECT_NEAR(laid_out, r->fuel_volume, 1e-9 * r->fuel_volume) << "the laid-out tank holds the mission's fuel";
    EXPECT_NEAR(laid_out, tankFor(r->fuel_weight / 850.0), 1e-12);
    EXPECT_GT(std::fabs(laid_out - tankFor(r->fuel_weight / sf().jetfuel_density())), 1e-4);
}

}  // namespace
