// The component words in the loaded main window over the wizard's sized design:
// which dialog EDITCOMPONENT and the components window open, with what, and the
// undo step each add and edit leaves. The dialogs are fakes recording their calls,
// except where a test names the program's own.

#include "AnswerWindow.h"
#include "CommandsFixture.h"
#include "WizardDefaults.h"

#include "LiftingLine/IAirfoilList.h"
#include "analysis/InstallAnalysis.h"
#include "cad/model/Entity.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "components_window/ComponentCommands.h"
#include "components_window/ComponentEditors.h"
#include "components_window/ComponentNodes.h"
#include "components_window/InstallComponentsWindow.h"
#include "components_window/frmComponents.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/files/Paths.h"
#include "core/settings/UnitSystems.h"
#include "document/DesignEditGroup.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "fuselage/FuselageClass.h"
#include "fuselage/FuselageComponents.h"
#include "fuselage/NacelleClass.h"
#include "gear_cabin/CabinClass.h"
#include "gear_cabin/GearCabinComponents.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"
#include "propulsion/PropulsionComponents.h"
#include "sizing/Sizing.h"
#include "ui/MessageBoxRecorder.h"
#include "wing_dialogs/InstallWingDialogs.h"
#include "wing_dialogs/LiftingSurfaceProps.h"
#include "wing_dialogs/frmAddLiftingSurface.h"

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using ParseCommands::runCommand;

namespace {

using components_window::ComponentEditors;
using components_window::componentEditors;

/// One call of a dialog of the table: its slot and the objects it was given.
struct Opened {
    // Name of the slot that was called, spelled as the fakes in SetUp write it, such as
    // "landingGear"; a test's expected text has to match it exactly.
    std::string dialog;
    // Addresses in the order of the slot's parameters. They are only compared and printed, never
    // followed, so a null argument is recorded like any other.
    std::vector<const void*> objects;
    // Says which of a wing's two control surfaces was meant, "inboard" or "outboard"; the fakes
    // for the other slots leave it empty.
    std::string which;
    // Compares slot, addresses and side, so comparing two vectors of Opened also checks how many
    // dialogs opened and in which order.
    bool operator==(const Opened&) const = default;
};

// GoogleTest prints a failed comparison through this. An outboard control surface reads as
// "controlSurface(", two addresses, then "outboard)".
std::ostream& operator<<(std::ostream& out, const Opened& o) {
    out << o.dialog << "(";
    for (const void* p : o.objects) out << p << " ";
    return out << o.which << ")";
}

/// The drawing window's control, counting its redraws.
struct RedrawCounter final : ICadControl {
    // Keeps a reference, not a copy, so the wrapped control has to outlive the counter.
    explicit RedrawCounter(ICadControl& c) : inner(c) {}
    cad::Document& activeDocument() override { return inner.activeDocument(); }
    // Counts first, then passes the call on, so the drawing is still redrawn while a test counts.
    void redraw() override {
        ++redraws;
        inner.redraw();
    }
    void regen() override { inner.regen(); }
    void zoomExtents() override { inner.zoomExtents(); }
    void setScreenUpdates(bool on) override { inner.setScreenUpdates(on); }
    void cancelCommand() override { inner.cancelCommand(); }
    int runningCommands() const override { return inner.runningCommands(); }
    void endPendingInput() override { inner.endPendingInput(); }
    cad::CadControl* control() override { return inner.control(); }
    std::optional<cad::Point> getPoint(const std::string& prompt) override { return inner.getPoint(prompt); }
    ICadControl& inner;
    int redraws = 0;
};

// Fixture that loads the main window with its component parts installed and then replaces the
// table of dialogs by fakes that append to opened. The table and the factories are shared by the
// whole program, so their earlier contents are copied when the fixture is constructed, before
// SetUp changes them, and put back in TearDown.
class ComponentCommands : public CommandsFixture {
protected:
    void SetUp() override {
        installComponentsWindow();
        installLiftingSurfaces();
        installPropulsion();
        installGearCabin();
        installFuselageAndNacelles();
        installAnalysis();
        CommandsFixture::SetUp();
        // Has to come before the fakes are assigned below: the last assignment to a slot wins, so
        // the fakes replace whatever the table held until then.
        installComponentCommands();
        // Lengths typed into a dialog count as metres from here on; the span test enters "14" and
        // expects 14.0.
        UnitSystems::SetMetricUnits();
        // A failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_EQ(app->airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
        window->show();
        ComponentEditors& e = componentEditors();
        // The fakes capture this fixture, so they must not stay in the table after the test;
        // TearDown overwrites them with the saved editors.
        e.design = [this] { opened.push_back({"design", {}, ""}); };
        e.controlSurface = [this](ControlSurfaceClass* cs, LiftingSurfaceClass& ls, const std::string& which) {
            opened.push_back({"controlSurface", {cs, &ls}, which});
        };
        e.engine = [this](EngineClass* x) { opened.push_back({"engine", {x}, ""}); };
        e.propeller = [this](PropellerClass* x) { opened.push_back({"propeller", {x}, ""}); };
        e.fuselage = [this](FuselageClass* f, CabinClass* c) { opened.push_back({"fuselage", {f, c}, ""}); };
        e.nacelle = [this](NacelleClass* x) { opened.push_back({"nacelle", {x}, ""}); };
        e.fuelTank = [this](FuelTankClass* t, LiftingSurfaceClass* ls) { opened.push_back({"fuelTank", {t, ls}, ""}); };
        e.landingGear = [this](LandingGearClass* x) { opened.push_back({"landingGear", {x}, ""}); };
        e.liftingSurface = [this](LiftingSurfaceClass& ls) { opened.push_back({"liftingSurface", {&ls}, ""}); };
        e.equipment = [this](EquipmentClass& x) { opened.push_back({"equipment", {&x}, ""}); };
        // The add slots start empty. A test that gets as far as an add dialog fills its slot
        // itself or calls installWingDialogs first.
        e.addEngine = e.addEquipment = e.addLiftingSurface = nullptr;
    }
    void TearDown() override {
        // Done before the base class tears down, so no slot still points into this fixture by
        // then. The factories go back only after the base has finished.
        componentEditors() = m_editors;
        frmComponents::setEditor(nullptr);
        CommandsFixture::TearDown();
        componentFactories() = m_factories;
    }

