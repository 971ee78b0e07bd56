// A step the user waits for on a large drawing says what it does in the status bar while it
// works, under the busy cursor, and gives the bar and the cursor back when it ends: edits,
// their UNDO and REDO, selections, saves and opens, view switches. Nothing is timed: the words
// are shown at once here, so what is checked is that the step's own loops reach the display
// while it works.

#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "FileContents.h"
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "StatusBarPaints.h"

#include "cad/commands/CadControl.h"
#include "cad/input/CadInput.h"
#include "cad/model/Document.h"
#include "cad/model/EntityRoom.h"
#include "cad/model/Grips.h"
#include "cad/view/CadView.h"
#include "cadwindow/frmProperties.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "document/AppClass.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using session::ProgramSession;

namespace {

constexpr int kAdded = 4000;   // many times the pulses between two looks at the clock

/// Lines, and as many polylines for EXPLODE, to the right of the design, kept as if opened.
struct AddedEntities {
    std::vector<cad::Handle> lines, polylines;
};

AddedEntities addEntities(ProgramSession& s) {
    cad::Document& doc = s.document();
    const double left = doc.extents().max.x + 10.0;
    AddedEntities added;
    {
        const cad::Document::UndoPause filling(doc);
        for (int i = 0; i < kAdded; ++i) {
            const double x = left + i % 100 * 2.0, y = i / 100 * 2.0;
            added.lines.push_back(doc.add(cad::LineData{{x, y, 0}, {x + 1.5, y + 0.5, 0}}).handle());
            added.polylines.push_back(doc.add(cad::PolylineData{{{x, y + 1, 0}, {x + 0.75, y + 1.5, 0}, {x + 1.5, y + 1, 0}}}).handle());
        }
    }
    doc.clearUndo();
    return added;
}

void select(ProgramSession& s, const std::vector<cad::Handle>& handles) {
    s.run("CANCEL");
    s.act("select the added entities", [&] {
        for (const cad::Handle h : handles) Actions::selectEntity(s.document().findEntity(h));
    });
}

/// A change of the selection's layer in the properties pane: no command word.
void setLayerInThePane(ProgramSession& s, const char* layer) {
    frmProperties* pane = s.window().findChild<frmProperties*>();
    s.act("set the layer of the selection", [&] {
        pane->RefreshProps(nullptr);
        ui::PropertyGrid* grid = pane->EntityProperties();
        ui::PropertyRow* row = grid->find("Layer");
        if (!row) throw std::runtime_error("the properties pane shows no Layer row");
        grid->commitEdit(row, layer);
    });
}

struct LongStep {
    const char* words;   // what the status bar says while the step works
    std::function<void(ProgramSession&, const AddedEntities&)> take;
};

}  // namespace

