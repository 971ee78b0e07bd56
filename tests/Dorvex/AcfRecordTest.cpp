/*
 * Drives AcfRecord through real files in a temporary folder and compares bytes, return codes and
 * error text. Most tests build a file from a five-byte head and a seeded random record, read it,
 * and then either write it out again or compare the record's memory with a copy. Failure tests
 * take that copy before the bad call, because a refused read or a failed write must leave the
 * record as it was. Malformed files are explained on stderr, a layout mismatch through
 * com::takeErrorInfo, and a path that can't be opened by its code alone.
 */
#include "Dorvex/AcfRecord.h"

#include "com/ErrorInfo.h"
#include "files/AtomicWrite.h"

#include "AcfFiles.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace dorvex;
using acf_files::bigEndianAt;
using acf_files::head;
using acf_files::randomFile;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// What a written file of one version must look like from the outside: its length on disk and its
// first five bytes.
struct Version {
    int version;
    char flag;   // the order the version writes
    std::size_t fileSize;
    // Contains zero bytes, so it must be turned into a string with an explicit length of 5; as a
    // plain C string the version 6 entry would stop after its first character.
    const char* firstBytes;
};

// The sizes are the five-byte head plus the record, for example 5 + 164928 = 164933 for version 5.
// The version word follows the flag's byte order: 532 is 0x214 and appears as 14 02 00 00 after
// 'i', while 600 is 0x258 and appears as 00 00 02 58 after 'a'.
const Version kVersions[] = {
    {5, 'i', 164933, "\x69\x14\x02\x00\x00"},
    {6, 'a', 433693, "\x61\x00\x00\x02\x58"},
    {7, 'a', 647101, "\x61\x00\x00\x02\xBC"},
};

// GoogleTest constructs a new fixture for each test, so names such as in.acf can be reused without
// one test seeing another's file.
class AcfRecordTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (folder.path() / name).string(); }
    testing_support::TempFolder folder;
};

}  // namespace

TEST(SwapWordBytes, ReversesEachWordAndUndoesItself) {
    std::uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    swapWordBytes(data, 8);
    const std::uint8_t swapped[] = {4, 3, 2, 1, 8, 7, 6, 5};
    EXPECT_EQ(std::memcmp(data, swapped, 8), 0);
    // The second swap restores the order 1 to 8. The zero and negative lengths that follow must
    // then change nothing, since a byte touched by either would show in the last comparison.
    swapWordBytes(data, 8);
    swapWordBytes(data, 0);
    swapWordBytes(data, -4);
    const std::uint8_t original[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(data, original, 8), 0);
}

TEST_F(AcfRecordTest, FileHeadAndSizeOfEachVersion) {
    for (const Version& v : kVersions) {
        AcfRecord record(acf_files::layoutOf(v.version));
        ASSERT_EQ(record.write(path("zero.acf"), v.flag), kWriteOk);
        const std::string file = readFile(path("zero.acf"));
        EXPECT_EQ(file.size(), v.fileSize) << "version " << v.version;
        // The length of 5 keeps the zero bytes of the version word in the comparison.
        EXPECT_EQ(file.substr(0, 5), std::string(v.firstBytes, 5)) << "version " << v.version;
    }
}

TEST_F(AcfRecordTest, ReadThenWriteGivesTheSameFileByteForByte) {
    // Random bytes everywhere: texts without zero bytes and every reserved stretch.
    for (const Version& v : kVersions) {
        // The seed differs by version (22, 23 and 24), yet stays fixed between runs, so a failure
        // can be reproduced.
        const std::string original = randomFile(v.version, v.flag, 17u + static_cast<unsigned>(v.version));
        writeFile(path("in.acf"), original);
        AcfRecord record(acf_files::layoutOf(v.version));
        ASSERT_EQ(record.read(path("in.acf")), kReadOk);
        // The file is written with the flag it was built with; the other flag would reorder the
        // numeric words and the files could not match.
        ASSERT_EQ(record.write(path("out.acf"), v.flag), kWriteOk);
        EXPECT_TRUE(readFile(path("out.acf")) == original) << "version " << v.version;
    }
}

