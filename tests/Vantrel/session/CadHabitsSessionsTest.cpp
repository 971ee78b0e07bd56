// Habits a user brings from every CAD program, each a short script in the real program:
// a cancelled EXIT, a grip two lines share, the zoom a view comes back with or keeps through an
// edit (fitted again when the airplane outgrew it), the place in the components tree, where file dialogs start,
// what an empty selection or clipboard says, what a command says when it is done or finds
// nothing to do or cannot take an answer, long work in the status bar, and the line a dialog
// writes for a value it cannot take.

#include "ProgramSession.h"
#include "StatusBarPaints.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "cad/view/CadView.h"
#include "cad/view/ViewTransform.h"
#include "commands/frmCommand.h"
#include "component_dialogs/BodyProperties.h"
#include "component_dialogs/EquipmentProps.h"
#include "component_dialogs/FuselageProps.h"
#include "components_window/ComponentEditors.h"
#include "components_window/frmComponents.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "fuselage/FuselageClass.h"
#include "gear_cabin/CabinClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmMain.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "wing_dialogs/LiftingSurfaceProps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDockWidget>
#include <QLabel>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabBar>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using session::ProgramSession;
using ui::Answer;

namespace {

void habit(const char* name, const std::function<void(ProgramSession&)>& script) {
    try {
        ProgramSession s;
        script(s);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << name << ": " << f.what();
    }
}

void newAirplane(ProgramSession& s, const std::string& name = {}) {
    s.wizard([name](AirplaneSizingWizard& w) {
        if (!name.empty()) w.AircraftName->setText(QString::fromStdString(name));
        ProgramSession::finishWithDefaults(w);
    });
    s.run("NEWAIRPLANE");
}

frmCommand& commandLine() { return *theApp->fCommandForm; }
std::string history() { return commandLine().history().toStdString(); }

/// A word typed into the drawing and ended with Enter, as a user types it.
void typeWord(ProgramSession& s, const std::string& word) {
    s.act("type " + word, [&] {
        QTest::keyClicks(&s.view(), QString::fromStdString(word));
        QTest::keyClick(&s.view(), Qt::Key_Return);
    });
}

struct Zoom {
    cad::Point center;
    double height;
};
Zoom zoom(ProgramSession& s) { return {s.view().viewCenter(), s.view().viewHeight()}; }
void expectZoom(ProgramSession& s, const Zoom& want, const char* what) {
    const Zoom now = zoom(s);
    EXPECT_NEAR(now.center.x, want.center.x, 1e-9 * want.height) << what;
    EXPECT_NEAR(now.center.y, want.center.y, 1e-9 * want.height) << what;
    EXPECT_NEAR(now.height, want.height, 1e-9 * want.height) << what;
}

}  // namespace

TEST(CadHabitsSessions, ACancelledExitLeavesAnEmptyEntryForTheNextWord) {
    habit("EXIT cancelled", [](ProgramSession& s) {
        newAirplane(s);
        s.answerBox(Answer::Cancel);
        typeWord(s, "EXIT");
        EXPECT_TRUE(commandLine().getCurrentCommand().isEmpty()) << history();
        EXPECT_TRUE(history().ends_with("EXIT\r\n: ")) << history();
        const double height = s.view().viewHeight();
        typeWord(s, "ZOOMIN");
        EXPECT_NEAR(s.view().viewHeight(), height / 1.5, 1e-9 * height);
    });
}

