/*
 * Writes text dumps of .acf objects and checks them line by line: how many lines there are, their
 * order, the names and the number format. Values get into an object through its put methods or
 * from a file built byte by byte, and a helper splits the resulting dump at CR LF. Positions
 * matter throughout, since many checks look at the line a fixed distance after a known one.
 */
#include "Dorvex/ACFFile.h"

#include "files/AtomicWrite.h"

#include "AcfFiles.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

using namespace dorvex;
using acf_files::head;
using acf_files::makeFile;
using com::S_OK;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

class TextDumpTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }

    // The dump's lines without their CR LF; fails when a line ends otherwise.
    std::vector<std::string> dumpLines(IACFFile& file) {
        EXPECT_EQ(file.dumpText(path("dump.txt")), S_OK);
        const std::string text = readFile(path("dump.txt"));
        std::vector<std::string> lines;
        std::size_t at = 0;
        // An empty dump gives no lines. Text after the last CR LF is reported as a failure and not
        // added, so a missing line end can't pass as a normal line.
        while (at < text.size()) {
            const std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                ADD_FAILURE() << "unterminated last line";
                break;
            }
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    // Finds the first line equal to the whole text, value included, or npos. Callers must check
    // for npos before using the result as an index.
    static std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return i;
        return std::string::npos;
    }

    testing_support::TempFolder folder;
};

}  // namespace

TEST_F(TextDumpTest, EachVersionListsEveryValueOnce) {
    // An array counts one line per element, so the totals are far above the number of named
    // fields. The first and last lines show that neither end of the record is cut off.
    const struct {
        int version;
        std::size_t lines;
        const char* first;
        const char* last;
    } cases[] = {
        {5, 39626, "C_file: ", "idummy20: 0"},
        {6, 105758, "tailnum: ", "int_overflow[25]: 0"},
        {7, 155416, "is_APL: 0", "xchr_overflow: "},
    };
    for (const auto& c : cases) {
        auto file = makeFile(c.version);
        const auto lines = dumpLines(*file);
        ASSERT_EQ(lines.size(), c.lines) << "version " << c.version;
        EXPECT_EQ(lines.front(), c.first);
        EXPECT_EQ(lines.back(), c.last);
    }
}

TEST_F(TextDumpTest, NumbersAreWrittenLikePrintfInTheCLocale) {
    const struct {
        float value;
        const char* text;
    } floats[] = {{1.5f, "1.500000"}, {-0.1f, "-0.100000"}, {1e-7f, "0.000000"}, {-1e-7f, "-0.000000"},
                  {1048576.25f, "1048576.250000"}, {-700.0f, "-700.000000"}};
    // Six decimals are kept, so 1e-7 becomes 0.000000, and its negative keeps the minus sign.
    // 1048576.25 is exactly representable as a float and must come out without a rounding error.
    auto file = makeFile(7);
    for (const auto& f : floats) {
        ASSERT_EQ(file->putFloat("Vmca_kts", {}, f.value), S_OK);
        // Index 6 is the seventh line of a version 7 dump, where Vmca_kts stands.
        EXPECT_EQ(dumpLines(*file)[6], std::string("Vmca_kts: ") + f.text);
    }
    ASSERT_EQ(file->putLong("is_APL", {}, -1), S_OK);
    EXPECT_EQ(dumpLines(*file)[0], "is_APL: -1");
}

