// The import as a whole: which files it reads, the design parameters it
// writes, and files it must refuse or pass over in part without an error report.
#include "ImportFixture.h"

#include "AcfAircraftFile.h"
#include "FileContents.h"

#include "com/ObjectFactory.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>

using namespace import_test;
namespace fs = std::filesystem;

namespace {

class ReadACFTest : public ImportFixture {};

TEST_F(ReadACFTest, VersionsReadAndRefused) {
    const struct {
        int version, word;
        const char* shown;   // in the console line, or in the refusal
        bool read;
    } cases[] = {{5, 532, "5.32", true},  {6, 600, "6.00", true},  {6, 650, "6.50", true}, {7, 799, "7.99", true},
                 {5, 499, "4.99", false}, {7, 800, "8.00", false}, {5, 510, "5.10", false}};
    for (const auto& c : cases) {
        const std::string path = writeFile(c.version, {"Gpos = 6"}, c.word);
        if (!c.read) {
            EXPECT_EQ(refusal(path), std::string("The version of X-Plane used to create that .ACF file (") + c.shown +
                                         ") is not currently supported by Vantrel.");
            continue;
        }
        const ReadACF::AcfAircraft a = load(path);
        ASSERT_TRUE(a.file) << c.word;
        EXPECT_EQ(a.table->major, c.version);
        commands.clear();
        newDesign();
        ReadACF::readACFFile(*d, a, console());
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), std::string("Reading ACF file from X-Plane version ") + c.shown);
        EXPECT_DOUBLE_EQ(d->params.LimitLoad, 4.0) << c.word;
    }
}

