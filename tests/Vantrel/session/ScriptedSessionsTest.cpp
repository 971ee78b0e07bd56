// Sessions of everyday use, each a short script run in the real program from a fresh start:
// the sequences that once froze it or ended it, a design from the wizard to its reopening,
// drafting on a design and on a plain drawing, and foreign, cut and garbage files in every
// order with NEW and the wizard.

#include "ProgramSession.h"
#include "SessionFiles.h"

#include "cad/model/Document.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <functional>

using session::ProgramSession;
using ui::Answer;

namespace {

void newDesign(ProgramSession& s) { s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE"); }

void saveAs(ProgramSession& s, const std::filesystem::path& file) { s.chooseFile(file).run("SAVEAS"); }

/// OPEN of file, answering any save question with No and any recovery question with recover.
void open(ProgramSession& s, const std::filesystem::path& file, Answer recover = Answer::No) {
    if (s.document().isModified()) s.answerBox(Answer::No);
    s.answerBox(recover).chooseFile(file).run("OPEN");
}

int entityCount(const ProgramSession& s) { return s.document().modelSpace().count(); }

/// Runs the script in a fresh session; a failure names the script and its steps.
void runSession(const char* name, const std::function<void(ProgramSession&)>& script) {
    try {
        ProgramSession s;
        script(s);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << name << ": " << f.what();
    }
}

}  // namespace

TEST(ScriptedSessions, NewAndOpenAfterADesignLeaveTheDrawingTheyName) {
    runSession("NEW after the wizard", [](ProgramSession& s) {
        newDesign(s);
        ASSERT_TRUE(s.design());
        s.answerBox(Answer::No).run("NEW");
        EXPECT_FALSE(s.design());
        EXPECT_EQ(entityCount(s), 0);
        EXPECT_FALSE(s.document().canUndo());
    });
    runSession("OPEN of a foreign drawing over a design", [](ProgramSession& s) {
        newDesign(s);
        open(s, session::foreignDrawing(s.folder()));
        EXPECT_FALSE(s.design());
        EXPECT_EQ(entityCount(s), 2);
        s.run("ZOOMEXTENTS");
        s.answerBox(Answer::No).run("NEW");
        EXPECT_EQ(entityCount(s), 0);
    });
    runSession("OPEN of a cut design, recovered, over a design", [](ProgramSession& s) {
        newDesign(s);
        const auto saved = s.folder() / "trainer.dxf";
        saveAs(s, saved);
        const int entities = entityCount(s);
        const drawing* design = s.design();
        // What is recovered holds too little of the design to read it: the open one stays.
        open(s, session::firstHalfOf(saved, s.folder()), Answer::Yes);
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(entityCount(s), entities);
        EXPECT_EQ(s.document().fileName(), saved.string());
        s.run("ZOOMEXTENTS");
        s.answerBox(Answer::No).run("NEW");
        EXPECT_EQ(entityCount(s), 0);
    });
}

TEST(ScriptedSessions, ADesignNamedOnTheCommandLineGivesWayToNew) {
    testing_support::TempFolder folder;
    const auto saved = folder.path() / "saved.dxf";
    runSession("save", [&](ProgramSession& s) {
        newDesign(s);
        saveAs(s, saved);
    });
    try {
        ProgramSession s(saved.string());
        ASSERT_TRUE(s.design());
        s.answerBox(Answer::No).run("NEW");
        EXPECT_FALSE(s.design());
        EXPECT_EQ(entityCount(s), 0);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

TEST(ScriptedSessions, UndoAndRedoOfViewSwitchesWalkBackAndForth) {
    const std::vector<std::vector<const char*>> switches = {
        {"TOPVIEW"}, {"TOPVIEW", "SIDEVIEW", "FRONTVIEW"}, {"FRONTVIEW", "SIDEVIEW", "TOPVIEW", "SIDEVIEW"}};
    for (const auto& words : switches) {
        runSession(words.back(), [&](ProgramSession& s) {
            newDesign(s);
            const session::Snapshot start = s.snapshot();
            for (const char* word : words) s.run(word);
            const session::Snapshot end = s.snapshot();
            s.run("UNDO");
            s.run("REDO");
            EXPECT_EQ(s.snapshot(), end) << s.snapshot().differenceFrom(end);
            for (int round = 0; round < 3; ++round) s.walkHistory(start);
        });
    }
}



TEST(ScriptedSessions, ASaveIsNoStepOfItsOwn) {
    runSession("save after the wizard", [](ProgramSession& s) {
        newDesign(s);
        saveAs(s, s.folder() / "trainer.dxf");
        EXPECT_FALSE(s.document().isModified());
        EXPECT_FALSE(s.document().canUndo());
        s.run("TOPVIEW");
        s.run("SAVE");
        EXPECT_FALSE(s.document().isModified());
        // The first UNDO after the save takes back the view switch.
        s.run("UNDO");
        ASSERT_TRUE(s.design());
        EXPECT_EQ(s.design()->current_view, "SIDE");
        EXPECT_FALSE(s.document().canUndo());
        EXPECT_TRUE(s.document().isModified());
    });
    runSession("save after drafting", [](ProgramSession& s) {
        newDesign(s);
        const auto file = s.folder() / "trainer.dxf";
        saveAs(s, file);
        s.type("0,0").type("3,4").type("").run("LINE");
        s.run("SAVE");
        const session::Snapshot saved = s.snapshot();
        s.run("UNDO");
        EXPECT_EQ(s.document().modelSpace().count() + 1, static_cast<int>(saved.entities.size()));
        s.run("REDO");
        EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
        // Opened again, the drawing is as saved: nothing redrawn, nothing to undo, not modified.
        open(s, file);
        EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
        EXPECT_FALSE(s.document().canUndo());
        EXPECT_FALSE(s.document().isModified());
    });
}


