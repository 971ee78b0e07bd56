// The "Aircraft Components" window in the loaded main window, over a design of
// real components: the tree's nodes, clicks that select, the menu and the edit.

#include "CommandsFixture.h"

#include "LiftingLine/IAirfoilList.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "components_window/InstallComponentsWindow.h"
#include "components_window/frmComponents.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/files/Paths.h"
#include "document/drawing.h"
#include "gear_cabin/EquipmentClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"
#include "propulsion/PropulsionComponents.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>

namespace {

struct RefreshCounter : IPropertiesForm {
    void RefreshProps(cad::SelectionSet* set) override { refreshes += set == nullptr; }
    void followSelection() override {}
    int refreshes = 0;
};

class ComponentsWindow : public CommandsFixture {
protected:
    void SetUp() override {
        installComponentsWindow();
        installLiftingSurfaces();
        installPropulsion();
        CommandsFixture::SetUp();
        ASSERT_EQ(app->airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
        app->fPropertiesForm = &properties;
        window->show();
        window->dockWindow("ComponentsWindow")->raise();
    }
    void TearDown() override {
        frmComponents::setEditor(nullptr);
        app->fPropertiesForm = nullptr;
        CommandsFixture::TearDown();
        componentFactories() = m_saved;
    }

    frmComponents& form() const { return dynamic_cast<frmComponents&>(*app->fComponentsForm); }
    QTreeWidget& tree() const { return *form().tree(); }

    /// A new design with a wing carrying only ailerons, a tail with elevator and trim flap,
    /// an engine without and one with a propeller, and two equipment items of one name.
    drawing& design() {
        app->newDrawing(doc());
        drawing& d = *app->current_drawing();
        d.params.CruiseSpeed = 60.0;
        wing = addSurface(d, "Low Wing", {2, 0, 0.5}, 10.0);
        wing->outboard_cs = controlSurface(*wing, "Ailerons", 1);
        LiftingSurfaceClass* tail = addSurface(d, "Stabilizer", {7, 0, 0.5}, 3.0);
        tail->inboard_cs = controlSurface(*tail, "Flaps", 4);
        tail->outboard_cs = controlSurface(*tail, "Elevator", 3);
        for (bool withProp : {false, true}) {
            auto rec = std::make_shared<EngineRecord>();
            rec->initializeCustomEngine("piston", 120000, 0);
            auto e = std::make_shared<EngineClass>();
            e->initialize(d, rec, {1, withProp ? 2.0 : 0.0, 0}, "Tractor");
            d.engines.push_back(e);
            if (withProp) {
                auto p = std::make_shared<PropellerClass>();
                p->initialize(d, e->ref_point, 1.93, 0.16, 2, 0.0, rec->max_power_thrust, *e);
                d.propellers.push_back(p);
            }
        }
        for (double x : {3.0, 4.0}) {
            auto item = std::make_shared<EquipmentClass>();
            item->initialize(d, "Battery", true, 12.0, 0.0, x, 0.2, -0.1, 0.3, 0.2, 0.4);
            d.equipment.push_back(item);
        }
        d.current_view = "TOP";
        form().updateForm(&d);
        return d;
    }
    LiftingSurfaceClass* addSurface(drawing& d, const std::string& name, Point3 at, double span) {
        auto component = std::make_shared<LiftingSurfaceComponent>();
        component->attach(d);
        d.wings.push_back(component);
        LiftingSurfaceClass& s = component->surface;
        s.initialize_wing(*s.mydocument, at, name, 0, 0, span, 1.5, d.wings.size() == 1 ? "AFTWING" : "HORIZTAIL", "",
                          nullptr);
        s.ls_name = name;
        return &s;
    }
    static std::unique_ptr<ControlSurfaceClass> controlSurface(LiftingSurfaceClass& s, const std::string& type, int code) {
        auto cs = std::make_unique<ControlSurfaceClass>();
        const bool inboard = code == 4;
        cs->initialize(s, type, 0.4, inboard ? 0.1 : 0.6, 0.25, 1.0, inboard, false, code, 1.0);
        return cs;
    }

    /// The tree as text: each node, its children in brackets.
    static std::string outline(QTreeWidgetItem* node) {
        std::string out = node->text(0).toStdString();
        if (node->childCount() == 0) return out;
        out += "[";
        for (int i = 0; i < node->childCount(); ++i) out += (i ? "," : "") + outline(node->child(i));
        return out + "]";
    }
    std::string outline() const {
        std::string out;
        for (int i = 0; i < tree().topLevelItemCount(); ++i) out += (i ? "|" : "") + outline(tree().topLevelItem(i));
        return out;
    }
    QTreeWidgetItem* node(const std::vector<int>& path) const {
        QTreeWidgetItem* n = tree().topLevelItem(path.at(0));
        for (std::size_t i = 1; i < path.size(); ++i) n = n->child(path[i]);
        return n;
    }
    void click(QTreeWidgetItem* n, Qt::MouseButton button = Qt::LeftButton) const {
        tree().scrollToItem(n);
        QTest::mouseClick(tree().viewport(), button, {}, tree().visualItemRect(n).center());
    }
    static std::vector<std::string> handles(const cad::SelectionSet& set) {
        std::vector<std::string> out;
        for (const cad::Entity* e : set.entities()) out.push_back(e->handle().text());
        std::sort(out.begin(), out.end());
        return out;
    }

    ComponentFactories m_saved = componentFactories();
    RefreshCounter properties;
    LiftingSurfaceClass* wing = nullptr;
};

}  // namespace

TEST_F(ComponentsWindow, TheTreeFollowsTheDesignAndEmptiesWithoutOne) {
    EXPECT_EQ(window->dockWindow("ComponentsWindow")->widget(), &form());
    EXPECT_EQ(tree().topLevelItemCount(), 0);   // loaded before any drawing
    app->newDrawing(doc());
    form().updateForm(app->current_drawing().get());
    EXPECT_EQ(outline(), "Airplane|Fuselage|Lifting Surfaces|Engines|Bodies|Fuel Tanks|Landing Gear|Fixed Equipment/Cargo");
    design();
    EXPECT_EQ(outline(),
              "Airplane|Fuselage|Lifting Surfaces[Low Wing[Ailerons],Stabilizer[Flaps,Elevator]]"
              "|Engines[Engine #1,Engine #2[Propeller #2]]|Bodies|Fuel Tanks|Landing Gear"
              "|Fixed Equipment/Cargo[Battery,Battery]");
    // a rebuild numbers afresh: the first engine gone, the other is number 1
    drawing& d = *app->current_drawing();
    d.engines.erase(d.engines.begin());
    form().updateForm(&d);
    EXPECT_NE(outline().find("Engines[Engine #1[Propeller #1]]"), std::string::npos);
    app->closeDrawing();
    EXPECT_EQ(tree().topLevelItemCount(), 0);
}

TEST_F(ComponentsWindow, ARebuildKeepsTheExpandedNodesAndTheSelectedComponent) {
    drawing& d = design();
    node({2})->setExpanded(true);      // Lifting Surfaces
    node({2, 1})->setExpanded(true);   // Stabilizer
    node({7})->setExpanded(true);      // Fixed Equipment/Cargo
    click(node({7, 1}));               // the second of the two of one name
    const auto expandedNodes = [this] {
        std::vector<std::string> out;
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it)
            if ((*it)->isExpanded()) out.push_back((*it)->text(0).toStdString());
        return out;
    };
    const std::vector<std::string> before = expandedNodes();
    ASSERT_EQ(before, (std::vector<std::string>{"Lifting Surfaces", "Stabilizer", "Fixed Equipment/Cargo"}));

