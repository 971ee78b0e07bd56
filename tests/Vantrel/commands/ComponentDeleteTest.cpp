// DELETE on a real design: the outline of a control surface takes only the control
// surface off its wing, the wing's outline the wing with its control surfaces, and
// UNDO brings them back with the design.

#include "CommandsFixture.h"
#include "WingWithControls.h"

#include "LiftingLine/IAirfoilList.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/files/Paths.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"

using ParseCommands::runCommand;

class ComponentDelete : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        installLiftingSurfaces();
        ASSERT_EQ(app->airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
        app->newDrawing(doc());
        drawing& d = *app->current_drawing();
        d.params.GrossWeight = 1000.0;   // a design with a wing is weighed from its gross weight
        addWingWithFlapAndAilerons(d);
        d.checkpoint();
        doc().clearUndo();
    }
    void TearDown() override {
        CommandsFixture::TearDown();
        componentFactories() = m_saved;
    }
    static LiftingSurfaceClass& wing() { return *LiftingSurfaceComponent::surfaceOf(theApp->current_drawing()->wings.at(0).get()); }
    /// A horizontal tail behind the wing, so that the wing is not the design's last surface.
    static void addTail(drawing& d) {
        auto tail = std::make_shared<LiftingSurfaceComponent>();
        tail->attach(d);
        d.wings.push_back(tail);
        tail->surface.initialize_ht(*tail->surface.mydocument, {7, 0, 0.5}, "Conventional", 0, 0, 3.0, 0.8, 0);
    }
    static std::string outlineOf(const std::unique_ptr<IControlSurface>& cs) {
        return dynamic_cast<const ControlSurfaceClass&>(*cs).outline->handle();
    }

    ComponentFactories m_saved = componentFactories();
};

TEST_F(ComponentDelete, ControlSurfaceOutlineTakesOnlyTheControlSurfaceAndUndoBringsItBack) {
    auto* ailerons = dynamic_cast<ControlSurfaceClass*>(wing().outboard_cs.get());
    ASSERT_TRUE(ailerons && ailerons->outline);
    const std::string outline = ailerons->outline->handle();
    const PointList drawn = ailerons->outline->coordinates();
    const std::string wingOutline = wing().top_outline->handle();
    ailerons->selectEntities("TOP");   // as a click in the components window does
    ASSERT_EQ(Actions::getMainSelectionSet().count(), 1);

    runCommand("DELETE", "", true);
    EXPECT_EQ(wing().outboard_cs, nullptr);
    ASSERT_NE(wing().inboard_cs, nullptr);
    EXPECT_EQ(doc().findEntity(outline), nullptr);
    EXPECT_NE(doc().findEntity(wingOutline), nullptr);
    EXPECT_EQ(theApp->current_drawing()->wings.size(), 1u);
    EXPECT_EQ(Actions::getMainSelectionSet().count(), 0);

    runCommand("UNDO", "", true);
    ASSERT_EQ(theApp->current_drawing()->wings.size(), 1u);
    ASSERT_TRUE(wing().outboard_cs && wing().inboard_cs);
    const auto& back = dynamic_cast<const ControlSurfaceClass&>(*wing().outboard_cs);
    EXPECT_EQ(back.csType(), "Ailerons");
    EXPECT_NEAR(back.Span, 0.4, 1e-12);
    ASSERT_TRUE(back.outline && back.outline->valid());   // reading the design again may draw it anew
    const PointList again = back.outline->coordinates();
    ASSERT_EQ(again.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(again[i].x, drawn[i].x, 1e-9);
        EXPECT_NEAR(again[i].y, drawn[i].y, 1e-9);
    }
}

// The wing's outline deletes the wing, and the wing ends its control surfaces; with a
// control surface picked as well, in either order, it still goes once, with the wing.
TEST_F(ComponentDelete, WingTakesItsControlSurfacesAlongWhicheverIsPickedFirst) {
    addTail(*app->current_drawing());
    app->current_drawing()->checkpoint();
    doc().clearUndo();
    for (const bool controlFirst : {false, true}) {
        const std::string label = controlFirst ? "control surface picked first" : "wing only";
        auto* ailerons = dynamic_cast<ControlSurfaceClass*>(wing().outboard_cs.get());
        ASSERT_NE(ailerons, nullptr) << label;
        const std::string controls[] = {outlineOf(wing().inboard_cs), outlineOf(wing().outboard_cs)};
        const std::string wingOutline = wing().top_outline->handle();
        Actions::ClearGripSet(false);
        if (controlFirst) ailerons->selectEntities("TOP");
        Actions::selectEntity(wing().top_outline->entity());
        ASSERT_EQ(Actions::getMainSelectionSet().count(), controlFirst ? 2 : 1) << label;

        runCommand("DELETE", "", true);
        const drawing& d = *theApp->current_drawing();
        ASSERT_EQ(d.wings.size(), 1u) << label;
        EXPECT_EQ(LiftingSurfaceComponent::surfaceOf(d.wings[0].get())->ls_type, "HORIZTAIL") << label;
        EXPECT_EQ(doc().findEntity(wingOutline), nullptr) << label;
        for (const std::string& handle : controls) EXPECT_EQ(doc().findEntity(handle), nullptr) << label;

        runCommand("UNDO", "", true);
        ASSERT_EQ(theApp->current_drawing()->wings.size(), 2u) << label;
        ASSERT_TRUE(wing().inboard_cs && wing().outboard_cs) << label;
        EXPECT_EQ(dynamic_cast<const ControlSurfaceClass&>(*wing().outboard_cs).csType(), "Ailerons") << label;
    }
}