TEST_F(ReadACFTest, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    const std::string good = testing_support::readFile(writeFile(7, {"Gpos = 6"}));
    const std::string prefix = "The file could not be read as an X-Plane aircraft file: ";
    auto fileOf = [&](const std::string& name, const std::string& bytes) {
        const std::string path = (folder.path() / name).string();
        testing_support::writeFile(path, bytes);
        return path;
    };
    for (const std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{5}, std::size_t{1000}, good.size() - 1})
        EXPECT_TRUE(refusal(fileOf("cut.acf", good.substr(0, length))).starts_with(prefix)) << length;
    EXPECT_TRUE(refusal(fileOf("flag.acf", "x" + good.substr(1))).starts_with(prefix));
    EXPECT_TRUE(refusal(fileOf("drawing.acf", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n")).starts_with(prefix));
    EXPECT_TRUE(refusal((folder.path() / "missing.acf").string()).starts_with(prefix));
    EXPECT_TRUE(refusal(fileOf("cut.acf", good.substr(0, 1000))).ends_with("the file is cut short."));
}

// A record of a later version under an earlier version's word once imported as a body of no
// length, with a box per component at every word after: it is refused once, saying why.
TEST_F(ReadACFTest, ALaterVersionsRecordUnderAnEarlierWordIsRefusedOnce) {
    const struct {
        int version, word;
        const char* why;
    } cases[] = {{7, 600, "its version word 600 names a version 6 record of 433688 bytes, but 647096 bytes follow the "
                          "head, enough for a whole version 7 record"},
                 {7, 532, "its version word 532 names a version 5 record of 164928 bytes, but 647096 bytes follow the "
                          "head, enough for a whole version 7 record"},
                 {6, 532, "its version word 532 names a version 5 record of 164928 bytes, but 433688 bytes follow the "
                          "head, enough for a whole version 6 record"}};
    for (const auto& c : cases)
        EXPECT_EQ(refusal(writeFile(c.version, {"Gpos = 6", "m_max = 2400"}, c.word)),
                  std::string("The file could not be read as an X-Plane aircraft file: its head does not match its "
                              "aircraft record (") + c.why + ").");
}

// What cannot be opened is refused with the system's reason; what opens without the head of
// an aircraft file is refused as such.
TEST_F(ReadACFTest, AFileThatCannotBeOpenedIsRefusedWithTheReason) {
    const fs::path dir = folder.path();
    ASSERT_EQ(::mkfifo((dir / "pipe.acf").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.acf");
    fs::create_symlink(dir / "loop-b.acf", dir / "loop-a.acf");
    fs::create_symlink(dir / "loop-a.acf", dir / "loop-b.acf");
    // Sparse: larger than any aircraft file the library reads, without taking the disk.
    testing_support::writeFile(dir / "huge.acf", "a");
    fs::resize_file(dir / "huge.acf", std::uintmax_t{10} << 30);
    testing_support::writeFile(dir / "short.acf", std::string("a\0", 2));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"pipe.acf", "it cannot be opened (Not a regular file)."},
                 {"folder.acf", "it cannot be opened (Is a directory)."},
                 {"loop-a.acf", "it cannot be opened (Too many levels of symbolic links)."},
                 {"missing.acf", "it cannot be opened (No such file or directory)."},
                 {"huge.acf", "it cannot be opened (File too large)."},
                 {"short.acf", "it does not begin with the head of an X-Plane file."}};
    for (const auto& c : cases)
        EXPECT_EQ(refusal((dir / c.name).string()), std::string("The file could not be read as an X-Plane aircraft file: ") + c.reason)
            << c.name;
}

TEST_F(ReadACFTest, DesignParametersFromTheFile) {
    importValues(7, {"tailnum = N172", "author = A. Designer", "Vso_kts = 50", "Gpos = 6", "m_max = 2400",
                     "m_empty = 1500", "m_fuel_tot = 300", "des_kts_acf 0 = 120"});
    const DesignParameters& p = d->params;
    EXPECT_EQ(p.AircraftName, "N172");
    EXPECT_EQ(p.Designer, "A. Designer");
    EXPECT_NEAR(p.StallSpeed, 50 * KT, 1e-9);
    EXPECT_DOUBLE_EQ(p.LimitLoad, 4.0);
    EXPECT_EQ(p.EngineType, "Piston");
    EXPECT_NEAR(p.CruiseSpeed, 120 * KT, 1e-9);
    EXPECT_NEAR(p.Cargo, 190.509, 5e-4);   // 420 lb
    EXPECT_NEAR(p.GrossWeight, 1088.62, 5e-3);
    EXPECT_TRUE(p.FixedGrossWeight);
    EXPECT_NEAR(p.PassengerWeight, 180 * LB, 1e-9);
    EXPECT_NEAR(p.Range, 500 * 1852.0, 1e-6);
    EXPECT_EQ(p.CockpitEnclosure, "Enclosed Cabin");
    EXPECT_EQ(p.NumberPassengers, 1);
    EXPECT_EQ(p.WingConfiguration, "Monoplane");
}

TEST_F(ReadACFTest, Version5NameFromTailNumberAndJetCruiseFromStallSpeed) {
    importValues(5, {"tailnum = N5", "entype = 4", "Vso = 60", "des_vel 0 = 300"});
    EXPECT_EQ(d->params.AircraftName, "N5");
    EXPECT_EQ(d->params.Designer, "");
    EXPECT_EQ(d->params.EngineType, "TurboJet");
    EXPECT_NEAR(d->params.CruiseSpeed, 3 * 60 * KT, 1e-9);
}

// Counts, chords and elements the design cannot stand are passed over with a line each.
TEST_F(ReadACFTest, UnusableValuesArePassedOverWithALine) {
    // The eight engines the file can hold carry no power: the design built of them is refused
    // as a whole, after the lines about what was passed over.
    try {
        importValues(7, Values{"num_engines = 1000000", "part_eq 9 = 1", "els 9 = 0", "Croot 9 = 4", "semilen_SEG 9 = 10",
                               "part_eq 11 = 1", "els 11 = 4", "Croot 11 = 0", "semilen_SEG 11 = 10",
                               "part_eq 13 = 1", "els 13 = 4", "Croot 13 = nan", "semilen_SEG 13 = 10"});
        ADD_FAILURE() << "a design of engines without power was built";
    } catch (const ReadACF::ImportRefused& refused) {
        EXPECT_STREQ(refused.what(),
                     "Built from the record's engine fields (kind, power, rated speed, fuel use), engine 1 would "
                     "hold engine power = 0, outside its range from 100 to 5e+06.");
    }
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Skipped engines 9 to 1000000: the file holds at most 8.")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("Skipped wing part 9: no elements."));
    EXPECT_TRUE(has("Skipped wing part 11: root chord 0."));
    EXPECT_TRUE(has("Skipped wing part 13: root chord nan."));
    EXPECT_TRUE(has("No single-wheel landing gear in the file; the default landing gear is kept."));
}

// A wing part the import would build but no analysis can carry refuses the whole file, with
// the part and what is wrong with it; a part next to the limits is built.
TEST_F(ReadACFTest, WingPartsNoWingCanHaveRefuseTheFile) {
    const struct {
        Values part;
        const char* refusal;   // null: built
    } cases[] = {
        {wingPart(9, 0, 0, 5, 5, -5, 10, 0), "Wing part 9 of the file has a tip chord no wing can have."},
        {wingPart(9, 0, 0, 5, 5, -1, 10, 0), "Wing part 9 of the file has a tip chord no wing can have."},
        {wingPart(9, 0, 0, 5, 5, 3, 1e30, 0), "Wing part 9 of the file has a semi-length no wing can have."},
        {wingPart(9, 0, 0, 5, 1e30, 3, 10, 0), "Wing part 9 of the file has a root chord no wing can have."},
        {wingPart(9, 0, 0, 5, 5, 3, 10, 0) + Values{"sweep1 9 = 90"},
         "Wing part 9 of the file has a sweep no wing can have."},
        {wingPart(9, 0, 0, 5, 5, 3, 10, 0) + Values{"incidence 9 0 = 1e30"},
         "Wing part 9 of the file has an incidence no wing can have."},
        {wingPart(9, 1e30, 0, 5, 5, 3, 10, 0), "Wing part 9 of the file lies beyond any airplane."},
        {wingPart(9, 0, 0, 5, 5, 0, 10, 0), nullptr},                               // a pointed tip
        // beyond a light airplane: refused by the design's check of what the import built
        {wingPart(9, 0, 0, 5, 3000, 3000, 3000, 0) + Values{"sweep1 9 = 60"},
         "Built from the record's wing parts (their chords, lengths, sweep, dihedral and incidences), "
         "lifting surface 1 would hold semi-span of segment 1 = 457.2 m, outside its range from 0.005 to 60 m."},
    };
    for (const auto& c : cases) {
        newDesign();
        try {
            importValues(7, c.part);
            EXPECT_EQ(c.refusal, nullptr) << "built: " << ::testing::PrintToString(c.part);
            EXPECT_EQ(d->wings.size(), 1u);
        } catch (const ReadACF::ImportRefused& refused) {
            EXPECT_STREQ(refused.what(), c.refusal ? c.refusal : "(built)");
        }
    }
}

}  // namespace

namespace {

// A whole aircraft, saved: another reader audits the drawing and finds every group drawn.
TEST_F(ReadACFTest, ImportedAircraftSavesAsADrawingOtherReadersAccept) {
    std::shared_ptr<dorvex::IACFFile> file;
    ASSERT_EQ(com::createInstance("Dorvex.ACFFile_v7", file), com::S_OK);
    testing_support::AcfAircraftFile(*file).fill(true);
    const std::string acf = (folder.path() / "full.acf").string();
    ASSERT_EQ(file->writeFile(acf), com::S_OK);
    ReadACF::readACFFile(*d, load(acf), console());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    EXPECT_EQ(d->engines.size(), 8u);
    EXPECT_EQ(d->nacelles.size(), 16u);
    EXPECT_EQ(d->fuel_tanks.size(), 1u);
    EXPECT_EQ(gear().n_wheels, 3);
    const std::string dxf = (folder.path() / "imported.dxf").string();
    doc->saveAs(dxf);
    const auto run = testing_support::runPythonScript(XPLANE_TEST_SCRIPTS "/imported_drawing.py", {dxf},
                                                      folder.path() / "audit.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto counts = testing_support::namedValues(run.output);
    for (const char* layer : {"TOP-AFTWING", "SIDE-FUSELAGE", "FRONT-FUSELAGE", "TOP-HORIZTAIL", "SIDE-VERTICALTAIL",
                              "SIDE-GEAR", "TOP-PROPULSION", "TOP-FUELTANK"})
        EXPECT_GT(counts.count(layer) ? counts.at(layer) : 0.0, 0.0) << layer << "\n" << run.output;
}

}  // namespace
