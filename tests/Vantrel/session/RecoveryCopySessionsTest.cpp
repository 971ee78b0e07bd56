// A design whose changes were not saved when the program was ended (SIGTERM): its recovery
// copy is offered once, at the next start or when the design is opened, and the designer's
// answer keeps both files. A step at work when the signal comes is stopped and taken back.

#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"
#include "StatusBarPaints.h"

#include "TempFolder.h"
#include "cad/model/Document.h"
#include "commands/RecoveryOffer.h"
#include "commands/SelectionCommands.h"
#include "mainwindow/frmMain.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using session::ProgramSession;
using session::signalTermination;
using session::Snapshot;
using ui::Answer;

namespace {

constexpr const char* kOfferTitle = "Vantrel Recovery Copy";

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> offers(const ProgramSession& s) {
    std::vector<std::string> texts;
    for (const auto& box : s.boxes())
        if (box.title == kOfferTitle) texts.push_back(box.text);
    return texts;
}

bool names(const std::string& text, const std::filesystem::path& file) {
    return text.find("\"" + file.string() + "\"") != std::string::npos;
}

void drawALine(ProgramSession& s) { s.type("0,0").type("3,4").type("").run("LINE"); }

class RecoveryCopySessions : public ::testing::Test {
protected:
    /// A start of the same user: the settings the sessions before it left.
    ProgramSession::Start start(const std::filesystem::path& commandLine = {}, std::vector<Answer> boxes = {}) const {
        return {commandLine.string(), settings.path(), std::move(boxes), {}};
    }
    /// A new design from the wizard, saved as design.
    void newSavedDesign(ProgramSession& s) const {
        session::newDesign(s);
        s.chooseFile(design).run("SAVEAS");
    }
    /// The saved design edited, then the program ended by SIGTERM: the drawing as the copy
    /// holds it (the design's parameters written into it first), with the edit.
    Snapshot editAndTerminate(ProgramSession& s, const std::filesystem::path& copy) {
        drawALine(s);
        signalTermination(s);
        if (!std::filesystem::exists(copy)) s.fail("no recovery copy " + copy.string());
        return s.snapshot();
    }