    // As an undo rebuilds it: first without the design's components, then with them.
    form().updateForm(nullptr);
    form().updateForm(&d);
    EXPECT_EQ(expandedNodes(), before);
    ASSERT_EQ(tree().selectedItems().size(), 1);
    EXPECT_EQ(tree().selectedItems().front(), node({7, 1}));
    EXPECT_EQ(tree().currentItem(), node({7, 1}));
    EXPECT_EQ(form().nodeTarget(node({7, 1})).second, d.equipment[1].get());

    // What is gone is neither expanded nor selected; the rest stays as it was.
    d.equipment.pop_back();
    d.wings.pop_back();
    form().updateForm(&d);
    EXPECT_EQ(expandedNodes(), (std::vector<std::string>{"Lifting Surfaces", "Fixed Equipment/Cargo"}));
    EXPECT_TRUE(tree().selectedItems().empty());
}

// A step that leaves what the tree shows keeps its nodes; any other change of a node's text,
// of the component it stands for or of the nodes around it shows.
TEST_F(ComponentsWindow, AnUpdateKeepsTheNodesOnlyWhileTheyShowTheDesign) {
    drawing& d = design();
    const auto nodes = [this] {
        std::vector<const QTreeWidgetItem*> out;
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it) out.push_back(*it);
        return out;
    };
    const std::string shown = outline();
    // a mark no rebuilt node carries
    for (QTreeWidgetItemIterator it(&tree()); *it; ++it) (*it)->setData(0, Qt::UserRole, 1);
    auto& battery = dynamic_cast<EquipmentClass&>(*d.equipment[1]);
    battery.Weight += 5.0;   // a number the tree does not show
    form().updateForm(&d);
    EXPECT_EQ(outline(), shown);
    for (const QTreeWidgetItem* n : nodes()) EXPECT_EQ(n->data(0, Qt::UserRole).toInt(), 1) << n->text(0).toStdString();

    struct Case {
        const char* change;
        std::function<void()> make;
        std::string outline;
    };
    const std::vector<Case> cases{
        {"renamed", [&] { battery.Name = "Radio"; }, "Fixed Equipment/Cargo[Battery,Radio]"},
        {"replaced by an item of the same name",
         [&] {
             auto item = std::make_shared<EquipmentClass>();
             item->initialize(d, "Radio", true, 12.0, 0.0, 4.0, 0.2, -0.1, 0.3, 0.2, 0.4);
             d.equipment[1] = item;
         },
         "Fixed Equipment/Cargo[Battery,Radio]"},
        {"one more", [&] { d.equipment.push_back(d.equipment[0]); }, "Fixed Equipment/Cargo[Battery,Radio,Battery]"},
        {"an engine before another gone", [&] { d.engines.erase(d.engines.begin()); }, "Engines[Engine #1[Propeller #1]]|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        form().updateForm(&d);
        EXPECT_NE(outline().find(c.outline), std::string::npos) << outline();
        const QTreeWidgetItem* last = nodes().back();
        EXPECT_EQ(form().nodeTarget(last).second, d.equipment.back().get());
    }
    EXPECT_NE(outline(), shown);
}

