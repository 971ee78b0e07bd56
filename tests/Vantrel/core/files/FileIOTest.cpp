#include "core/files/FileIO.h"
#include "core/errors/VtError.h"
#include "files/WriteAll.h"

#include "ChildProcess.h"
#include "FileContents.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testing_support::readFile;
using testing_support::writeFile;

std::int32_t errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VtError& e) {
        return e.number();
    }
    return 0;
}

class FileIOTest : public ::testing::Test {
protected:
    fs::path file(const char* name) const { return folder.path() / name; }
    testing_support::TempFolder folder;
};

}  // namespace

TEST_F(FileIOTest, WithoutAFileNothingIsReadOrWritten) {
    writeFile(file("a.txt"), "line\r\n");
    struct Case { const char* what; std::function<void(FileIO&)> open; };
    const Case cases[] = {
        {"never opened", [](FileIO&) {}},
        {"unknown open type", [&](FileIO& f) { f.openTextFile(file("a.txt").string(), 4); }},
        {"missing file for input", [&](FileIO& f) { f.openTextFile(file("missing.txt").string(), 1); }},
        {"folder that does not exist", [&](FileIO& f) { f.openBinaryFile(file("no/such.bin").string(), 2); }},
    };
    for (const Case& c : cases) {
        FileIO f;
        c.open(f);
        EXPECT_EQ(f.fileNumber(), -1) << c.what;
        EXPECT_EQ(f.readLine(), "") << c.what;
        EXPECT_TRUE(f.atEndOfStream()) << c.what;
        f.writeLine("x");
        f.writeBinaryDbl(1.0);
        EXPECT_EQ(f.memberDump(), "    <file_num>-1</file_num>\r\n");
    }
    EXPECT_EQ(readFile(file("a.txt")), "line\r\n");
    EXPECT_FALSE(fs::exists(file("missing.txt")));
}

// Each open runs in a child with a time limit: a FIFO opened plainly would wait for good.
TEST_F(FileIOTest, OnlyRegularFilesOfASaneSizeAreOpenedAndTheRefusalSaysWhy) {
    ASSERT_EQ(::mkfifo(file("pipe.csv").c_str(), 0600), 0);
    fs::create_directory(file("folder.csv"));
    {
        std::ofstream huge(file("huge.csv"));   // sparse: no disk is spent on it
    }
    fs::resize_file(file("huge.csv"), FileIO::kLargestTextFile + 1);
    writeFile(file("lines.csv"), "a\r\nb\r\n");
    struct Case {
        fs::path path;
        std::int32_t mode;
        const char* outcome;   // file number taken or not, the reason, what a line read gave
    };
    const Case cases[] = {
        {file("pipe.csv"), FileIO::Read, "-1 | Not a regular file | missing 0 | "},
        {file("pipe.csv"), FileIO::Write, "-1 | Not a regular file | missing 0 | "},   // no reader: it would wait too
        {"/dev/zero", FileIO::Read, "-1 | Not a regular file | missing 0 | "},
        {file("folder.csv"), FileIO::Read, "-1 | Is a directory | missing 0 | "},
        {file("huge.csv"), FileIO::Read, "-1 | File too large | missing 0 | "},
        {file("none.csv"), FileIO::Read, "-1 | No such file or directory | missing 1 | "},
        {file("lines.csv"), FileIO::Read, "open |  | missing 0 | a"},
    };
    for (const Case& c : cases) {
        const std::string outcome = testing_support::runWithin(std::chrono::seconds(5), [&] {
            FileIO f;
            f.openTextFile(c.path.string(), c.mode);
            return (f.fileNumber() == -1 ? std::string("-1") : std::string("open")) + " | " + f.openError() +
                   " | missing " + std::to_string(f.fileMissing()) + " | " + f.readLine();
        });
        EXPECT_EQ(outcome, c.outcome) << c.path << " mode " << c.mode;
    }
    EXPECT_TRUE(fs::is_fifo(file("pipe.csv")));
}

