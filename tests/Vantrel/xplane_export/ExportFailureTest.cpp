// What the export cannot write: targets that refuse the file, a missing panel
// template, and design parts the file has no room or no values for. Each is told
// (the box, or a line) and the rest of the file is written.

#include "ExportFixture.h"

#include "analysis/WeightAndBalance.h"
#include "core/errors/VtError.h"
#include "propulsion/EngineClass.h"
#include "propulsion/EngineRecord.h"
#include "propulsion/PropellerClass.h"

#include "files/WriteAll.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

using namespace export_test;
using xplane_export::kAcfVersion5;
using xplane_export::kAcfVersion6;
using xplane_export::kAcfVersion7;

namespace {

// Drives the aircraft export into failures and checks both what the user is told and what is left
// on disk. Exports go two ways: exportThroughDocument runs the whole export, whose failures land
// in boxes, while the fixture's exportAs calls the writer directly, expects success and returns
// the path for read and number. Lines about left-out parts collect in notes on both ways. Loops
// over versions clear the boxes or notes they examine, so that an earlier version's message cannot
// pass for the current one. contents gives an empty string for a file that cannot be opened.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ExportFailureTest : public ExportFixture {
protected:
    // Failure comes back as a box, not as a return value, so callers look in boxes afterwards. The
    // file class is chosen by makeOwnFile from the version in the traits.
    void exportThroughDocument(const std::string& path, std::int32_t version) {
        xplane_export::exportAircraft(*d, path, version, notes, makeOwnFile);
    }
    EngineClass& engine() { return *engineOf(d->engines.at(0).get()); }
};

TEST_F(ExportFailureTest, TargetsThatRefuseTheFileGetTheBoxAndKeepTheirOldFile) {
    // A regular file used further down as if it were a directory, so the path below it cannot be
    // opened.
    const std::filesystem::path aFile = folder.path() / "not-a-folder";
    std::ofstream(aFile) << "old";
    const std::filesystem::path locked = folder.path() / "locked.acf";
    std::ofstream(locked) << "old content";
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    const std::filesystem::path lockedFolder = folder.path() / "read-only";
    std::filesystem::create_directory(lockedFolder);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    std::filesystem::permissions(lockedFolder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        std::filesystem::path target;
        bool needsNonRoot;   // root may write where the modes say no
    };
    const Case cases[] = {
        {folder.path() / "missing" / "plane.acf", false},
        {aFile / "plane.acf", false},
        {"/proc/plane.acf", false},
        {locked, true},
        {lockedFolder / "plane.acf", true},
    };
    for (const Case& c : cases) {
        // Root passes over permission bits, so the two permission cases would succeed and show no
        // box; the other three fail for root as well.
        if (c.needsNonRoot && ::geteuid() == 0) continue;
        // For targets that do not exist this is empty, and the later comparison then also catches
        // a file with content that should not have appeared.
        const std::string before = contents(c.target);
        for (std::int32_t version : {700, 600, 532}) {
            boxes.clear();
            exportThroughDocument(c.target.string(), version);
            ASSERT_EQ(boxes.shown().size(), 1u) << c.target << " " << version;
            EXPECT_EQ(boxes.shown().front().title, xplane_export::kExportErrorTitle);
            // rfind with start position 0 can match only at the very beginning, so this is a
            // prefix check; the reason after the colon is left open because it differs by target.
            EXPECT_EQ(boxes.shown().front().text.rfind("The file " + c.target.string() + " could not be written: ", 0), 0u)
                << boxes.shown().front().text;
            EXPECT_EQ(contents(c.target), before) << c.target;
        }
    }
    // Gives the owner write permission back, without which anything left inside the folder could
    // not be deleted.
    std::filesystem::permissions(lockedFolder, std::filesystem::perms::owner_all);
    // nothing half-written beside the targets either
    std::size_t left = 0;
    // Each comparison adds 0 or 1. The three entries expected are not-a-folder, locked.acf and
    // read-only; a temporary file left by a failed write, or a created "missing" folder, would
    // raise the count. The listing does not descend into folders.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) left += entry.path().extension() != ".log";
    EXPECT_EQ(left, 3u);
}