TEST_F(ComponentsWindow, AClickSelectsTheComponentsLinesOfTheCurrentViewAGroupNothing) {
    design();
    cad::SelectionSet& grips = Actions::getMainSelectionSet();
    tree().expandAll();
    auto* ailerons = dynamic_cast<ControlSurfaceClass*>(wing->outboard_cs.get());
    ASSERT_TRUE(ailerons && ailerons->outline);

    click(node({2, 0, 0}));   // Low Wing / Ailerons
    EXPECT_EQ(handles(grips), std::vector<std::string>{ailerons->outline->handle()});
    EXPECT_EQ(properties.refreshes, 1);

    // the wing's own lines in the view replace the selection
    Actions::ClearGripSet(false);
    wing->selectEntities("TOP");
    const std::vector<std::string> wingLines = handles(grips);
    ASSERT_FALSE(wingLines.empty());
    ailerons->selectEntities("TOP");
    click(node({2, 0}));
    EXPECT_EQ(handles(grips), wingLines);
    EXPECT_EQ(properties.refreshes, 2);

    for (const std::vector<int>& path : {std::vector<int>{2}, std::vector<int>{0}}) {   // a group, the airplane
        click(node(path));
        EXPECT_EQ(handles(grips), wingLines);
        EXPECT_EQ(properties.refreshes, 2);
    }
}

TEST_F(ComponentsWindow, RightClickOffersTheEditDoubleClickEditsOnceWithoutExpanding) {
    std::vector<std::pair<drawing*, IComponent*>> edits;
    frmComponents::setEditor([&](drawing& d, IComponent* c) { edits.emplace_back(&d, c); });

    app->newDrawing(doc());
    app->closeDrawing();
    form().updateForm(nullptr);
    QTest::mouseClick(tree().viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form().popupMenu()->isVisible()) << "no drawing: not even the menu";

    drawing& d = design();
    QTreeWidgetItem* low = node({2, 0});
    tree().expandItem(node({2}));
    click(low, Qt::RightButton);
    EXPECT_TRUE(low->isSelected());
    ASSERT_TRUE(form().popupMenu()->isVisible());
    form().popupMenu()->actions().at(0)->trigger();
    form().popupMenu()->hide();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].second, d.wings.at(0).get());

    tree().scrollToItem(low);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(low).center());
    EXPECT_EQ(edits.size(), 2u) << "one edit per double click";
    EXPECT_FALSE(low->isExpanded());

    click(node({0}));   // the airplane edits the design
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(node({0})).center());
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[2], std::make_pair(&d, static_cast<IComponent*>(nullptr)));

    click(node({3}));   // a group edits nothing
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(node({3})).center());
    EXPECT_EQ(edits.size(), 3u);
}

// An edit that rebuilds the tree (a dialog adding or removing a component does) drops every
// node while the double click or the menu that started it is still being handled.
TEST_F(ComponentsWindow, AnEditThatRebuildsTheTreeFromInsideTheDoubleClickOrTheMenu) {
    drawing& d = design();
    int edits = 0;
    frmComponents::setEditor([&](drawing& draw, IComponent*) {
        ++edits;
        form().updateForm(&draw);
    });
    tree().expandItem(node({2}));
    QTreeWidgetItem* low = node({2, 0});
    click(low);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(low).center());
    EXPECT_EQ(edits, 1);
    click(node({0}), Qt::RightButton);
    ASSERT_TRUE(form().popupMenu()->isVisible());
    form().popupMenu()->actions().at(0)->trigger();
    form().popupMenu()->hide();
    EXPECT_EQ(edits, 2);
    click(node({1}));   // the rebuilt tree still selects
    EXPECT_EQ(outline().substr(0, 17), "Airplane|Fuselage");
    EXPECT_EQ(&d, app->current_drawing().get());
}