TEST(CadHabitsSessions, TheCornerGripOfTwoSegmentsMovesBoth) {
    habit("shared grip", [](ProgramSession& s) {
        s.click({-4, -2, 0}).click({1, -2, 0}).click({1, 3, 0}).run("LINE");   // two segments; the next point is cancelled
        ASSERT_EQ(s.document().modelSpace().count(), 2);
        const auto line = [&s](int i) { return s.document().modelSpace().entityAt(i)->data<cad::LineData>(); };
        const cad::LineData first = line(0), second = line(1);
        ASSERT_EQ(first.end, second.start);
        const cad::Point corner = first.end;
        s.run("ZOOMEXTENTS");
        s.run("ZOOMOUT");
        s.click({2, 4, 0});
        s.act("window around both", [&] {
            QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, s.view().toPixel(cad::Point{-4.5, -2.5, 0}).toPoint());
        });
        ASSERT_EQ(s.document().selectionSet("Grip_SET").count(), 2);
        const cad::Point to{2, -1, 0};
        s.click(to);
        s.act("drag the corner grip", [&] {
            QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, s.view().toPixel(corner).toPoint());
        });
        EXPECT_EQ(line(0).end, line(1).start);   // the shape holds together
        const double pixel = s.view().viewHeight() / s.view().viewport()->height();
        EXPECT_NEAR(line(0).end.x, to.x, pixel);
        EXPECT_NEAR(line(0).end.y, to.y, pixel);
        EXPECT_EQ(line(0).start, first.start);
        EXPECT_EQ(line(1).end, second.end);
        s.run("UNDO");
        EXPECT_EQ(line(0).end, corner);
        EXPECT_EQ(line(1).start, corner);
    });
}

TEST(CadHabitsSessions, UndoAndRedoOfViewChangesShowEachViewAsItWasLastShown) {
    habit("views back as shown", [](ProgramSession& s) {
        newAirplane(s);
        s.run("ZOOMIN");
        const Zoom side = zoom(s);
        s.run("TOPVIEW");
        s.run("ZOOMOUT");
        s.run("PANLEFT");
        const Zoom top = zoom(s);
        s.run("FRONTVIEW");
        const Zoom front = zoom(s);
        const auto step = [&s](const char* word, const char* view, const Zoom& want) {
            s.run(word);
            EXPECT_EQ(s.design()->current_view, view) << word;
            expectZoom(s, want, (std::string(word) + " to " + view).c_str());
        };
        step("UNDO", "TOP", top);
        step("UNDO", "SIDE", side);
        step("REDO", "TOP", top);
        s.run("ZOOMIN");
        const Zoom topAgain = zoom(s);
        step("REDO", "FRONT", front);
        step("UNDO", "TOP", topAgain);
    });
}

/// The first wing's span times factor, through its dialog as a user types it.
void scaleSpan(ProgramSession& s, double factor) {
    LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get());
    const double span = s.design()->wings.front()->span();
    s.dialog([factor](QWidget& w) {
        auto& f = dynamic_cast<LiftingSurfaceProps&>(w);
        f.Span->setText(QString::number(f.Span->text().toDouble() * factor));   // in the unit it shows
        f.OK->click();
    });
    s.act("span times " + std::to_string(factor), [&] { components_window::componentEditors().liftingSurface(*wing); });
    ASSERT_NEAR(s.design()->wings.front()->span(), factor * span, 0.01 * span);
}

void expectWholeShown(ProgramSession& s, const std::string& what) {
    const cad::Bounds b = s.document().shownExtents();
    const cad::Point c = s.view().viewCenter();
    const double w = s.view().viewWidth() / 2, h = s.view().viewHeight() / 2;
    EXPECT_TRUE(b.min.x >= c.x - w && b.max.x <= c.x + w && b.min.y >= c.y - h && b.max.y <= c.y + h)
        << what << ": drawing " << b.min.x << ".." << b.max.x << " x " << b.min.y << ".." << b.max.y << ", view "
        << c.x - w << ".." << c.x + w << " x " << c.y - h << ".." << c.y + h;
}

