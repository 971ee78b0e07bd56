#include "GearCabinFixture.h"
#include "PythonScript.h"
#include "TempFolder.h"
#include "document/Mirroring.h"
#include "document/XData.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/EquipmentClass.h"
#include "gear_cabin/FuelTankClass.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"

using namespace gear_cabin_test;

namespace {

class DrawingFile : public GearCabinFixture {
protected:
    /// A 10 m low wing holding a tank of about 0.05 m^3.
    std::shared_ptr<FuelTankClass> addWingWithTank() {
        d->params.GrossWeight = 1000.0;   // a design with a wing is weighed from its gross weight
        auto wing = std::make_shared<LiftingSurfaceComponent>();
        wing->attach(*d);
        d->wings.push_back(wing);
        wing->surface.initialize_wing(*wing->surface.mydocument, {2, 0, 0.5}, "Low Wing", 0, 0, 10.0, 1.5, "AFTWING",
                                      "", nullptr);
        auto tank = std::make_shared<FuelTankClass>();
        d->fuel_tanks.push_back(tank);
        EXPECT_TRUE(tank->initialize_wingtank(*d, &wing->surface, 0.05));
        wing->surface.fuel_tank = tank.get();
        return tank;
    }
    /// A fuselage tank of 0.12 m^3.
    void addFuselageTank() {
        auto box = std::make_shared<FuelTankClass>();
        d->fuel_tanks.push_back(box);
        box->initializeFusTank(*d, 1.5, 0, -0.2, 0.5, 0.4, 0.6);
    }
};

}  // namespace

