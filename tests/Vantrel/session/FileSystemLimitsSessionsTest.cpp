// The file system's limits as a user meets them: a file name or a path as long as Linux takes
// saves, the name keeping its recovery copy; a save past the file-size limit (ulimit -f) is
// refused as one on a full disk is, the program going on and nothing left behind; and what a
// save killed midway left goes at the next save of its file.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "ChildProcess.h"
#include "FileContents.h"
#include "TempFolder.h"
#include "cad/model/Document.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using session::ProgramSession;
using ui::Answer;

namespace {

constexpr const char* kSaveError = "Vantrel File Save Error";

void drawALine(ProgramSession& s) { s.type("0,0").type("3,4").type("").run("LINE"); }

/// The names in folder, in order.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

bool saveRefused(const ProgramSession& s) {
    for (const auto& box : s.boxes())
        if (box.title == kSaveError) return true;
    return false;
}

}  // namespace

// 255 bytes, the most a name may hold: the temporary file of a save and the name of the
// recovery copy are longer still unless cut, and a name cut in the middle of a letter
// would be no name the user could read.
TEST(FileSystemLimitSessions, ADesignUnderTheLongestNameSavesAndKeepsItsRecoveryCopy) {
    testing_support::TempFolder settings;
    testing_support::TempFolder folder;
    std::string stem = "xxxxxx";
    for (int i = 0; i < 35; ++i) stem += "Flügel";
    const std::filesystem::path design = folder.path() / (stem + ".dxf");
    ASSERT_EQ(design.filename().string().size(), 255u);
    try {
        session::Snapshot edited;
        std::filesystem::path copy;
        {
            ProgramSession s(ProgramSession::Start{{}, settings.path(), {}, {}});
            session::newDesign(s);
            s.chooseFile(design).run("SAVEAS");
            ASSERT_FALSE(saveRefused(s)) << s.boxes().back().text;
            const std::string first = testing_support::readFile(design);
            drawALine(s);
            s.run("SAVE");
            ASSERT_FALSE(saveRefused(s)) << s.boxes().back().text;
            EXPECT_NE(testing_support::readFile(design), first);
            EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{design.filename().string()});

            drawALine(s);
            session::signalTermination(s);
            edited = s.snapshot();
            for (const std::string& name : namesIn(folder.path()))
                if (name.ends_with(" (recovered).dxf")) copy = folder.path() / name;
            if (copy.empty()) s.fail("no recovery copy beside the design");
            // the design's name cut at the end of a letter
            const std::string kept = copy.filename().string().substr(0, copy.filename().string().size() - 16);
            EXPECT_TRUE(stem.starts_with(kept) && QString::fromUtf8(kept).toUtf8().toStdString() == kept) << copy;
            EXPECT_EQ(namesIn(folder.path()).size(), 2u);
        }
        ProgramSession s(ProgramSession::Start{{}, settings.path(), {Answer::Yes}, {}});
        ASSERT_EQ(s.document().fileName(), copy.string()) << s.log();
        EXPECT_EQ(s.snapshot(), edited) << s.snapshot().differenceFrom(edited);
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}

// A file-size limit set before the program started (ulimit -f) ends a process that writes past
// it unless the program takes the failed write itself. The save runs in a child process with
// the limit, as the program would run under it.
TEST(FileSystemLimitSessions, ASavePastTheFileSizeLimitSaysWhyAndLeavesNothingBehind) {
    session::runSession("SAVE past the file-size limit", [](ProgramSession& s) {
        const session::SavedFile saved = session::newSavedDesign(s);
        drawALine(s);
        const std::set<std::string> before = namesIn(s.folder());
        const std::string outcome = testing_support::runWithin(std::chrono::seconds(60), [&] {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = saved.bytes.size() / 2;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit set");
            try {
                s.run("SAVE");
            } catch (const session::SessionFailure& f) {
                return std::string(f.what());
            }
            if (!saveRefused(s)) return std::string("no refusal");
            return std::string(s.boxes().back().text.find("File too large") != std::string::npos ? "refused: File too large"
                                                                                                 : s.boxes().back().text) +
                   (namesIn(s.folder()) == before ? "" : ", the folder changed") +
                   (testing_support::readFile(saved.file) == saved.bytes ? "" : ", the file changed") +
                   (s.document().isModified() ? "" : ", the edit taken as saved");
        });
        EXPECT_EQ(outcome, "refused: File too large");
        // and the program goes on: the same save without the limit
        s.run("SAVE");
        EXPECT_FALSE(s.document().isModified());
        EXPECT_EQ(namesIn(s.folder()), before);
    });
}

// A path of 4 080 bytes and one of 4 095, the longest Linux takes: the temporary file of the
// save, beside the design, has a longer path than the design's own.
TEST(FileSystemLimitSessions, ADesignUnderTheLongestPathSavesAndOpens) {
    for (const std::size_t length : {std::size_t{4080}, std::size_t{PATH_MAX - 1}}) {
        SCOPED_TRACE(length);
        session::runSession("SAVEAS to a long path", [length](ProgramSession& s) {
            std::filesystem::path folder = s.folder();
            while (length - folder.string().size() > 230) folder /= std::string(200, 'd');
            std::filesystem::create_directories(folder);
            const std::string name = std::string(length - folder.string().size() - 5, 'n') + ".dxf";
            const std::filesystem::path design = folder / name;
            ASSERT_EQ(design.string().size(), length);
            session::newDesign(s);
            s.chooseFile(design).run("SAVEAS");
            ASSERT_FALSE(saveRefused(s)) << s.boxes().back().text;
            drawALine(s);
            s.run("SAVE");
            ASSERT_FALSE(saveRefused(s)) << s.boxes().back().text;
            const session::Snapshot saved = s.snapshot();
            s.run("NEW");
            s.chooseFile(design).run("OPEN");
            EXPECT_EQ(s.document().fileName(), design.string());
            EXPECT_EQ(s.snapshot(), saved) << s.snapshot().differenceFrom(saved);
            EXPECT_EQ(namesIn(folder), std::set<std::string>{design.filename().string()});
        });
    }
}

// A save killed midway (SIGKILL, a power cut) leaves its temporary file, as large as the
// drawing; the next save of that design removes it, and nothing else.
TEST(FileSystemLimitSessions, ASaveRemovesWhatAKilledSaveOfItsDesignLeft) {
    session::runSession("SAVE after a killed SAVE", [](ProgramSession& s) {
        const session::SavedFile saved = session::newSavedDesign(s);
        drawALine(s);
        // The save is killed as it writes: past half the file a write is refused with SIGXFSZ,
        // which kills the process by SIGKILL.
        const pid_t killed = ::fork();
        if (killed == 0) {
            ::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
            ::alarm(60);   // a save that was not killed does not hang the test
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = saved.bytes.size() / 2;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                s.run("SAVE");
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(killed, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed";
        std::string left;
        for (const std::string& name : namesIn(s.folder()))
            if (name.starts_with(".design.dxf.saving-")) left = name;
        ASSERT_FALSE(left.empty()) << "the killed save left no temporary file";
        EXPECT_EQ(testing_support::readFile(saved.file), saved.bytes);

        s.run("SAVE");
        EXPECT_FALSE(saveRefused(s));
        EXPECT_FALSE(s.document().isModified());
        EXPECT_FALSE(namesIn(s.folder()).count(left));
    });
}
