// Drawings whose loops and nesting once kept the program at work without end or ended it,
// made by ezdxf as the test runs, opened in the real program: hatch patterns far from their
// base point, blocks nested 20 000 deep, references nested eight a level over ten levels and
// hatch outlines with a bulge no arc of a drawing has. Each opens without a word, shows,
// answers a click and saves into a file that opens again holding what it held.

#include "OutsideDrawings.h"
#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "PythonScript.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

/// How many blocks the drawing holds and how many entities each block and the model space hold.
std::vector<int> heldBy(const cad::Document& doc) {
    std::vector<int> held{doc.modelSpace().count()};
    for (const cad::Block* b : doc.blocks()) held.push_back(b->count());
    return held;
}

}  // namespace

TEST(RunawayDrawingSessions, EachOpensShowsAnswersAClickAndSavesWhole) {
    runSession("drawings that once ran without end", [](ProgramSession& s) {
        const std::vector<std::filesystem::path> files = session::drawingsWrittenBy(RUNAWAY_DRAWINGS_SCRIPT, s.folder() / "runaway");
        ASSERT_EQ(files.size(), 9u);
        for (const std::filesystem::path& file : files) {
            const std::string name = file.filename().string();
            SCOPED_TRACE(name);
            const std::size_t boxes = s.boxes().size();
            session::openDrawing(s, file);
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            const std::vector<int> read = heldBy(s.document());
            session::showAndClick(s, name);
            const std::filesystem::path saved = s.folder() / ("saved-" + name);
            session::saveAsAndReopen(s, saved);
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            EXPECT_EQ(heldBy(s.document()), read);
            session::showAndClick(s, "the save of " + name);
            if (name == "blocks-nested-20000-deep.dxf") continue;   // ezdxf's audit recurses a level a block
            const testing_support::ScriptRun audit =
                testing_support::runPythonScript(EZDXF_INTEROP_SCRIPT, {"audit", saved.string()}, s.folder() / "audit.log");
            EXPECT_EQ(audit.status, 0) << audit.output;
        }
    });
}
