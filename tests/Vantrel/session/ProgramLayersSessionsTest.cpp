// What a user puts on a layer the design draws anew (a mirror twin, the side view's cg markers)
// is theirs: the design deletes only the images and markers it drew, known by its links, never
// by the layer. Each way there once lost its entities at the next view switch, without a word.

#include "ProgramLayerEdits.h"
#include "ProgramSession.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "commands/SelectionCommands.h"
#include "components_window/ComponentCommands.h"
#include "core/files/Paths.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using session::ProgramSession;
using session::runSession;

namespace {

const std::filesystem::path kUndamaged = std::filesystem::path(SESSION_FILES) / "damaged" / "undamaged-design.dxf";

/// The edit named what, made on the undamaged design just opened, keeps what it put there.
void editAndKeep(ProgramSession& s, const std::string& what) {
    session::openDrawing(s, kUndamaged);
    for (session::ProgramLayerEdit& edit : session::programLayerEdits(s, s.folder()))
        if (edit.what == what) {
            session::expectUserEntitiesKept(s, what, edit.apply(s));
            return;
        }
    s.fail("no edit " + what);
}

/// Each marked entity of the drawing names its image and the image names it back; answers how
/// many images, and fails on an entity a mirror layer holds twice over (an image drawn beside the
/// one the file brought).
std::size_t linkedImages(ProgramSession& s, const std::string& what) {
    std::size_t linked = 0;
    s.document().modelSpace().forEach([&](const cad::Entity& e) {
        if (e.xdata().empty() || e.layer().ends_with("MIRROR")) return;
        XData marks;
        marks.readXData(e);
        if (!marks.getBooleanParam("Mirror", false)) return;
        const cad::Entity* image = s.document().findEntity(marks.getParam("MObject"));
        XData back;
        if (image) back.readXData(*image);
        if (!image || back.getParam("MirrorOf") != e.handleText()) s.fail(what + ": " + e.handleText() + " has no image linked back");
        ++linked;
    });
    return linked;
}

std::size_t onMirrorLayers(const cad::Document& doc) {
    std::size_t n = 0;
    doc.modelSpace().forEach([&](const cad::Entity& e) { n += e.layer().ends_with("MIRROR"); });
    return n;
}

/// How many entities each mirror layer holds.
std::map<std::string, int> imagesByLayer(const cad::Document& doc) {
    std::map<std::string, int> n;
    doc.modelSpace().forEach([&](const cad::Entity& e) {
        if (e.layer().ends_with("MIRROR")) ++n[e.layer()];
    });
    return n;
}

/// file as a program that drops other programs' data writes it: the program's own data taken off
/// every entity the design marks for an image, and off the images too when imagesToo.
std::filesystem::path withoutMirrorMarks(const std::filesystem::path& file, const std::filesystem::path& out,
                                         bool imagesToo) {
    cad::Document doc;
    doc.open(file.string());
    std::size_t stripped = 0;
    doc.modelSpace().forEach([&](const cad::Entity& e) {
        if (e.xdata().empty()) return;
        XData marks;
        marks.readXData(e);
        if (!marks.getBooleanParam("Mirror", false) && !(imagesToo && e.layer().ends_with("MIRROR"))) return;
        doc.findEntity(e.handle())->changeXData().removeApplication(XData::applicationName);
        ++stripped;
    });
    EXPECT_GT(stripped, 0u);
    std::filesystem::remove(out);
    EXPECT_TRUE(doc.saveAs(out.string()));
    return out;
}

/// Every component drawn anew: the first wing swept 25 degrees in its dialog, then the drawing
/// rescaled to inches.
void drawEveryComponentAnew(ProgramSession& s) {
    s.dialog([](QWidget& w) {
         w.findChild<QLineEdit*>("Sweep")->setText("25");
         w.findChild<QPushButton*>("OK")->click();
     }).act("the first wing swept", [&s] {
        Actions::editComponentProperties(*s.design(), s.design()->wings.front().get());
    });
    s.dialog([](QWidget& w) {
        w.findChild<QComboBox*>("NewUnits")->setCurrentText("in");
        w.findChild<QPushButton*>("OK")->click();
    });
    s.run("DRAWINGSCALE");
}

}  // namespace

