// The real program, ended by SIGTERM as a logout or shutdown would end it, must leave
// a recovery copy of an open design with unsaved changes beside it, and none of one its
// file already holds.

#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"

#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "cad/model/EntityData.h"
#include "core/errors/RecoveryRecord.h"
#include "document/AppClass.h"
#include "document/ICadControl.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "registry/SettingsStore.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

class ControlOf : public ICadControl {
public:
    explicit ControlOf(cad::Document& doc) : m_doc(doc) {}
    cad::Document& activeDocument() override { return m_doc; }
    void redraw() override {}
    void regen() override {}
    void zoomExtents() override {}
    void setScreenUpdates(bool) override {}
    void cancelCommand() override {}
    int runningCommands() const override { return 0; }

private:
    cad::Document& m_doc;
};

/// Writes a new, empty design to path, as the program saves one. An outdated one carries the
/// file version of the files that lacked a layer, which the program adds as it reads the
/// file: the open design then has changes its file lacks. Lines drawn beside it make a
/// larger file, which takes longer to write.
void writeDesign(const std::string& path, bool outdated, int lines = 0) {
    cad::Document doc;
    ControlOf control(doc);
    AppClass app;
    app.setForms(nullptr, nullptr, nullptr, &control);
    app.newDrawing(doc);
    // Weighed by the program's methods, which this test does not hold: fixed, so the gross
    // weight the file holds is the one that opens, and the file opens as it was saved.
    drawing& design = *app.current_drawing();
    design.params.FixedGrossWeight = true;
    design.params.GrossWeight = 1000.0;
    for (int i = 0; i < lines; ++i) doc.add(cad::LineData{{0.0, 0.01 * i, 0.0}, {1.0, 0.01 * i, 0.0}});
    doc.saveAs(path);
    app.closeDrawing();
    if (!outdated) return;
    XData parameters;
    ASSERT_TRUE(parameters.loadVTLParameters(doc));
    parameters.setParam("Drawing.fileVersion", std::int32_t{20000915});
    ASSERT_TRUE(parameters.saveVTLParameters(doc));
    doc.saveAs(path);
}

/// Whether the process has a handler for the signal yet (its start-up has wired it).
bool catches(qint64 pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1u;
    }
    return false;
}

/// The real program started on one design, its standard error kept as it comes.
class RunningProgram {
public:
    /// inChild runs in the new process before the program does (a limit of its own).
    explicit RunningProgram(const std::string& design, const std::function<void()>& inChild = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program runs where the test runs: offscreen unless told otherwise (on a
        // real X server: xvfb-run -a env QT_QPA_PLATFORM=xcb TerminationTest).
        if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VANTREL_STARTUP_TIMES", "1");   // tells when the window is up
        process.setProcessEnvironment(env);
        if (inChild) process.setChildProcessModifier(inChild);
        process.start(VANTREL_PROGRAM, {QString::fromStdString(design)});
        process.waitForStarted(10000);
    }
    ~RunningProgram() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t pid() const { return static_cast<pid_t>(process.processId()); }
    void waitUntil(const std::function<bool()>& condition, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < deadline && process.state() == QProcess::Running)
            process.waitForReadyRead(20);
        ASSERT_TRUE(condition()) << what;
    }
    void waitForTheWindow() {
        waitUntil(
            [&] {
                errors += process.readAllStandardError().toStdString();
                return errors.find("main window painted") != std::string::npos;
            },
            "the window never came up");
    }
    /// After SIGTERM: the program ended by itself, with the status of that signal.
    void expectTheEnd() {
        ASSERT_TRUE(process.waitForFinished(60000)) << "SIGTERM did not end the program";
        errors += process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors;   // ended by itself, not killed
        EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << errors;
    }

    QProcess process;
    std::string errors;
};

/// Settings and data of the programs in a temporary folder.
class ProgramFolders {
protected:
    ProgramFolders() {
        cad::dxf::install();
        keystore::saveSetting("Vantrel", "Startup", "CheckFileAssociation", "no");
    }

    testing_support::TempConfigHome config;
    testing_support::TempFolder folder;
    testing_support::WithEnvironmentVariable data{"XDG_DATA_HOME", (folder.path() / "data").string()};
    const std::string design = (folder.path() / "Kestrel.dxf").string();
};

}  // namespace

/// The real program started on one design.
class Termination : public ::testing::TestWithParam<bool>, protected ProgramFolders {
protected:
    void SetUp() override {
        writeDesign(design, GetParam());
        running.emplace(design);
        ASSERT_EQ(program().state(), QProcess::Running) << program().errorString().toStdString();
    }

    QProcess& program() { return running->process; }
    void terminateAndExpectTheEnd() {
        ::kill(running->pid(), SIGTERM);
        running->expectTheEnd();
        errors = running->errors;
    }

    std::optional<RunningProgram> running;
    std::string errors;
};

TEST_P(Termination, AtOnceDuringStartUpEndsTheProgram) {
    // Showing the windows lets events through before the event loop runs: the request
    // must not be lost there (the program used to run on and ignore every later SIGTERM).
    running->waitUntil([&] { return catches(running->pid(), SIGTERM); }, "the program never installed its handler");
    terminateAndExpectTheEnd();
}

