#include "files/AtomicWrite.h"

#include "ChildProcess.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>

#include <sys/stat.h>

namespace fs = std::filesystem;
using testing_support::DiskState;

namespace {

enum class Run { Here, Unprivileged, InjectedFailure, SmallDisk, ReadOnlyDisk };

struct WriteCase {
    const char* name;
    Run run;
    std::function<void(const fs::path& folder)> prepare;
    std::string content;
    const char* target;  // relative to the folder
    std::string expected;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

void writeOld(const fs::path& file, fs::perms mode) {
    testing_support::writeFile(file, "old bytes");
    fs::permissions(file, mode);
}

/// What a write left behind: its answer, the target's bytes, and every name in the
/// folder with its mode (a link with what it names).
std::string attempt(const fs::path& folder, const WriteCase& c) {
    const std::error_code ec = files::writeFileAtomically(folder / c.target, {c.content.substr(0, 4), c.content.substr(4)});
    // Reading a FIFO would wait for a writer: only its kind is told.
    std::string bytes = fs::is_fifo(folder / c.target) ? "fifo" : testing_support::readFile(folder / c.target);
    if (bytes.size() > 40) bytes = std::to_string(bytes.size()) + " bytes";
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            name += "->" + fs::read_symlink(entry.path()).string();
        else {
            struct stat st {};
            ::stat(entry.path().c_str(), &st);
            char mode[8];
            std::snprintf(mode, sizeof mode, " %o", st.st_mode & 07777);
            name += mode;
        }
        names.insert(name);
    }
    std::string listing;
    for (const auto& name : names) listing += (listing.empty() ? "" : ", ") + name;
    return (ec ? ec.message() : std::string("ok")) + " | " + bytes + " | " + listing;
}

const std::string kBig(200 * 1024, 'x');
const std::string kLongest = std::string(251, 'n') + ".dxf";

const WriteCase kCases[] = {
    {"NewFile", Run::Here, [](const fs::path&) {}, "new content", "design.dxf",
     "ok | new content | design.dxf 644"},
    {"ReplacesKeepingMode", Run::Here, [](const fs::path& f) { writeOld(f / "design.dxf", fs::perms(0640)); },
     "new content", "design.dxf", "ok | new content | design.dxf 640"},
    {"ThroughSymbolicLink", Run::Here,
     [](const fs::path& f) {
         writeOld(f / "real.dxf", fs::perms(0600));
         fs::create_symlink("real.dxf", f / "design.dxf");
     },
     "new content", "design.dxf", "ok | new content | design.dxf->real.dxf, real.dxf 600"},
    {"OntoFifo", Run::Here, [](const fs::path& f) { ::mkfifo((f / "design.dxf").c_str(), 0640); }, "new content",
     "design.dxf", "Not a regular file | fifo | design.dxf 640"},
    {"ThroughLinkOntoFifo", Run::Here,
     [](const fs::path& f) {
         ::mkfifo((f / "pipe").c_str(), 0640);
         fs::create_symlink("pipe", f / "design.dxf");
     },
     "new content", "design.dxf", "Not a regular file | fifo | design.dxf->pipe, pipe 640"},
    // The longest name Linux takes: the temporary name beside it must still fit.
    {"NameAtTheLimit", Run::Here, [](const fs::path& f) { writeOld(f / kLongest, fs::perms(0640)); }, "new content",
     kLongest.c_str(), "ok | new content | " + kLongest + " 640"},
    {"MissingFolder", Run::Here, [](const fs::path&) {}, "new content", "missing/design.dxf",
     "No such file or directory |  | "},
    {"ReadOnlyFile", Run::Unprivileged, [](const fs::path& f) { writeOld(f / "design.dxf", fs::perms(0444)); },
     "new content", "design.dxf", "Permission denied | old bytes | design.dxf 444"},
    {"ReadOnlyFolder", Run::Unprivileged,
     [](const fs::path& f) {
         writeOld(f / "design.dxf", fs::perms(0644));
         fs::permissions(f, fs::perms(0555));
     },
     "new content", "design.dxf", "Permission denied | old bytes | design.dxf 644"},
    {"FailureMidFile", Run::InjectedFailure, [](const fs::path& f) { writeOld(f / "design.dxf", fs::perms(0644)); },
     "new content", "design.dxf", "Input/output error | old bytes | design.dxf 644"},
    {"FullDisk", Run::SmallDisk, [](const fs::path& f) { writeOld(f / "design.dxf", fs::perms(0644)); }, kBig,
     "design.dxf", "No space left on device | old bytes | design.dxf 644"},
    {"ReadOnlyFileSystem", Run::ReadOnlyDisk,
     [](const fs::path& f) { writeOld(f / "design.dxf", fs::perms(0644)); }, "new content", "design.dxf",
     "Read-only file system | old bytes | design.dxf 644"},
};

class AtomicWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(AtomicWriteTest, ReplacesWholeOrLeavesTheOldFile) {
    const WriteCase& c = GetParam();
    testing_support::TempFolder temp;
    const fs::path folder = temp.path() / "designs";
    fs::create_directory(folder);
    const mode_t oldMask = ::umask(022);
    std::optional<std::string> outcome;
    switch (c.run) {
    case Run::Here:
        c.prepare(folder);
        outcome = attempt(folder, c);
        break;
    case Run::Unprivileged:
        c.prepare(folder);
        outcome = testing_support::runUnprivileged([&] { return attempt(folder, c); });
        fs::permissions(folder, fs::perms::owner_all);
        break;
    case Run::InjectedFailure: {
        c.prepare(folder);
        files::testing::InjectedWriteFailure failure(EIO, 6);
        outcome = attempt(folder, c);
        break;
    }
    case Run::SmallDisk:
    case Run::ReadOnlyDisk:
        outcome = testing_support::runOnSmallDisk(
            folder, 64 * 1024, c.run == Run::SmallDisk ? DiskState::Writable : DiskState::ReadOnly,
            [&] { c.prepare(folder); }, [&] { return attempt(folder, c); });
        break;
    }
    ::umask(oldMask);
    if (!outcome) GTEST_SKIP() << "this machine does not allow a tmpfs in a user namespace";
    EXPECT_EQ(*outcome, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicWriteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A writer that streams: pieces, a fix to bytes already written, and a change of mind.
TEST(AtomicFileTest, PiecesReplaceTheFileOnlyWhenCommitted) {
    testing_support::TempFolder temp;
    const fs::path target = temp.path() / "design.dxf";
    testing_support::writeFile(target, "old bytes");
    {
        files::AtomicFile file;
        ASSERT_FALSE(file.open(target));
        file.write("abandoned");
    }
    EXPECT_EQ(testing_support::readFile(target), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1);   // no temporary file left

    files::AtomicFile file;
    ASSERT_FALSE(file.open(target));
    file.write("seed=????\n");
    file.write(kBig);
    file.overwrite(5, "1A2B");
    EXPECT_EQ(testing_support::readFile(target), "old bytes");
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(testing_support::readFile(target), "seed=1A2B\n" + kBig);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1);
}

}  // namespace
