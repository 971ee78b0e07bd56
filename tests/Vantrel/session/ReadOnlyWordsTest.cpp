// The words that only look at a design: the reports, the analysis windows, the X-Plane
// export and the 3-D view. Viewing is no edit: after an edit and UNDO each leaves the drawing
// and its redo step as they were, so REDO brings the edit back, and a design just opened
// stays unmodified.

#include "ProgramSession.h"

#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <functional>

using session::ProgramSession;
using session::Snapshot;

namespace {

struct Look {
    const char* word;
    bool asksForAFile;
};

constexpr Look looks[] = {
    {"DESIGNCHECKREPORT", false}, {"DRAGREPORT", false},        {"GEOMETRYREPORT", false},
    {"DESIGNSUMMARY", false},     {"WEIGHTANDBALANCEREPORT", false}, {"CGLIMITSREPORT", false},
    {"WEIGHTCOMPARISONREPORT", false}, {"AEROREPORT", false},   {"TRIMREPORT", false},
    {"PERFORMANCECHARTS", false}, {"EXPORTACF", true},          {"3D", false},
};

/// The word, with its file named; its windows are left by their close box.
void lookAt(ProgramSession& s, const Look& look) {
    if (look.asksForAFile) s.chooseFile(s.folder() / "look.acf");
    s.run(look.word);
}

void runSession(const char* name, const std::function<void(ProgramSession&)>& script) {
    try {
        ProgramSession s;
        script(s);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << name << ": " << f.what();
    }
}

}  // namespace

TEST(ReadOnlyWords, AfterAnEditAndUndoRedoStillBringsTheEditBack) {
    runSession("a view changed, UNDO, a look, REDO", [](ProgramSession& s) {
        s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE");
        bool top = true;
        for (const Look& look : looks) {
            SCOPED_TRACE(look.word);
            s.run(top ? "TOPVIEW" : "FRONTVIEW");   // a step of the design: view, layers and parameter block
            top = !top;
            const Snapshot edited = s.snapshot();
            s.run("UNDO");
            const Snapshot undone = s.snapshot();
            ASSERT_NE(undone, edited);
            lookAt(s, look);
            EXPECT_EQ(s.snapshot(), undone) << s.snapshot().differenceFrom(undone);
            ASSERT_TRUE(s.document().canRedo());
            s.run("REDO");
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
        }
    });
}

TEST(ReadOnlyWords, LeaveADesignJustOpenedUnmodified) {
    runSession("OPEN, then each look", [](ProgramSession& s) {
        s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE");
        const auto file = s.folder() / "looked at.dxf";
        s.chooseFile(file).run("SAVEAS");
        s.run("NEW");
        s.answerBox(ui::Answer::No).chooseFile(file).run("OPEN");
        const Snapshot opened = s.snapshot();
        for (const Look& look : looks) {
            SCOPED_TRACE(look.word);
            lookAt(s, look);
            EXPECT_FALSE(s.document().isModified());
            EXPECT_FALSE(s.document().canUndo());
            EXPECT_EQ(s.snapshot(), opened) << s.snapshot().differenceFrom(opened);
        }
    });
}
