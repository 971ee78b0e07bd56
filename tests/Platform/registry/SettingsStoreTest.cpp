#include "registry/Registry.h"
#include "registry/SettingsStore.h"

#include "TempConfigHome.h"

using namespace keystore;

class SettingsStoreTest : public testing_support::WithTempConfigHome {};

TEST_F(SettingsStoreTest, MissingSettingsAnswerTheDefault) {
    EXPECT_EQ(getSetting("Vantrel", "Units", "UnitSystem", "British"), "British");
    EXPECT_EQ(getSetting("Vantrel", "Units", "UnitSystem"), "");
}

TEST_F(SettingsStoreTest, SavedSettingsReadBackAndLiveUnderTheCurrentUser) {
    ASSERT_TRUE(saveSetting("Vantrel", "Settings", "MainWindowLeft", "120"));
    ASSERT_TRUE(saveSetting("Vantrel", "Settings", "Layout", "AAAA/+=="));
    EXPECT_EQ(getSetting("Vantrel", "Settings", "MainWindowLeft", "0"), "120");
    EXPECT_EQ(readString(Root::CurrentUser, settingsKeyPath("Vantrel", "Settings"), "Layout"), "AAAA/+==");
    EXPECT_EQ(getAllSettings("Vantrel", "Settings"),
              (std::vector<std::pair<std::string, std::string>>{{"Layout", "AAAA/+=="},
                                                                {"MainWindowLeft", "120"}}));
}

TEST_F(SettingsStoreTest, DeleteSettingByKeySectionAndApplication) {
    saveSetting("Vantrel", "Units", "Length", "ft");
    saveSetting("Vantrel", "Units", "Mass", "lbm");
    saveSetting("Vantrel", "Startup", "Tips", "1");
    saveSetting("Other", "Units", "Length", "m");

    EXPECT_TRUE(deleteSetting("Vantrel", "Units", "Length"));
    EXPECT_EQ(getSetting("Vantrel", "Units", "Length", "none"), "none");
    EXPECT_EQ(getSetting("Vantrel", "Units", "Mass"), "lbm");

    EXPECT_TRUE(deleteSetting("Vantrel", "Units"));
    EXPECT_EQ(getSetting("Vantrel", "Units", "Mass", "none"), "none");
    EXPECT_EQ(getSetting("Vantrel", "Startup", "Tips"), "1");

    EXPECT_TRUE(deleteSetting("Vantrel"));
    EXPECT_FALSE(keyExists(Root::CurrentUser, settingsKeyPath("Vantrel")));
    EXPECT_EQ(getSetting("Other", "Units", "Length"), "m");
}

TEST_F(SettingsStoreTest, EmptyNamesAreRefused) {
    EXPECT_FALSE(saveSetting("", "S", "K", "v"));
    EXPECT_FALSE(saveSetting("A", "", "K", "v"));
    EXPECT_FALSE(saveSetting("A", "S", "", "v"));
    EXPECT_EQ(getSetting("A", "", "K", "d"), "d");
    EXPECT_FALSE(deleteSetting(""));
}

// Files whose names differ only in case are two files: each keeps its own setting, and every
// name comes back as it was, marks and all.
TEST_F(SettingsStoreTest, KeysNamedByFilesKeepTheirCase) {
    const std::vector<std::string> files{"/d/Plan.dxf", "/d/plan.dxf", "/d/PLAN.dxf", "/d/^p^^.dxf",
                                         "/d/Ente åsa ψ4 €.dxf", "/d/trailing^"};
    for (const std::string& file : files) ASSERT_TRUE(saveSetting("Vantrel", "Files", fileKey(file), file));
    const auto all = getAllSettings("Vantrel", "Files");
    ASSERT_EQ(all.size(), files.size());
    for (const auto& [key, file] : all) EXPECT_EQ(fileOfKey(key), file);
    EXPECT_TRUE(deleteSetting("Vantrel", "Files", fileKey("/d/plan.dxf")));
    EXPECT_EQ(getSetting("Vantrel", "Files", fileKey("/d/Plan.dxf")), "/d/Plan.dxf");
    EXPECT_EQ(getSetting("Vantrel", "Files", fileKey("/d/plan.dxf"), "gone"), "gone");
}
