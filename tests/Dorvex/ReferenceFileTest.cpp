// Files exchanged with a second reader and writer (acf_reference.py, written
// with Python's struct from the record tables alone), value by value.

#include "Dorvex/ACFFile.h"

#include "AcfFiles.h"
#include "PythonScript.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <vector>

using namespace dorvex;
using com::S_OK;

namespace {

// One line of the script's "cases" output: name, indexes, type and value, separated by tabs. A
// type other than "int" or "float" is handled as text.
struct Case {
    std::string name;
    std::vector<std::int32_t> idx;
    std::string type;
    std::string value;
};

// The parameter is the file version. It selects both our class and the script's tables, so the two
// sides work on the same layout.
class ReferenceFileTest : public ::testing::TestWithParam<int> {
protected:
    testing_support::ScriptRun run(const std::vector<std::string>& arguments) {
        return testing_support::runPythonScript(DORVEX_TEST_SCRIPTS "/acf_reference.py", arguments,
                                                folder.path() / "log.txt");
    }

    std::vector<Case> cases() {
        const auto listed = run({"cases", std::to_string(GetParam())});
        EXPECT_EQ(listed.status, 0) << listed.output;
        std::vector<Case> out;
        std::istringstream lines(listed.output);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
            // Reading up to a tab yields no cell after a final tab, so a line whose value is empty
            // gives three cells. Padding to four turns that into an empty value and keeps the
            // accesses below in range.
            cells.resize(4);
            Case c{cells[0], {}, cells[2], cells[3]};
            std::istringstream indexes(cells[1]);
            // Indexes are separated by blanks; an empty cell gives none, which addresses a single
            // value instead of an array element.
            for (std::int32_t i; indexes >> i;) c.idx.push_back(i);
            out.push_back(c);
        }
        // Guards the loops over the cases, which would pass without checking anything if the
        // script listed nothing.
        EXPECT_GE(out.size(), 10u);
        return out;
    }

    static com::HRESULT put(IACFFile& file, const Case& c) {
        return acf_files::withIndexes(c.idx, [&](IACFFile::Indexes idx) {
            if (c.type == "int") return file.putLong(c.name, idx, std::stoi(c.value));
            if (c.type == "float") return file.putFloat(c.name, idx, toFloat(c.value));
            return file.putText(c.name, idx, c.value);
        });
    }

    // Picks the index form, then leaves the checks to a void function, because GoogleTest's ASSERT
    // macros can't be used where a value is returned. A failed ASSERT there ends just that case,
    // and the caller's loop goes on to the next.
    static void expectHolds(IACFFile& file, const Case& c) {
        acf_files::withIndexes(c.idx, [&](IACFFile::Indexes idx) { expectHoldsAt(file, c, idx); });
    }

    static void expectHoldsAt(IACFFile& file, const Case& c, IACFFile::Indexes idx) {
        if (c.type == "int") {
            std::int32_t v = 0;
            ASSERT_EQ(file.getLong(c.name, idx, &v), S_OK) << c.name;
            EXPECT_EQ(v, std::stoi(c.value)) << c.name;
        } else if (c.type == "float") {
            float v = 0;
            ASSERT_EQ(file.getFloat(c.name, idx, &v), S_OK) << c.name;
            // Compared without a tolerance: the expected float is parsed from the listed decimal
            // text, and storing it in a file must not alter it.
            EXPECT_EQ(v, toFloat(c.value)) << c.name;
        } else {
            std::string v;
            ASSERT_EQ(file.getText(c.name, idx, &v), S_OK) << c.name;
            EXPECT_EQ(v, c.value) << c.name;
        }
    }

    std::string path(const char* name) const { return (folder.path() / name).string(); }
    testing_support::TempFolder folder;

private:
    // std::from_chars ignores the locale, so the decimal point is read the same way everywhere.
    // Text that isn't a number leaves 0.
    static float toFloat(const std::string& text) {
        float v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    }
};

}  // namespace

TEST_P(ReferenceFileTest, OurFilesReadByTheReference) {
    auto file = acf_files::makeFile(GetParam());
    // Values are set one by one through the public interface, so the script's check covers our
    // placement of each field as well as the byte order of the file.
    for (const Case& c : cases()) ASSERT_EQ(put(*file, c), S_OK) << c.name;
    ASSERT_EQ(file->writeFile(path("ours.acf")), S_OK);
    const auto checked = run({"check", std::to_string(GetParam()), path("ours.acf")});
    // The script reports through its exit status, and its output becomes the failure message.
    EXPECT_EQ(checked.status, 0) << checked.output;
}

TEST_P(ReferenceFileTest, ReferenceFilesReadByUs) {
    // Both byte orders are read for each version, including the one that the version's own writer
    // isn't shown using.
    for (const char* flag : {"i", "a"}) {
        const auto written = run({"write", std::to_string(GetParam()), path("theirs.acf"), flag});
        ASSERT_EQ(written.status, 0) << written.output;
        // A new object for each flag, so values left from the first file can't satisfy the checks
        // on the second.
        auto file = acf_files::makeFile(GetParam());
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(file->readFile(path("theirs.acf")), S_OK) << "flag " << flag;
        ::testing::internal::GetCapturedStderr();
        for (const Case& c : cases()) expectHolds(*file, c);
    }
}

// Names the runs v5, v6 and v7, so a failing version can be seen in the test's name.
INSTANTIATE_TEST_SUITE_P(Versions, ReferenceFileTest, ::testing::Values(5, 6, 7),
                         [](const auto& info) { return "v" + std::to_string(info.param); });
