#include "core/errors/RecoveryRecord.h"

#include "TempConfigHome.h"
#include "TempFolder.h"
#include "registry/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class RecoveryRecordTest : public testing_support::WithTempConfigHome {
protected:
    fs::path file(const char* name, fs::file_time_type written) {
        const fs::path p = folder.path() / name;
        std::ofstream(p) << name;
        fs::last_write_time(p, written);
        return p;
    }
    static std::vector<std::string> copiesOf(const std::vector<RecoveryCopy>& found) {
        std::vector<std::string> names;
        for (const RecoveryCopy& c : found) names.push_back(fs::path(c.copy).filename().string());
        return names;
    }

    testing_support::TempFolder folder;
    const fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(RecoveryRecordTest, CopiesAreFoundByTheirDesignNewestFirst) {
    const fs::path plane = file("plane.dxf", base);
    const fs::path glider = file("glider.dxf", base);
    rememberRecoveryCopy(file("plane (recovered).dxf", base + std::chrono::minutes(1)).string(), plane.string());
    rememberRecoveryCopy(file("plane (recovered 2).dxf", base + std::chrono::minutes(3)).string(), plane.string());
    rememberRecoveryCopy(file("glider (recovered).dxf", base + std::chrono::minutes(2)).string(), glider.string());
    rememberRecoveryCopy(file("Untitled (recovered).dxf", base).string(), "");

    EXPECT_EQ(copiesOf(rememberedRecoveryCopies()),
              (std::vector<std::string>{"plane (recovered 2).dxf", "glider (recovered).dxf", "plane (recovered).dxf",
                                        "Untitled (recovered).dxf"}));
    // The design named as the command line may name it: relative, or through "..".
    const fs::path started = fs::current_path();
    fs::current_path(folder.path());
    EXPECT_EQ(copiesOf(rememberedRecoveryCopies("plane.dxf")),
              (std::vector<std::string>{"plane (recovered 2).dxf", "plane (recovered).dxf"}));
    fs::current_path(started);
    EXPECT_EQ(copiesOf(rememberedRecoveryCopies((folder.path() / "x" / ".." / "glider.dxf").string())),
              std::vector<std::string>{"glider (recovered).dxf"});
    EXPECT_TRUE(rememberedRecoveryCopies((folder.path() / "other.dxf").string()).empty());

    forgetRecoveryCopy((folder.path() / "plane (recovered 2).dxf").string());
    EXPECT_EQ(copiesOf(rememberedRecoveryCopies(plane.string())), std::vector<std::string>{"plane (recovered).dxf"});
    EXPECT_TRUE(fs::exists(folder.path() / "plane (recovered 2).dxf"));   // forgotten, not removed
}

// What is no longer the designer's latest work is not offered, and its entry goes.
TEST_F(RecoveryRecordTest, ACopyGoneOrOfADesignWrittenSinceIsDropped) {
    const fs::path plane = file("plane.dxf", base);
    const fs::path glider = file("glider.dxf", base);
    const fs::path moved = folder.path() / "moved.dxf";   // not there when its copy was written
    rememberRecoveryCopy(file("plane (recovered).dxf", base).string(), plane.string());
    rememberRecoveryCopy(file("glider (recovered).dxf", base).string(), glider.string());
    rememberRecoveryCopy(file("moved (recovered).dxf", base).string(), moved.string());
    fs::remove(folder.path() / "plane (recovered).dxf");
    fs::last_write_time(glider, base + std::chrono::seconds(1));   // saved again

    EXPECT_EQ(copiesOf(rememberedRecoveryCopies()), std::vector<std::string>{"moved (recovered).dxf"});
    file("glider (recovered).dxf", base);   // the file back: its entry is gone for good
    EXPECT_EQ(copiesOf(rememberedRecoveryCopies()), std::vector<std::string>{"moved (recovered).dxf"});
}