// A view left showing the whole airplane shows it whole again after a longer span was drawn in
// another view; a view left zoomed on a detail comes back on that detail.
TEST(CadHabitsSessions, AViewThatShowedTheWholeAirplaneIsFittedAgainAfterTheSpanGrows) {
    habit("refit after a span change", [](ProgramSession& s) {
        newAirplane(s);
        s.run("ZOOMIN");
        s.run("ZOOMIN");
        const Zoom side = zoom(s);
        s.run("FRONTVIEW");   // first shown: fitted
        s.run("TOPVIEW");
        scaleSpan(s, 1.8);
        s.run("FRONTVIEW");
        expectWholeShown(s, "front");
        s.run("SIDEVIEW");
        expectZoom(s, side, "the side view's detail");
    });
}

// The view the designer is in is fitted at once when an edit grows the airplane out of a zoom
// that showed it whole, whichever view it is; any other zoom, or an airplane that still fits,
// stays as it was.
TEST(CadHabitsSessions, TheViewShownIsFittedAtOnceOnlyWhenAnEditOutgrowsAWholeView) {
    struct Case {
        const char* view;
        const char* zoomWord;   // before the edit; null for the view as first shown (fitted)
        double spanFactor;
        bool fitted;
    };
    const Case cases[] = {
        {"FRONTVIEW", nullptr, 1.8, true}, {"TOPVIEW", nullptr, 1.8, true},    {"FRONTVIEW", nullptr, 0.8, false},
        {"FRONTVIEW", "ZOOMIN", 1.8, false}, {"TOPVIEW", "ZOOMOUT", 1.1, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.view) + (c.zoomWord ? std::string(" after ") + c.zoomWord : "") +
                                 ", span times " + std::to_string(c.spanFactor);
        habit(what.c_str(), [&](ProgramSession& s) {
            newAirplane(s);
            s.run(c.view);
            if (c.zoomWord) s.run(c.zoomWord);
            const Zoom before = zoom(s);
            scaleSpan(s, c.spanFactor);
            if (c.fitted) {
                expectWholeShown(s, what);
                EXPECT_GT(s.view().viewHeight(), 1.2 * before.height) << what << ": the view was not widened";
            } else {
                expectZoom(s, before, what.c_str());
            }
        });
    }
}

TEST(CadHabitsSessions, TheComponentsTreeKeepsItsPlaceThroughDialogsReportsUndoAndRedo) {
    habit("components tree", [](ProgramSession& s) {
        newAirplane(s);
        auto& form = dynamic_cast<frmComponents&>(*theApp->fComponentsForm);
        QTreeWidget& tree = *form.tree();
        const auto find = [&tree](const char* text) {
            const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
            return found.isEmpty() ? nullptr : found.front();
        };
        s.act("expand the surfaces and select the first", [&] {
            QTreeWidgetItem* surfaces = find("Lifting Surfaces");
            ASSERT_TRUE(surfaces && surfaces->childCount() > 0);
            surfaces->setExpanded(true);
            tree.setCurrentItem(surfaces->child(0));
        });
        const QString selected = tree.currentItem()->text(0);
        const auto expectPlace = [&](const char* after) {
            QTreeWidgetItem* surfaces = find("Lifting Surfaces");
            ASSERT_TRUE(surfaces) << after;
            EXPECT_TRUE(surfaces->isExpanded()) << after;
            ASSERT_EQ(tree.selectedItems().size(), 1) << after;
            EXPECT_EQ(tree.selectedItems().front(), surfaces->child(0)) << after;
            EXPECT_EQ(tree.currentItem()->text(0), selected) << after;
        };
        s.dialog([](QWidget& w) { dynamic_cast<LiftingSurfaceProps&>(w).Cancel->click(); });
        s.act("edit the selected surface", [&] {
            components_window::componentEditors().liftingSurface(
                *LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get()));
        });
        expectPlace("a dialog's Cancel");
        s.run("GEOMETRYREPORT");
        expectPlace("a report");
        s.run("SIDEVIEW");
        s.run("TOPVIEW");
        s.run("UNDO");
        expectPlace("UNDO");
        s.run("REDO");
        expectPlace("REDO");
    });
}

