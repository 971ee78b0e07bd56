// RUNUNITTESTS and RUNREGRESSIONTESTS typed into the whole program, on the drawings it
// ships: the spline overlays against a natural cubic spline computed by a script of the
// tests, the X-Plane files read by the second .acf reader, and the set-ups that break.

#include "FileContents.h"
#include "ProgramSession.h"
#include "PythonScript.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "cad/model/Document.h"
#include "commands/frmCommand.h"
#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "mainwindow/frmMain.h"
#include "selftests/SelfTestFiles.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using session::ProgramSession;

/// The documents handed to the desktop while it lives, none of them shown.
class RecordedOpener {
public:
    // Installs a handler that notes the local path of each URL and returns true. The handler holds
    // this object's address, so the object must stay where it was built for as long as the handler
    // is installed.
    RecordedOpener() {
        m_previous = Macros::setDocumentOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile().toStdString());
            return true;
        });
    }
    // Puts the earlier handler back while the list it fills still exists, since members are
    // destroyed only after this body has run.
    ~RecordedOpener() { Macros::setDocumentOpener(m_previous); }
    std::vector<std::string> opened;

private:
    Macros::DocumentOpener m_previous;
};

/// Test drawings looked for in another folder while it lives.
class DataFolder {
public:
    // setDataFolder returns the folder it replaces, so one call both switches and remembers.
    // Nested objects unwind correctly because they are destroyed in reverse order.
    explicit DataFolder(const fs::path& folder) : m_previous(SelfTests::setDataFolder(folder.string())) {}
    ~DataFolder() { SelfTests::setDataFolder(m_previous); }

private:
    std::string m_previous;
};

// GoogleTest builds a new fixture for each test, so the temporary folder with its script logs,
// copied drawings and broken drawings is not shared between tests.
class SelfTestsTest : public ::testing::Test {
protected:
    /// The command line's lines from the first one that starts with prefix.
    std::vector<std::string> lines(ProgramSession& s, const std::string& prefix) const {
        // Once one line matches, every later line is taken too, whatever it starts with, apart
        // from bare prompts. Asking for "testSaveNacelle" therefore also gives the two tests after
        // it and the totals line, and callers use front() for the match and back() for the last
        // line.
        std::vector<std::string> found;
        std::istringstream text(theApp->fCommandForm->history().toStdString());
        for (std::string line; std::getline(text, line);) {
            // The history ends its lines with "\r\n" and getline cuts only at "\n", so the "\r"
            // left over would spoil the exact comparisons.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line == ": ") continue;   // the prompt after the word
            if (line.rfind(prefix, 0) == 0 || !found.empty()) found.push_back(line);
        }
        if (found.empty()) s.fail("no line starts with \"" + prefix + "\"");
        return found;
    }
    std::string regressionLines(ProgramSession& s) {
        // Joining the lines lets one comparison check their texts, their order and that nothing
        // follows the totals.
        std::string all;
        for (const std::string& line : lines(s, "testSaveNacelle")) all += line + "\n";
        return all;
    }
    /// The shipped test drawings copied into a folder of the test's.
    fs::path copyOfShippedData() {
        // Call this once per test: the copy has no overwrite option, so a second call would throw
        // on the files already there. The parent folder is made first because fs::copy creates
        // only the last folder of its target.
        const fs::path data = folder.path() / "data";
        fs::create_directories(data);
        for (const char* sub : {"UnitTesting", "RegressionTestFiles"})
            fs::copy(Paths::getFullPath(sub, ""), data / sub, fs::copy_options::recursive);
        return data;
    }

    testing_support::TempFolder folder;
};

// Runs the second reader and returns its output, one value per line. A failing script is recorded
// with its output but does not stop the test; the caller's comparison then works on whatever was
// printed.
std::vector<std::string> acfReference(const std::vector<std::string>& arguments, const fs::path& log) {
    const auto run = testing_support::runPythonScript(DORVEX_TEST_SCRIPTS "/acf_reference.py", arguments, log);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> values;
    std::istringstream text(run.output);
    for (std::string line; std::getline(text, line);) values.push_back(line);
    return values;
}

