#include "DialogFixture.h"
#include "TempFolder.h"

#include "bodies/BoomBuilder.h"
#include "body_dialogs/frmAddBoom.h"
#include "core/text/NumberText.h"
#include "core/settings/UnitSystems.h"
#include "document/XData.h"
#include "fuselage/FuselageComponents.h"
#include "fuselage/NacelleClass.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class AddBoomDialog : public DialogFixture {
protected:
    bodytest::FakeBoomMaker maker;
    static std::vector<std::string> entries(frmAddBoom& f) {
        return {f.ForwardDiameter->text().toStdString(), f.ForwardDiameterUnits->text().toStdString(),
                f.AftDiameter->text().toStdString(),     f.AftDiameterUnits->text().toStdString(),
                f.Length->text().toStdString(),          f.LengthUnits->text().toStdString()};
    }
    /// Leaves the box with Tab, as the user does, so that its check runs.
    static void leave(QLineEdit* e) {
        e->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e->window()));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Tab);
    }
    /// The next dialog takes these sizes in metres and OK.
    static void typeSizes(const char* forward, const char* aft, const char* length) {
        whenShown([=](QWidget& w) {
            auto& f = static_cast<frmAddBoom&>(w);
            f.ForwardDiameter->setText(forward);
            f.AftDiameter->setText(aft);
            f.Length->setText(length);
            f.OK->click();
        });
    }
    const clsBody& boomBody(std::size_t i) {
        return dynamic_cast<bodytest::FakeBodyComponent&>(*design().nacelles.at(i)).body;
    }
};

TEST_F(AddBoomDialog, DefaultsInTheUsersUnitsAndKeptAfterwards) {
    struct Case {
        void (*units)();
        std::vector<std::string> want;
    };
    const auto n = [](double v) { return Macros::formatNumber(v); };
    for (const Case& c : std::vector<Case>{{UnitSystems::SetBritishUnits, {n(1), "ft", n(1), "ft", n(10), "ft"}},
                                           {UnitSystems::SetMetricUnits, {n(0.3048), "m", n(0.3048), "m", n(3.048), "m"}}}) {
        BodyCommands::closeForms();
        c.units();
        std::vector<std::string> shown;
        whenShown([&](QWidget& w) {
            shown = entries(static_cast<frmAddBoom&>(w));
            static_cast<frmAddBoom&>(w).Cancel->click();
        });
        BodyCommands::insertBoom(&design());
        EXPECT_EQ(shown, c.want);
    }
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmAddBoom&>(w);
        f.Length->setText("6 in");
        leave(f.Length);
        f.Cancel->click();
    });
    BodyCommands::insertBoom(&design());
    std::vector<std::string> again;
    whenShown([&](QWidget& w) {
        again = entries(static_cast<frmAddBoom&>(w));
        static_cast<frmAddBoom&>(w).Cancel->click();
    });
    BodyCommands::insertBoom(&design());
    EXPECT_EQ(again, (std::vector<std::string>{n(0.3048), "m", n(0.3048), "m", n(6), "in"}));
    EXPECT_TRUE(design().nacelles.empty());
    EXPECT_EQ(components.updates, 0);   // Cancel rebuilds nothing
    EXPECT_TRUE(picking.prompts.empty());
}

TEST_F(AddBoomDialog, AUnitThatIsNoLengthIsRefused) {
    whenShown([&](QWidget& w) {
        auto& f = static_cast<frmAddBoom&>(w);
        f.Length->setText("5 kg");
        leave(f.Length);
        EXPECT_EQ(f.LengthUnits->text().toStdString(), "ft");   // the label keeps its unit
        f.Cancel->click();
    });
    BodyCommands::insertBoom(&design());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Boom Length: enter a number from 0.03281 to 328.1 ft; \"5 kg\": \"kg\" does not convert to ft.");
}