// The components tree by keyboard: Return opens the chosen component's dialog, and no other key
// the tree has no use for runs a word. Once Return and Space there reached the command line as an
// empty entry, which wrote the last report again and handed it to the browser.
TEST(CadHabitsSessions, TheComponentsTreeByKeyboardOpensTheChosenComponentAndRunsNoWord) {
    habit("components tree by keyboard", [](ProgramSession& s) {
        newAirplane(s);
        QTreeWidget& tree = *dynamic_cast<frmComponents&>(*theApp->fComponentsForm).tree();
        const std::filesystem::path reports = Paths::getTempFolder();
        const auto reportPages = [&reports] {
            int pages = 0;
            for (const auto& entry : std::filesystem::directory_iterator(reports)) pages += entry.path().extension() == ".htm";
            return pages;
        };
        s.run("DRAGREPORT");
        ASSERT_EQ(reportPages(), 1);
        for (const auto& entry : std::filesystem::directory_iterator(reports)) std::filesystem::remove(entry.path());
        s.act("the first lifting surface chosen by keys", [&] {
            tree.setFocus();
            for (Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down})
                QTest::keyClick(&tree, key);
        });
        ASSERT_TRUE(tree.currentItem()->parent());
        ASSERT_EQ(tree.currentItem()->parent()->text(0), "Lifting Surfaces");
        ASSERT_EQ(tree.currentItem()->parent()->indexOfChild(tree.currentItem()), 0);
        const session::Snapshot before = s.snapshot();
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F2}) {
            s.act("key " + QKeySequence(key).toString().toStdString() + " in the tree",
                  [&] { QTest::keyClick(&tree, key); });
            EXPECT_EQ(reportPages(), 0) << QKeySequence(key).toString().toStdString() << " ran the last word again";
            EXPECT_TRUE(s.snapshot() == before) << s.snapshot().differenceFrom(before);
        }
        bool surfaceDialog = false;
        s.dialog([&](QWidget& w) {
            auto* props = dynamic_cast<LiftingSurfaceProps*>(&w);
            surfaceDialog = props != nullptr;
            if (props) props->Cancel->click();
        });
        s.act("Return in the tree", [&] { QTest::keyClick(&tree, Qt::Key_Return); });
        EXPECT_TRUE(surfaceDialog) << "Return opened no dialog of the chosen surface";
        EXPECT_EQ(reportPages(), 0) << "Return ran the last word again";
        EXPECT_TRUE(s.snapshot() == before) << s.snapshot().differenceFrom(before);
    });
}

// A size ticked in the wizard starts empty and the tick can be taken back whatever its box holds;
// a gross weight typed after a refusal is the one the design gets. Once the tick filled the box
// with "0.0", which the box refused, and no click on the tick let the user out.
TEST(CadHabitsSessions, TheWizardsTickedGrossWeightStartsEmptyAndCanBeTakenBack) {
    habit("a ticked gross weight", [](ProgramSession& s) {
        std::vector<std::string> said;
        s.wizard([&said](AirplaneSizingWizard& w) {
            w.WizardTabs->setCurrentIndex(3);
            const auto clickTick = [&w] { QTest::mouseClick(w.FixedGW, Qt::LeftButton, {}, QPoint(8, w.FixedGW->height() / 2)); };
            const auto typeInto = [](QLineEdit* box, const char* text) {
                QTest::mouseClick(box, Qt::LeftButton);
                box->selectAll();
                QTest::keyClicks(box, text);
            };
            clickTick();
            said.push_back("ticked: \"" + w.FixedGWValue->text().toStdString() + "\"");
            typeInto(w.FixedGWValue, "0");
            clickTick();   // taken back, "0" and all
            said.push_back(std::string("after the tick: ") + (w.FixedGW->isChecked() ? "ticked" : "not ticked"));
            clickTick();
            typeInto(w.FixedGWValue, "0");
            QTest::mouseClick(w.Clmax, Qt::LeftButton);   // refused: the box keeps the keyboard, its text selected
            QTest::keyClicks(QApplication::focusWidget(), "1800");
            QTest::mouseClick(w.FinishButton, Qt::LeftButton);
        });
        s.run("NEWAIRPLANE");
        EXPECT_EQ(said, (std::vector<std::string>{"ticked: \"\"", "after the tick: not ticked"}));
        ASSERT_TRUE(s.design()) << "the wizard made no design";
        EXPECT_TRUE(s.design()->params.FixedGrossWeight);
        EXPECT_NEAR(s.design()->params.GrossWeight, 1800 * 0.45359237, 1e-9);
        std::size_t refusals = 0;
        for (const auto& box : s.boxes()) refusals += box.text.starts_with("Gross Weight: enter a number from ");
        EXPECT_EQ(refusals, 1u);
    });
}