TEST_F(SelfTestsTest, RegressionTestsPassOnTheShippedDesignsAndLeaveReadableAircraft) {
    ProgramSession s;   // its own XDG_CACHE_HOME
    const RecordedOpener opener;
    s.run("RUNREGRESSIONTESTS");
    // The path lies inside this session's own cache folder, so files left by another run cannot
    // satisfy the checks below.
    const fs::path scratch = s.folder() / "cache" / "vantrel" / "regression";
    EXPECT_EQ(regressionLines(s),
              "testSaveNacelle: passed\ntestDegenerateLS: passed\ntestDegenerateBipe: passed\n"
              "RUNREGRESSIONTESTS: 3 of 3 tests passed\n");
    // Only the first line is compared, because lines() also returns everything written after it.
    EXPECT_EQ(lines(s, "RUNREGRESSIONTESTS: X-Plane files in").front(),
              "RUNREGRESSIONTESTS: X-Plane files in \"" + scratch.string() + "\"");
    // The mask keeps just the read, write and execute bits. Equality with owner_all means mode
    // 0700: full access for the owner and none for group or others.
    EXPECT_EQ(fs::status(scratch).permissions() & fs::perms::all, fs::perms::owner_all);

    // Version word, one engine, and the nacelle's part, where each version keeps them.
    struct Case {
        int version;
        const char* file;
        std::string head;
        std::vector<std::string> fields;
    };
    // The field names differ by version, so each case carries its own. Version 7, for example, is
    // asked for "num_engines" where 5 and 6 use "numen".
    const Case cases[] = {
        {5, "savenacelle532.acf", "i 532", {"numen", "nace_eq:0"}},
        {6, "savenacelle600.acf", "a 600", {"numen", "part_eq:37"}},
        {7, "savenacelle700.acf", "a 700", {"num_engines", "part_eq:53"}},
    };
    for (const Case& c : cases) {
        const std::string path = (scratch / c.file).string();
        const std::string v = std::to_string(c.version);
        EXPECT_EQ(acfReference({"head", v, path}, folder.path() / "head.log"), std::vector<std::string>{c.head});
        // The script gets the mode, the version, the path and then the fields, as in "read 5
        // <path> numen nace_eq:0", and answers with one line per field, hence the two values
        // expected.
        std::vector<std::string> read{"read", v, path};
        read.insert(read.end(), c.fields.begin(), c.fields.end());
        EXPECT_EQ(acfReference(read, folder.path() / "read.log"), (std::vector<std::string>{"1", "1"})) << c.file;
    }
    // The report was handed to the desktop, not shown.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(fs::path(opener.opened.front()).filename(), "SummaryReport.htm");
    // The last test's drawing is an unnamed copy: a save asks for a name.
    EXPECT_EQ(s.document().fileName(), "");
    EXPECT_EQ(s.window().windowTitle().toStdString(), "Vantrel - [untitled]");
}

struct Vertex {
    double x, y;
};

/// The natural spline through the vertices by chord length, sampled as the overlay is.
std::vector<Vertex> referenceSamples(const std::vector<cad::Point>& vertices, const fs::path& log) {
    // The count is of intervals, not points: 100 of them give the 101 samples the test expects,
    // both ends included.
    std::vector<std::string> args{"100"};
    for (const cad::Point& p : vertices) {
        std::ostringstream x, y;
        // Seventeen significant digits carry a double through text unchanged. The default of six
        // would turn 123.456789 into 123.457, far outside the 1e-9 the samples are compared with.
        x.precision(17);
        y.precision(17);
        x << p.x;
        y << p.y;
        args.push_back(x.str());
        args.push_back(y.str());
    }
    const auto run = testing_support::runPythonScript(SELFTEST_SCRIPTS "/natural_spline.py", args, log);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<Vertex> samples;
    std::istringstream text(run.output);
    for (Vertex v; text >> v.x >> v.y;) samples.push_back(v);
    return samples;
}

