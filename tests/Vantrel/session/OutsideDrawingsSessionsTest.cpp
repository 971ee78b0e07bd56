// Drawings another program wrote at the edges of what a file can hold, made by ezdxf as the
// test runs, opened in the real program: a value that is no number, or a negative group
// code, is refused with a box naming its line and what is wrong; every other drawing opens,
// shows, answers ZOOMEXTENTS and a click, and saves into a file that opens again without a
// word, whatever its coordinates, scales, arrays and code page.

#include "OutsideDrawings.h"
#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using session::contentOf;
using session::lineHolding;
using session::ProgramSession;
using session::runSession;
using session::showAndClick;

namespace {

std::vector<std::filesystem::path> outsideDrawings(const std::filesystem::path& folder) {
    return session::drawingsWrittenBy(OUTSIDE_DRAWINGS_SCRIPT, folder);
}

}  // namespace

TEST(OutsideDrawingSessions, EachIsRefusedNamingItsLineOrOpensShowsAndSavesWhole) {
    runSession("drawings from outside", [](ProgramSession& s) {
        const std::vector<std::filesystem::path> files = outsideDrawings(s.folder() / "outside");
        ASSERT_EQ(files.size(), 17u);
        // What each refusal names: the value's line and what is wrong with it.
        const std::map<std::string, std::pair<std::string, std::string>> refused = {
            {"line-at-inf.dxf", {"inf", "\"inf\" is not a number (group code 10)."}},
            {"line-at-minus-inf.dxf", {"-inf", "\"-inf\" is not a number (group code 10)."}},
            {"line-at-nan.dxf", {"nan", "\"nan\" is not a number (group code 10)."}},
            {"negative-group-code.dxf", {" -5", "a group code was expected, found \"-5\": group codes are never negative."}},
        };
        for (const std::filesystem::path& file : files) {
            const std::string name = file.filename().string();
            SCOPED_TRACE(name);
            // A damaged drawing is opened as recovered, at the question; its save is whole.
            const bool damaged = name == "mesh-without-its-sequence-end.dxf";
            if (damaged) s.answerBox(ui::Answer::Yes);
            const std::size_t boxes = s.boxes().size() + (damaged ? 1 : 0);
            const std::filesystem::path opened = session::openDrawing(s, file);
            if (const auto r = refused.find(name); r != refused.end()) {
                ASSERT_EQ(s.boxes().size(), boxes + 1);
                const std::string& said = s.boxes().back().text;
                const std::string at = "damaged at line " + std::to_string(lineHolding(file, r->second.first)) + ": ";
                EXPECT_NE(said.find(at + r->second.second), std::string::npos) << said;
                showAndClick(s, "the drawing left open after " + name);
                continue;
            }
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            EXPECT_EQ(s.document().fileName(), opened.string());
            showAndClick(s, name);
            session::savedAndAudited(s, name, EZDXF_INTEROP_SCRIPT);
        }
    });
}

// Texts and names in a code page whose converter holds a letter back keep every letter, and
// two layers that differ only in their last letter stay two, in the drawing and in its save.
TEST(OutsideDrawingSessions, TextsAndLayersInEveryCodePageKeepTheirLastLetter) {
    runSession("code pages", [](ProgramSession& s) {
        const std::map<std::string, std::vector<std::string>> wanted = {
            {"code-page-1255.dxf", {"text שלום עולם", "layer אבג", "layer אבד"}},
            {"code-page-1258.dxf", {"text Đà Lat", "layer Đàa", "layer Đàb"}},
        };
        for (const std::filesystem::path& file : outsideDrawings(s.folder() / "outside")) {
            const auto w = wanted.find(file.filename().string());
            if (w == wanted.end()) continue;
            SCOPED_TRACE(w->first);
            session::openDrawing(s, file);
            const std::filesystem::path saved = s.folder() / ("saved-" + w->first);
            for (int pass = 0; pass < 2; ++pass) {
                const std::multiset<std::string> content = contentOf(s.document());
                for (const std::string& item : w->second) EXPECT_EQ(content.count(item), 1u) << item << (pass ? " in the save" : "");
                s.chooseFile(saved).run("SAVEAS");
                s.run("NEW");
                s.chooseFile(saved).run("OPEN");
            }
        }
    });
}
