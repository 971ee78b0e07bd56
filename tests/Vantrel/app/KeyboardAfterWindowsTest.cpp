// The keyboard after a modal window closes, as a user meets it: the real program on a virtual
// screen under a window manager, driven by keys alone. Once a window goes, the window manager
// names the main window active again and the next typed word reaches the command line (it opens
// the next window). A bare virtual screen or the offscreen platform cannot show the fault: there
// no window manager moves the keyboard.

#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"

#include "core/errors/RecoveryRecord.h"
#include "registry/SettingsStore.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

/// How long anything this test waits for may take on a loaded machine (a CI runner at a load of
/// 20 starts a program in seconds, not in a moment). Every wait ends as soon as its condition
/// holds, so only a fault the test looks for waits this long.
constexpr std::chrono::milliseconds kPatience = 180s;

/// Polls condition until it holds or limit passes; answers whether it held.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(20);
    }
    return true;
}

/// Xvfb with openbox on a display of its own, and the tools that act as the user.
class Desktop {
public:
    static std::optional<std::string> missingTool() {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) return tool;
        return std::nullopt;
    }

    /// Empty once the screen and the window manager (when asked for) are up, else what failed.
    std::string start(bool managed = true) {
        m_managed = managed;
        // The server picks a free display and writes its number.
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted(kPatience.count())) return "Xvfb did not start";
        if (!within(kPatience, [&] {
                m_server.waitForReadyRead(20);
                return m_server.canReadLine() || m_server.state() != QProcess::Running;
            }) || !m_server.canReadLine())
            return "Xvfb named no display";
        m_display = ":" + QString::fromLatin1(m_server.readLine()).trimmed();
        if (!managed) return {};
        // The window manager is part of the stage, not of what is tested: one that ends while
        // it starts (a server still busy) is started again.
        m_manager.setProcessEnvironment(environment());
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        std::string said;
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_manager.start("openbox", {"--sm-disable"});
            if (!m_manager.waitForStarted(kPatience.count())) return "openbox did not start";
            const auto ended = [&] { return m_manager.state() == QProcess::NotRunning; };
            if (within(kPatience, [&] { return managing() || ended(); }) && managing()) return {};
            if (!ended()) return "openbox did not take the screen";
            m_manager.waitForFinished();
            said = m_manager.readAll().toStdString();
        }
        return "openbox ended as it started: " + said;
    }

    ~Desktop() {
        for (QProcess* p : {&m_manager, &m_server}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    QString run(const QString& tool, const QStringList& arguments) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(tool, arguments);
        if (!p.waitForFinished(kPatience.count())) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    /// The window _NET_ACTIVE_WINDOW names, "0x0" for none; with no window manager to name one,
    /// the window that has the keyboard's focus.
    QString activeWindow() const {
        if (!m_managed) return QStringLiteral("0x") + QString::number(run("xdotool", {"getwindowfocus"}).trimmed().toULongLong(), 16);
        const QString line = run("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
        const qsizetype hash = line.indexOf('#');
        return hash < 0 ? QStringLiteral("0x0") : line.mid(hash + 1).trimmed().section(',', 0, 0);
    }
    QString title(const QString& window) const {
        const QString line = run("xprop", {"-id", window, "_NET_WM_NAME"});
        const qsizetype quote = line.indexOf('"');
        return quote < 0 ? QString() : line.mid(quote + 1).chopped(2);
    }
    qint64 owner(const QString& window) const {
        return run("xprop", {"-id", window, "_NET_WM_PID"}).section('=', 1).trimmed().toLongLong();
    }

    /// Keys as the user types them, into whatever window has the keyboard.
    void type(const QString& text) const { run("xdotool", {"type", "--delay", "15", text}); }
    void key(const QString& keys) const {
        run("xdotool", QStringList{"key", "--delay", "15"} + keys.split(' ', Qt::SkipEmptyParts));
    }

private:
    /// Whether a window manager has taken the screen.
    bool managing() const { return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }

    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    bool m_managed = true;
};

/// A window to open by a typed word and close by keys.
struct Step {
    const char* word;
    const char* close;   // keys that close it, null for a word that opens no window
};

class KeyboardAfterWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto tool = Desktop::missingTool())
            GTEST_SKIP() << *tool << " is not installed (scripts/install-deps installs it)";
        const std::string failed = desktop.start(withWindowManager());
        ASSERT_EQ(failed, "");
        keystore::saveSetting("Vantrel", "Startup", "CheckFileAssociation", "no");
    }
    virtual bool withWindowManager() const { return true; }
    void TearDown() override {
        if (program.state() == QProcess::NotRunning) return;
        program.kill();
        program.waitForFinished();
    }

    /// Starts the program on the desktop, with no design, its messages on the test's error output.
    void startProgram() {
        program.setProcessEnvironment(desktop.environment());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(VANTREL_PROGRAM, {});
        ASSERT_TRUE(program.waitForStarted(kPatience.count())) << program.errorString().toStdString();
    }
    /// The main window has the keyboard (the first call learns which window that is).
    void expectMainWindowActive(const char* after) {
        if (mainWindow.isEmpty()) {
            ASSERT_TRUE(within(kPatience, [&] {
                const QString w = desktop.activeWindow();
                if (desktop.owner(w) != program.processId() || !desktop.title(w).startsWith("Vantrel")) return false;
                mainWindow = w;
                return true;
            })) << "the main window never had the keyboard " << after;
            return;
        }
        QString active;
        EXPECT_TRUE(within(kPatience, [&] { return (active = desktop.activeWindow()) == mainWindow; }))
            << "after " << after << ", the active window is " << active.toStdString() << " \""
            << desktop.title(active).toStdString() << "\", not the main window";
    }

    /// Types each word in the command line, waits for its window, closes it by keys and
    /// expects the main window to have the keyboard again.
    void openAndClose(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.word);
            desktop.type(QString::fromLatin1(step.word));
            desktop.key("Return");
            if (!step.close) continue;
            QString opened;
            ASSERT_TRUE(within(kPatience, [&] {
                opened = desktop.activeWindow();
                return opened != mainWindow && desktop.owner(opened) == program.processId();
            })) << "typed in the command line, " << step.word << " opened no window";
            const std::string title = desktop.title(opened).toStdString();
            desktop.key(step.close);
            expectMainWindowActive(("closing " + title).c_str());
        }
    }

    testing_support::TempConfigHome config;
    testing_support::TempFolder folder;
    testing_support::WithEnvironmentVariable data{"XDG_DATA_HOME", (folder.path() / "data").string()};
    Desktop desktop;
    QProcess program;
    QString mainWindow;
};