// The save question names the drawing it would save, or says it has no name yet.
TEST(CadHabitsSessions, TheSaveQuestionNamesTheDrawing) {
    habit("the save question", [](ProgramSession& s) {
        newAirplane(s);
        s.run("TOPVIEW");
        s.answerBox(Answer::Cancel).run("NEW");
        ASSERT_FALSE(s.boxes().empty());
        EXPECT_EQ(s.boxes().back().title, "Save existing file?");
        EXPECT_EQ(s.boxes().back().text, "Do you want to save the existing file first?\n\nThe drawing has no name yet.");
        const std::filesystem::path file = s.folder() / "Trainer.dxf";
        s.chooseFile(file).run("SAVEAS");
        s.run("SIDEVIEW");
        s.answerBox(Answer::Cancel).run("NEW");
        EXPECT_EQ(s.boxes().back().text, "Do you want to save the existing file first?\n\n" + file.string());
    });
}

// A design opened in a window of another shape than the one it was saved from shows what its
// view showed then: a front view saved in a wide window keeps its wing tips in a narrow one.
TEST(CadHabitsSessions, AnOpenedDesignShowsWhatItsViewShowedWhenSaved) {
    habit("an opened design's view", [](ProgramSession& s) {
        newAirplane(s);
        s.run("FRONTVIEW");
        s.run("ZOOMEXTENTS");
        const cad::Bounds design = s.document().shownExtents();   // the front view's entities
        const auto shows = [&s](const cad::Bounds& b) {
            const cad::Bounds v = s.view().transform().visible();
            return v.min.x <= b.min.x && v.max.x >= b.max.x && v.min.y <= b.min.y && v.max.y >= b.max.y;
        };
        ASSERT_TRUE(shows(design));
        const double savedHeight = s.view().viewHeight();
        const std::filesystem::path file = s.folder() / "wide.dxf";
        s.chooseFile(file).run("SAVEAS");
        for (const QSize window : {QSize(700, 800), QSize(1200, 800)}) {
            s.act("the window resized", [&] {
                s.window().resize(window);
                QApplication::processEvents();
            });
            s.chooseFile(file).run("OPEN");
            EXPECT_TRUE(shows(design)) << window.width() << " pixels wide: the design is cut";
            // where the window has the shape it was saved in, the zoom is the one saved
            if (window == QSize(1200, 800)) {
                EXPECT_NEAR(s.view().viewHeight(), savedHeight, 1e-9 * savedHeight);
            }
        }
    });
}

