#include "ErrorRecord.h"
#include "FileContents.h"
#include "TempFolder.h"
#include "WithLocale.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

using namespace faultwell;

namespace {

std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += "\r\n";
        else out.push_back(c);
    }
    return out;
}

RecordFields sampleFields() {
    RecordFields f;
    f.dateTime = "12/03/2026 14:05:09";
    f.projectName = "Vantrel";
    f.version = "1.2.3";
    f.module = "modMain";
    f.routine = "Main";
    f.lineNumber = 40;
    f.errorNumber = -13;
    f.description = "a < b & c > d";
    f.context = "<Variables>\r\n\r\n  <x>1</x>\r\n";
    f.listLibraries = true;
    f.libraries = {{"libcurl.so", "/lib/libcurl.so.4", "Ver 4.8.0.0, Status , target Unknown"},
                   {"missing.so", "missing.so", ""}};
    f.platform = {"Linux", 6, 1, 55};
    f.userLoginName = "pat";
    return f;
}

}  // namespace

TEST(ErrorRecordTest, TheRecordMatchesItsLayout) {
    const std::string expected = withCrLf(testing_support::readFile(FIXTURES "/ErrorDetail.txt"));
    const std::string record = buildErrorDetail(sampleFields());
    EXPECT_EQ(record, expected);
    EXPECT_TRUE(record.ends_with("</Platform>\r\n</ErrorDetail>"));
}

TEST(ErrorRecordTest, ContextAndLibraryListEdges) {
    RecordFields f = sampleFields();
    f.context.clear();
    f.listLibraries = false;
    f.libraries.clear();
    const std::string record = buildErrorDetail(f);
    EXPECT_NE(record.find("  <Context>\r\n  </Context>\r\n  <Platform>"), std::string::npos);
    f.context = "one\r\ntwo";
    EXPECT_NE(buildErrorDetail(f).find("  <Context>\r\n    one\r\n    two\r\n  </Context>"), std::string::npos);
    EXPECT_EQ(libraryListText(sampleFields().libraries), "/lib/libcurl.so.4=Ver 4.8.0.0, Status , target Unknown;"
                                                          "missing.so=");
    EXPECT_EQ(libraryListText({}), "");
}

TEST(ErrorRecordTest, TheListedLibrariesEndAtTheFirstEmptyNameAndAtNinetyNine) {
    EXPECT_EQ(libraryVersions("a.so,b.so,,c.so").size(), 2u);
    EXPECT_EQ(libraryVersions("a.so,").size(), 1u);
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += (i ? "," : "") + std::string("n") + std::to_string(i);
    const auto listed = libraryVersions(hundred);
    ASSERT_EQ(listed.size(), 99u);
    EXPECT_EQ(listed.back().listedName, "n98");
    EXPECT_EQ(listed.back().version, "");
    const auto curl = libraryVersions(" libcurl.so,libcurl.so");
    EXPECT_EQ(curl[0].version, "");   // blanks are kept: no such object
    EXPECT_TRUE(curl[1].completedName.starts_with("/"));
    EXPECT_TRUE(curl[1].version.starts_with("Ver 4."));
}

TEST(ErrorRecordTest, DateAndTimeInTheUsersShortForm) {
    const testing_support::WithLocale german("de_DE");
    const std::string afternoon = generalDateText(QDateTime(QDate(2026, 3, 12), QTime(14, 5, 9)));
    EXPECT_TRUE(afternoon.starts_with("12.03.26 14:05:09")) << afternoon;
    EXPECT_EQ(generalDateText(QDateTime(QDate(2026, 3, 12), QTime(0, 0))), "12.03.26");   // no time at midnight
}

TEST(ErrorRecordTest, TheLogFileIsStartedWhenEmptyAndAppendedOtherwise) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "errors.log";
    ASSERT_TRUE(appendToLogFile(path.string(), "<A>\r\n</A>"));
    ASSERT_TRUE(appendToLogFile(path.string(), "caf\xC3\xA9"));
    EXPECT_EQ(testing_support::readFile(path), "<A>\r\n</A>\r\ncaf\xE9\r\n");   // Windows-1252 on disk
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto empty = folder.path() / "empty.log";
    testing_support::writeFile(empty, "");
    ASSERT_TRUE(appendToLogFile(empty.string(), "first"));
    EXPECT_EQ(testing_support::readFile(empty), "first\r\n");

    EXPECT_FALSE(appendToLogFile((folder.path() / "no" / "such" / "x.log").string(), "lost"));
    std::filesystem::create_symlink(path, folder.path() / "link.log");
    EXPECT_FALSE(appendToLogFile((folder.path() / "link.log").string(), "through a link"));
}

TEST(ErrorRecordTest, PlatformFactsComeFromTheRunningKernel) {
    FILE* pipe = ::popen("uname -r", "r");
    ASSERT_NE(pipe, nullptr);
    int major = -1, minor = -1, build = 0;
    const int read = std::fscanf(pipe, "%d.%d.%d", &major, &minor, &build);
    ::pclose(pipe);
    ASSERT_GE(read, 2);
    const PlatformFacts facts = currentPlatformFacts();
    EXPECT_EQ(facts.name, "Linux");
    EXPECT_EQ(facts.majorVersion, major);
    EXPECT_EQ(facts.minorVersion, minor);
    EXPECT_EQ(facts.build, read == 3 ? build : 0);
}
