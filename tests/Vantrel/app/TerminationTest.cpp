// The real program, ended by SIGTERM as a logout or shutdown would end it, must leave
// a recovery copy of an open design with unsaved changes beside it, and none of one its
// file already holds.

#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"

#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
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
#include <thread>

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
/// file: the open design then has changes its file lacks.
void writeDesign(const std::string& path, bool outdated) {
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

}  // namespace

/// The real program started on one design, with its settings and data in a temporary folder.
class Termination : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        cad::dxf::install();
        keystore::saveSetting("Vantrel", "Startup", "CheckFileAssociation", "no");
        writeDesign(design, GetParam());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program runs where the test runs: offscreen unless told otherwise (on a
        // real X server: xvfb-run -a env QT_QPA_PLATFORM=xcb TerminationTest).
        if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VANTREL_STARTUP_TIMES", "1");   // tells when the window is up
        program.setProcessEnvironment(env);
        program.start(VANTREL_PROGRAM, {QString::fromStdString(design)});
        ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    void waitUntil(const std::function<bool()>& condition, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < deadline && program.state() == QProcess::Running)
            program.waitForReadyRead(20);
        ASSERT_TRUE(condition()) << what;
    }
    void terminateAndExpectTheEnd() {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(60000)) << "SIGTERM did not end the program";
        errors += program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;   // ended by itself, not killed
        EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << errors;
    }

    testing_support::TempConfigHome config;
    testing_support::TempFolder folder;
    testing_support::WithEnvironmentVariable data{"XDG_DATA_HOME", (folder.path() / "data").string()};
    const std::string design = (folder.path() / "Kestrel.dxf").string();
    QProcess program;
    std::string errors;
};

TEST_P(Termination, AtOnceDuringStartUpEndsTheProgram) {
    // Showing the windows lets events through before the event loop runs: the request
    // must not be lost there (the program used to run on and ignore every later SIGTERM).
    waitUntil([&] { return catches(program.processId(), SIGTERM); }, "the program never installed its handler");
    terminateAndExpectTheEnd();
}

TEST_P(Termination, WithTheDesignOpenWritesItsRecoveryCopyIfItHasUnsavedChanges) {
    waitUntil(
        [&] {
            errors += program.readAllStandardError().toStdString();
            return errors.find("main window painted") != std::string::npos;
        },
        "the window never came up");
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