TEST(CadHabitsSessions, SaveDialogsStartInTheLastFolderElseHomeAndSuggestTheName) {
    habit("file dialogs", [](ProgramSession& s) {
        newAirplane(s, "Trainer 2");
        const char* home = std::getenv("HOME");
        ASSERT_TRUE(home);
        s.answerBox(Answer::No).cancelFile().run("OPEN");
        ASSERT_FALSE(s.fileDialogs().empty());
        EXPECT_EQ(s.fileDialogs().back().directory, home);
        s.cancelFile().run("SAVEAS");
        ASSERT_FALSE(s.fileDialogs().empty());
        EXPECT_EQ(s.fileDialogs().back().directory, home);
        EXPECT_EQ(s.fileDialogs().back().fileName, "Trainer 2.dxf");
        s.cancelFile().run("EXPORTACF");
        EXPECT_EQ(s.fileDialogs().back().directory, home);
        EXPECT_EQ(s.fileDialogs().back().fileName, "Trainer 2.acf");

        s.chooseFile(s.folder() / "saved.dxf").run("SAVEAS");
        s.cancelFile().run("EXPORTACF");
        EXPECT_EQ(s.fileDialogs().back().directory, s.folder().string());
        EXPECT_EQ(s.fileDialogs().back().fileName, "saved.acf");
        s.cancelFile().run("IMPORTACF");
        EXPECT_EQ(s.fileDialogs().back().directory, s.folder().string());
        s.cancelFile().run("OPEN");
        EXPECT_EQ(s.fileDialogs().back().directory, s.folder().string());

        // a drawing opened from another folder makes that the last one
        const std::filesystem::path other = s.folder() / "other";
        std::filesystem::create_directories(other);
        s.chooseFile(other / "copy.dxf").run("SAVEAS");
        s.chooseFile(s.folder() / "saved.dxf").run("OPEN");
        s.cancelFile().run("SAVEAS");
        EXPECT_EQ(s.fileDialogs().back().directory, s.folder().string());
    });
}

TEST(CadHabitsSessions, CommandsThatFinishOrFindNothingToDoSaySo) {
    habit("results", [](ProgramSession& s) {
        const auto said = [](const std::string& word, const std::string& text) {
            EXPECT_NE(history().find(text), std::string::npos) << word << ": " << history();
        };
        s.run("EDITCOMPONENT");
        said("EDITCOMPONENT on a plain drawing", "This drawing holds no aircraft design.");
        s.run("PURGE");
        said("PURGE", "No unused blocks, layers or styles to purge.");
        s.run("RUNUNITTESTS");
        said("RUNUNITTESTS", "RUNUNITTESTS: 1 of 1 tests passed");

        s.answerBox(Answer::No);   // the test's drawing is not kept
        newAirplane(s, "Trainer 2");
        commandLine().ClearHistory();
        s.run("EDITCOMPONENT");
        said("EDITCOMPONENT with nothing selected", "No component is selected.");
        EXPECT_TRUE(s.window().dockWindow("ComponentsWindow")->isVisible());
        const std::filesystem::path acf = s.folder() / "Trainer 2.acf";
        s.chooseFile(acf).run("EXPORTACF");
        said("EXPORTACF", "X-Plane 7 aircraft file written: " + acf.string());
        s.act("add a layer nothing uses", [&] { s.document().layers().add("SPARE"); });
        commandLine().ClearHistory();
        s.run("PURGE");
        said("PURGE", "purged.");
        EXPECT_EQ(s.document().layers().find("SPARE"), nullptr);
    });
}

