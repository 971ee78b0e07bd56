// Drawings another program wrote with values at and past the edges of their fields, made by
// ezdxf as the test runs and opened in the real program: a number past its group's type is
// refused naming its line; one within it but past what its field means opens held to the
// field, shows, answers a click on it and saves into a file ezdxf audits clean; records of a
// sequence before any entity are damage, recovered at the question into a save whose handles
// are one each; an ellipse too long for a double is saved as read; UTF-16 is named as such.

#include "OutsideDrawings.h"
#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "FileContents.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using session::lineHolding;
using session::ProgramSession;
using session::runSession;
using session::showAndClick;

namespace {

/// The drawings of the script, by name.
std::map<std::string, std::filesystem::path> edgeDrawings(const std::filesystem::path& folder) {
    std::map<std::string, std::filesystem::path> out;
    for (const std::filesystem::path& file : session::drawingsWrittenBy(EDGE_VALUE_DRAWINGS_SCRIPT, folder))
        out[file.filename().string()] = file;
    return out;
}

std::string savedAndAudited(ProgramSession& s, const std::string& name) {
    return session::savedAndAudited(s, name, EZDXF_INTEROP_SCRIPT);
}

const cad::Entity& onlyEntity(ProgramSession& s) {
    const auto& entities = s.document().modelSpace().entities();
    EXPECT_EQ(entities.size(), 1u);
    return *entities.front();
}

}  // namespace

TEST(EdgeValueDrawingSessions, AnIntegerPastItsGroupsTypeIsRefusedNamingItsLine) {
    runSession("integers past their type", [](ProgramSession& s) {
        const auto files = edgeDrawings(s.folder() / "edge");
        for (const char* value : {"-2147483648", "32768", "1e5", "2147483647"}) {
            const std::string name = std::string("colour-") + (value[0] == '-' ? std::string("minus-") + (value + 1) : value) + ".dxf";
            SCOPED_TRACE(name);
            ASSERT_EQ(files.count(name), 1u);
            const std::size_t boxes = s.boxes().size();
            session::openDrawing(s, files.at(name));
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            const std::string want = "damaged at line " + std::to_string(lineHolding(files.at(name), value)) + ": \"" + value +
                                     "\" is out of range (group code 62).";
            EXPECT_NE(s.boxes().back().text.find(want), std::string::npos) << s.boxes().back().text;
            showAndClick(s, "the drawing left open after " + name);
        }
    });
}

TEST(EdgeValueDrawingSessions, AValuePastItsFieldOpensHeldToItAndSavesAsOthersReadIt) {
    runSession("values past their field", [](ProgramSession& s) {
        const auto files = edgeDrawings(s.folder() / "edge");
        // colour 300 or -32768 names no palette colour, weight 500 no pen: each reads as by layer
        for (const char* name : {"colour-300.dxf", "colour-minus-32768.dxf", "line-weight-500.dxf"}) {
            SCOPED_TRACE(name);
            const std::size_t boxes = s.boxes().size();
            session::openDrawing(s, files.at(name));
            EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
            EXPECT_EQ(onlyEntity(s).common().color, cad::colorByLayer);
            EXPECT_EQ(onlyEntity(s).common().lineWeight, -1);
            showAndClick(s, name);   // the middle of the extents is on the line: its properties show
            const std::string audit = savedAndAudited(s, name);
            EXPECT_EQ(audit.find("fixed:"), std::string::npos) << audit;
        }
    });
}

TEST(EdgeValueDrawingSessions, ARecordOfASequenceBeforeAnyEntityIsRecoveredIntoASaveOfOneHandleEach) {
    runSession("stray records of a sequence", [](ProgramSession& s) {
        const auto files = edgeDrawings(s.folder() / "edge");
        for (const char* kind : {"VERTEX", "ATTRIB", "SEQEND"}) {
            std::string name = std::string("stray-") + kind + ".dxf";
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            SCOPED_TRACE(name);
            const std::size_t boxes = s.boxes().size();
            s.answerBox(ui::Answer::Yes);   // recover it
            session::openDrawing(s, files.at(name));
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_EQ(s.boxes().back().text, "The drawing is damaged; open what can be recovered?");
            showAndClick(s, name);
            // the reference and its attribute stay: ezdxf drops neither for a handle given twice
            const std::string audit = savedAndAudited(s, name);
            EXPECT_EQ(audit.find("fixed:"), std::string::npos) << audit;
            EXPECT_NE(audit.find("entities 2\n"), std::string::npos) << audit;
        }
    });
}

TEST(EdgeValueDrawingSessions, AnEllipseWhoseAxisOverflowsADoubleIsSavedAsRead) {
    runSession("an ellipse past a double", [](ProgramSession& s) {
        const std::filesystem::path file = edgeDrawings(s.folder() / "edge").at("ellipse-overflowing.dxf");
        const std::size_t boxes = s.boxes().size();
        session::openDrawing(s, file);
        EXPECT_EQ(s.boxes().size(), boxes) << s.boxes().back().text;
        showAndClick(s, "the ellipse");
        savedAndAudited(s, "ellipse-overflowing.dxf");
        // its axis as written, not one of no length that other readers delete
        const std::string saved = testing_support::readFile(s.folder() / "saved-ellipse-overflowing.dxf");
        const std::size_t ellipse = saved.find("\nELLIPSE\n");
        ASSERT_NE(ellipse, std::string::npos);
        const std::string axis = "\n11\n1.7976931348623157e308\n21\n1.7976931348623157e308\n";
        EXPECT_NE(saved.find(axis, ellipse), std::string::npos) << saved.substr(ellipse, 400);
    });
}

TEST(EdgeValueDrawingSessions, UnicodeTextOfSixteenBitsIsRefusedSayingSoWithOrWithoutItsMark) {
    runSession("UTF-16 drawings", [](ProgramSession& s) {
        const auto files = edgeDrawings(s.folder() / "edge");
        std::vector<std::filesystem::path> drawings{files.at("utf16-le-without-mark.dxf"), files.at("utf16-be-without-mark.dxf")};
        const std::filesystem::path marked = s.folder() / "utf16-le-with-mark.dxf";
        testing_support::writeFile(marked, "\xFF\xFE" + testing_support::readFile(drawings.front()));
        drawings.push_back(marked);
        for (const std::filesystem::path& file : drawings) {
            SCOPED_TRACE(file.filename().string());
            const std::size_t boxes = s.boxes().size();
            session::openDrawing(s, file);
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_NE(s.boxes().back().text.find("is UTF-16 text, which no DXF drawing is."), std::string::npos) << s.boxes().back().text;
        }
    });
}