    testing_support::TempFolder settings;
    testing_support::TempFolder folder;
    const std::filesystem::path design = folder.path() / "trainer1.dxf";
};

TEST_F(RecoveryCopySessions, OfferedOnceAtTheNextStartOrOpenAndBothFilesStay) {
    const auto first = folder.path() / "trainer1 (recovered).dxf";
    const auto second = folder.path() / "trainer1 (recovered 2).dxf";
    std::string saved;
    Snapshot edited;
    try {
        {
            ProgramSession s(start());
            newSavedDesign(s);
            saved = bytesOf(design);
            editAndTerminate(s, first);
        }
        {
            // Started with no file: told, and declined.
            ProgramSession s(start({}, {Answer::No}));
            ASSERT_EQ(offers(s).size(), 1u) << s.log();
            EXPECT_TRUE(names(offers(s)[0], first) && names(offers(s)[0], design)) << offers(s)[0];
            EXPECT_FALSE(s.design());
            EXPECT_EQ(bytesOf(design), saved);
            EXPECT_TRUE(std::filesystem::exists(first));
            // Told once: the design opens without the question.
            s.chooseFile(design).run("OPEN");
            EXPECT_EQ(offers(s).size(), 1u);
            ASSERT_TRUE(s.design());
            EXPECT_EQ(s.document().fileName(), design.string());
            edited = editAndTerminate(s, second);
        }
        {
            // Started with another drawing: the copy waits for its design, and is taken at OPEN.
            ProgramSession s(start(session::foreignDrawing(folder.path())));
            EXPECT_TRUE(offers(s).empty());
            s.answerBox(Answer::Yes).chooseFile(design).run("OPEN");
            ASSERT_EQ(offers(s).size(), 1u) << s.log();
            EXPECT_TRUE(names(offers(s)[0], second)) << offers(s)[0];
            EXPECT_EQ(s.document().fileName(), second.string());
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
            EXPECT_EQ(bytesOf(design), saved);
            EXPECT_TRUE(std::filesystem::exists(first));
        }
        {
            ProgramSession s(start());
            EXPECT_TRUE(offers(s).empty()) << offers(s)[0];   // every copy answered
        }
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

TEST_F(RecoveryCopySessions, TheCommandLinesDesignBringsItsCopyUnlessSavedSince) {
    const auto copy = folder.path() / "trainer1 (recovered).dxf";
    try {
        Snapshot edited;
        {
            ProgramSession s(start());
            newSavedDesign(s);
            edited = editAndTerminate(s, copy);
        }
        {
            ProgramSession s(start(design, {Answer::Yes}));
            ASSERT_EQ(offers(s).size(), 1u) << s.log();
            EXPECT_EQ(s.document().fileName(), copy.string());
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
            EXPECT_FALSE(s.document().isModified());
        }
        {
            ProgramSession s(start(design));
            EXPECT_TRUE(offers(s).empty());
            editAndTerminate(s, folder.path() / "trainer1 (recovered 2).dxf");
        }
        {
            // The design saved again since the copy was written: the copy is an older state.
            ProgramSession s(start(session::foreignDrawing(folder.path())));
            s.chooseFile(design).run("SAVEAS");
            s.chooseFile(design).run("OPEN");
            EXPECT_TRUE(offers(s).empty()) << offers(s)[0];
        }
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

// SIGTERM while a long step works (an ARRAY of 90 000 copies): the step stops and is taken
// back, and the end writes the recovery copy of the drawing as the user left it before the
// step, its unsaved line in it; the next start offers that copy.
TEST_F(RecoveryCopySessions, ALongStepEndedBySigtermStopsAndLeavesTheCopyWithoutIt) {
    const auto copy = folder.path() / "trainer1 (recovered).dxf";
    try {
        Snapshot edited;
        {
            ProgramSession s(start());
            newSavedDesign(s);
            drawALine(s);
            edited = s.snapshot();
            s.act("select the line", [&] {
                const std::vector<cad::Entity*> all = s.document().modelSpace().entities();
                Actions::selectEntity(all.back());
            });
            QLabel* panel = s.window().statusPanel("Status");
            ASSERT_TRUE(panel);
            {
                const session::StatusBarPaints painted(*panel);
                const session::OnWords terminated(*panel, "ARRAY: working", [] {
                    installTerminationSignals([](int) { saveRecoveryCopiesToStandardError(); });
                    ::raise(SIGTERM);
                });
                s.type("300").type("300").type("1").type("1").run("ARRAY");
                ASSERT_TRUE(terminated.done()) << "ARRAY never said it works";
                s.act("the end the signal asked for", [] { QCoreApplication::processEvents(); });
                installTerminationSignals();
            }
            ASSERT_TRUE(std::filesystem::exists(copy)) << s.log();
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
        }
        {
            ProgramSession s(start({}, {Answer::Yes}));
            ASSERT_EQ(offers(s).size(), 1u) << s.log();
            EXPECT_EQ(s.document().fileName(), copy.string());
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
        }
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

// A plain drawing with unsaved lines (a DXF with no design in it, a new untitled drawing):
// SIGTERM keeps them in a recovery copy, offered at the next start as a design's copy is.
TEST_F(RecoveryCopySessions, APlainDrawingsUnsavedLinesAreKeptAndOffered) {
    try {
        const auto copy = folder.path() / "two_entities (recovered).dxf";
        Snapshot edited;
        {
            ProgramSession s(start(session::foreignDrawing(folder.path())));
            ASSERT_FALSE(s.design());
            edited = editAndTerminate(s, copy);
        }
        {
            ProgramSession s(start({}, {Answer::Yes}));
            ASSERT_EQ(offers(s).size(), 1u) << s.log();
            EXPECT_TRUE(names(offers(s)[0], copy)) << offers(s)[0];
            EXPECT_EQ(s.document().fileName(), copy.string());
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
        }
        {
            // Never saved: the copy goes to the user's data folder, which this session keeps.
            ProgramSession s(start());
            const auto untitled = s.folder() / "data" / "vantrel" / "Untitled (recovered).dxf";
            edited = editAndTerminate(s, untitled);
            s.answerBox(Answer::Yes).act("the next start's offer", [] { Actions::offerRecoveryCopies({}); });
            ASSERT_EQ(offers(s).size(), 1u) << s.log();
            EXPECT_EQ(s.document().fileName(), untitled.string());
            EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
        }
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

}  // namespace
