#include "core/units/Ostrand.h"
#include "core/units/OstrandBinding.h"
#include "ui/MessageBoxRecorder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

const char* const kDllError =
    "There was an error accessing a required DLL file 'libOstrand.so'.  "
    "Please contact Quenvil Technologies' technical support for assistance.";

void expectDllErrors(const ui::MessageBoxRecorder& boxes, std::size_t count) {
    ASSERT_EQ(boxes.shown().size(), count);
    for (const auto& box : boxes.shown()) {
        EXPECT_EQ(box.title, "Vantrel Error");
        EXPECT_EQ(box.text, kDllError);
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_EQ(box.buttons, ui::Buttons::OK);
    }
}

}  // namespace

// The program's binding finds the library beside the program (the tests run from it).
TEST(OstrandBinding, WrappersAnswerFromTheLibraryBesideTheProgram) {
    ui::MessageBoxRecorder boxes;
    EXPECT_TRUE(Ostrand::checkAtStartup());
    EXPECT_DOUBLE_EQ(Ostrand::ConvertUnits(1, "ft", "m"), 0.3048);
    EXPECT_NEAR(Ostrand::ConvertUnits(250, "km/hr", "kt"), 134.989, 1e-3);
    EXPECT_EQ(Ostrand::checkUnits("kt", "m/s"), 1);
    EXPECT_DOUBLE_EQ(Ostrand::calcDensity(0), 1.225);
    EXPECT_NEAR(Ostrand::calcSpeedSound(0), 340.27, 0.005);
    EXPECT_DOUBLE_EQ(Ostrand::calcViscosity(0), 1.7894e-5);
    // Units that do not convert are the caller's business: NaN and 0, no message.
    EXPECT_TRUE(std::isnan(Ostrand::ConvertUnits(1, "ft", "s")));
    EXPECT_EQ(Ostrand::checkUnits("ft", "s"), 0);
    // Below sea level the air is denser; far outside the atmosphere it is 0, silently.
    EXPECT_GT(Ostrand::calcDensity(-10), 1.225);
    EXPECT_EQ(Ostrand::calcDensity(200000), 0.0);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(OstrandBinding, MissingLibraryShowsTheMessageAtEveryCall) {
    testing_support::TempFolder folder;
    OstrandBinding binding(folder.path(), "libOstrandMissing.so");
    ui::MessageBoxRecorder boxes;
    EXPECT_EQ(binding.ConvertUnits(1, "ft", "m"), 1.0);
    EXPECT_EQ(binding.ConvertUnits(1, "ft", "m"), 1.0);
    EXPECT_EQ(binding.checkUnits("ft", "m"), 0);
    EXPECT_EQ(binding.calcDensity(0), 0.0);
    EXPECT_EQ(binding.calcSpeedSound(0), 0.0);
    EXPECT_EQ(binding.calcViscosity(0), 0.0);
    expectDllErrors(boxes, 6);
}

TEST(OstrandBinding, RetriesAfterAFailureAndKeepsWhatItFound) {
    testing_support::TempFolder folder;
    OstrandBinding binding(folder.path(), "libOstrandLate.so");
    ui::MessageBoxRecorder boxes;
    EXPECT_EQ(binding.calcDensity(0), 0.0);
    expectDllErrors(boxes, 1);

    // The library appears in the folder searched first: the next call binds it.
    std::filesystem::copy_file(OSTRAND_LIBRARY_PATH, folder.path() / "libOstrandLate.so");
    boxes.clear();
    EXPECT_DOUBLE_EQ(binding.calcDensity(0), 1.225);
    EXPECT_DOUBLE_EQ(binding.ConvertUnits(1, "in", "mm"), 25.4);

    // Once bound, the library stays loaded whatever happens to the file.
    std::filesystem::remove(folder.path() / "libOstrandLate.so");
    EXPECT_DOUBLE_EQ(binding.calcDensity(0), 1.225);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(OstrandBinding, StartUpCheckRefusesALibraryThatCannotBeBound) {
    const std::filesystem::path notOstrand = LIBRARY_WITHOUT_OSTRAND_EXPORTS;
    struct Case {
        const char* what;
        std::filesystem::path folder;
        std::string file;
        const char* reason;
    };
    testing_support::TempFolder empty;
    const Case cases[] = {
        {"no library", empty.path(), "libOstrandMissing.so", "libOstrandMissing.so"},
        {"no exports", notOstrand.parent_path(), notOstrand.filename().string(), "convertUnits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OstrandBinding binding(c.folder, c.file);
        ui::MessageBoxRecorder boxes;
        EXPECT_FALSE(binding.checkAtStartup());
        ASSERT_EQ(boxes.shown().size(), 1u);
        const auto& box = boxes.shown().front();
        EXPECT_EQ(box.title, "Vantrel Fatal Error");
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_NE(box.text.find("Vantrel cannot start"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
        // A wrapper of the refused binding still answers its stand-in value, with the message.
        boxes.clear();
        EXPECT_EQ(binding.ConvertUnits(2, "ft", "m"), 1.0);
        expectDllErrors(boxes, 1);
    }
}