TEST_F(KeyboardAfterWindows, ComeBackToTheMainWindowAfterTheSettingsWindows) {
    startProgram();
    expectMainWindowActive("start-up");
    openAndClose({{"UNITS", "Escape"}, {"CONFIG", "Escape"}, {"LAYER", "Escape"}, {"SAVEAS", "Escape"},
                  {"UNITS", "Escape"}});
}

TEST_F(KeyboardAfterWindows, ComeBackToTheMainWindowAfterTheViewsAndPrinting) {
    startProgram();
    expectMainWindowActive("start-up");
    openAndClose({{"3D", "alt+F4"}, {"PPREVIEW", "Escape"}, {"PSETUP", "Escape"}, {"UNITS", "Escape"}});
}

TEST_F(KeyboardAfterWindows, ComeBackToTheMainWindowAfterTheWizardAndAComponentDialog) {
    startProgram();
    expectMainWindowActive("start-up");
    // From the name box, back past the page tabs to Finish.
    openAndClose({{"NEWAIRPLANE", "shift+Tab shift+Tab Return"}, {"SELGRIPS", nullptr}, {"EDITCOMPONENT", "Escape"},
                  {"UNITS", "Escape"}});
}

TEST_F(KeyboardAfterWindows, ComeBackToTheMainWindowAfterTheStartUpRecoveryBox) {
    const std::string copy = (folder.path() / "Drawing1 (recovered).dxf").string();
    std::ofstream(copy) << "0\nEOF\n";
    rememberRecoveryCopy(copy, "");
    startProgram();
    ASSERT_TRUE(within(kPatience, [&] { return desktop.title(desktop.activeWindow()) == "Vantrel Recovery Copy"; }))
        << "the recovery copy was not offered";
    desktop.key("Escape");   // keeps the drawing the program opened
    QString active;
    ASSERT_TRUE(within(kPatience, [&] {
        active = desktop.activeWindow();
        return desktop.owner(active) == program.processId() && desktop.title(active).startsWith("Vantrel");
    })) << "after the recovery box, the active window is " << active.toStdString() << " \""
        << desktop.title(active).toStdString() << "\"";
    mainWindow = active;
    openAndClose({{"UNITS", "Escape"}});
}

// A dialog's default button takes Enter from its boxes, and a window the program opens closes
// from the keyboard as a dialog does: the 3-D view by Escape and the desktop's close keys.
TEST_F(KeyboardAfterWindows, EnterPressesOKAndEscapeClosesTheThreeDView) {
    startProgram();
    expectMainWindowActive("start-up");
    // In the explorer, from its tree to the first row of the layer's properties and into its box.
    openAndClose({{"CONFIG", "Down Return Return"}, {"LAYER", "Tab Down Return Return"},
                  {"NEWAIRPLANE", "shift+Tab shift+Tab Return"},
                  {"SELGRIPS", nullptr}, {"EDITCOMPONENT", "Return"}, {"3D", "Escape"}, {"3D", "ctrl+w"}});
}

/// The same desktop with no window manager: no frame, no close box and no alt+F4; only what the
/// program does with the keys closes its windows.
class KeysWithoutAWindowManager : public KeyboardAfterWindows {
protected:
    bool withWindowManager() const override { return false; }
};

TEST_F(KeysWithoutAWindowManager, CloseEveryWindowFromTheKeyboard) {
    startProgram();
    // Until a window takes it, the keyboard follows the pointer: the main window is given it, as
    // the designer's pointer over it would.
    desktop.run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Vantrel - ", "windowfocus", "--sync"});
    expectMainWindowActive("start-up");
    openAndClose({{"3D", "Escape"}, {"3D", "ctrl+w"}, {"UNITS", "Escape"},
                  {"CONFIG", "Down Return Return"}, {"LAYER", "Tab Down Return Return"},
                  {"NEWAIRPLANE", "shift+Tab shift+Tab Return"}, {"SELGRIPS", nullptr}, {"EDITCOMPONENT", "Return"},
                  {"PPREVIEW", "Escape"}, {"3D", "Escape"}});
}

}  // namespace