TEST_F(AddBoomDialog, SizesNotAboveZeroKeepTheDialogOpen) {
    for (const char* typed : {"0", "-2"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        bool stillOpen = false;
        whenShown([&](QWidget& w) {
            auto& f = static_cast<frmAddBoom&>(w);
            f.AftDiameter->setText(typed);
            f.OK->click();
            stillOpen = f.isVisible();
            f.AftDiameter->setText("1");
            f.Cancel->click();
        });
        BodyCommands::insertBoom(&design());
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(boxes.shown().size(), 1u);
        // The box the user is in is refused by its range; OK refuses any other by its own check.
        const std::string& said = boxes.shown()[0].text;
        EXPECT_TRUE(said == "Diameters and length must be greater than zero." ||
                    said == "Aft Diameter: enter a number from 0.03281 to 328.1 ft; \"" + std::string(typed) +
                                "\" is below that.")
            << said;
    }
    EXPECT_TRUE(design().nacelles.empty());
}

TEST_F(AddBoomDialog, TheCloseBoxCountsAsCancel) {
    whenShown([](QWidget& w) { w.close(); });
    BodyCommands::insertBoom(&design());
    EXPECT_TRUE(picking.prompts.empty());
    EXPECT_EQ(components.updates, 0);
}

TEST_F(AddBoomDialog, OkAskForThePointAndAddsTheBoom) {
    UnitSystems::SetMetricUnits();
    BodyCommands::closeForms();
    design().showSideView();
    picking.picks.push_back(cad::Point{4, 2, 0});   // side view, scale 2: (2, 0, 1) m
    typeSizes("1", "0.5", "3");
    log.clear();
    const int before = components.updates;
    BodyCommands::insertBoom(&design());
    EXPECT_EQ(picking.prompts, std::vector<std::string>{"Please select reference point for boom: "});
    ASSERT_EQ(design().nacelles.size(), 1u);
    const PointList want{{2, 1, 0}, {2 + 1e-6, 1.5, 0}, {5 - 1e-6, 1.25, 0}, {5, 1, 0}};
    EXPECT_EQ(boomBody(0).side_upper.points, want);
    const int updates = components.updates;
    EXPECT_EQ(updates, before + 1);   // once, at the step's end
    const std::size_t redraws = logged({"redraw"}).size();
    EXPECT_GE(redraws, 1u);

    // Esc at the prompt: no boom, but the components window and the drawing are refreshed
    whenShown([](QWidget& w) { static_cast<frmAddBoom&>(w).OK->click(); });
    BodyCommands::insertBoom(&design());
    EXPECT_EQ(design().nacelles.size(), 1u);
    EXPECT_GT(components.updates, updates);
    EXPECT_GT(logged({"redraw"}).size(), redraws);
}

TEST_F(AddBoomDialog, NothingWithoutADesign) {
    BodyCommands::insertBoom(nullptr);
    EXPECT_FALSE(BodyCommands::addBoomForm().isVisible());
}

TEST_F(AddBoomDialog, TheBoomIsANacelleWithoutEngineThatSavesAndReopens) {
    const ComponentFactories saved = componentFactories();
    installFuselageAndNacelles();   // the program's own boom maker
    UnitSystems::SetMetricUnits();
    BodyCommands::closeForms();
    design().showTopView();
    picking.picks.push_back(cad::Point{4, 2, 0});   // top view, scale 2: (2, 1, 0) m
    typeSizes("0.2", "0.1", "3");
    BodyCommands::insertBoom(&design());
    ASSERT_EQ(design().nacelles.size(), 1u);
    const auto* boom = dynamic_cast<const NacelleClass*>(design().nacelles[0].get());
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->myengine(), nullptr);
    const double wetted = boom->wetted_area();
    EXPECT_GT(wetted, 0.0);
    XData inserted;   // the insert's undo step holds the design with its boom, for undo and redo
    ASSERT_TRUE(inserted.loadVTLParameters(doc));
    EXPECT_EQ(inserted.getLongParam("Drawing.nNacelles", drawing::fileVersion), 1);

    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "boom.dxf").string();
    ASSERT_TRUE(doc.saveAs(path));
    XData x;
    ASSERT_TRUE(x.loadVTLParameters(doc));
    EXPECT_EQ(x.getLongParam("Drawing.nNacelles", drawing::fileVersion), 1);
    EXPECT_TRUE(x.isSet("Nacelle1.skinRoughness"));
    EXPECT_FALSE(x.isSet("Nacelle1.engineHandle"));

    otherDoc.open(path);
    ASSERT_TRUE(app.fileOpened(otherDoc));
    const drawing& reopened = *app.current_drawing();
    ASSERT_EQ(reopened.nacelles.size(), 1u);
    const auto* back = dynamic_cast<const NacelleClass*>(reopened.nacelles[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->myengine(), nullptr);
    EXPECT_DOUBLE_EQ(back->Length(), 3.0);
    EXPECT_NEAR(back->ref_point().x, 2.0, 1e-12);
    EXPECT_NEAR(back->ref_point().y, 1.0, 1e-12);
    EXPECT_NEAR(back->wetted_area(), wetted, 1e-9);
    otherDoc.close();
    componentFactories() = saved;
}
