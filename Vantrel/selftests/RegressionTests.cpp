#include "selftests/RegressionTests.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "commands/CommandFramework.h"
#include "commands/DocumentCommands.h"
#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "mainwindow/frmMain.h"
#include "selftests/SelfTestFiles.h"
#include "xplane_export/AcfTraits.h"
#include "xplane_export/WriteAircraftFile.h"

#include <QUrl>

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace RegressionTests {

namespace {

constexpr const char* kFolder = "RegressionTestFiles";

/// A check that did not hold: the reason is the test's FAILED line.
struct TestFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The test's drawing as the current design, or the reason it is not.
drawing& openDesign(const char* name) {
    const std::string path = SelfTests::testDrawingPath(kFolder, name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw TestFailure("the drawing \"" + path + "\" is missing");
    if (!SelfTests::openUnnamedCopy(path)) throw TestFailure("the drawing \"" + path + "\" could not be opened");
    drawing* d = theApp->current_drawing().get();
    if (!d) throw TestFailure("the drawing \"" + path + "\" holds no design");
    return *d;
}

/// One line for the test: its name and "passed" or "FAILED: " and the reason.
bool runGuarded(const char* name, const std::function<void()>& test) {
    std::string failure;
    try {
        test();
    } catch (const TestFailure& e) {
        failure = e.what();
    } catch (const std::exception&) {
        failure = SelfTests::currentFailure();
    }
    Actions::writeLine(std::string(name) + (failure.empty() ? ": passed" : ": FAILED: " + failure));
    return failure.empty();
}

// ---- testSaveNacelle

struct AcfExpectation {
    std::int32_t versionArgument;
    std::uintmax_t size;
    const char head[6];
};

constexpr AcfExpectation kAcfFiles[] = {
    {532, 164933, "\x69\x14\x02\x00\x00"},
    {600, 433693, "\x61\x00\x00\x02\x58"},
    {700, 647101, "\x61\x00\x00\x02\xBC"},
};

void checkAcfFile(const std::string& path, const AcfExpectation& expected) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw TestFailure("\"" + path + "\" was not written");
    if (size != expected.size)
        throw TestFailure("\"" + path + "\" holds " + std::to_string(size) + " bytes, not " + std::to_string(expected.size));
    std::ifstream in(path, std::ios::binary);
    char head[5] = {};
    if (!in.read(head, 5) || !std::equal(head, head + 5, expected.head))
        throw TestFailure("\"" + path + "\" does not start as an X-Plane file of its version");
    const xplane_export::AcfTraits& traits = xplane_export::traitsForVersion(expected.versionArgument);
    const auto acf = xplane_export::makeRegisteredAcfFile(traits);
    if (!acf) throw TestFailure("the X-Plane version " + std::to_string(traits.version) + " reader cannot be created");
    if (acf->readFile(path) != com::S_OK) throw TestFailure("\"" + path + "\" cannot be read back");
}

// ---- testDegenerateLS

LiftingSurfaceClass& surfaceNumber(drawing& d, std::size_t number) {
    if (d.wings.size() < number)
        throw TestFailure("the design has " + std::to_string(d.wings.size()) + " lifting surfaces, not " +
                          std::to_string(number));
    LiftingSurfaceClass* ls = LiftingSurfaceComponent::surfaceOf(d.wings[number - 1].get());
    if (!ls) throw TestFailure("lifting surface " + std::to_string(number) + " is not a wing");
    return *ls;
}

/// Moves vertex `moved` onto the y of vertex `kept` of the outline the getter answers,
/// then reads the outline back.
void flattenPair(LiftingSurfaceClass& ls, vtlPolyline* (LiftingSurfaceClass::*outline)() const,
                 void (LiftingSurfaceClass::*resync)(), int moved, int kept, const char* what) {
    vtlPolyline* pl = (ls.*outline)();
    if (!pl || !pl->valid()) throw TestFailure("\"" + ls.ls_name + "\" has no " + what);
    PointList coords = pl->coordinates();
    if (coords.size() < 4)
        throw TestFailure("the " + std::string(what) + " of \"" + ls.ls_name + "\" has " +
                          std::to_string(coords.size()) + " vertices, fewer than 4");
    coords[moved].y = coords[kept].y;
    pl->coordinates(coords);
    (ls.*resync)();
}

void checkAreas(const drawing& d) {
    for (const auto& w : d.wings) {
        const double area = w->referenceArea();
        if (!std::isfinite(area) || area < 0.0)
            throw TestFailure("a lifting surface's area is " + std::to_string(area) + " after the read-back");
    }
}

// ---- testDegenerateBipe

/// Records the file a report hands to the desktop, and hands it on.
class ShownDocument {
public:
    ShownDocument() {
        m_previous = Macros::setDocumentOpener([this](const QUrl& url) {
            m_path = url.isLocalFile() ? url.toLocalFile().toStdString() : url.toString().toStdString();
            return m_previous ? m_previous(url) : false;
        });
    }
    ~ShownDocument() { Macros::setDocumentOpener(m_previous); }
    ShownDocument(const ShownDocument&) = delete;
    ShownDocument& operator=(const ShownDocument&) = delete;
    const std::string& path() const { return m_path; }

private:
    Macros::DocumentOpener m_previous;
    std::string m_path;
};

}  // namespace

void testSaveNacelle(const std::string& folder) {
    drawing& d = openDesign("SaveNacelle.dxf");
    for (const AcfExpectation& file : kAcfFiles) {
        const std::string path = folder + "/savenacelle" + std::to_string(file.versionArgument) + ".acf";
        std::error_code ec;
        std::filesystem::remove(path, ec);   // an earlier run's file must not pass for this one's
        d.WriteACF(path, file.versionArgument);
        checkAcfFile(path, file);
    }
}

void testDegenerateLS() {
    drawing& d = openDesign("BasicLayout.dxf");
    {
        // One step: the check as it ends may take it back and read the design anew, and d with
        // its surfaces is gone then.
        const cad::UndoGroup step(*d.mydoc);
        LiftingSurfaceClass& first = surfaceNumber(d, 1);
        LiftingSurfaceClass& third = surfaceNumber(d, 3);
        flattenPair(first, &LiftingSurfaceClass::getTopOutline, &LiftingSurfaceClass::resyncTopView, 1, 0,
                    "top outline");
        flattenPair(first, &LiftingSurfaceClass::getTopOutline, &LiftingSurfaceClass::resyncTopView, 2, 3,
                    "top outline");
        flattenPair(third, &LiftingSurfaceClass::getSideOutline, &LiftingSurfaceClass::resyncSideView, 1, 0,
                    "side outline");
        flattenPair(third, &LiftingSurfaceClass::getSideOutline, &LiftingSurfaceClass::resyncSideView, 2, 3,
                    "side outline");
        d.checkpoint();
    }
    checkAreas(*theApp->current_drawing());
}

void testDegenerateBipe() {
    drawing& d = openDesign("DegenerateBiplane.dxf");
    const ShownDocument shown;
    d.runSummaryReport();
    if (shown.path().empty()) throw TestFailure("the summary report was not written");
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(shown.path(), ec);
    if (ec || size == 0) throw TestFailure("the summary report \"" + shown.path() + "\" is missing or empty");
}

void runRegressionTests() {
    Actions::resetCAD();
    if (Actions::promptForSave(true) == 2) return;
    theApp->closeDrawing();
    cad::Document& doc = Actions::activeDocument();
    doc.clear();
    if (theApp->fMainForm) theApp->fMainForm->updateFileName();
    theApp->newDrawing(doc);

    std::string scratchFailure;
    const std::string scratch = Paths::getCacheFolder("regression", scratchFailure);
    if (!scratch.empty()) Actions::writeLine("RUNREGRESSIONTESTS: X-Plane files in \"" + scratch + "\"");
    int passed = 0;
    passed += runGuarded("testSaveNacelle", [&] {
        if (scratch.empty()) throw TestFailure(scratchFailure);
        testSaveNacelle(scratch);
    });
    passed += runGuarded("testDegenerateLS", testDegenerateLS);
    passed += runGuarded("testDegenerateBipe", testDegenerateBipe);
    Actions::writeLine("RUNREGRESSIONTESTS: " + std::to_string(passed) + " of 3 tests passed");
    // The last copy is left as if opened so: its history starts here.
    doc.clearUndo();
}

}  // namespace RegressionTests
