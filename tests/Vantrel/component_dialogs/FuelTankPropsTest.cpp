// The fuel-tank dialog: a wing tank's band and its volume against a quadrature,
// a fuselage tank's box, New undone by Cancel, Reset and the close box, Remove
// Tank final, New refused without a fuselage or a cabin, and the dialog behind
// the lifting-surface dialog's button.

#include "BodyDialogFixture.h"
#include "component_dialogs/FuelTankProps.h"
#include "component_dialogs/InstallBodyAndEquipmentDialogs.h"
#include "components_window/ComponentEditors.h"
#include "core/text/NumberText.h"
#include "wing_dialogs/LiftingSurfaceProps.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace component_dialogs_test {
namespace {

class FuelTankDialog : public BodyDialogFixture {
protected:
    void TearDown() override {
        delete &FuelTankProps::instance();
        BodyDialogFixture::TearDown();
    }
    /// A canard of 2 m root chord, taper 0.5, 5 m span and the 0012 section: 12 % thick.
    LiftingSurfaceClass& canard() {
        auto wing = std::make_shared<LiftingSurfaceComponent>();
        wing->attach(*d);
        wing->surface.Symmetric = true;
        wing->surface.initializeDefaults(*wing->surface.mydocument, Point3{1, 0, 0}, "FORWARDWING", "Canard", 2.5, 0.5,
                                         0, 0, 0, 0, 2.0);
        d->wings.push_back(wing);
        return wing->surface;
    }
    FuelTankClass& fuselageTank(double w, double h, double l) {
        auto tank = std::make_shared<FuelTankClass>();
        tank->initializeFusTank(*d, 2.0, 0.0, 0.5, w, h, l);
        d->fuel_tanks.push_back(tank);
        return *tank;
    }
    /// Opens the dialog anew: offscreen, a reopened one takes no focus.
    void edit(FuelTankClass* tank, LiftingSurfaceClass* ls, std::function<void(FuelTankProps&)> script) {
        delete &FuelTankProps::instance();
        inDialog<FuelTankProps>(std::move(script), [&] { FuelTankProps::runForm(tank, ls); });
    }
    static std::vector<IFuelTank*> tanksOf(const drawing& draw) {
        std::vector<IFuelTank*> all;
        for (const auto& t : draw.fuel_tanks) all.push_back(t.get());
        return all;
    }
    static std::string volumeText(double m3) { return Macros::formatNumber(m3 / GAL) + " gal"; }
};

TEST_F(FuelTankDialog, NewOnAWingShowsTheDefaultBandAndOkKeepsIt) {
    LiftingSurfaceClass& ls = canard();
    ASSERT_EQ(ls.Span, 5.0);
    ASSERT_NEAR(ls.mean_thickness, 0.12, 1e-12);
    const std::size_t tanks = d->fuel_tanks.size();
    // python3: 5 m x quad(0.75 x 0.3 x (2 (1 - 0.5 eta))^2 x 0.12, 0.2, 0.5) = 0.110565 m^3;
    // 0.3333 in place of a third takes 5e-7 off.
    const double band = 0.110565;
    edit(nullptr, &ls, [&](FuelTankProps& f) {
        EXPECT_TRUE(f.InboardEdge->isVisible());
        EXPECT_FALSE(f.TankWidth->isVisible());
        for (QLineEdit* box : {f.InboardEdge, f.Span, f.ForwardEdge, f.Chord}) {
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_FALSE(box->isEnabled());
        }
        EXPECT_TRUE(f.FuelVolume->text().isEmpty());
        EXPECT_TRUE(f.CreateTank->isEnabled());
        EXPECT_FALSE(f.DeleteTank->isEnabled());
        f.CreateTank->click();
        EXPECT_EQ(f.InboardEdge->text().toStdString(), Macros::formatNumber(20));
        EXPECT_EQ(f.Span->text().toStdString(), Macros::formatNumber(30));
        EXPECT_EQ(f.ForwardEdge->text().toStdString(), Macros::formatNumber(10));
        EXPECT_EQ(f.Chord->text().toStdString(), Macros::formatNumber(30));
        EXPECT_EQ(f.FuelVolume->text().toStdString(), volumeText(band));
        EXPECT_FALSE(f.CreateTank->isEnabled());
        EXPECT_TRUE(f.DeleteTank->isEnabled());
        f.OK->click();
    });
    ASSERT_EQ(d->fuel_tanks.size(), tanks + 1);
    auto* tank = dynamic_cast<FuelTankClass*>(d->fuel_tanks.back().get());
    ASSERT_TRUE(tank && tank->isWingTank());
    EXPECT_EQ(ls.fuel_tank, tank);
    EXPECT_NE(tank->outline("TOP"), nullptr);
    EXPECT_NEAR(tank->fuel_volume(), band, 1e-6);

    // Untouched boxes come back exact; a typed one is read as a percentage.
    tank->span_start = 0.2000000001;
    edit(tank, &ls, [&](FuelTankProps& f) {
        type(f.Chord, "40");
        leave(f.Chord);
        EXPECT_EQ(f.FuelVolume->text().toStdString(), volumeText(band * 4 / 3));
        f.OK->click();
    });
    EXPECT_EQ(tank->span_start, 0.2000000001);   // not the shown 20
    EXPECT_NEAR(tank->chord_extent, 0.4, 1e-16);
}

TEST_F(FuelTankDialog, CancelResetAndTheCloseBoxTakeANewTankAwayAgain) {
    LiftingSurfaceClass& ls = canard();
    const std::vector<IFuelTank*> before = tanksOf(*d);
    const std::function<void(FuelTankProps&)> endings[] = {
        [](FuelTankProps& f) { f.Cancel->click(); },
        [](FuelTankProps& f) {
            f.Reset->click();
            EXPECT_TRUE(f.CreateTank->isEnabled());
            EXPECT_TRUE(f.InboardEdge->text().isEmpty());
            f.OK->click();
        },
        [](FuelTankProps& f) { f.close(); },
    };
    for (const auto& end : endings) {
        edit(nullptr, &ls, [&](FuelTankProps& f) {
            f.CreateTank->click();
            end(f);
        });
        EXPECT_EQ(tanksOf(*d), before);
        EXPECT_EQ(ls.fuel_tank, nullptr);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FuelTankDialog, AFuselageTankShowsTheVolumeOfItsBox) {
    FuelTankClass& tank = fuselageTank(1.0, 0.5, 2.0);
    edit(&tank, nullptr, [](FuelTankProps& f) {
        EXPECT_TRUE(f.TankWidth->isVisible());
        EXPECT_FALSE(f.Chord->isVisible());
        EXPECT_EQ(f.FuelVolume->text().toStdString(), "264.2 gal");   // 1 m^3 = 264.172 US gal
        type(f.TankWidth, "50 cm");
        leave(f.TankWidth);
        EXPECT_EQ(f.TankWidthUnits->text().toStdString(), "cm");
        EXPECT_EQ(f.FuelVolume->text().toStdString(), "132.1 gal");
        type(f.TankHeight, "2 kg");
        leave(f.TankHeight);   // refused: the focus stays and the label keeps its unit
        EXPECT_EQ(QApplication::focusWidget(), f.TankHeight);
        EXPECT_EQ(f.TankHeightUnits->text().toStdString(), "ft");
        type(f.TankHeight, "2");
        f.OK->click();
    });
    EXPECT_NEAR(tank.Width, 0.5, 1e-15);
    EXPECT_NEAR(tank.Height, 2 * FT, 1e-15);
    EXPECT_EQ(tank.Length, 2.0);
    EXPECT_NEAR(tank.fuel_volume(), 0.5 * 2 * FT * 2, 1e-15);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Height: enter a number from 0.0 to 328.1 ft; \"2 kg\": \"kg\" does not convert to ft.");
}

TEST_F(FuelTankDialog, ANewFuselageTankSitsAFootAheadOfTheCabin) {
    cabin().ref_point.x = 3.0;
    const std::size_t tanks = d->fuel_tanks.size();
    edit(nullptr, nullptr, [](FuelTankProps& f) {
        EXPECT_TRUE(f.CreateTank->isEnabled());
        f.CreateTank->click();
        EXPECT_EQ(f.TankLength->text().toStdString(), Macros::formatNumber(1));
        f.OK->click();
    });
    ASSERT_EQ(d->fuel_tanks.size(), tanks + 1);
    auto& tank = dynamic_cast<FuelTankClass&>(*d->fuel_tanks.back());
    const FuselageClass& fus = fuselage();
    EXPECT_EQ(tank.tank_type, "Fuselage Tank");
    EXPECT_NEAR(tank.Length, 0.3048, 1e-15);
    EXPECT_NEAR(tank.ref.x, 2.6952, 1e-15);
    EXPECT_EQ(tank.ref.y, fus.ref_point().y);
    EXPECT_EQ(tank.ref.z, fus.getMiddle(tank.ref.x));
    EXPECT_EQ(tank.Width, 0.5 * fus.getWidth(tank.ref.x, tank.ref.z));
    EXPECT_EQ(tank.Height, 0.2 * (fus.getTop(tank.ref.x) - fus.getBottom(tank.ref.x)));
    EXPECT_GT(tank.Width * tank.Height, 0.0);
    EXPECT_NE(tank.outline("SIDE"), nullptr);
}

TEST_F(FuelTankDialog, NewIsOfferedForTheFuselageOnlyWithAFuselageAndACabin) {
    const auto kept = d->Cabin;
    d->Cabin.reset();
    edit(nullptr, nullptr, [](FuelTankProps& f) {
        EXPECT_FALSE(f.CreateTank->isEnabled());
        f.Cancel->click();
    });
    d->Cabin = kept;
    d->Fuselage.reset();
    edit(nullptr, nullptr, [](FuelTankProps& f) {
        EXPECT_FALSE(f.CreateTank->isEnabled());
        f.Cancel->click();
    });
}

TEST_F(FuelTankDialog, RemoveTankIsFinal) {
    LiftingSurfaceClass& wing = surface(0);
    auto* tank = dynamic_cast<FuelTankClass*>(wing.fuel_tank);
    ASSERT_NE(tank, nullptr);   // the default design's wing tank
    const std::size_t tanks = d->fuel_tanks.size();
    edit(tank, &wing, [&](FuelTankProps& f) {
        EXPECT_EQ(f.InboardEdge->text().toStdString(), Macros::formatNumber(100 * tank->span_start));
        const int updates = components.updates;
        f.DeleteTank->click();
        EXPECT_EQ(components.updates, updates + 1);
        EXPECT_TRUE(f.InboardEdge->text().isEmpty());
        EXPECT_TRUE(f.CreateTank->isEnabled());
        f.Cancel->click();
    });
    EXPECT_EQ(d->fuel_tanks.size(), tanks - 1);
    EXPECT_EQ(wing.fuel_tank, nullptr);
}

TEST_F(FuelTankDialog, TheLiftingSurfaceDialogsButtonOpensTheSurfacesTank) {
    const components_window::ComponentEditors saved_editors = components_window::componentEditors();
    installBodyAndEquipmentDialogs();
    EXPECT_TRUE(components_window::componentEditors().fuelTank);
    LiftingSurfaceClass& wing = surface(0);
    auto* tank = dynamic_cast<FuelTankClass*>(wing.fuel_tank);
    ASSERT_NE(tank, nullptr);
    inDialog<LiftingSurfaceProps>(
        [&](LiftingSurfaceProps& ls) {
            ASSERT_TRUE(ls.FuelTank->isEnabled());
            inDialog<FuelTankProps>(
                [&](FuelTankProps& f) {
                    EXPECT_TRUE(f.InboardEdge->isVisible());
                    EXPECT_EQ(f.Span->text().toStdString(), Macros::formatNumber(100 * tank->span_extent));
                    f.Cancel->click();
                },
                [&] { ls.FuelTank->click(); });
            ls.Cancel->click();
        },
        [&] { LiftingSurfaceProps::runForm(wing); });
    delete &LiftingSurfaceProps::instance();
    components_window::componentEditors() = saved_editors;
}

}  // namespace
}  // namespace component_dialogs_test
