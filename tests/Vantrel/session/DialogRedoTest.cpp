// A component dialog's OK as one undo step: UNDO takes the edit back, a report looks at the
// design, REDO gives back exactly the edited drawing and design (no entity drawn twice, no
// value of before), and a dialog cancelled after the UNDO keeps the redo step. The dialog is
// opened by the edit command and, as the user opens it, by a double-click on its node in
// "Aircraft Components", whose first click selects the component's entities.

#include "ProgramSession.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "component_dialogs/FuselageProps.h"
#include "component_dialogs/PropellerProps.h"
#include "cad/model/SelectionSet.h"
#include "components_window/ComponentCommands.h"
#include "components_window/frmComponents.h"
#include "core/drawing/CadLookup.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "gear_cabin/CabinClass.h"
#include "propulsion/PropellerClass.h"
#include "components_window/ComponentEditors.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "wing_dialogs/LiftingSurfaceProps.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

using session::ProgramSession;
using session::Snapshot;

namespace {

struct DialogEdit {
    const char* name;
    /// The component whose dialog is edited, as the components window hands it over.
    std::function<IComponent*(drawing&)> component;
    /// Types the new value into the dialog; returns its OK.
    std::function<QPushButton*(QWidget&)> edit;
    /// The edited value as the design holds it.
    std::function<double(drawing&)> value;
    /// The read-only word between UNDO and REDO.
    const char* look;
};

const DialogEdit edits[] = {
    {"fuselage passengers", [](drawing& d) { return d.Fuselage.get(); },
     [](QWidget& w) {
         auto& f = dynamic_cast<FuselageProps&>(w);
         f.NumberOfPassengers->setText("4");
         return f.OK;
     },
     [](drawing& d) { return double(dynamic_cast<CabinClass&>(*d.Cabin).nPassengers()); }, "DESIGNSUMMARY"},
    {"propeller diameter", [](drawing& d) { return d.propellers.front().get(); },
     [](QWidget& w) {
         auto& f = dynamic_cast<PropellerProps&>(w);
         f.Diameter->setText("7");   // feet: a light airplane's propeller
         return f.OK;
     },
     [](drawing& d) { return dynamic_cast<PropellerClass&>(*d.propellers.front()).radius; }, "WEIGHTANDBALANCEREPORT"},
    {"wing span", [](drawing& d) { return d.wings.front().get(); },
     [](QWidget& w) {
         auto& f = dynamic_cast<LiftingSurfaceProps&>(w);
         f.Span->setText("31");
         return f.OK;
     },
     [](drawing& d) { return d.wings.front()->span(); }, "GEOMETRYREPORT"},
};

using Opener = void (*)(ProgramSession&, const DialogEdit&, std::function<void(QWidget&)>);

void openByCommand(ProgramSession& s, const DialogEdit& e, std::function<void(QWidget&)> script) {
    s.dialog(std::move(script)).act(std::string(e.name) + " dialog", [&s, &e] {
        drawing& d = *s.design();
        Actions::editComponentProperties(d, e.component(d));
    });
}

/// What the window system sends for a double-click on the component's node: press, release,
/// press as a double-click (the dialog opens and is answered here), release.
void openByDoubleClick(ProgramSession& s, const DialogEdit& e, std::function<void(QWidget&)> script) {
    auto& form = dynamic_cast<frmComponents&>(*theApp->fComponentsForm);
    QTreeWidget& tree = *form.tree();
    int gripped = -1;
    s.dialog([&s, &gripped, script = std::move(script)](QWidget& w) {
         gripped = s.document().selectionSet(Functions::kGripSelectionSet).count();
         script(w);
     }).act(std::string("double-click ") + e.name + " in Aircraft Components", [&] {
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(&tree); *it && !node; ++it)
            if (form.nodeTarget(*it).second == e.component(*s.design())) node = *it;
        ASSERT_TRUE(node);
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
        tree.scrollToItem(node);
        const QPoint at = tree.visualItemRect(node).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
    });
    ASSERT_GT(gripped, 0) << "no dialog came up, or the first click selected nothing";
}