// A write that fails says why, in the system's words; a file that was there keeps every byte.
TEST_F(ExportFailureTest, AFailedWriteSaysWhy) {
    const std::filesystem::path full = folder.path() / "full.acf";
    std::ofstream(full) << "old content";
    const std::filesystem::path pipe = folder.path() / "pipe.acf";
    // Opening a pipe for writing normally blocks until someone reads it, so an export that did not
    // turn it down first could hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path target;
        bool diskFull;
        const char* failure;
    } cases[] = {{full, true, "writing it failed (No space left on device)."},
                 {pipe, false, "writing it failed (Not a regular file)."},
                 {"/dev/null", false, "writing it failed (Not a regular file)."},
                 {folder.path() / "missing" / "plane.acf", false, "the file cannot be created there (No such file or directory)."}};
    for (const auto& c : cases) {
        for (std::int32_t version : {700, 600, 532}) {
            boxes.clear();
            {
                // The injected failure lives only inside this block, so it covers the export and
                // is gone before the checks. The optional stays empty for the cases that must fail
                // by themselves.
                std::optional<files::testing::InjectedWriteFailure> noSpace;
                if (c.diskFull) noSpace.emplace(ENOSPC, 1000);
                exportThroughDocument(c.target.string(), version);
            }
            ASSERT_EQ(boxes.shown().size(), 1u) << c.target << " " << version;
            // The whole text is compared, unlike the prefix check above, so the system's wording
            // for each error has to come through unchanged.
            EXPECT_EQ(boxes.shown().front().text, "The file " + c.target.string() + " could not be written: " + c.failure)
                << version;
        }
    }
    // Read once after all three versions have failed on the same file, so damage by any one of
    // them shows.
    EXPECT_EQ(contents(full), "old content");
}

TEST_F(ExportFailureTest, ADesignThatCannotBeWeighedGetsTheBoxAndNoFile) {
    // The fixture has already sized the design with valid weights; the zero is put in afterwards,
    // so it is the export that meets it and not the sizing.
    d->params.FixedGrossWeight = true;
    d->params.GrossWeight = 0.0;   // the weight estimates divide by it
    const std::filesystem::path target = folder.path() / "plane.acf";
    for (std::int32_t version : {700, 600, 532}) {
        boxes.clear();
        exportThroughDocument(target.string(), version);
        ASSERT_EQ(boxes.shown().size(), 1u) << version;
        EXPECT_EQ(boxes.shown().front().title, xplane_export::kExportErrorTitle);
        EXPECT_EQ(boxes.shown().front().text.rfind("The file " + target.string() +
                                                       " could not be written: the design cannot be weighed",
                                                   0),
                  0u)
            << boxes.shown().front().text;
        // the estimate that failed, not a surface drawn edge-on that is not there
        EXPECT_NE(boxes.shown().front().text.find("a weight estimate gives no number (") , std::string::npos)
            << boxes.shown().front().text;
        EXPECT_EQ(boxes.shown().front().text.find("edge-on"), std::string::npos) << boxes.shown().front().text;
        // The target never existed, so even an empty file would mean that it was opened before the
        // weighing failed.
        EXPECT_FALSE(std::filesystem::exists(target)) << version;
    }
}

TEST_F(ExportFailureTest, CGLimitsTheDesignCannotGiveAreWrittenAsZeroAndTheRestStands) {
    // as the limits of a design whose surfaces' lift is no number raise
    drawingExtensions().calcCGLimits = [](drawing&, double&, double&, double&) {
        throw VtError(vtErrBadArgument, "drawing.calcCGLimits", "Division by zero");
    };
    const std::filesystem::path target = folder.path() / "plane.acf";
    exportThroughDocument(target.string(), 700);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(notes.mention("centre-of-gravity limits cannot be worked out"));
    EXPECT_EQ(read(7, target.string(), {"cgZ_fwd", "cgZ_aft"}), (std::vector<std::string>{"0.0", "0.0"}));
    // The design's centre of gravity is in metres and the file's in feet, hence the division by
    // 0.3048. It shows that only the limits are lost, not the centre of gravity itself.
    EXPECT_NEAR(number(7, target.string(), "cgZ"), analysis::long_cg(*d) / FT, 1e-3);
    EXPECT_GT(number(7, target.string(), "m_empty"), 0.0);
}