TEST_F(DrawingFile, AnotherReaderSeesTheTyresSeatsAndMirrorCopies) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "design.dxf").string();

    auto& gear = dynamic_cast<LandingGearClass&>(*d->landing_gear);
    gear.initialize(*d, "Tricycle", false, 0.4, 0.15, 1.0, 7.0, {4.0, 0, 0.5});
    auto& cabin = dynamic_cast<CabinClass&>(*d->Cabin);
    cabin.initialize(*d, {1.0, 0, 0.2}, 1.0, 1.2, 2.0, 2, 1, "Enclosed Cabin", 77.0, 0.0);
    addWingWithTank();
    Mirroring::updateMirrorObjects(&doc);
    ASSERT_TRUE(doc.saveAs(path));

    const auto [rc, out] = testing_support::runPythonScript(GEAR_CABIN_TEST_SCRIPTS "/gear_cabin_views.py", {path},
                                                            folder.path() / "log.txt");
    ASSERT_EQ(rc, 0) << out;
    // Top view: 0.4 long with half-circle ends of radius w/2 along x.
    for (const char* line : {"tyre MainGearTopView closed True layer TOP-GEAR",
                             "vertex MainGearTopView 0 -0.1250 -0.0750 -1.0 radius 0.0750",
                             "vertex MainGearTopView 1 -0.1250 0.0750 0.0",
                             "vertex MainGearTopView 2 0.1250 0.0750 -1.0 radius 0.0750",
                             "vertex MainGearTopView 3 0.1250 -0.0750 0.0"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // Front view: twice the rolling radius high, rounded top and bottom.
    for (const char* line : {"tyre MainGearFrontView closed True layer FRONT-GEAR",
                             "vertex MainGearFrontView 0 -0.0750 -0.0584 0.0",
                             "vertex MainGearFrontView 1 -0.0750 0.0584 -1.0 radius 0.0750",
                             "vertex MainGearFrontView 2 0.0750 0.0584 0.0",
                             "vertex MainGearFrontView 3 0.0750 -0.0584 -1.0 radius 0.0750"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // The second main wheel of each view and the wing tank's other side are mirror copies.
    for (const char* line : {"on TOP-GEAR-MIRROR 1", "on FRONT-GEAR-MIRROR 1", "on SIDE-GEAR-MIRROR 0",
                             "on TOP-FUELTANK-MIRROR 1"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // Seats drawn in inches: 20 in across at drawing scale 1.
    EXPECT_NE(out.find("seat scale 0.0254 across 0.5080"), std::string::npos) << out;
}

TEST_F(DrawingFile, ADesignSavedAndReopenedKeepsItsCabinGearTanksAndEquipment) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "design.dxf").string();
    d->params.PassengerWeight = 80.0;
    auto& gear = dynamic_cast<LandingGearClass&>(*d->landing_gear);
    gear.initialize(*d, "Tricycle", true, 0.4, 0.15, 1.0, 7.0, {4.0, 0, 0.5});
    auto& cabin = dynamic_cast<CabinClass&>(*d->Cabin);
    cabin.initialize(*d, {1.0, 0, 0.2}, 1.0, 1.2, 2.0, 2, 2, "Enclosed Cabin", 80.0, 15.0);
    const auto tank = addWingWithTank();
    addFuselageTank();
    auto item = std::make_shared<EquipmentClass>();
    item->initialize(*d, "Cargo", false, 30.0, 0.0, 3.0, 0, 0, 0.5, 0.5, 0.5);
    d->equipment.push_back(item);
    ASSERT_TRUE(doc.saveAs(path));

    reopened.open(path);
    ASSERT_TRUE(app.fileOpened(reopened));
    drawing& r = *app.current_drawing();
    auto& cabin2 = dynamic_cast<CabinClass&>(*r.Cabin);
    EXPECT_EQ(cabin2.seats, 4);
    EXPECT_NEAR(cabin2.cg_passengers(), cabin.cg_passengers(), 1e-9);
    EXPECT_EQ(cabin2.weight_cargo, 15.0);
    auto& gear2 = dynamic_cast<LandingGearClass&>(*r.landing_gear);
    EXPECT_EQ(gear2.n_wheels, 3);
    EXPECT_TRUE(gear2.Retractable);
    EXPECT_NEAR(gear2.Track, gear.Track, 1e-9);
    ASSERT_TRUE(gear2.main_top_view && gear2.main_top_view->valid());
    ASSERT_EQ(r.fuel_tanks.size(), 2u);
    auto& tank2 = dynamic_cast<FuelTankClass&>(*r.fuel_tanks[0]);
    ASSERT_TRUE(tank2.ls);
    EXPECT_EQ(tank2.ls->fuel_tank, &tank2);
    EXPECT_NEAR(tank2.fuel_volume(), tank->fuel_volume(), 1e-12);
    EXPECT_NEAR(tank2.cg(), tank->cg(), 1e-9);
    EXPECT_NEAR(r.fuel_tanks[1]->fuel_volume(), 0.12, 1e-12);
    ASSERT_EQ(r.equipment.size(), 1u);
    EXPECT_FALSE(r.equipment[0]->isFixed());
    EXPECT_EQ(r.equipment[0]->itemWeight(), 30.0);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DrawingFile, AWingTankWhoseSurfaceIsGoneIsDroppedOnOpeningWithAWarning) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "design.dxf").string();
    addWingWithTank();
    addFuselageTank();
    // a gear of tyres with no size is no design a file may hold
    dynamic_cast<LandingGearClass&>(*d->landing_gear).initialize(*d, "Tricycle", false, 0.4, 0.15, 1.0, 7.0, {4.0, 0, 0.5});
    ASSERT_TRUE(doc.saveAs(path));

    // the file names a surface the design does not have
    reopened.open(path);
    XData x;
    ASSERT_TRUE(x.loadVTLParameters(reopened));
    const std::string outline = x.getParam("FuelTank1.outline");
    ASSERT_NE(reopened.findEntity(outline), nullptr);
    x.setParam("FuelTank1.lsHandle", 9999);
    ASSERT_TRUE(x.saveVTLParameters(reopened));
    ASSERT_TRUE(app.fileOpened(reopened));

    const drawing& r = *app.current_drawing();
    ASSERT_EQ(r.fuel_tanks.size(), 1u);   // the fuselage tank alone
    EXPECT_NEAR(r.fuel_tanks[0]->fuel_volume(), 0.12, 1e-12);
    EXPECT_EQ(reopened.findEntity(outline), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Fuel tank 1 belongs to a lifting surface (AFTWING) that is not in the design; the tank was removed.");
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
    // every later sum can weigh the design's fuel
    for (const auto& t : r.fuel_tanks) EXPECT_NO_THROW(t->cg());
}

TEST_F(DrawingFile, ShippedSeatDrawingsAuditCleanAndStandOnTheirReferencePoint) {
    testing_support::TempFolder folder;
    const auto [rc, out] = testing_support::runPythonScript(GEAR_CABIN_TEST_SCRIPTS "/seat_drawings.py",
                                                            {Paths::getFullPath("Blocks", "")},
                                                            folder.path() / "log.txt");
    ASSERT_EQ(rc, 0) << out;
    // 20 in wide, the pan ahead of the point (x < 0), the base down to the floor 8 in below.
    EXPECT_NE(out.find("Top x -18.0"), std::string::npos) << out;
    EXPECT_NE(out.find("y -10.0 10.0"), std::string::npos) << out;
    EXPECT_NE(out.find("Side x -18.0"), std::string::npos) << out;
    EXPECT_NE(out.find("Front x -10.0 10.0 y -8.0"), std::string::npos) << out;
}