// A whole airplane copied in a second program (another design's drawing, its mirror images,
// reference lines and centre-of-gravity markers with it) and pasted into a design was refused
// "... on the layer SIDE-CGINDICATOR, which is locked", though the user locked nothing: the design
// locks those layers for what it draws of itself. The rest is pasted, and the line says what stayed
// behind and why; UNDO takes the paste back whole.
TEST(CadHabitsSessions, AnAirplaneCopiedWholePastesWithoutWhatTheDesignDrawsOfItself) {
    habit("a whole airplane pasted into another", [](ProgramSession& s) {
        newAirplane(s, "Copied");
        s.run("SELGRIPS");
        const int copied = s.document().selectionSet("Grip_SET").count();
        s.run("COPYCLIP");
        s.answerBox(Answer::No);   // the copied design is not kept
        newAirplane(s, "Pasted into");
        const session::Snapshot before = s.snapshot();
        const std::vector<cad::Entity*> had = s.document().modelSpace().entities();
        commandLine().ClearHistory();
        s.type("100,0").run("PASTECLIP");
        const std::string said = history();
        const std::size_t added = s.document().modelSpace().entities().size() - had.size();
        ASSERT_GT(added, 0u) << said;
        const std::string own = "which the design keeps locked for its own mirror images, reference lines and "
                                "centre-of-gravity markers.";
        EXPECT_NE(said.find("Pasted without the " + std::to_string(copied - static_cast<int>(added)) + " entit"),
                  std::string::npos) << said;
        EXPECT_NE(said.find("SIDE-CGINDICATOR"), std::string::npos) << said;
        EXPECT_NE(said.find(own), std::string::npos) << said;
        for (std::size_t i = had.size(); i < s.document().modelSpace().entities().size(); ++i) {
            const cad::Layer* layer = s.document().layers().find(s.document().modelSpace().entities()[i]->layer());
            EXPECT_TRUE(layer && !layer->locked) << s.document().modelSpace().entities()[i]->layer();
        }
        s.run("UNDO");
        EXPECT_EQ(s.snapshot(), before);
    });
}

TEST(CadHabitsSessions, AnEmptySelectionOrClipboardAndAWordAfterAClickSayWhatHappened) {
    habit("messages", [](ProgramSession& s) {
        QGuiApplication::clipboard()->clear();
        s.run("PASTECLIP");
        EXPECT_NE(history().find("The clipboard holds no entities."), std::string::npos) << history();
        for (const char* word : {"MOVE", "MIRROR", "ARRAY"}) {
            commandLine().ClearHistory();
            s.run(word);
            EXPECT_NE(history().find("No entities are selected."), std::string::npos) << word << ": " << history();
        }
        s.type("0,0").type("4,0").type("").run("LINE");
        s.run("ZOOMEXTENTS");
        const double height = s.view().viewHeight();
        s.typeKeys("ZOOMIN");   // answers nothing: the window gives way to the word
        s.act("click the empty drawing", [&] {
            QTest::mouseClick(s.view().viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        });
        EXPECT_NEAR(s.view().viewHeight(), height / 1.5, 1e-9 * height);
        EXPECT_EQ(history().find("Error"), std::string::npos) << history();
        EXPECT_TRUE(history().ends_with("ZOOMIN\r\n: ")) << history();
    });
}

TEST(CadHabitsSessions, AWordTypedAtAPointPromptIsRefusedOnALineOfItsOwnAndThePromptAsksAgain) {
    habit("word at a point prompt", [](ProgramSession& s) {
        commandLine().ClearHistory();
        s.typeKeys("CIRCLE").typeKeys("80,80").typeKeys("90,80").typeKeys("").run("LINE");
        EXPECT_EQ(s.document().modelSpace().count(), 1);   // the word answered nothing
        const std::string h = history();
        const std::size_t error = h.find("CIRCLE\r\nError: Invalid parameters\r\n");
        ASSERT_NE(error, std::string::npos) << h;
        // The line after the error: the same prompt as before the word, then the point typed.
        const std::size_t wordLine = h.rfind("\r\n", error) + 2;
        const std::string prompt = h.substr(wordLine, error - wordLine);
        const std::size_t next = h.find("\r\n", error + 8) + 2;
        EXPECT_EQ(h.substr(next, prompt.size() + 5), prompt + "80,80") << h;
    });
}

// ctrl+v at a prompt asking for a text pastes the clipboard's text into the answer, one line of
// it, as a text box would; at any other prompt it runs PASTECLIP.
TEST(CadHabitsSessions, CtrlVAtATextPromptPastesTheClipboardsTextIntoTheAnswer) {
    habit("paste at a text prompt", [](ProgramSession& s) {
        QGuiApplication::clipboard()->setText("Wing\nroot\x01");
        s.type("0,0").type("0").typeKeysPasting("Ente ", " 4").run("TEXT");
        ASSERT_EQ(s.document().modelSpace().count(), 1);
        const cad::Entity* text = s.document().modelSpace().entityAt(0);
        ASSERT_EQ(text->kind(), cad::EntityKind::Text);
        EXPECT_EQ(text->data<cad::TextData>().textString, "Ente Wing root 4");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "Wing\nroot\x01");
    });
}