TEST_P(Termination, WithTheDesignOpenWritesItsRecoveryCopyIfItHasUnsavedChanges) {
    running->waitForTheWindow();
    terminateAndExpectTheEnd();
    const std::string copy = (folder.path() / "Kestrel (recovered).dxf").string();
    const bool unsaved = GetParam();
    EXPECT_EQ(std::filesystem::exists(copy), unsaved) << errors;
    EXPECT_EQ(errors.find("recovery copies") != std::string::npos, unsaved) << errors;
    if (!unsaved) return;
    EXPECT_NE(errors.find(copy), std::string::npos) << errors;
    cad::Document recovered;
    ASSERT_NO_THROW(recovered.open(copy));
    XData parameters;
    EXPECT_TRUE(parameters.loadVTLParameters(recovered));   // the design, not only its entities
}

INSTANTIATE_TEST_SUITE_P(Design, Termination, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithUnsavedChanges" : "AsSaved"; });

namespace {

class Terminations : public ::testing::Test, protected ProgramFolders {
protected:
    /// The names of the folder that end as a recovery copy's or a temporary file's do.
    std::set<std::string> copiesAndTemporaries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find("(recovered") != std::string::npos || name.find(".saving-") != std::string::npos)
                names.insert(name);
        }
        return names;
    }
};

}  // namespace

// A logout ends every program of the user at once. Two programs on one design, each with
// changes its file lacks, must not write their recovery copies under one name: the second
// would replace the first, which had said where its copy was. The design is large, so each
// copy takes a while to write, and one signal reaches both programs, in one process group.
// Ended while it starts, a program must not take the other's copy, which its start-up
// offers, as answered.
TEST_F(Terminations, TwoProgramsEndedTogetherKeepTwoRecoveryCopies) {
    writeDesign(design, true, 20000);
    RunningProgram first(design, [] { ::setpgid(0, 0); });
    const pid_t group = first.pid();
    RunningProgram second(design, [group] { ::setpgid(0, group); });
    first.waitForTheWindow();
    second.waitForTheWindow();
    ::kill(-group, SIGTERM);
    first.expectTheEnd();
    second.expectTheEnd();

    const std::set<std::string> copies = copiesAndTemporaries();
    EXPECT_EQ(copies, (std::set<std::string>{"Kestrel (recovered).dxf", "Kestrel (recovered 2).dxf"}))
        << first.errors << second.errors;
    std::set<std::string> named;   // each program names its own copy, which holds the design
    for (const RunningProgram* p : {&first, &second}) {
        const std::size_t at = p->errors.find(folder.path().string() + "/Kestrel (recovered");
        ASSERT_NE(at, std::string::npos) << p->errors;
        const std::string copy = p->errors.substr(at, p->errors.find('\n', at) - at);
        named.insert(copy);
        cad::Document recovered;
        ASSERT_NO_THROW(recovered.open(copy)) << copy;
        XData parameters;
        EXPECT_TRUE(parameters.loadVTLParameters(recovered)) << copy;
    }
    EXPECT_EQ(named.size(), 2u);
    EXPECT_EQ(rememberedRecoveryCopies(design).size(), 2u);   // both offered at the next start
}

// Here Plan.dxf, plan.dxf and PLAN.dxf are three designs. Three programs, one on each, ended
// by one signal write three copies, and the next start offers each of them.
TEST_F(Terminations, ProgramsOnNamesDifferingInCaseHaveEachCopyOffered) {
    const std::vector<std::string> names{"Plan", "plan", "PLAN"};
    std::vector<std::unique_ptr<RunningProgram>> programs;
    for (const std::string& name : names) {
        const std::string file = (folder.path() / (name + ".dxf")).string();
        writeDesign(file, true);
        const pid_t group = programs.empty() ? 0 : programs.front()->pid();
        programs.push_back(std::make_unique<RunningProgram>(file, [group] { ::setpgid(0, group); }));
    }
    for (const auto& program : programs) program->waitForTheWindow();
    ::kill(-programs.front()->pid(), SIGTERM);
    for (const auto& program : programs) program->expectTheEnd();

    EXPECT_EQ(copiesAndTemporaries(),
              (std::set<std::string>{"Plan (recovered).dxf", "plan (recovered).dxf", "PLAN (recovered).dxf"}));
    EXPECT_EQ(rememberedRecoveryCopies().size(), names.size());
    for (const std::string& name : names) {
        const auto offered = rememberedRecoveryCopies((folder.path() / (name + ".dxf")).string());
        ASSERT_EQ(offered.size(), 1u) << name;
        EXPECT_EQ(offered.front().copy, (folder.path() / (name + " (recovered).dxf")).string());
    }
}

// Under a file-size limit set before it started (ulimit -f), the program meets a write past
// it as a failed write, not as the end of the process (SIGXFSZ): its recovery copy at SIGTERM
// is then refused with the reason, and no part of it is left behind.
TEST_F(Terminations, ARecoveryCopyPastTheFileSizeLimitIsRefusedAndLeavesNothing) {
    writeDesign(design, true);
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(design) / 2);
    RunningProgram program(design, [limit] {
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &size);
    });
    program.waitForTheWindow();
    ::kill(program.pid(), SIGTERM);
    program.expectTheEnd();
    EXPECT_NE(program.errors.find("recovery copies not saved:"), std::string::npos) << program.errors;
    EXPECT_NE(program.errors.find("File too large"), std::string::npos) << program.errors;
    EXPECT_EQ(copiesAndTemporaries(), std::set<std::string>{}) << program.errors;
    EXPECT_TRUE(rememberedRecoveryCopies(design).empty());
}