void editUndoRedoCancel(const DialogEdit& e, Opener open) {
    SCOPED_TRACE(e.name);
    try {
            ProgramSession s;
            s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE");
            const Snapshot before = s.snapshot();
            const double valueBefore = e.value(*s.design());
            open(s, e, [&e](QWidget& w) { e.edit(w)->click(); });
            const Snapshot edited = s.snapshot();
            const double valueEdited = e.value(*s.design());
            ASSERT_NE(valueEdited, valueBefore);
            ASSERT_NE(edited, before);

            s.run("UNDO");
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            // read back from the block's text: the value the wizard computed, to its last digits
            EXPECT_NEAR(e.value(*s.design()), valueBefore, 1e-12 * std::abs(valueBefore));
            s.run(e.look);
            s.run("REDO");
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
            EXPECT_EQ(e.value(*s.design()), valueEdited);

            s.run("UNDO");
            open(s, e, [](QWidget& w) { w.findChild<QPushButton*>("Cancel")->click(); });
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            ASSERT_TRUE(s.document().canRedo());
            s.run("REDO");
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
            EXPECT_EQ(e.value(*s.design()), valueEdited);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << e.name << ": " << f.what();
    }
}

}  // namespace

TEST(DialogRedo, AnEditUndoneAndRedoneIsTheEditAndACancelledDialogKeepsTheRedo) {
    for (const DialogEdit& e : edits) editUndoRedoCancel(e, openByCommand);
}

TEST(DialogRedo, AnEditOpenedByDoubleClickingTheComponentsTreeIsUndoneAndRedoneToo) {
    for (const DialogEdit& e : edits) editUndoRedoCancel(e, openByDoubleClick);
}

namespace {

/// Layer and kind of each model-space entity, counted: what a stray entity adds shows here.
std::map<std::string, int> entitiesByLayerAndKind(ProgramSession& s) {
    std::map<std::string, int> counts;
    s.document().modelSpace().forEach(
        [&](const cad::Entity& e) { ++counts[e.layer() + " " + std::string(cad::typeName(e.kind()))]; });
    return counts;
}

std::string described(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& [what, n] : counts) text += what + " x" + std::to_string(n) + "; ";
    return text;
}

struct WingEntry {
    const char* box;
    const char* value;
};

}  // namespace

// Values the wing dialog takes only in part (a span or chord it keeps, a tiny span, no taper)
// and ordinary ones: OK then UNDO gives back the drawing before the edit, no entity more,
// whether the dialog is opened by the edit command or straight from its editor slot.
TEST(DialogRedo, AWingEditUndoneLeavesNoEntityOfItsRedraw) {
    const WingEntry entries[] = {
        {"Span", "-5"}, {"Span", "0"}, {"Chord", "-5"}, {"Chord", "0"}, {"Span", "35 ft"},
        {"Span", "0.1 ft"}, {"Sweep", "10"}, {"Taper", "0"},
    };
    const std::pair<const char*, std::function<void(drawing&)>> openers[] = {
        {"edit command", [](drawing& d) { Actions::editComponentProperties(d, d.wings.front().get()); }},
        {"editor slot",
         [](drawing& d) {
             components_window::componentEditors().liftingSurface(
                 *LiftingSurfaceComponent::surfaceOf(d.wings.front().get()));
         }},
    };
    for (const auto& [how, open] : openers) {
        session::runSession(how, [&](ProgramSession& s) {
            s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE");
            for (const WingEntry& entry : entries) {
                const std::string name = std::string(how) + ", " + entry.box + " " + entry.value;
                const Snapshot before = s.snapshot();
                const auto countsBefore = entitiesByLayerAndKind(s);
                s.dialog([&entry](QWidget& w) {
                     w.findChild<QLineEdit*>(entry.box)->setText(entry.value);
                     w.findChild<QPushButton*>("OK")->click();
                 }).act("wing dialog, " + name, [&s, &open] { open(*s.design()); });
                s.run("UNDO");
                EXPECT_EQ(described(entitiesByLayerAndKind(s)), described(countsBefore)) << name;
                EXPECT_EQ(s.snapshot(), before) << name << ": " << s.snapshot().differenceFrom(before);
            }
        });
    }
}