// Sorts the drawing's polylines into splines, overlays and plain ones, then checks each overlay
// against the script's samples of the spline with the same index. This pairing relies on the
// overlays standing in model space in the same order as their splines.
TEST_F(SelfTestsTest, UnitTestLaysTheNaturalSplineOverEachSplinePolyline) {
    ProgramSession s;
    s.run("RUNUNITTESTS");
    std::vector<const cad::Entity*> splines, overlays, plain;
    for (const cad::Entity* e : s.document().modelSpace().entities()) {
        const auto* pl = e->as<cad::PolylineData>();
        ASSERT_NE(pl, nullptr) << e->typeName();
        // Colour has to be tested before the spline flag: overlays are straight polylines too and
        // would otherwise be counted as plain.
        if (e->common().color == 5) overlays.push_back(e);
        else if (pl->splineFlag == cad::SplineFlag::Straight) plain.push_back(e);
        else splines.push_back(e);
    }
    EXPECT_EQ(plain.size(), 1u);
    ASSERT_EQ(splines.size(), 5u);
    ASSERT_EQ(overlays.size(), splines.size());
    bool sawTwoVertices = false;
    for (std::size_t k = 0; k < splines.size(); ++k) {
        const auto& spline = splines[k]->data<cad::PolylineData>();
        const auto& overlay = overlays[k]->data<cad::PolylineData>();
        EXPECT_EQ(spline.splineFlag, cad::SplineFlag::CubicSpline) << k;
        EXPECT_EQ(overlay.splineFlag, cad::SplineFlag::Straight) << k;
        ASSERT_EQ(overlay.vertices.size(), 101u) << k;
        // The ends must equal the spline's own vertices exactly; the samples compared with the
        // script are allowed a rounding difference.
        EXPECT_EQ(overlay.vertices.front(), spline.vertices.front()) << k;
        EXPECT_EQ(overlay.vertices.back(), spline.vertices.back()) << k;
        const std::vector<Vertex> expected = referenceSamples(spline.vertices, folder.path() / "spline.log");
        ASSERT_EQ(expected.size(), 101u);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(overlay.vertices[i].x, expected[i].x, 1e-9) << "spline " << k << " sample " << i;
            EXPECT_NEAR(overlay.vertices[i].y, expected[i].y, 1e-9) << "spline " << k << " sample " << i;
        }
        // With two vertices a natural spline is the straight line between them. The cross product
        // below is zero for a point on that line: for a = (0,0), b = (4,2) and p = (2,1) it is 4*1
        // - 2*2 = 0.
        if (spline.vertices.size() == 2) {
            sawTwoVertices = true;
            const cad::Point a = spline.vertices[0], b = spline.vertices[1];
            for (const cad::Point& p : overlay.vertices)
                EXPECT_NEAR((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), 0.0, 1e-12);
        }
    }
    // Without this, a drawing that had lost its two-vertex spline would pass with the
    // straight-line check never run.
    EXPECT_TRUE(sawTwoVertices);
    EXPECT_EQ(lines(s, "RUNUNITTESTS: "),
              std::vector<std::string>{"RUNUNITTESTS: 1 of 1 tests passed; compare the 5 splines with the cubic splines drawn over "
                                       "them in colour 5"});
    // An unnamed copy whose history starts with the overlays drawn.
    EXPECT_EQ(s.document().fileName(), "");
    EXPECT_FALSE(s.document().canUndo());
    EXPECT_TRUE(s.document().isModified());
}