TEST_F(AcfRecordTest, BigEndianFileSwapsNumbersButKeepsTextInReadingOrder) {
    // The same record read from its 'i' and its 'a' form must be identical in memory.
    const struct {
        // The two version 7 cases together place a number at 639980, between texts at 625700 and
        // 646096. Swapping therefore has to resume after a text stretch and stop again at the next
        // one.
        int version;
        std::int32_t numberAt;   // a numeric word's record offset
        std::int32_t textAt;     // a text byte's record offset
    } cases[] = {{5, 2000, 4868}, {6, 1040, 7584}, {7, 0, 646096}, {7, 639980, 625700}};
    for (const auto& c : cases) {
        const dorvex::RecordLayout& layout = acf_files::layoutOf(c.version);
        std::string little = randomFile(c.version, 'i', 5);
        // Offsets in the table count from the start of the record, so 5 is added to step over the
        // head. In an 'i' file the bytes 11 22 33 44 stand for the number 0x44332211.
        std::memcpy(&little[5 + c.numberAt], "\x11\x22\x33\x44", 4);
        std::memcpy(&little[5 + c.textAt], "ABCD", 4);
        writeFile(path("little.acf"), little);
        AcfRecord record(layout);
        ASSERT_EQ(record.read(path("little.acf")), kReadOk);
        ASSERT_EQ(record.write(path("big.acf"), 'a'), kWriteOk);
        const std::string big = readFile(path("big.acf"));
        // Written most significant byte first, the same number lies in the file as 44 33 22 11,
        // while the four letters keep their places.
        EXPECT_EQ(bigEndianAt(big, 5 + static_cast<std::size_t>(c.numberAt)), 0x44332211u) << "version " << c.version;
        EXPECT_EQ(big.substr(5 + static_cast<std::size_t>(c.textAt), 4), "ABCD") << "version " << c.version;

        AcfRecord fromBig(layout);
        ASSERT_EQ(fromBig.read(path("big.acf")), kReadOk);
        // Memory holds one order whichever flag the file had, so the record read from the 'a' file
        // equals the one read from the 'i' file.
        EXPECT_EQ(std::memcmp(fromBig.bytes(), record.bytes(), static_cast<std::size_t>(layout.recordSize)), 0);
    }
}

TEST_F(AcfRecordTest, LongerFileIsReadAndItsTailIgnored) {
    writeFile(path("long.acf"), randomFile(6, 'a', 3) + "trailing bytes");
    AcfRecord record(kRecordLayout_v6);
    EXPECT_EQ(record.read(path("long.acf")), kReadOk);
    // a tail one byte short of a version 7 record is still a tail
    const std::string six = randomFile(6, 'a', 4);
    writeFile(path("six.acf"), six);
    // The tail is 647096 - 433688 - 1 = 213407 bytes, which puts 647095 bytes after the head. One
    // byte more would make room for a whole version 7 record, and the file would be refused
    // instead of read.
    writeFile(path("long.acf"), six + std::string(kRecordLayout_v7.recordSize - kRecordLayout_v6.recordSize - 1, 'x'));
    AcfRecord alone(kRecordLayout_v6);
    ASSERT_EQ(alone.read(path("six.acf")), kReadOk);
    EXPECT_EQ(record.read(path("long.acf")), kReadOk);
    // The record still held the contents of seed 3 before this read, so equality with the
    // separately read file shows that all of it was replaced.
    EXPECT_EQ(std::memcmp(record.bytes(), alone.bytes(), static_cast<std::size_t>(alone.size())), 0);
}

