// A step the user waits for ends with the paint of what it changed, while its words and the busy
// cursor still show: a command word, and a component's dialog opened from the components window,
// leave the view's picture painted when they return, not to the paint that follows them.

#include "ComponentDialogs.h"
#include "DialogTyping.h"
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "StatusBarPaints.h"

#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "commands/ParseCommands.h"
#include "commands/SelectionCommands.h"
#include "mainwindow/frmMain.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

using session::ProgramSession;

namespace {

/// Whether the view was left with nothing to paint as body ended, before the harness lets the
/// event loop paint it: body painted what it changed, or changed nothing the picture shows (a view
/// turned back to shows the picture kept of it).
bool paintedWithin(ProgramSession& s, const std::string& step, const std::function<void()>& body) {
    s.view().renderToImage();   // nothing left over from the step before
    bool painted = false;
    s.act(step, [&] {
        body();
        painted = s.view().nothingToPaint();
    });
    return painted;
}

void word(const std::string& w) { ParseCommands::runCommand(w, "", false); }

}  // namespace

TEST(StepPaintSessions, AStepPaintsWhatItChangedBeforeItsWordsGo) {
    session::runSession("steps painted within their words", [](ProgramSession& s) {
        session::newDesign(s);
        std::vector<cad::Entity*> lines;
        s.act("lines beside the design", [&] {
            const cad::Document::UndoPause filling(s.document());
            const double left = s.document().extents().max.x + 10.0;
            for (int i = 0; i < 2000; ++i) {
                const double x = left + i % 50 * 2.0, y = i / 50 * 2.0;
                lines.push_back(&s.document().add(cad::LineData{{x, y, 0}, {x + 1.5, y + 0.5, 0}}));
            }
        });
        s.run("ZOOMEXTENTS");
        QLabel* panel = s.window().statusPanel("Status");
        ASSERT_TRUE(panel);
        s.act("select the lines", [&] {
            for (cad::Entity* e : lines) Actions::selectEntity(e);
        });
        const auto checkWord = [&](const std::string& w, const std::string& words) {
            const session::StatusBarPaints shown(*panel);
            EXPECT_TRUE(paintedWithin(s, w, [&] { word(w); })) << w << " left its paint to the event loop";
            EXPECT_GE(shown.shown(words), 1) << w << ": " << ::testing::PrintToString(shown.texts);
            EXPECT_TRUE(shown.busyWhile(words)) << w;
        };
        s.type("0,0").type("1,0");
        checkWord("MOVE", "MOVE: working");
        s.run("CANCEL");
        checkWord("UNDO", "UNDO: working");
        checkWord("REDO", "REDO: working");
        checkWord("TOPVIEW", "TOPVIEW: working");
        checkWord("SIDEVIEW", "SIDEVIEW: working");
        // A dialog opened from the components window runs outside any command word.
        for (const session::Dialog& dialog : session::componentDialogs(*s.design())) {
            if (std::string(dialog.name) != "equipment") continue;
            const session::StatusBarPaints shown(*panel);
            s.dialog([&](QWidget& w) {
                session::typeAndClick(s, *w.findChild<QLineEdit*>("EqLength"), "0.55 m", *w.findChild<QPushButton*>("OK"));
            });
            EXPECT_TRUE(paintedWithin(s, "the equipment dialog's OK", dialog.open)) << "the dialog's OK left its paint to the event loop";
            EXPECT_GE(shown.shown("Editing the drawing"), 1) << ::testing::PrintToString(shown.texts);
            EXPECT_TRUE(shown.busyWhile("Editing the drawing"));
        }
    });
}