// Long work paints in the status bar what it does, under the busy cursor, and gives the bar
// back: the performance summary counts its speeds (shown here at once, where the program waits a
// second first), the page's title stays until the page is handed over, the 3-D view
// says it is opening.
TEST(CadHabitsSessions, LongWorkPaintsHowFarItHasComeInTheStatusBar) {
    habit("long work", [](ProgramSession& s) {
        newAirplane(s);
        QLabel* panel = s.window().statusPanel("Status");
        ASSERT_TRUE(panel);
        const QString before = panel->text();
        {
            session::StatusBarPaints painted(*panel);
            s.run("DESIGNSUMMARY");
            s.run("3D");
            EXPECT_GT(painted.shown("Performance summary: "), 1);   // rising percentages, not one word
            // and their end, though it comes within a moment of the last percentage painted
            EXPECT_EQ(painted.shown("Performance summary: 100 %"), 1) << painted.texts.size();
            // the page's own work is shown after the analysis until the page is handed over
            const auto last = std::find_if(painted.texts.rbegin(), painted.texts.rend(), [](const std::string& t) {
                return t.rfind("Performance summary: ", 0) == 0;
            });
            ASSERT_NE(last, painted.texts.rend());
            EXPECT_NE(std::find(painted.texts.rbegin(), last, "Summary Report"), last);
            EXPECT_GE(painted.shown("Opening the 3-D view"), 1);
            EXPECT_TRUE(painted.busyWhile("Performance summary: "));
        }
        EXPECT_EQ(panel->text(), before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
}

TEST(CadHabitsSessions, ADialogTellsWhichBoxItDroppedOrReadAsZero) {
    habit("values dropped", [](ProgramSession& s) {
        newAirplane(s);
        drawing& d = *s.design();
        LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(d.wings.front().get());
        const double semi_span = wing->segment(0)->semi_span;
        const components_window::ComponentEditors& editors = components_window::componentEditors();
        s.dialog([](QWidget& w) {
            auto& f = dynamic_cast<LiftingSurfaceProps&>(w);
            f.Span->setText("-20");
            f.OK->click();
        });
        s.act("span -20", [&] { editors.liftingSurface(*wing); });
        EXPECT_EQ(LiftingSurfaceComponent::surfaceOf(s.design()->wings.front().get())->segment(0)->semi_span, semi_span);
        EXPECT_NE(history().find("\r\nSpan: a span must be above 0; the surface keeps its span."), std::string::npos)
            << history();
        EXPECT_TRUE(history().ends_with("\r\n: ")) << history();   // a prompt for the next word

        s.dialog([](QWidget& w) {
            auto& f = dynamic_cast<FuselageProps&>(w);
            f.drag->LaminarFlowPercentage->setText("abc");
            f.OK->click();
        });
        s.act("laminar flow abc", [&] {
            editors.fuselage(dynamic_cast<FuselageClass*>(s.design()->Fuselage.get()),
                             dynamic_cast<CabinClass*>(s.design()->Cabin.get()));
        });
        EXPECT_NE(history().find("\r\nLaminar Flow Percentage: \"abc\" is not a number and is read as 0."),
                  std::string::npos)
            << history();

        s.dialog([](QWidget& w) {
            auto& f = dynamic_cast<EquipmentProps&>(w);
            f.EqName->setText("Ballast");
            f.Weight->setText("-5");
            f.OK->click();
        });
        s.click({0, 0, 0}).run("INSERTEQUIPMENT");
        EXPECT_NE(history().find("\r\nWeight: a weight below 0 is taken as it is and makes the airplane lighter."),
                  std::string::npos)
            << history();
    });
}
