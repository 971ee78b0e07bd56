// Damaged designs opened in the real program: a stored handle that cannot be its component's,
// and a version that names a layout the parameters do not have, are refused with the
// component named; the design that was open, and the damaged file, stay as they were. The
// same design undamaged opens and saves with every entity it had and nothing more.

#include "ProgramSession.h"

#include "FileContents.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

using session::ProgramSession;
using session::runSession;
using ui::Answer;

namespace {

const std::filesystem::path kCases = std::filesystem::path(SESSION_FILES) / "damaged";

/// How many model-space entities of each kind each layer of the drawing in file holds, as
/// "layer kind". A save draws the current view anew, so handles are not compared.
std::map<std::string, int> entitiesOf(const std::filesystem::path& file) {
    cad::Document doc;
    doc.open(file.string());
    std::map<std::string, int> entities;
    for (const cad::Entity* e : doc.modelSpace().entities())
        ++entities[e->layer() + " " + std::to_string(static_cast<int>(e->kind()))];
    return entities;
}

/// The undamaged design with its main wing's top outline stored as handleOf(drawing), the
/// parameter block's checksum made anew as the program makes it: only the handle is damaged.
std::filesystem::path withWingOutline(const std::filesystem::path& folder, const std::string& name,
                                      const std::function<std::string(cad::Document&)>& handleOf) {
    cad::Document doc;
    doc.open((kCases / "undamaged-design.dxf").string());
    XData x;
    EXPECT_TRUE(x.loadVTLParameters(doc));
    x.setParam("Wing1.topOutline", handleOf(doc));
    EXPECT_TRUE(x.saveVTLParameters(doc));
    const std::filesystem::path file = folder / name;
    EXPECT_TRUE(doc.saveAs(file.string()));
    return file;
}

void open(ProgramSession& s, const std::filesystem::path& file) {
    if (s.document().isModified()) s.answerBox(Answer::No);
    s.chooseFile(file).run("OPEN");
}

/// OPEN of the undamaged design, SAVEAS, and what the saved file holds against the original.
void expectSavedWhole(ProgramSession& s, const std::filesystem::path& original) {
    const std::filesystem::path saved = s.folder() / "saved.dxf";
    s.chooseFile(saved).run("SAVEAS");
    std::map<std::string, int> before = entitiesOf(original), after = entitiesOf(saved);
    for (const auto& [layerAndKind, n] : before) EXPECT_EQ(after[layerAndKind], n) << "lost: " << layerAndKind;
    for (const auto& [layerAndKind, n] : after) EXPECT_EQ(before[layerAndKind], n) << "stray: " << layerAndKind;
}

}  // namespace

TEST(DamagedDesignSessions, TheUndamagedDesignSavesEveryEntityItHadAndNoMore) {
    runSession("OPEN and SAVEAS of the undamaged design", [](ProgramSession& s) {
        open(s, kCases / "undamaged-design.dxf");
        ASSERT_TRUE(s.design());
        EXPECT_EQ(s.design()->wings.size(), 3u);
        expectSavedWhole(s, kCases / "undamaged-design.dxf");
    });
}

// Taken as its own, the wing would redraw another component's entity and the save would
// delete it; taken as lost, the wing would draw itself anew beside its old outline.
TEST(DamagedDesignSessions, AWingOutlineHandleThatCannotBeTheWingsIsRefusedNamingIt) {
    const struct {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path& folder)> file;
        const char* message;   // after "The drawing of "
    } cases[] = {
        {"the fuselage's side outline", [](auto&) { return kCases / "wing-outline-names-fuselage-side.dxf"; },
         "lifting surface 1 is damaged: its handle \"AE\" names an entity of the fuselage."},
        {"the cg marker's line", [](auto&) { return kCases / "wing-outline-names-cg-marker.dxf"; },
         "lifting surface 1 is damaged: its handle \"131\" names an entity of the fuselage."},
        {"the horizontal tail's outline",
         [](auto& folder) { return withWingOutline(folder, "tail.dxf", [](auto&) { return std::string("155"); }); },
         "lifting surface 2 is damaged: its handle \"155\" names an entity of lifting surface 1."},
        {"the wing's layer record",
         [](auto& folder) {
             return withWingOutline(folder, "layer.dxf", [](cad::Document& doc) {
                 return doc.layers().find("TOP-AFTWING")->handle.text();
             });
         },
         "lifting surface 1 is damaged: its handle \"50\" names a table record."},
        {"a handle the drawing never gave out",
         [](auto& folder) { return withWingOutline(folder, "never.dxf", [](auto&) { return std::string("FFFFF"); }); },
         "lifting surface 1 is damaged: its handle \"FFFFF\" names no entity."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runSession(c.what, [&](ProgramSession& s) {
            const std::filesystem::path damaged = c.file(s.folder());
            const std::string bytes = testing_support::readFile(damaged);
            open(s, kCases / "undamaged-design.dxf");
            const drawing* design = s.design();
            const session::Snapshot before = s.snapshot();

            const std::size_t boxes = s.boxes().size();
            open(s, damaged);
            ASSERT_EQ(s.boxes().size(), boxes + 1);
            EXPECT_EQ(s.boxes().back().title, "Vantrel File Open Error");
            EXPECT_NE(s.boxes().back().text.find(std::string("The drawing of ") + c.message), std::string::npos)
                << s.boxes().back().text;
            EXPECT_EQ(s.design(), design);
            EXPECT_EQ(s.snapshot(), before) << s.snapshot().differenceFrom(before);
            EXPECT_EQ(testing_support::readFile(damaged), bytes);

            // The design that stayed open saves whole.
            expectSavedWhole(s, kCases / "undamaged-design.dxf");
        });
    }
}

// A current design whose version field reads an older one: read by the older layout it
// would open with every surface at span 0 after a box per missing airfoil, and a save would
// keep it so. It is refused naming the surface and the key its version needs.
TEST(DamagedDesignSessions, ADesignLackingTheKeysItsVersionNeedsIsRefusedNamingTheKey) {
    runSession("OPEN of a design whose version reads 20020601", [](ProgramSession& s) {
        const std::filesystem::path damaged = kCases / "file-version-2002.dxf";
        const std::size_t boxes = s.boxes().size();
        open(s, damaged);
        EXPECT_FALSE(s.design());
        ASSERT_EQ(s.boxes().size(), boxes + 1);   // and none for airfoils looked up with no name
        EXPECT_EQ(s.boxes().back().title, "Vantrel File Open Error");
        EXPECT_NE(s.boxes().back().text.find("The drawing of lifting surface 1 is damaged: its parameters lack the key "
                                         "\"Wing1.semiSpan\", which its file version 20020601 needs."),
                  std::string::npos)
            << s.boxes().back().text;
        EXPECT_EQ(s.document().modelSpace().count(), 0);
    });
}