    // The cast is to a reference, so a form of another class throws std::bad_cast instead of
    // giving null.
    frmComponents& form() const { return dynamic_cast<frmComponents&>(*app->fComponentsForm); }

    /// The wizard's defaults sized and laid out, in the top view with nothing to undo.
    drawing& sizedDesign() {
        app->newDrawing(doc());
        drawing& d = *app->current_drawing();
        sizing_test::applyWizardDefaults(d.params);
        EXPECT_TRUE(Sizing::CalcSizing(d, app->engines(), sf()).has_value());
        if (d.current_view != "TOP") d.showTopView();
        form().updateForm(&d);
        // Has to be last, since the steps above may leave undo steps. Tests rely on the empty
        // stack: after one UNDO they expect canUndo() to be false, which proves that the action
        // took exactly one step.
        doc().clearUndo();
        return d;
    }
    static LiftingSurfaceClass& surface(const drawing& d, std::size_t i) {
        // Throws when there is no wing i or when it is another kind of component. The reference
        // points into the component and lasts only as long as it does.
        return dynamic_cast<LiftingSurfaceComponent&>(*d.wings.at(i)).surface;
    }
    /// The component's entities in the current view, in the order the window selects them.
    std::vector<cad::Entity*> entitiesOf(IComponent& c) const {
        // Borrows the program's main selection set as scratch space and clears it before and
        // after. A selection made earlier is lost, so call this first and select() afterwards.
        Actions::ClearGripSet(false);
        components_window::selectComponentEntities(c, app->current_drawing()->current_view);
        std::vector<cad::Entity*> out = Actions::getMainSelectionSet().entities();
        Actions::ClearGripSet(false);
        return out;
    }
    // Keeps the order of the vector, which matters because EDITCOMPONENT goes by the first
    // selected entity that belongs to a component.
    static void select(const std::vector<cad::Entity*>& entities) {
        Actions::ClearGripSet(false);
        for (cad::Entity* e : entities) Actions::selectEntity(e);
    }
    // Identifies what is drawn by handle alone, so it notices entities added or removed but not
    // one changed in place; drawn() is for that.
    std::set<std::string> handles() const {
        std::set<std::string> out;
        for (const cad::Entity* e : doc().modelSpace().entities()) out.insert(e->handle().text());
        return out;
    }
    /// Each entity's whole value by handle: the drawing as a redraw may change it in place.
    std::map<std::string, cad::EntityValue> drawn() const {
        std::map<std::string, cad::EntityValue> out;
        for (const cad::Entity* e : doc().modelSpace().entities()) out.emplace(e->handle().text(), e->value());
        return out;
    }
    QTreeWidgetItem* node(const QString& text) const {
        // Searches all levels of the tree and takes the first exact match, or null when there is
        // none. A rebuild may delete the items, so look a node up again after one instead of
        // keeping the pointer.
        const auto found = form().tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void doubleClick(QTreeWidgetItem* n) const {
        QTreeWidget& tree = *form().tree();
        // Scrolls first because the click goes to a point in the viewport, and a node outside the
        // visible part could not be hit there.
        tree.scrollToItem(n);
        const QPoint at = tree.visualItemRect(n).center();
        // Qt's item views treat a double click as an edit of the item only if that item was
        // pressed before, so a plain click precedes it, as with a real mouse.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    }
    /// Runs script once the next modal dialog shows.
    static void whenShown(std::function<void(QWidget&)> script) { testing_support::whenModalUp<QWidget>(std::move(script)); }

    ComponentEditors m_editors = componentEditors();
    ComponentFactories m_factories = componentFactories();
    ui::MessageBoxRecorder boxes;
    // Calls in the order they came. Tests clear it between steps so that each comparison sees only
    // its own step.
    std::vector<Opened> opened;
};

}  // namespace

TEST_F(ComponentCommands, EditComponentOpensTheDialogOfTheFirstSelectedEntitysComponent) {
    drawing& d = sizedDesign();
    LiftingSurfaceClass& wing = surface(d, 0);
    auto* fuselage = dynamic_cast<FuselageClass*>(d.Fuselage.get());
    auto* cabin = dynamic_cast<CabinClass*>(d.Cabin.get());
    auto* gear = dynamic_cast<LandingGearClass*>(d.landing_gear.get());
    auto* engine = dynamic_cast<EngineClass*>(d.engines.at(0).get());
    auto* inboard = dynamic_cast<ControlSurfaceClass*>(wing.inboard_cs.get());
    auto* outboard = dynamic_cast<ControlSurfaceClass*>(wing.outboard_cs.get());
    // The casts above give null for a missing part or another class; stopping here keeps the cases
    // from dereferencing one.
    ASSERT_TRUE(fuselage && cabin && gear && engine && inboard && outboard);
    // An entity that belongs to no component, used alone and in front of a gear entity to show
    // that such entities are passed over.
    cad::Entity& line = doc().add(cad::LineData{{-50, -50, 0}, {-40, -40, 0}});
    doc().clearUndo();

    // Taken when a case runs: an edit's read-back redraws the components' entities.
    const auto first = [this](IComponent& c) { return entitiesOf(c).at(0); };
    // The image the mirroring keeps of a symmetric surface's entity: drawn, but no component's.
    const auto mirrorImageOf = [this](const cad::Entity& source) {
        XData marks;
        marks.readXData(source);
        // The source entity carries its image's handle under "MObject". A missing image must be
        // reported here: the empty selection returned instead would give the result this case
        // expects anyway, and the case would pass without testing anything.
        cad::Entity* image = doc().findEntity(marks.getParam("MObject"));
        if (!image) ADD_FAILURE() << "the entity has no mirror image";
        return image ? std::vector{image} : std::vector<cad::Entity*>{};
    };
    // An empty expected list has a second meaning: no component was found, so the components
    // window must have been shown instead of a dialog.
    struct Case {
        const char* what;
        std::function<std::vector<cad::Entity*>()> selection;
        std::vector<Opened> expected;
    };
    const std::vector<Case> cases = {
        {"a cabin entity", [&] { return std::vector{first(*cabin)}; }, {{"fuselage", {fuselage, cabin}, ""}}},
        {"a fuselage entity", [&] { return std::vector{first(*fuselage)}; }, {{"fuselage", {fuselage, cabin}, ""}}},
        {"a wing entity, then a fuselage entity", [&] { return std::vector{first(*d.wings.at(0)), first(*fuselage)}; },
         {{"liftingSurface", {&wing}, ""}}},
        {"a plain line, then a gear entity", [&] { return std::vector{&line, first(*gear)}; },
         {{"landingGear", {gear}, ""}}},
        {"the inboard control surface", [&] { return std::vector{first(*inboard)}; },
         {{"controlSurface", {inboard, &wing}, "inboard"}}},
        {"the outboard control surface", [&] { return std::vector{first(*outboard)}; },
         {{"controlSurface", {outboard, &wing}, "outboard"}}},
        {"an engine entity", [&] { return std::vector{first(*engine)}; }, {{"engine", {engine}, ""}}},
        {"only a plain line", [&] { return std::vector{&line}; }, {}},
        {"the wing's mirror image", [&] { return mirrorImageOf(*first(*d.wings.at(0))); }, {}},
        {"nothing", [] { return std::vector<cad::Entity*>{}; }, {}},
    };
    QDockWidget* dock = window->dockWindow("ComponentsWindow");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each case, so that finding it visible afterwards means this run of the
        // word showed it.
        dock->hide();
        select(c.selection());
        opened.clear();
        runCommand("EDITCOMPONENT", "", true);
        EXPECT_EQ(opened, c.expected);
        EXPECT_EQ(dock->isVisible(), c.expected.empty()) << "the window is shown only when no component is selected";
    }
    EXPECT_FALSE(doc().canUndo()) << "no dialog changed anything";
}

TEST_F(ComponentCommands, TheWindowEditsItsNodesObjectTheAirplaneTheDesignWhateverIsSelected) {
    drawing& d = sizedDesign();
    // A wing line stays selected on purpose: if the window went by the selection instead of the
    // node, the airplane's node would open the wing's dialog.
    select({entitiesOf(*d.wings.at(0)).at(0)});
    doubleClick(node("Airplane"));
    EXPECT_EQ(opened, (std::vector<Opened>{{"design", {}, ""}}));

    opened.clear();
    doubleClick(node("Engines"));   // a group heading
    doubleClick(node("Landing Gear"));
    // The wing's node has a place on screen to click only once its parent is expanded.
    form().tree()->expandItem(node("Lifting Surfaces"));
    QTreeWidgetItem* wingNode = node(QString::fromStdString(surface(d, 0).ls_name));
    // A node without children could not expand, and the isExpanded() check below would then prove
    // nothing.
    ASSERT_GT(wingNode->childCount(), 0);
    doubleClick(wingNode);
    EXPECT_EQ(opened, (std::vector<Opened>{{"landingGear", {d.landing_gear.get()}, ""},
                                           {"liftingSurface", {&surface(d, 0)}, ""}}));
    EXPECT_FALSE(wingNode->isExpanded());

    // without a design neither the word nor the window opens anything
    app->closeDrawing();
    window->dockWindow("ComponentsWindow")->hide();
    opened.clear();
    runCommand("EDITCOMPONENT", "", true);
    runCommand("INSERTWING", "", true);
    Actions::editComponentProperties(d, nullptr);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(window->dockWindow("ComponentsWindow")->isVisible());
}

TEST_F(ComponentCommands, AnEditOfTheDesignsNumbersAloneIsOneUndoStep) {
    drawing& d = sizedDesign();
    d.checkpoint();   // the sized numbers in the block, as a sizing command leaves them
    doc().clearUndo();
    const double cruise = d.params.CruiseSpeed;
    // Changes the number without touching an entity, so the undo step has to come from the edit
    // itself and not from something drawn.
    componentEditors().design = [&d] { d.params.CruiseSpeed += 10.0; };   // no redraw, as the design dialog
    doubleClick(node("Airplane"));
    EXPECT_NEAR(app->current_drawing()->params.CruiseSpeed, cruise + 10.0, 1e-9);
    ASSERT_TRUE(doc().canUndo());
    runCommand("UNDO", "", true);
    EXPECT_NEAR(app->current_drawing()->params.CruiseSpeed, cruise, 1e-9);   // the block keeps 15 digits
    EXPECT_FALSE(doc().canUndo()) << "the edit was one step of its own";
    runCommand("REDO", "", true);
    EXPECT_NEAR(app->current_drawing()->params.CruiseSpeed, cruise + 10.0, 1e-9);
}

// The add dialog draws an engine with its propeller and nacelle, as the add-engine dialog
// does; the whole addition is one step, also of the design.
TEST_F(ComponentCommands, AnAddedEngineWithPropellerAndNacelleIsOneUndoStep) {
    sizedDesign();
    // Looks up the current drawing on each call instead of holding a reference, because it is also
    // called after UNDO and REDO.
    auto counts = [this] {
        const drawing& d = *app->current_drawing();
        return std::vector<std::size_t>{d.engines.size(), d.propellers.size(), d.nacelles.size()};
    };
    const std::set<std::string> before = handles();
    const std::vector<std::size_t> countsBefore = counts();
    const int nodesBefore = node("Engines")->childCount();
    componentEditors().addEngine = [this] {
        drawing& d = *app->current_drawing();
        const DesignEditGroup step(d);   // as every add dialog makes its component
        auto rec = std::make_shared<EngineRecord>();
        rec->initializeCustomEngine("piston", 120000, 0);
        auto engine = std::make_shared<EngineClass>();
        engine->initialize(d, rec, {0.5, 3.0, 0.8}, "Tractor");
        d.engines.push_back(engine);
        auto prop = std::make_shared<PropellerClass>();
        d.propellers.push_back(prop);
        // The propeller and the nacelle both take the engine, and the propeller takes the record's
        // max_power_thrust, so record and engine have to be initialized first.
        prop->initialize(d, {0.5, 3.0, 0.8}, 1.9, 0.16, 2, 0.0, rec->max_power_thrust, *engine);
        auto nacelle = std::make_shared<NacelleClass>();
        nacelle->initialize(d, {0.6, 3.0, 0.8}, 1.5, *engine);
        d.nacelles.push_back(nacelle);
        form().updateForm(&d);
    };
    runCommand("INSERTENGINE", "", true);
    const std::set<std::string> added = handles();
    // If nothing had been drawn, the comparison with before after the UNDO would hold without
    // testing anything.
    ASSERT_GT(added.size(), before.size());
    EXPECT_EQ(counts(), (std::vector<std::size_t>{countsBefore[0] + 1, countsBefore[1] + 1, countsBefore[2] + 1}));

    runCommand("UNDO", "", true);
    EXPECT_EQ(handles(), before);
    EXPECT_EQ(counts(), countsBefore);
    EXPECT_EQ(node("Engines")->childCount(), nodesBefore);
    EXPECT_FALSE(doc().canUndo()) << "one step took it all";

    runCommand("REDO", "", true);
    EXPECT_EQ(handles(), added);
    EXPECT_EQ(counts(), (std::vector<std::size_t>{countsBefore[0] + 1, countsBefore[1] + 1, countsBefore[2] + 1}));
    EXPECT_EQ(node("Engines")->childCount(), nodesBefore + 1);

    // an add dialog cancelled leaves no step
    componentEditors().addEquipment = [] {};
    // Leaves the undo stack empty and one step to redo. A new step would discard that redo step,
    // so canRedo() below shows that the cancelled dialog left none.
    runCommand("UNDO", "", true);
    runCommand("INSERTEQUIPMENT", "", true);
    EXPECT_TRUE(doc().canRedo()) << "the redo step is still there";
    EXPECT_FALSE(doc().canUndo());
}

TEST_F(ComponentCommands, InsertWingCancelledAtThePickAddsNothingAndRebuildsTheTree) {
    // Fills the wing slots, which SetUp left empty or faked, with the program's own dialogs; the
    // script below casts to one of them.
    installWingDialogs();
    drawing& d = sizedDesign();
    // Puts one known step on the stack, so that a step wrongly added by the cancelled insert would
    // be the one the UNDO below takes.
    runCommand("SIDEVIEW", "", true);
    ASSERT_TRUE(doc().canUndo());
    const std::size_t wings = d.wings.size();
    const std::set<std::string> before = handles();
    node("Airplane")->setText(0, "stale");   // gone when the tree is rebuilt
    RedrawCounter counter(*app->CAD);
    // The counter is a local object, so app->CAD must point to the original control again before
    // the test ends; that is done right after the command.
    app->CAD = &counter;
    // Registered before the command runs, because the modal dialog blocks until it is closed. OK
    // leads on to the pick of the reference point, which the Escape given below then cancels.
    whenShown([](QWidget& w) { dynamic_cast<frmAddLiftingSurface&>(w).OK->click(); });
    withAnswers({kEscape}, [] { runCommand("INSERTWING", "", true); });
    app->CAD = &counter.inner;
    // The prompt in the history proves that the command got as far as the pick and did not stop
    // earlier.
    EXPECT_NE(history().find("Please select reference point for lifting surface: "), std::string::npos) << history();
    EXPECT_EQ(d.wings.size(), wings);
    EXPECT_EQ(handles(), before);
    EXPECT_NE(node("Airplane"), nullptr) << "the tree was rebuilt";
    EXPECT_GT(counter.redraws, 0);
    runCommand("UNDO", "", true);   // the view switch is still the last step
    EXPECT_EQ(app->current_drawing()->current_view, "TOP");
    EXPECT_FALSE(doc().canUndo());
}

TEST_F(ComponentCommands, AWingsSpanEditedIsOneStepAnUntouchedOrCancelledDialogNone) {
    installWingDialogs();
    sizedDesign();
    runCommand("SIDEVIEW", "", true);
    runCommand("TOPVIEW", "", true);
    runCommand("UNDO", "", true);
    runCommand("REDO", "", true);   // the view switch back to the top view is the last step
    const double span = surface(*app->current_drawing(), 0).Span;

    // Selects the wing anew each time, since the undo and redo between the calls may replace its
    // entities, and sets up the script before the command opens the dialog.
    const auto edit = [this](std::function<void(LiftingSurfaceProps&)> script) {
        select({entitiesOf(*app->current_drawing()->wings.at(0)).at(0)});
        whenShown([script](QWidget& w) { script(dynamic_cast<LiftingSurfaceProps&>(w)); });
        runCommand("EDITCOMPONENT", "", true);
    };
    edit([](LiftingSurfaceProps& f) { f.Cancel->click(); });
    edit([](LiftingSurfaceProps& f) { f.OK->click(); });
    edit([](LiftingSurfaceProps& f) { f.close(); });
    // The three dialogs above were left by Cancel, by OK with nothing changed and by closing. Had
    // one of them added a step, this UNDO would take that step and the view would still be "TOP".
    runCommand("UNDO", "", true);
    EXPECT_EQ(app->current_drawing()->current_view, "SIDE") << "no step was added in front of the view switch";
    runCommand("REDO", "", true);

    const std::map<std::string, cad::EntityValue> before = drawn();
    edit([](LiftingSurfaceProps& f) {
        f.PropTabs->setCurrentIndex(1);
        f.Span->setText("14");   // metres, the total span of a symmetric wing
        f.OK->click();
    });
    EXPECT_NEAR(surface(*app->current_drawing(), 0).Span, 14.0, 1e-9);
    // Makes sure the edit changed the drawing, so that finding it equal to before after the UNDO
    // means something.
    EXPECT_NE(drawn(), before);
    runCommand("UNDO", "", true);
    EXPECT_DOUBLE_EQ(surface(*app->current_drawing(), 0).Span, span);
    EXPECT_EQ(drawn(), before) << "the outline as it was";
    EXPECT_EQ(app->current_drawing()->current_view, "TOP");
    runCommand("REDO", "", true);
    EXPECT_NEAR(surface(*app->current_drawing(), 0).Span, 14.0, 1e-9);
}