// A later version's record under an earlier version's word (the word changed by hand, or a
// file saved under the wrong version) would read as another airplane with most of the file
// left over: refused, with the reason left for the client, and the record kept.
TEST_F(AcfRecordTest, ALaterVersionsRecordUnderAnEarlierWordIsRefusedWithItsReason) {
    // The reason quotes the word, the size of the record it names and the bytes found after the
    // head. A version 7 file has 647101 bytes, so 647096 are reported.
    const struct {
        int read, written;   // the layout the word names, the record the file holds
        char flag;
        std::int32_t word;
        const char* reason;
    } cases[] = {
        {6, 7, 'a', 600, "its version word 600 names a version 6 record of 433688 bytes, but 647096 bytes follow "
                         "the head, enough for a whole version 7 record"},
        {5, 7, 'i', 532, "its version word 532 names a version 5 record of 164928 bytes, but 647096 bytes follow "
                         "the head, enough for a whole version 7 record"},
        {5, 6, 'a', 532, "its version word 532 names a version 5 record of 164928 bytes, but 433688 bytes follow "
                         "the head, enough for a whole version 6 record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        AcfRecord record(acf_files::layoutOf(c.read));
        const std::vector<std::uint8_t> kept(record.bytes(), record.bytes() + record.size());
        // Cutting off the first five bytes removes the random file's own head, so a later
        // version's record ends up behind the earlier version's word.
        writeFile(path("relabelled.acf"), head(c.flag, c.word) + randomFile(c.written, c.flag, 8).substr(5));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(record.read(path("relabelled.acf")), kReadWrongLayout);
        // This refusal prints nothing; its explanation travels through the error info taken on the
        // next line.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(com::takeErrorInfo(), c.reason);
        EXPECT_EQ(std::memcmp(record.bytes(), kept.data(), kept.size()), 0) << "the record changed";
    }
}

TEST_F(AcfRecordTest, BadInputAnswersItsCodeAndMessageAndKeepsTheRecord) {
    const std::string good7 = randomFile(7, 'a', 70);
    const std::string good6 = randomFile(6, 'a', 60);
    const std::string good5 = randomFile(5, 'i', 50);
    // The cases follow the order in which a read can fail: flag, version word, version range,
    // record length. The first one writes an empty file, so even the flag is absent, and "ia"
    // supplies just one of the four version bytes. Versions 6 and 7 are tried just outside their
    // hundreds (599, 799 and 800), while version 5 accepts 532 and refuses both 531 and 533.
    const struct {
        int version;
        std::string file;   // empty name: use the folder itself
        int code;
        const char* message;
    } cases[] = {
        {6, "", kReadNoFlag, "Error reading os flag\n"},
        {7, "x" + good7.substr(1), kReadUnknownFlag, "Unknown os flag = 'x'\n"},
        {5, "ia", kReadNoVersion, "Error reading version number\n"},
        {7, good7.substr(0, 4), kReadNoVersion, "Error reading version number\n"},
        {7, good7.substr(0, 5), kReadShortRecord, "Error reading plane data\n"},
        {6, good6.substr(0, 1000), kReadShortRecord, "Error reading plane data\n"},
        {5, good5.substr(0, good5.size() - 1), kReadShortRecord, "Error reading plane data\n"},
        {6, good7, kReadWrongVersion, "Plane version = 700\n"},   // each reader takes its own layout only
        {6, head('a', 599) + good6.substr(5), kReadWrongVersion, "Plane version = 599\n"},
        {7, good6, kReadWrongVersion, "Plane version = 600\n"},
        {7, head('a', 800) + good7.substr(5), kReadWrongVersion, "Plane version = 800\n"},
        {6, head('a', 799) + good7.substr(5), kReadWrongVersion, "Plane version = 799\n"},
        {5, head('i', 531) + good5.substr(5), kReadWrongVersion, "Plane version = 531\n"},
        {5, head('i', 533) + good5.substr(5), kReadWrongVersion, "Plane version = 533\n"},
        {5, good6, kReadWrongVersion, "Plane version = 600\n"},
    };
    for (const auto& c : cases) {
        const dorvex::RecordLayout& layout = acf_files::layoutOf(c.version);
        AcfRecord record(layout);
        // A good record is loaded first, so that the later comparison is made against random
        // contents and would reveal even a partly overwritten record.
        std::string before = randomFile(c.version, c.version == 5 ? 'i' : 'a', 99);
        writeFile(path("before.acf"), before);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(record.read(path("before.acf")), kReadOk);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a good file is read without a word";
        const std::vector<std::uint8_t> kept(record.bytes(), record.bytes() + layout.recordSize);

        writeFile(path("bad.acf"), c.file);
        ::testing::internal::CaptureStderr();
        // The same object reads the bad file, which is what puts its earlier contents at risk.
        EXPECT_EQ(record.read(path("bad.acf")), c.code) << "version " << c.version << ", " << c.file.size() << " bytes";
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(std::memcmp(record.bytes(), kept.data(), kept.size()), 0) << "the record changed";
    }
}

// A record keeps its layout through its version's hundred.
TEST_F(AcfRecordTest, LaterVersionsOfTheSameHundredAreRead) {
    // The first, a middle and the last word of each hundred.
    const struct {
        int version;
        std::int32_t word;
    } cases[] = {{6, 600}, {6, 650}, {6, 699}, {7, 700}, {7, 750}, {7, 799}};
    for (const auto& c : cases) {
        const std::string good = randomFile(c.version, 'a', 7);
        writeFile(path("first.acf"), good);
        // Just the version word differs between the two files, so both reads must leave the same
        // bytes in memory.
        writeFile(path("later.acf"), head('a', c.word) + good.substr(5));
        AcfRecord first(acf_files::layoutOf(c.version)), later(acf_files::layoutOf(c.version));
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(first.read(path("first.acf")), kReadOk);
        EXPECT_EQ(later.read(path("later.acf")), kReadOk) << c.word;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::memcmp(first.bytes(), later.bytes(), static_cast<std::size_t>(first.size())), 0) << c.word;
    }
}