// The ways the issue named: a user's layer renamed to a mirror name, a paste and an inserted
// drawing exploded onto a mirror twin the design lacks, copies, arrays and mirrors of an image
// and of the cg marker, the marker written out, inserted and exploded; a paste onto a mirror
// layer the design locks is refused naming it.
TEST(ProgramLayersSessions, EachWayOntoALayerTheDesignDrawsKeepsWhatTheUserPutThere) {
    const char* const cases[] = {
        "the explorer renaming the user's layer with two lines to NOTES-MIRROR",
        "PASTECLIP of two lines on TOP-WING-MIRROR",
        "INSERT and EXPLODE of a drawing of two lines on TOP-WING-MIRROR",
        "PASTECLIP of two lines on TOP-FUSELAGE-MIRROR",
        "INSERT and EXPLODE of a drawing of two lines on SIDE-CGINDICATOR",
    };
    for (const char* what : cases) runSession(what, [&](ProgramSession& s) { editAndKeep(s, what); });

    // copies of what the design drew there, named by their handles in the file
    runSession("copies of images and markers", [&](ProgramSession& s) {
        session::openDrawing(s, kUndamaged);
        std::vector<std::string> copies;
        for (const session::ProgramLayerEdit& edit : session::programLayerEdits(s, s.folder())) {
            const bool copy = edit.what.starts_with("COPY") || edit.what.starts_with("ARRAY") ||
                              edit.what.starts_with("MIRROR") || edit.what.starts_with("WBLOCK");
            if (copy && (edit.what.ends_with(" on TOP-AFTWING-MIRROR") || edit.what.find("marker") != std::string::npos))
                copies.push_back(edit.what);
        }
        // of an image, of the cg marker and of the range outline; the marker written out
        EXPECT_EQ(copies.size(), 10u);
        for (const std::string& what : copies) editAndKeep(s, what);
    });

    // an image the pane moved onto a layer of the user's, renamed then to a mirror name: once taken
    // back as the image when its source was drawn anew
    runSession("images moved onto a layer of the user's", [&](ProgramSession& s) {
        session::openDrawing(s, kUndamaged);
        std::vector<std::string> moved;
        for (const session::ProgramLayerEdit& edit : session::programLayerEdits(s, s.folder()))
            if (edit.what.starts_with("the pane moving the image") &&
                (edit.what.find(" off TOP-AFTWING-MIRROR ") != std::string::npos ||
                 edit.what.find(" off FRONT-FUSELAGE-MIRROR ") != std::string::npos))
                moved.push_back(edit.what);
        EXPECT_EQ(moved.size(), 2u);
        for (const std::string& what : moved) editAndKeep(s, what);
    });
}

// Every such way onto every layer the undamaged design draws anew and onto twins it lacks.
TEST(ProgramLayersSessions, EveryWayOntoEveryLayerTheDesignDrawsKeepsWhatTheUserPutThere) {
    std::vector<std::string> all;
    runSession("the edits", [&](ProgramSession& s) {
        session::openDrawing(s, kUndamaged);
        for (const session::ProgramLayerEdit& edit : session::programLayerEdits(s, s.folder())) all.push_back(edit.what);
    });
    ASSERT_GT(all.size(), 60u);
    runSession("every way onto every layer", [&](ProgramSession& s) {
        for (const std::string& what : all) editAndKeep(s, what);
    });
}