// A note whose time stamp is damaged still offers its copy, which holds work saved nowhere else:
// then the files' own times tell whether the design was written after the copy.
TEST_F(RecoveryRecordTest, ANoteWithADamagedStampStillOffersItsCopy) {
    const fs::path plane = file("plane.dxf", base);
    const fs::path glider = file("glider.dxf", base + std::chrono::minutes(5));   // saved after its copy
    const std::string planeCopy = file("plane (recovered).dxf", base + std::chrono::minutes(1)).string();
    const std::string gliderCopy = file("glider (recovered).dxf", base + std::chrono::minutes(1)).string();
    for (const std::string& stamp : {std::string("x7"), std::string(""), std::string("99999999999999999999999999"), std::string("12-3")}) {
        SCOPED_TRACE("stamp \"" + stamp + "\"");
        ASSERT_TRUE(keystore::saveSetting("Vantrel", "Recovery Copy Files", keystore::fileKey(planeCopy), stamp + "|" + plane.string()));
        ASSERT_TRUE(keystore::saveSetting("Vantrel", "Recovery Copy Files", keystore::fileKey(gliderCopy), stamp + "|" + glider.string()));
        EXPECT_EQ(copiesOf(rememberedRecoveryCopies()), std::vector<std::string>{"plane (recovered).dxf"});
        EXPECT_EQ(copiesOf(rememberedRecoveryCopies(plane.string())), std::vector<std::string>{"plane (recovered).dxf"});
        EXPECT_TRUE(rememberedRecoveryCopies(glider.string()).empty());
    }
    // A note damaged past its bar still names its copy: offered, of no design known.
    ASSERT_TRUE(keystore::saveSetting("Vantrel", "Recovery Copy Files", keystore::fileKey(planeCopy), "no bar at all"));
    const std::vector<RecoveryCopy> found = rememberedRecoveryCopies();
    ASSERT_EQ(copiesOf(found), std::vector<std::string>{"plane (recovered).dxf"});
    EXPECT_EQ(found.front().design, "");
}

// Three designs whose names differ only in case are three files here, each with its copy: a
// note of one must not replace the others', whichever end noted it.
TEST_F(RecoveryRecordTest, CopiesOfNamesDifferingInCaseAreEachOffered) {
    for (const char* name : {"Plan", "plan", "PLAN"}) {
        const std::string design = file((std::string(name) + ".dxf").c_str(), base).string();
        rememberRecoveryCopy(file((std::string(name) + " (recovered).dxf").c_str(), base).string(), design);
        ASSERT_EQ(copiesOf(rememberedRecoveryCopies(design)),
                  std::vector<std::string>{std::string(name) + " (recovered).dxf"});
    }
    EXPECT_EQ(rememberedRecoveryCopies().size(), 3u);
    forgetRecoveryCopy((folder.path() / "plan (recovered).dxf").string());
    EXPECT_EQ(copiesOf(rememberedRecoveryCopies()).size(), 2u);
    EXPECT_TRUE(rememberedRecoveryCopies((folder.path() / "plan.dxf").string()).empty());
}

// A store an earlier version wrote named each note by the bare path: its copies are still
// offered, and answering one forgets that note alone.
TEST_F(RecoveryRecordTest, NotesOfAnEarlierVersionAreStillOffered) {
    const fs::path plane = file("plane.dxf", base);
    const std::string copy = file("plane (recovered).dxf", base).string();
    const std::string time = std::to_string(fs::last_write_time(plane).time_since_epoch().count());
    ASSERT_TRUE(keystore::saveSetting("Vantrel", "Recovery Copies", copy, time + "|" + plane.string()));
    rememberRecoveryCopy(file("Plane (recovered).dxf", base + std::chrono::minutes(1)).string(), plane.string());

    EXPECT_EQ(copiesOf(rememberedRecoveryCopies(plane.string())),
              (std::vector<std::string>{"Plane (recovered).dxf", "plane (recovered).dxf"}));
    forgetRecoveryCopy((folder.path() / "Plane (recovered).dxf").string());
    EXPECT_EQ(copiesOf(rememberedRecoveryCopies(plane.string())), std::vector<std::string>{"plane (recovered).dxf"});
    forgetRecoveryCopy(copy);
    EXPECT_TRUE(rememberedRecoveryCopies().empty());

    // One copy noted by both versions is one copy, answered once.
    ASSERT_TRUE(keystore::saveSetting("Vantrel", "Recovery Copies", copy, time + "|" + plane.string()));
    rememberRecoveryCopy(copy, plane.string());
    EXPECT_EQ(copiesOf(rememberedRecoveryCopies()), std::vector<std::string>{"plane (recovered).dxf"});
    forgetRecoveryCopy(copy);
    EXPECT_TRUE(rememberedRecoveryCopies().empty());
}

}  // namespace