// The tree keeps the keys that move between its nodes; a typed letter, which would search the
// nodes, goes on to the command line once and gives the keyboard back to the drawing. Return
// edits the chosen node, shift+F10 and the Menu key show its menu; no other key the tree has no
// use for reaches the drawing, where Return or Space would run the last word again, Delete
// would delete the selection and an arrow would pan.
TEST_F(ComponentsWindow, KeysInTheTreeMoveEditOrTypeAWordAndRunNothingElse) {
    drawing& d = design();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* drawing = window->cadForm()->CAD();
    QString typed;
    int keys = 0;
    QObject::connect(&control().input(), &cad::CadInput::keyDown, [&](cad::CadKey& k) {
        typed += k.text;
        ++keys;
    });
    std::vector<std::pair<::drawing*, IComponent*>> edits;
    frmComponents::setEditor([&](::drawing& dr, IComponent* c) { edits.emplace_back(&dr, c); });
    const std::string below = tree().itemBelow(node({0}))->text(0).toStdString();
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* toDrawing;   // what the drawing is given, as typed
        int keysToDrawing;
        std::string currentAfter;
        bool edits;
        bool menu;
    } cases[] = {
        {"Down", Qt::Key_Down, {}, "", 0, below, false, false},
        {"a letter", Qt::Key_L, {}, "l", 1, "Airplane", false, false},   // a search would move to "Lifting Surfaces"
        {"Escape, which stops a command", Qt::Key_Escape, {}, "\x1b", 1, "Airplane", false, false},
        {"Space", Qt::Key_Space, {}, "", 0, "Airplane", false, false},
        {"Return", Qt::Key_Return, {}, "", 0, "Airplane", true, false},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "", 0, "Airplane", true, false},
        {"Delete", Qt::Key_Delete, {}, "", 0, "Airplane", false, false},
        {"Backspace", Qt::Key_Backspace, {}, "", 0, "Airplane", false, false},
        {"Up at the first node", Qt::Key_Up, {}, "", 0, "Airplane", false, false},
        {"F2", Qt::Key_F2, {}, "", 0, "Airplane", false, false},
        {"shift+F10", Qt::Key_F10, Qt::ShiftModifier, "", 0, "Airplane", false, true},
        {"the Menu key", Qt::Key_Menu, {}, "", 0, "Airplane", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click(node({0}));
        ASSERT_EQ(QApplication::focusWidget(), &tree());
        typed.clear();
        keys = 0;
        edits.clear();
        QTest::keyClick(&tree(), c.key, c.mods);
        EXPECT_EQ(typed.toStdString(), c.toDrawing);
        EXPECT_EQ(keys, c.keysToDrawing);
        EXPECT_EQ(tree().currentItem()->text(0).toStdString(), c.currentAfter);
        EXPECT_EQ(QApplication::focusWidget(), c.keysToDrawing ? drawing : static_cast<QWidget*>(&tree()));
        EXPECT_EQ(edits.size(), c.edits ? 1u : 0u);
        if (c.edits && !edits.empty()) {
            EXPECT_EQ(edits[0], std::make_pair(&d, static_cast<IComponent*>(nullptr)));
        }
        edits.clear();
        EXPECT_EQ(form().popupMenu()->isVisible(), c.menu);
        if (c.menu) {
            // its one item chosen: Return takes it
            QTest::keyClick(form().popupMenu(), Qt::Key_Return);
            EXPECT_EQ(edits.size(), 1u);
        }
        form().popupMenu()->hide();
    }

    // The menu asked for by the platform's keyboard event: at the chosen node, its item edits it.
    tree().expandItem(node({2}));
    QTreeWidgetItem* low = node({2, 0});
    click(low);
    edits.clear();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), tree().mapToGlobal(QPoint()));
    QApplication::sendEvent(&tree(), &menuKey);
    ASSERT_TRUE(form().popupMenu()->isVisible());
    EXPECT_TRUE(form().popupMenu()->geometry().contains(
        tree().viewport()->mapToGlobal(tree().visualItemRect(low).bottomLeft()) + QPoint(1, 1)));
    form().popupMenu()->actions().at(0)->trigger();
    form().popupMenu()->hide();
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].second, d.wings.at(0).get());
}
