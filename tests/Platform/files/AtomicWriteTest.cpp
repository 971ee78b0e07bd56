#include "files/AtomicWrite.h"

#include "ChildProcess.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <functional>
#include <set>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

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

/// The names in folder, sorted.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Any path the system takes is written, up to its longest: the temporary file beside the
// target has a longer path than the target's.
TEST(AtomicFileTest, PathsUpToTheSystemsLongestAreWritten) {
    for (const std::size_t length : {std::size_t{4080}, std::size_t{PATH_MAX - 1}}) {
        SCOPED_TRACE(length);
        testing_support::TempFolder temp;
        fs::path folder = temp.path();
        while (length - folder.string().size() > 230) folder /= std::string(200, 'd');
        const std::string name = std::string(length - folder.string().size() - 1 - 4, 'n') + ".dxf";
        fs::create_directories(folder);
        const fs::path target = folder / name;
        ASSERT_EQ(target.string().size(), length);
        for (const char* content : {"first", "second"}) {
            EXPECT_EQ(files::writeFileAtomically(target, {content}).message(), std::error_code().message());
            EXPECT_EQ(testing_support::readFile(target), content);
        }
        EXPECT_EQ(namesIn(folder), std::set<std::string>{name});
    }
}

/// A child process that begins a write of target and waits: killed, or told to commit.
class Writer {
public:
    explicit Writer(const fs::path& target) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            files::AtomicFile file;
            if (file.open(target)) ::_exit(2);
            file.write(std::string(1 << 20, 'w'));
            char c = 'r';
            (void)!::write(ready[1], &c, 1);
            if (::read(go[0], &c, 1) != 1) ::_exit(3);
            ::_exit(file.commit() ? 4 : 0);
        }
        char c;
        m_ready = ::read(ready[0], &c, 1) == 1;
        m_go = go[1];
        for (int fd : {ready[0], ready[1], go[0]}) ::close(fd);
    }
    ~Writer() {
        if (m_go >= 0) ::close(m_go);
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool ready() const { return m_ready; }
    void kill() { reap(SIGKILL); }
    /// Whether its commit succeeded.
    bool commit() {
        const char c = 'c';
        return ::write(m_go, &c, 1) == 1 && reap(0) == 0;
    }

private:
    int reap(int signal) {
        if (signal) ::kill(m_pid, signal);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t m_pid = -1;
    int m_go = -1;
    bool m_ready = false;
    bool m_reaped = false;
};

/// A pid no process has now: one that ended and was reaped.
pid_t goneProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A write killed before its rename leaves its whole temporary file. The next write of that
// file removes it; it leaves alone what another write may still use: a temporary file of a
// live process, one whose lock is held (a writer on another machine), another file's.
TEST(AtomicFileTest, AWriteRemovesTheTemporaryFilesKilledWritesOfItsFileLeft) {
    testing_support::TempFolder temp;
    const fs::path target = temp.path() / "design.dxf";
    testing_support::writeFile(target, "old bytes");
    {
        Writer killed(target);
        ASSERT_TRUE(killed.ready());
        killed.kill();
    }
    ASSERT_EQ(namesIn(temp.path()).size(), 2u);   // the target and a temporary file of 1 MB

    const std::string gone = std::to_string(goneProcess());
    const std::string held = ".design.dxf.saving-" + gone + "-7";
    const std::string others = ".other.dxf.saving-" + gone + "-0";
    testing_support::writeFile(temp.path() / held, "held");
    testing_support::writeFile(temp.path() / others, "another file's");
    const int heldFd = ::open((temp.path() / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);

    Writer live(target);
    ASSERT_TRUE(live.ready());
    EXPECT_FALSE(files::writeFileAtomically(target, {"new bytes"}));
    EXPECT_EQ(testing_support::readFile(target), "new bytes");
    std::set<std::string> left = namesIn(temp.path());
    EXPECT_EQ(left.size(), 4u);   // the target, the live writer's, the held one and the other file's
    EXPECT_TRUE(left.count(held) && left.count(others));

    EXPECT_TRUE(live.commit());   // its temporary file was its own to the end
    EXPECT_EQ(testing_support::readFile(target), std::string(1 << 20, 'w'));
    ::close(heldFd);
    EXPECT_FALSE(files::writeFileAtomically(target, {"last bytes"}));
    EXPECT_EQ(namesIn(temp.path()), (std::set<std::string>{"design.dxf", others}));
}

}  // namespace