TEST_F(SelfTestsTest, BrokenSetUpsFailTheirTestsWithTheCause) {
    const fs::path data = copyOfShippedData();
    // The bytes are no DXF text, so this drawing fails at opening, while the next one opens but
    // has no design in it. The two failures must give different messages.
    testing_support::writeFile(data / "RegressionTestFiles" / "BasicLayout.dxf", std::string(300, '\x7f'));
    fs::copy_file(data / "UnitTesting" / "B-Spline Test.dxf", data / "RegressionTestFiles" / "DegenerateBiplane.dxf",
                  fs::copy_options::overwrite_existing);
    const std::string missing = (folder.path() / "none" / "RegressionTestFiles").string();
    const std::string layout = (data / "RegressionTestFiles" / "BasicLayout.dxf").string();
    const std::string biplane = (data / "RegressionTestFiles" / "DegenerateBiplane.dxf").string();
    struct Case {
        const char* name;
        fs::path dataFolder;
        bool cacheIsAFile;
        std::vector<std::string> expected;
    };
    // Each case also shows that one failing test does not stop the others: in the second,
    // SaveNacelle.dxf is untouched and still passes, giving 1 of 3.
    const Case cases[] = {
        {"data folder missing", folder.path() / "none", false,
         {"testSaveNacelle: FAILED: the drawing \"" + missing + "/SaveNacelle.dxf\" is missing",
          "testDegenerateLS: FAILED: the drawing \"" + missing + "/BasicLayout.dxf\" is missing",
          "testDegenerateBipe: FAILED: the drawing \"" + missing + "/DegenerateBiplane.dxf\" is missing",
          "RUNREGRESSIONTESTS: 0 of 3 tests passed"}},
        {"a drawing unreadable, another no design", data, false,
         {"testSaveNacelle: passed", "testDegenerateLS: FAILED: the drawing \"" + layout + "\" could not be opened",
          "testDegenerateBipe: FAILED: the drawing \"" + biplane + "\" holds no design",
          "RUNREGRESSIONTESTS: 1 of 3 tests passed"}},
        {"cache folder not writable", "", true,
         {"testSaveNacelle: FAILED: the folder \"<cache>/vantrel/regression\" cannot be made: Not a directory",
          "testDegenerateLS: passed", "testDegenerateBipe: passed", "RUNREGRESSIONTESTS: 2 of 3 tests passed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolder testData(c.dataFolder);
        ProgramSession s;   // fails on an error report or a crash
        const fs::path cache = s.folder() / "cache";
        // A plain file where the "vantrel" folder belongs makes creating "vantrel/regression"
        // fail. Only testSaveNacelle reports it, so the other two still pass.
        if (c.cacheIsAFile) testing_support::writeFile(cache / "vantrel", "not a folder");
        s.run("RUNREGRESSIONTESTS");
        std::vector<std::string> got = lines(s, "testSaveNacelle");
        // The cache path differs from session to session, so it is replaced by a fixed mark before
        // comparing. Only the first line can need this, being the one that names the folder in the
        // expected texts.
        if (const auto at = got.front().find(cache.string()); at != std::string::npos)
            got.front().replace(at, cache.string().size(), "<cache>");
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(SelfTestsTest, UnitTestOnAMissingOrBrokenDrawingSaysWhyAndGoesOn) {
    {
        SCOPED_TRACE("drawing missing: the open's own message, nothing drawn");
        const DataFolder nowhere(folder.path() / "none");
        ProgramSession s;
        // Counted before the word runs, so that the check below proves the failed open neither
        // added nor removed entities.
        const std::size_t before = s.document().modelSpace().count();
        s.run("RUNUNITTESTS");
        ASSERT_FALSE(s.boxes().empty());
        EXPECT_NE(s.boxes().back().text.find("could not be opened"), std::string::npos) << s.boxes().back().text;
        EXPECT_EQ(s.document().modelSpace().count(), before);
        EXPECT_EQ(lines(s, "RUNUNITTESTS: "), std::vector<std::string>{"RUNUNITTESTS: 0 of 1 tests passed"});
    }
    {
        SCOPED_TRACE("a spline through a repeated point: one FAILED line, no error report");
        ProgramSession s;   // fails on an error report
        cad::Document broken;
        cad::PolylineData pl;
        // The second and third points coincide. By chord length the four parameters are 0, 1.414,
        // 1.414 and 2.828, so the middle interval has no width and no cubic can be fitted across
        // it.
        pl.vertices = {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}};
        pl.splineFlag = cad::SplineFlag::CubicSpline;
        broken.add(pl);
        fs::create_directories(folder.path() / "broken" / "UnitTesting");
        ASSERT_TRUE(broken.saveAs((folder.path() / "broken" / "UnitTesting" / "B-Spline Test.dxf").string()));
        // The folder is switched after the session has started, which is early enough because it
        // takes effect when the word runs.
        const DataFolder data(folder.path() / "broken");
        s.run("RUNUNITTESTS");
        const std::vector<std::string> failed = lines(s, "testCubicSpline: FAILED: error ");
        EXPECT_NE(failed.front().find("clsCubicSpline"), std::string::npos) << failed.front();
        EXPECT_EQ(failed.back(), "RUNUNITTESTS: 0 of 1 tests passed");
    }
}

// Both words run in one session, so the second also relies on the first Cancel having left the
// drawing modified; otherwise no save question would come up.
TEST_F(SelfTestsTest, CancelAtTheSaveQuestionLeavesDesignDrawingAndCaption) {
    ProgramSession s;
    s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE");
    ASSERT_TRUE(s.document().isModified());
    const session::Snapshot before = s.snapshot();
    // The address is kept as well as the snapshot, to show that the design is still the same
    // object and not an equal one built anew.
    const drawing* design = s.design();
    const QString caption = s.window().windowTitle();
    for (const char* word : {"RUNUNITTESTS", "RUNREGRESSIONTESTS"}) {
        SCOPED_TRACE(word);
        // Comparing with the count before the word shows that exactly one box came up, with
        // nothing asked or reported after the Cancel.
        const std::size_t boxes = s.boxes().size();
        s.answerBox(ui::Answer::Cancel).run(word);
        ASSERT_EQ(s.boxes().size(), boxes + 1);
        EXPECT_EQ(s.boxes().back().title, "Save existing file?");
        EXPECT_EQ(s.snapshot(), before);
        EXPECT_EQ(s.design(), design);
        EXPECT_EQ(s.window().windowTitle(), caption);
        EXPECT_TRUE(s.document().isModified());
    }
}

}  // namespace