TEST_F(AcfRecordTest, MissingFileFolderOrPipeIsNotOpened) {
    AcfRecord record(kRecordLayout_v7);
    // A marker byte that would be lost if a failed open cleared or reloaded the record.
    record.bytes()[100] = 42;
    ASSERT_EQ(::mkfifo(path("pipe.acf").c_str(), 0600), 0);   // no writer: opening it must not wait
    // Besides the missing file, the list holds a folder, an empty path and a pipe. All four give
    // the same code and print nothing, unlike a file that opens but has bad contents.
    for (const std::string& p : {path("missing.acf"), folder.path().string(), std::string(), path("pipe.acf")}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(record.read(p), kReadNotOpened) << p;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    EXPECT_EQ(record.bytes()[100], 42);
    EXPECT_EQ(record.write(path("no/such/folder/x.acf"), 'a'), kWriteNotCreated);
    // Here the target path exists but is a folder, so no file can be put in its place.
    EXPECT_EQ(record.write(folder.path().string(), 'a'), kWriteNotCreated);
}

TEST_F(AcfRecordTest, FailedWriteKeepsTheOldFileAndTheRecordInMemoryOrder) {
    writeFile(path("in.acf"), randomFile(7, 'a', 11));
    writeFile(path("out.acf"), "the user's earlier file");
    AcfRecord record(kRecordLayout_v7);
    ASSERT_EQ(record.read(path("in.acf")), kReadOk);
    // Measured against a file of 647101 bytes, the amounts fall before the first byte, inside the
    // head, within the record and one byte short of the end.
    for (const std::size_t after : {0u, 3u, 5000u, 647100u}) {
        files::testing::InjectedWriteFailure diskFull(ENOSPC, after);
        ::testing::internal::CaptureStderr();
        // The code and message are the same at each point, even when the failure falls within the
        // head.
        EXPECT_EQ(record.write(path("out.acf"), 'a'), kWriteShortRecord) << after;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error writing plane data\n");
        EXPECT_EQ(readFile(path("out.acf")), "the user's earlier file");
    }
    // The injected failure has gone out of scope by now. Writing 'a' needs swapped numbers, so a
    // record left swapped by one of the failed attempts would make this file differ from in.acf.
    ASSERT_EQ(record.write(path("out.acf"), 'a'), kWriteOk);
    EXPECT_TRUE(readFile(path("out.acf")) == readFile(path("in.acf")));
}