TEST(LongStepsSessions, EveryLongStepSaysSoWhileItWorksAndGivesTheBarBack) {
    try {
        ProgramSession s;
        s.wizard(&ProgramSession::finishWithDefaults);
        s.run("NEWAIRPLANE");   // view switches read the design back
        const AddedEntities added = addEntities(s);
        s.document().layers().add("Edits");
        s.run("ZOOMEXTENTS");
        QLabel* panel = s.window().statusPanel("Status");
        ASSERT_TRUE(panel);
        const std::string saved = (s.folder() / "large.dxf").string();
        const std::vector<LongStep> steps = {
            // a dialog's OK after a real change, as the components window opens it: no command word around it
            {"Editing the drawing",
             [](ProgramSession& s, const AddedEntities&) {
                 const auto dialogs = session::componentDialogs(*s.design());
                 const auto propeller = std::find_if(dialogs.begin(), dialogs.end(),
                                                     [](const session::Dialog& d) { return d.name == std::string("propeller"); });
                 if (propeller == dialogs.end()) s.fail("the design has no propeller dialog");
                 s.dialog([&s](QWidget& w) {
                     QLineEdit& diameter = *w.findChild<QLineEdit*>("Diameter");
                     const std::string shown = diameter.text().toStdString();
                     char* unit = nullptr;
                     const double value = std::strtod(shown.c_str(), &unit);
                     session::typeAndClick(s, diameter, std::to_string(value * 1.02) + unit, *w.findChild<QPushButton*>("OK"));
                 });
                 const std::uint64_t before = s.document().contentIdentity();
                 s.act("the propeller's dialog, OK after a change", propeller->open);
                 if (s.document().contentIdentity() == before) s.fail("the propeller's OK changed nothing");
             }},
            {"SELGRIPS: working", [](ProgramSession& s, const AddedEntities&) { s.run("SELGRIPS"); }},
            {"Selecting",
             [](ProgramSession& s, const AddedEntities&) {
                 s.run("CANCEL");
                 cad::CadView& view = s.view();
                 const QPoint first(2, 2), last(view.viewport()->width() - 3, view.viewport()->height() - 3);
                 const cad::CadInput& input = s.window().cadForm()->cadControl().input();
                 if (input.entityAt(view.toDrawing(first))) throw std::runtime_error("the window's corner is on an entity");
                 s.click(view.toDrawing(last));
                 s.act("window around everything", [&] { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, first); });
             }},
            {"MOVE: working",
             [](ProgramSession& s, const AddedEntities& a) {
                 select(s, a.lines);
                 s.type("0,0").type("1,0").run("MOVE");
             }},
            {"UNDO: working", [](ProgramSession& s, const AddedEntities&) { s.run("UNDO"); }},
            {"REDO: working", [](ProgramSession& s, const AddedEntities&) { s.run("REDO"); }},
            {"COPY: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("0,500").run("COPY"); }},
            {"ROTATE: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("5").run("ROTATE"); }},
            {"SCALE: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("1.1").run("SCALE"); }},
            {"MIRROR: working", [](ProgramSession& s, const AddedEntities&) { s.type("0,0").type("0,10").type("N").run("MIRROR"); }},
            {"Editing the drawing", [](ProgramSession& s, const AddedEntities&) { setLayerInThePane(s, "Edits"); }},
            {"DELETE: working", [](ProgramSession& s, const AddedEntities&) { s.run("DELETE"); }},
            {"EXPLODE: working",
             [](ProgramSession& s, const AddedEntities& a) {
                 select(s, a.polylines);
                 s.run("EXPLODE");
             }},
            {"SAVEAS: working",
             [&saved](ProgramSession& s, const AddedEntities&) {
                 s.run("CANCEL");
                 s.chooseFile(saved).run("SAVEAS");
             }},
            {"SAVE: working", [](ProgramSession& s, const AddedEntities&) { s.run("SAVE"); }},
            // after a line drawn: on the drawing as the save left it, a view switch reads nothing back
            {"SIDEVIEW: working",
             [](ProgramSession& s, const AddedEntities&) {
                 s.type("0,0").type("1,1").run("LINE");
                 s.run("SIDEVIEW");
             }},
            {"TOPVIEW: working", [](ProgramSession& s, const AddedEntities&) { s.run("TOPVIEW"); }},
            {"OPEN: working", [&saved](ProgramSession& s, const AddedEntities&) { s.chooseFile(saved).run("OPEN"); }},
        };
        for (const LongStep& step : steps) {
            session::StatusBarPaints painted(*panel);
            step.take(s, added);
            EXPECT_GE(painted.shown(step.words), 1) << step.words << " was not painted; the bar showed: "
                                                    << ::testing::PrintToString(painted.texts);
            EXPECT_TRUE(painted.busyWhile(step.words)) << step.words;
            EXPECT_NE(panel->text().toStdString().rfind(step.words, 0), 0u) << step.words << " stayed";
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "after " << step.words;
        }
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

namespace {

/// A notch of the wheel over the view's middle, and the event loop's turns until the picture
/// of where the view now looks is painted.
void turnWheelOnce(ProgramSession& s) {
    s.act("a notch of the wheel", [&] {
        const QPointF middle = QRectF(s.view().viewport()->rect()).center();
        QWheelEvent wheel(middle, s.view().viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s.view().viewport(), &wheel);
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    });
}

/// Escape, pressed where the keyboard is: it waits for the program's next look, as a key does.
void pressEscape() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target) target = QApplication::topLevelWidgets().front();
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

/// Every entity of the model space with all it holds, by handle: what a step taken back leaves.
std::vector<std::pair<std::uint64_t, cad::EntityValue>> contents(const cad::Document& doc) {
    std::vector<std::pair<std::uint64_t, cad::EntityValue>> all;
    doc.modelSpace().forEach([&](const cad::Entity& e) { all.emplace_back(e.handle().value(), e.value()); });
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

std::string commandHistory() { return theApp->fCommandForm->history().toStdString(); }

/// Escape pressed at the first change an edit makes to the drawing, past its prompts: the edit
/// says it works before them too (as it puts the selection's grips away).
class EscapeAtTheFirstChange {
public:
    explicit EscapeAtTheFirstChange(cad::Document& doc) : m_doc(doc) {
        for (cad::Signal<const cad::Entity&>* signal : {&doc.entityAdded, &doc.entityChanged, &doc.entityRemoved})
            m_slots.emplace_back(signal, signal->connect([this](const cad::Entity&) {
                if (m_done || m_doc.undoDepth() == 0) return;
                m_done = true;
                pressEscape();
            }));
    }
    ~EscapeAtTheFirstChange() {
        for (auto& [signal, id] : m_slots) signal->disconnect(id);
    }
    EscapeAtTheFirstChange(const EscapeAtTheFirstChange&) = delete;
    EscapeAtTheFirstChange& operator=(const EscapeAtTheFirstChange&) = delete;
    bool done() const { return m_done; }

private:
    cad::Document& m_doc;
    std::vector<std::pair<cad::Signal<const cad::Entity&>*, int>> m_slots;
    bool m_done = false;
};

/// A long step, the words the bar shows while it works, and how it is taken; an edit is pressed
/// Escape on at its first change, a save or an open when it shows its words.
struct StoppedStep {
    const char* word;
    std::string shown;
    std::function<void(ProgramSession&, const AddedEntities&)> take;
    bool edits = true;
};

}  // namespace

// A step whose wait is the view's picture says so too, with the busy cursor: the wheel's zoom,
// whose picture comes once the wheel rests, and a grip dragged, over a band of lines packed
// over the design, each of whose repaints draws thousands of them.
TEST(LongStepsSessions, TheWheelAndAGripDragSayTheViewIsDrawnWhileItIs) {
    try {
        ProgramSession s;
        s.wizard(&ProgramSession::finishWithDefaults);
        s.run("NEWAIRPLANE");
        s.run("SIDEVIEW");
        s.run("ZOOMEXTENTS");
        {
            cad::Document& doc = s.document();
            const cad::Bounds shown = s.view().transform().visible();
            const double w = shown.max.x - shown.min.x, h = shown.max.y - shown.min.y;
            const cad::Document::UndoPause filling(doc);
            for (int i = 0; i < 3 * kAdded; ++i) {
                const double x = shown.min.x + w * (i % 300) / 300.0, y = shown.min.y + h * (i / 300) / (3.0 * kAdded / 300);
                doc.add(cad::LineData{{x, y, 0}, {x + w / 200, y + h / 100, 0}});
            }
        }
        s.document().clearUndo();
        s.run("REGEN");
        QLabel* panel = s.window().statusPanel("Status");
        ASSERT_TRUE(panel);
        {
            session::StatusBarPaints painted(*panel);
            turnWheelOnce(s);
            EXPECT_GE(painted.shown("Drawing the view"), 1) << ::testing::PrintToString(painted.texts);
            EXPECT_TRUE(painted.busyWhile("Drawing the view"));
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The grip's picture is painted within its step, where its words and the busy cursor show
        // once it has run half a second, not by the paint after it; shown at once, they are.
        const auto dragFuselageGrip = [&](double by) {
            cad::Entity* outline = s.document().findEntity(s.design()->storedForm().getParam("Fuselage.sideUpperOutline"));
            if (!outline) s.fail("the fuselage has no upper side outline");
            const std::vector<cad::Point> grips = cad::gripPoints(*outline);
            const cad::Point grip = grips[grips.size() / 2];
            s.act("select the fuselage's outline", [&] { Actions::selectEntity(outline); });
            s.view().renderToImage();
            s.click({grip.x, grip.y + by, 0});
            bool painted = false;
            s.act("drag a grip of the fuselage's outline", [&] {
                QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, s.view().toPixel(grip).toPoint());
                painted = s.view().nothingToPaint();
            });
            s.run("CANCEL");
            return painted;
        };
        EXPECT_TRUE(dragFuselageGrip(0.05)) << "the grip left its paint to the event loop";
        {
            session::StatusBarPaints painted(*panel);
            dragFuselageGrip(-0.05);
            EXPECT_GE(painted.shown("Editing the drawing") + painted.shown("Drawing the view"), 1) << ::testing::PrintToString(painted.texts);
            EXPECT_TRUE(painted.busyWhile("Editing the drawing") && painted.busyWhile("Drawing the view"));
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

// Escape pressed while a long step works stops it: the drawing is as it was before the step,
// its file too, the command line says so in one line and the bar and the cursor come back.
TEST(LongStepsSessions, EscapeStopsEveryLongStepAndLeavesNothingOfIt) {
    try {
        ProgramSession s;
        s.wizard(&ProgramSession::finishWithDefaults);
        s.run("NEWAIRPLANE");
        const AddedEntities added = addEntities(s);
        s.run("ZOOMEXTENTS");
        QLabel* panel = s.window().statusPanel("Status");
        ASSERT_TRUE(panel);
        s.document().layers().add("Edits");
        const std::filesystem::path saved = s.folder() / "large.dxf";
        s.chooseFile(saved).run("SAVEAS");
        const std::string savedBytes = testing_support::readFile(saved);
        select(s, added.lines);
        s.run("COPYCLIP");   // for PASTECLIP
        const auto onLines = [](const char* word, std::vector<std::string> answers) {
            return StoppedStep{word, std::string(word) + ": working", [word, answers](ProgramSession& s, const AddedEntities& a) {
                                   select(s, a.lines);
                                   for (const std::string& answer : answers) s.type(answer);
                                   s.run(word);
                               }};
        };
        const std::vector<StoppedStep> steps = {
            {"ARRAY", "ARRAY: working",
             [](ProgramSession& s, const AddedEntities& a) {
                 select(s, {a.lines.front()});
                 s.type("100").type("100").type("1").type("1").run("ARRAY");
             }},
            onLines("COPY", {"0,0", "0,500"}),
            onLines("MOVE", {"0,0", "1,0"}),
            onLines("ROTATE", {"0,0", "5"}),
            onLines("SCALE", {"0,0", "1.1"}),
            onLines("MIRROR", {"0,0", "0,10", "N"}),
            onLines("DELETE", {}),
            {"EXPLODE", "EXPLODE: working",
             [](ProgramSession& s, const AddedEntities& a) {
                 select(s, a.polylines);
                 s.run("EXPLODE");
             }},
            {"PASTECLIP", "PASTECLIP: working",
             [](ProgramSession& s, const AddedEntities&) {
                 s.run("CANCEL");
                 s.type("0,800").run("PASTECLIP");
             }},
            {"Editing the drawing", "Editing the drawing",
             [](ProgramSession& s, const AddedEntities& a) {
                 select(s, a.lines);
                 setLayerInThePane(s, "Edits");
             }},
            {"SAVE", "SAVE: working", [](ProgramSession& s, const AddedEntities&) { s.run("SAVE"); }, false},
            {"OPEN", "Opening large.dxf", [&saved](ProgramSession& s, const AddedEntities&) { session::openDrawing(s, saved); }, false},
        };
        for (const StoppedStep& step : steps) {
            const std::string word = step.word;
            SCOPED_TRACE(word);
            const auto before = contents(s.document());
            const std::string file = s.document().fileName();
            const bool modified = s.document().isModified();
            const std::size_t historyBefore = commandHistory().size();
            session::StatusBarPaints painted(*panel);
            const session::OnWords shown(*panel, step.shown, [&] {
                if (!step.edits) pressEscape();
            });
            const EscapeAtTheFirstChange changed(s.document());
            step.take(s, added);
            EXPECT_TRUE(shown.done()) << word << " never showed " << step.shown;
            EXPECT_TRUE(!step.edits || changed.done()) << word << " changed nothing";
            EXPECT_TRUE(painted.busyWhile(step.shown)) << word;
            const std::string said = commandHistory().substr(historyBefore);
            EXPECT_NE(said.find(word + ": stopped"), std::string::npos) << said;
            EXPECT_EQ(said.find("Cancelled"), std::string::npos) << said;
            EXPECT_EQ(said.find("Error"), std::string::npos) << said;
            EXPECT_TRUE(contents(s.document()) == before) << word << " left some of its work in the drawing";
            EXPECT_EQ(s.document().fileName(), file);
            EXPECT_EQ(s.document().isModified(), modified);
            EXPECT_EQ(testing_support::readFile(saved), savedBytes) << word << " wrote the file";
            EXPECT_NE(panel->text().toStdString().rfind(step.shown, 0), 0u) << "the words stayed";
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
        // The same steps, not stopped, run whole.
        const std::size_t held = contents(s.document()).size();
        select(s, {added.lines.front()});
        s.type("2").type("3").type("1").type("1").run("ARRAY");
        EXPECT_EQ(contents(s.document()).size(), held + 5);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

// A count whose copies the drawing cannot hold is refused at the prompt that makes it too many,
// saying how many entities the array would make, and asked again; nothing is made until the
// counts fit, and Escape at the prompt asked again makes nothing at all.
TEST(LongStepsSessions, ArrayRefusesACountTheDrawingCannotHoldAtItsPrompt) {
    session::runSession("ARRAY of more than the drawing holds", [](ProgramSession& s) {
        s.type("0,0").type("0.4").run("CIRCLE");
        const auto circle = s.document().modelSpace().entities().back()->handle();
        select(s, {circle});
        const std::size_t before = commandHistory().size();
        const std::string tooMany = "1000 rows and 100000 columns of 1 entity would make 99999999 entities; the drawing holds " +
                                    std::to_string(cad::entitiesHeld(s.document())) + " and can hold " +
                                    std::to_string(cad::mostEntities()) + ".";
        ASSERT_LT(cad::mostEntities(), 99999999) << "a computer whose memory holds the array: nothing to refuse";
        s.type("1000").type("100000").run("ARRAY");   // the columns asked again, and left unanswered
        std::string said = commandHistory().substr(before);
        EXPECT_NE(said.find(tooMany), std::string::npos) << said;
        EXPECT_EQ(s.document().modelSpace().count(), 1) << said;
        const std::size_t again = commandHistory().size();
        select(s, {circle});
        s.type("1000").type("100000").type("2").type("1").type("1").run("ARRAY");
        said = commandHistory().substr(again);
        EXPECT_NE(said.find(tooMany), std::string::npos) << said;
        EXPECT_EQ(s.document().modelSpace().count(), 2000) << said;
        // Rows alone can be too many for a large selection: refused at the rows.
        const std::size_t rows = commandHistory().size();
        s.act("select all", [] { Actions::SelectAll(); });
        s.type("100000").run("ARRAY");
        said = commandHistory().substr(rows);
        EXPECT_NE(said.find("100000 rows of 2000 entities would make 199998000 entities"), std::string::npos) << said;
        EXPECT_EQ(s.document().modelSpace().count(), 2000);
    });
}