TEST_F(TextDumpTest, DumpIsTheSameInAGermanLocale) {
    // Build a German locale of our own so the test needs nothing generated system-wide.
    const std::filesystem::path locales = folder.path() / "locales";
    const std::string build =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    std::filesystem::create_directories(locales);
    // The locale is compiled into the test's own folder; setlocale finds it there once LOCPATH
    // points to it.
    ASSERT_EQ(std::system(build.c_str()), 0) << "localedef (package locales) is needed";
    auto file = makeFile(6);
    ASSERT_EQ(file->putFloat("Vso", {}, 1.5f), S_OK);
    ASSERT_EQ(file->dumpText(path("c.txt")), S_OK);

    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ::setenv("LOCPATH", locales.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char probe[32];
    std::snprintf(probe, sizeof probe, "%f", 1.5);
    // Shows that printf now writes a decimal comma. Without this proof the two dumps could match
    // simply because the locale had no effect.
    ASSERT_EQ(std::string(probe), "1,500000") << "the locale did not take";
    // EXPECT and not ASSERT, so that a failed dump still reaches the lines that restore the
    // locale, which applies to the whole process.
    EXPECT_EQ(file->dumpText(path("de.txt")), S_OK);
    std::setlocale(LC_ALL, previous.c_str());
    ::unsetenv("LOCPATH");

    EXPECT_TRUE(readFile(path("de.txt")) == readFile(path("c.txt")));
    // The dumps could be equal and both wrong, so one value is also checked in full, with the line
    // ends on either side.
    EXPECT_NE(readFile(path("de.txt")).find("\r\nVso: 1.500000\r\n"), std::string::npos);
}

TEST_F(TextDumpTest, ArraysRunTheLastIndexFastest) {
    auto file = makeFile(5);
    // Sets the last element of a 30 by 18 by 16 array, to be found again at the end of its block.
    ASSERT_EQ(file->putFloat("body_X", {29, 17, 15}, 2.5f), S_OK);
    const auto lines = dumpLines(*file);
    const std::size_t first = indexOf(lines, "ringarea[0][0]: 0.000000");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(lines[first + 1], "ringarea[0][1]: 0.000000");
    EXPECT_EQ(lines[first + 8], "ringarea[1][0]: 0.000000");
    EXPECT_EQ(lines[first + 31], "ringarea[3][7]: 0.000000");
    EXPECT_NE(lines[first + 32].rfind("ringarea", 0), 0u);

    const std::size_t body = indexOf(lines, "body_X[0][0][0]: 0.000000");
    ASSERT_NE(body, std::string::npos);
    // The offset is 29 * 288 + 17 * 16 + 15 = 8639, the last of 30 * 18 * 16 = 8640 lines, so
    // body_Y starts directly after it.
    EXPECT_EQ(lines[body + 8639], "body_X[29][17][15]: 2.500000");
    EXPECT_EQ(lines[body + 8640].rfind("body_Y[0][0][0]", 0), 0u);
}

TEST_F(TextDumpTest, NamesThatDepartFromTheProperties) {
    // The dump uses some names that differ from the property names, if only in case, as with SFC
    // and sfc. Where a present entry carries a high index, such as numblades[3], it also shows
    // that the array is listed that far.
    const struct {
        int version;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {5, {"numblades[3]: 0.000000", "gearx_nodef[29]: 0.000000", "gearz_nodef[0]: 0.000000"},
         {"num_blades[0]: 0.000000", "gear_xnodef[0]: 0.000000"}},
        {6, {"SFC[7]: 0.000000", "dihed1[56]: 0.000000", "gear_door_typ[9]: 0", "rotor_trim_max_aft: 0.000000"},
         {"sfc[0]: 0.000000", "miprop_pitch[0]: 0.000000", "rotor_trim_max: 0.000000"}},
        {7, {"SFC[0]: 0.000000", "chute_area: 0.000000", "wpn_name[23]: ", "xint_overflow[999]: 0"},
         {"sfc[0]: 0.000000"}},
    };
    for (const auto& c : cases) {
        auto file = makeFile(c.version);
        const auto lines = dumpLines(*file);
        for (const std::string& line : c.present) EXPECT_NE(indexOf(lines, line), std::string::npos) << line;
        for (const std::string& line : c.absent) EXPECT_EQ(indexOf(lines, line), std::string::npos) << line;
    }
    // Version 6: the unreached prop_mass sits between vertcant and miprop_rpm.
    auto file = makeFile(6);
    const auto lines = dumpLines(*file);
    const std::size_t mass = indexOf(lines, "prop_mass[0]: 0.000000");
    ASSERT_NE(mass, std::string::npos);
    EXPECT_EQ(lines[mass - 1], "vertcant[7]: 0.000000");
    // The eight elements fill the lines from mass to mass + 7, so the next field must begin at
    // mass + 8.
    EXPECT_EQ(lines[mass + 7], "prop_mass[7]: 0.000000");
    EXPECT_EQ(lines[mass + 8], "miprop_rpm[0]: 0.000000");
}

TEST_F(TextDumpTest, TextsAreWrittenAsStored) {
    // A big-endian file: the unreached texts must come through in reading order.
    std::string input = head('a', 700) + std::string(647096, '\0');
    // Each offset is 5 for the head plus the place in the record. The copies leave out the
    // terminating zero, which the zero-filled input already supplies.
    std::memcpy(&input[5 + 646096], "overflow text", 13);
    // Names lie 500 bytes apart, so this one lands in wpn_name[1].
    std::memcpy(&input[5 + 625700 + 500], "Sidewinder", 10);
    std::memset(&input[5 + 11244], 'R', 40);   // Rafl0[0] with no zero byte
    // Fills the text that starts right after the first four-byte word, with a line feed in the
    // middle.
    std::memcpy(&input[5 + 4], "two\nlines", 9);
    writeFile(path("texts.acf"), input);
    auto file = makeFile(7);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(file->readFile(path("texts.acf")), S_OK);
    ::testing::internal::GetCapturedStderr();
    const auto lines = dumpLines(*file);
    EXPECT_EQ(lines.back(), "xchr_overflow: overflow text");
    EXPECT_NE(indexOf(lines, "wpn_name[1]: Sidewinder"), std::string::npos);
    const std::size_t rafl = indexOf(lines, "Rafl0[0]: " + std::string(40, 'R'));
    // The text fills all 40 bytes, so the dump must stop at the field's end and not search on for
    // a zero byte. The empty Rafl0[1] on the next line shows that nothing spilled over.
    ASSERT_NE(rafl, std::string::npos);
    EXPECT_EQ(lines[rafl + 1], "Rafl0[1]: ");
    // The stored line feed comes out as CR LF, so the single name is split over two lines of the
    // dump.
    EXPECT_EQ(lines[1], "name: two");
    EXPECT_EQ(lines[2], "lines");
}

TEST_F(TextDumpTest, DumpReplacesAFileAndNeedsAnExistingFolder) {
    auto file = makeFile(5);
    // The filler character doesn't occur in a dump of this object, so a '#' found later would be
    // left over from the old file.
    writeFile(path("dump.txt"), std::string(500000, '#'));
    ASSERT_EQ(file->dumpText(path("dump.txt")), S_OK);
    const std::string once = readFile(path("dump.txt"));
    ASSERT_EQ(file->dumpText(path("dump.txt")), S_OK);
    EXPECT_TRUE(readFile(path("dump.txt")) == once);
    EXPECT_EQ(once.find('#'), std::string::npos);
    // A missing folder is refused as a bad argument and must not be created along the way.
    EXPECT_EQ(file->dumpText(path("none/dump.txt")), com::E_INVALIDARG);
    EXPECT_FALSE(std::filesystem::exists(path("none")));
    EXPECT_EQ(file->dumpText(""), com::E_INVALIDARG);
    // A failed dump says so and leaves the file that was there.
    files::testing::InjectedWriteFailure diskFull(ENOSPC, 100000);
    // The injected failure lasts until the end of the test, so this has to be the last dump. The
    // answer is E_FAIL, distinct from the E_INVALIDARG of an unusable path, and the earlier dump
    // must survive unchanged.
    EXPECT_EQ(file->dumpText(path("dump.txt")), com::E_FAIL);
    EXPECT_TRUE(readFile(path("dump.txt")) == once);
}