// Designs whose outlines another program stored without their mirror marks, as one that drops
// other programs' data leaves them, for every kind the designs mirror (wings, tails, control
// surfaces, tanks, fuselage, booms, gear): with the images' own data kept or dropped too. Each
// opens unmodified with the file's images for its own, each marked entity linked to one; after the
// views, a sweep of a wing and a rescale that draw every component anew, every mirror layer holds
// what the same steps leave of the file saved with its marks, and the save reopens so. Once wings'
// and tanks' outlines drew new images beside the file's (the unswept wing stayed drawn over the
// swept one), the gear's images went for good, and a body's opened marked modified.
TEST(ProgramLayersSessions, OutlinesStoredWithoutTheirMirrorMarkTakeTheFilesImages) {
    const std::vector<session::OpenedDesign> designs = session::designsOfEveryKind();
    for (const session::OpenedDesign& design : designs) {
        if (design.name != "the wizard's design" && design.name != "a canard pusher" &&
            design.name != "twin-pusher-with-booms.dxf")
            continue;
        runSession(design.name.c_str(), [&](ProgramSession& s) {
            design.open(s);
            const std::filesystem::path marked = s.folder() / "marked.dxf";
            s.chooseFile(marked).run("SAVEAS");
            session::openDrawing(s, marked);
            const std::map<std::string, int> opened = imagesByLayer(s.document());
            for (const char* view : {"TOPVIEW", "FRONTVIEW", "SIDEVIEW"}) s.run(view);
            drawEveryComponentAnew(s);
            const std::map<std::string, int> drawnAnew = imagesByLayer(s.document());
            for (const bool imagesToo : {false, true}) {
                const std::string what = imagesToo ? "the images' data dropped too" : "the images' data kept";
                SCOPED_TRACE(what);
                session::openDrawing(s, withoutMirrorMarks(marked, s.folder() / "unmarked.dxf", imagesToo));
                EXPECT_FALSE(s.document().isModified());
                EXPECT_EQ(imagesByLayer(s.document()), opened);
                EXPECT_EQ(linkedImages(s, what), onMirrorLayers(s.document()));
                for (const char* view : {"TOPVIEW", "FRONTVIEW", "SIDEVIEW"}) {
                    s.run(view);
                    EXPECT_EQ(imagesByLayer(s.document()), opened) << view;
                }
                drawEveryComponentAnew(s);
                EXPECT_EQ(imagesByLayer(s.document()), drawnAnew);
                EXPECT_EQ(linkedImages(s, what + ", drawn anew"), onMirrorLayers(s.document()));
                session::saveAsAndReopen(s, s.folder() / "saved.dxf");
                EXPECT_EQ(imagesByLayer(s.document()), drawnAnew) << "the save";
            }
        });
    }
}

// The images an earlier version drew, which only their sources named, are the design's as the
// drawing opens: no view switch draws another beside them, and an edit of a source replaces its
// image. Opening changes nothing to undo or save.
TEST(ProgramLayersSessions, TheImagesOfAnEarlierVersionAreTheDesignsFromTheOpening) {
    std::vector<std::filesystem::path> files{kUndamaged};
    for (const char* name : {"BasicLayout.dxf", "DegenerateBiplane.dxf", "SaveNacelle.dxf"})
        files.emplace_back(Paths::getFullPath("RegressionTestFiles", name));
    for (const std::filesystem::path& file : files)
        runSession(file.filename().string().c_str(), [&](ProgramSession& s) {
            session::openDrawing(s, file);
            EXPECT_FALSE(s.document().isModified());
            const std::size_t images = onMirrorLayers(s.document());
            EXPECT_EQ(linkedImages(s, "opened"), images);
            for (const char* view : {"FRONTVIEW", "TOPVIEW", "SIDEVIEW"}) {
                s.run(view);
                EXPECT_EQ(onMirrorLayers(s.document()), images) << view;
            }
            // the fuselage's top outline moved: its image follows, the old one goes
            XData stored;
            ASSERT_TRUE(stored.loadVTLParameters(s.document()));
            cad::Entity* outline = s.document().findEntity(stored.getParam("Fuselage.topOutline"));
            ASSERT_NE(outline, nullptr);
            s.run("TOPVIEW");
            s.run("CANCEL");
            s.act("select the fuselage's top outline", [&] { Actions::selectEntity(outline); });
            const double scale = s.design()->drawing_scale;
            s.type("0,0").type(std::to_string(0.01 * scale) + ",0").run("MOVE");
            s.run("FRONTVIEW");
            EXPECT_EQ(onMirrorLayers(s.document()), images);
            EXPECT_EQ(linkedImages(s, "after a MOVE"), images);
            XData marks;
            marks.readXData(*outline);
            const cad::Entity* image = s.document().findEntity(marks.getParam("MObject"));
            ASSERT_NE(image, nullptr);
            const std::vector<cad::Point>& drawn = outline->data<cad::PolylineData>().vertices;
            const std::vector<cad::Point>& mirrored = image->data<cad::PolylineData>().vertices;
            ASSERT_EQ(mirrored.size(), drawn.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_NEAR(mirrored[i].x, drawn[i].x, 1e-9 * scale);
                EXPECT_NEAR(mirrored[i].y, -drawn[i].y, 1e-9 * scale);
            }
        });
}