TEST_F(ExportFailureTest, AMissingTemplateIsALineAndAnEmptyPanel) {
    for (const xplane_export::AcfTraits* shipped : {&kAcfVersion5, &kAcfVersion6, &kAcfVersion7}) {
        // Works on a copy, so the shipped traits keep their real template for the other tests.
        xplane_export::AcfTraits traits = *shipped;
        traits.panelTemplate = "NoSuchTemplate.acf";
        // All three versions name the same template, so without this the first version's line
        // would satisfy the check for the others.
        notes.lines.clear();
        const std::string path = exportAs(traits);
        EXPECT_TRUE(notes.mention("NoSuchTemplate.acf")) << traits.version;
        EXPECT_TRUE(boxes.shown().empty());
        if (traits.version == 7) {
            // the values written before the panel stay
            EXPECT_EQ(read(7, path, {"HUD_type", "cockpit_type", "tailnum"}), (std::vector<std::string>{"0", "6", "N1VTL"}));
        }
    }
}

TEST_F(ExportFailureTest, EnginesBeyondTheSlotsAreLeftOutAndNotCounted) {
    // The same engine is shared by all nine entries; only the number of entries matters here.
    for (int i = 0; i < 8; ++i) d->engines.push_back(d->engines.front());   // nine engines
    EXPECT_EQ(read(7, exportAs(kAcfVersion7), {"num_engines", "num_thrustpoints"}),
              (std::vector<std::string>{"8", "8"}));
    // The range runs from the first engine without a slot to the last: 8 slots and 9 engines give
    // 9 to 9, while the 4 slots of version 5 give 5 to 9. The differing numbers let both lines be
    // searched in the same notes.
    EXPECT_TRUE(notes.mention("engines 9 to 9 are left out"));
    EXPECT_EQ(read(5, exportAs(kAcfVersion5), {"numen"}).front(), "4");
    EXPECT_TRUE(notes.mention("engines 5 to 9 are left out"));
}

TEST_F(ExportFailureTest, AnEngineWithoutRecordWritesNoTypeAndNoFuelUse) {
    // Drops only the record; the engine stays in the design and the export must still succeed.
    engine().engine.reset();
    const std::string path = exportAs(kAcfVersion5);
    EXPECT_EQ(read(5, path, {"entype"}).front(), "0");   // not piston (1)
    EXPECT_TRUE(notes.mention("engine 1 has no engine record"));
}

TEST_F(ExportFailureTest, DivisionsByZeroWriteZeroAndALine) {
    engine().engine->max_power_omega = 0.0;   // no design speed of rotation: des_rpm 0
    engine().myPropeller()->Pitch = 0.0;      // nor a pitch to take it from
    const std::string p5 = exportAs(kAcfVersion5);
    EXPECT_EQ(read(5, p5, {"des_rpm:0", "des_adv:0"}), (std::vector<std::string>{"0.0", "0.0"}));
    EXPECT_TRUE(notes.mention("design advance is written as 0"));

    // The zero speed and pitch from above still hold, so the radius is one more zero on top of
    // them.
    engine().myPropeller()->radius = 0.0;
    for (const xplane_export::AcfTraits* t : {&kAcfVersion5, &kAcfVersion6, &kAcfVersion7}) {
        notes.lines.clear();
        const std::string path = exportAs(*t);
        // Version 7 has another name for the blade angle field; the indices pick its first entry
        // in both layouts.
        EXPECT_EQ(read(t->version, path, {t->version == 7 ? "incidence:0,0" : "anginc:0,0"}).front(), "0.0");
        EXPECT_TRUE(notes.mention("propeller of engine 1 has no radius")) << t->version;
    }
}

}  // namespace