TEST_F(FileIOTest, LinesEndWithAnyLineEnding) {
    struct Case { std::string bytes; std::vector<std::string> lines; };
    const Case cases[] = {
        {"a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"one line only\n", {"one line only"}},
        {"cr at end\r", {"cr at end"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        writeFile(file("in.txt"), c.bytes);
        FileIO f;
        f.openTextFile(file("in.txt").string(), FileIO::Read);
        ASSERT_GT(f.fileNumber(), 0);
        std::vector<std::string> lines;
        while (!f.atEndOfStream()) lines.push_back(f.readLine());
        EXPECT_EQ(lines, c.lines) << c.bytes;
        EXPECT_EQ(errorNumberOf([&] { f.readLine(); }), vtErrInputPastEndOfFile);
    }
}

TEST_F(FileIOTest, TextIsWrittenWithCrLfAndAppended) {
    {
        FileIO f;
        f.openTextFile(file("out.txt").string(), FileIO::Write);
        f.writeLine("first");
        f.writeLine("");
    }
    EXPECT_EQ(readFile(file("out.txt")), "first\r\n\r\n");
    {
        FileIO f;
        f.openTextFile(file("out.txt").string(), FileIO::Append);
        f.writeLine("more");
        f.closeFile();
    }
    EXPECT_EQ(readFile(file("out.txt")), "first\r\n\r\nmore\r\n");
    {
        FileIO f;
        f.openTextFile(file("out.txt").string(), FileIO::Write);
        f.writeLine("new");
    }
    EXPECT_EQ(readFile(file("out.txt")), "new\r\n");
}

TEST_F(FileIOTest, BinaryWritersLayOutExactBytes) {
    struct Case { const char* what; std::function<void(FileIO&)> write; std::string bytes; };
    using namespace std::string_literals;
    const Case cases[] = {
        {"Str padded", [](FileIO& f) { f.writeBinaryStr("AB", 5); }, "AB\0\0\0"s},
        {"Str filled", [](FileIO& f) { f.writeBinaryStr("ABC", 3); }, "ABC"s},
        {"Str cut", [](FileIO& f) { f.writeBinaryStr("ABCD", 2); }, "AB"s},
        {"Str no width", [](FileIO& f) { f.writeBinaryStr("AB", 0); }, ""s},
        {"Str in the 8-bit code page", [](FileIO& f) { f.writeBinaryStr("\u20AC\u00E9", 3); }, "\x80\xE9\0"s},
        {"NInt", [](FileIO& f) { f.writeBinaryNInt(1, 3); }, "\1\0\1\0\1\0"s},
        {"NInt none", [](FileIO& f) { f.writeBinaryNInt(1, -1); }, ""s},
        {"Int", [](FileIO& f) { f.writeBinaryInt(-2); }, "\xFE\xFF"s},
        {"Dbl", [](FileIO& f) { f.writeBinaryDbl(1.0); }, "\0\0\0\0\0\0\xF0\x3F"s},
        {"Flt", [](FileIO& f) { f.writeBinaryFlt(1.0f); }, "\0\0\x80\x3F"s},
        {"NFlt", [](FileIO& f) { f.writeBinaryNFlt(-2.0f, 2); }, "\0\0\0\xC0\0\0\0\xC0"s},
        {"Char", [](FileIO& f) { f.writeBinaryChar("xyz"); }, "x"s},
        {"Char empty", [](FileIO& f) { f.writeBinaryChar(""); }, " "s},
        {"Char outside the code page", [](FileIO& f) { f.writeBinaryChar("\u4E2D"); }, "?"s},
    };
    for (const Case& c : cases) {
        {
            FileIO f;
            f.openBinaryFile(file("out.bin").string(), FileIO::Write);
            c.write(f);
        }
        EXPECT_EQ(readFile(file("out.bin")), c.bytes) << c.what;
    }
}

TEST_F(FileIOTest, WritingReplacesAFileAndAppendingExtendsIt) {
    struct Case { const char* what; std::string before; std::int32_t openType; std::size_t size; };
    const Case cases[] = {
        {"write over 10 bytes", "0123456789", FileIO::Write, 2},
        {"append to 10 bytes", "0123456789", FileIO::Append, 12},
        {"append to an empty file", "", FileIO::Append, 2},
        {"append to a missing file", "<missing>", FileIO::Append, 2},
    };
    for (const Case& c : cases) {
        fs::remove(file("b.bin"));
        if (c.before != "<missing>") writeFile(file("b.bin"), c.before);
        FileIO f;
        f.openBinaryFile(file("b.bin").string(), c.openType);
        f.writeBinaryInt(7);
        f.closeFile();
        EXPECT_EQ(fs::file_size(file("b.bin")), c.size) << c.what;
    }
}

TEST_F(FileIOTest, AClosedFileIsAnErrorAndReopeningClosesTheEarlierFile) {
    FileIO f;
    f.openTextFile(file("first.txt").string(), FileIO::Write);
    f.writeLine("kept");
    const std::int32_t number = f.fileNumber();
    f.closeFile();
    EXPECT_EQ(f.fileNumber(), number);
    EXPECT_EQ(errorNumberOf([&] { f.writeLine("lost"); }), vtErrBadFileNumber);
    EXPECT_EQ(errorNumberOf([&] { f.atEndOfStream(); }), vtErrBadFileNumber);

    f.openTextFile(file("second.txt").string(), FileIO::Write);
    f.writeLine("one");
    f.openTextFile(file("third.txt").string(), FileIO::Write);
    EXPECT_EQ(readFile(file("second.txt")), "one\r\n");
    EXPECT_EQ(readFile(file("first.txt")), "kept\r\n");
}

// A full disk shows at the line that met it, naming the file and the reason; what was
// written before it is on the disk.
TEST_F(FileIOTest, AWriteOnAFullDiskNamesTheFileAndTheReason) {
    const std::string path = file("full.txt").string();
    FileIO f;
    f.openTextFile(path, FileIO::Write);
    f.writeLine("0123456789");
    const files::testing::InjectedWriteFailure full(ENOSPC, 15);
    try {
        f.writeLine("0123456789");
        FAIL() << "the full disk went unnoticed";
    } catch (const VtError& e) {
        EXPECT_EQ(e.number(), vtErrDeviceIO);
        EXPECT_EQ(e.description(), "The file \"" + path + "\" could not be written: No space left on device.");
    }
    EXPECT_EQ(readFile(file("full.txt")), "0123456789\r\n012");
}

TEST_F(FileIOTest, ReadingAFileOpenedForWritingIsAnError) {
    FileIO f;
    f.openTextFile(file("w.txt").string(), FileIO::Write);
    EXPECT_EQ(errorNumberOf([&] { f.readLine(); }), vtErrBadFileMode);
}

TEST_F(FileIOTest, TempTextFileIsCreatedInThePrivateFolderOrReported) {
    const testing_support::WithEnvironmentVariable tmpdir("TMPDIR", folder.path().string());
    FileIO f;
    const std::string name = f.createTempTextFile(" report.htm ");
    EXPECT_EQ(name, (folder.path() / ("vantrel-" + std::to_string(::getuid())) / "report.htm").string());
    EXPECT_GT(f.fileNumber(), 0);

    FileIO g;
    EXPECT_EQ(errorNumberOf([&] { g.createTempTextFile("../escape.htm"); }), vtErrBadArgument);
    fs::create_directory(fs::path(name).parent_path() / "taken");
    EXPECT_EQ(errorNumberOf([&] { g.createTempTextFile("taken"); }), vtErrPathFileAccess);
    EXPECT_EQ(g.fileNumber(), -1);
}
