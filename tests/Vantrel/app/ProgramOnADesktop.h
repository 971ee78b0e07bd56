#pragma once
// The real program on a virtual screen of its own under a window manager (openbox), or with
// none, driven as a user drives it: keys typed into whatever window has the keyboard, clicks
// where the screen shows a control, and what the window manager says of the windows.

#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop_test {

using namespace std::chrono_literals;

/// How long anything these tests wait for may take on a loaded machine (a CI runner at a load
/// of 20 starts a program in seconds, not in a moment). Every wait ends as soon as its condition
/// holds, so only a fault a test looks for waits this long.
constexpr std::chrono::milliseconds kPatience = 180s;

/// Polls condition until it holds or limit passes; answers whether it held.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition);

/// Xvfb with openbox on a display of its own, and the tools that act as the user.
class Desktop {
public:
    static std::optional<std::string> missingTool();

    /// Empty once the screen and the window manager (when asked for) are up, else what failed.
    std::string start(bool managed = true);
    ~Desktop();

    QProcessEnvironment environment() const;
    QString run(const QString& tool, const QStringList& arguments) const;

    /// The window _NET_ACTIVE_WINDOW names, "0x0" for none; with no window manager to name one,
    /// the window that has the keyboard's focus.
    QString activeWindow() const;
    QString title(const QString& window) const;
    qint64 owner(const QString& window) const;
    /// Where the window's own area lies on the screen, in the screen's pixels.
    QRect area(const QString& window) const;
    /// The window manager's frame around it: left, right, top and bottom in pixels.
    std::array<int, 4> frameExtents(const QString& window) const;

    /// Keys as the user types them, into whatever window has the keyboard.
    void type(const QString& text) const;
    void key(const QString& keys) const;
    /// A click of the left button at a point of the screen.
    void click(QPoint at) const;

private:
    /// Whether a window manager has taken the screen.
    bool managing() const;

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

/// The program started on a desktop of its own, with its settings and data in folders of the test's.
class ProgramOnADesktop : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool withWindowManager() const { return true; }

    /// Starts the program on the desktop, with no design, its messages on the test's error
    /// output; environment adds to the desktop's.
    void startProgram(const std::vector<std::pair<QString, QString>>& environment = {});
    /// Whether w is the program's main window, known by its caption "Vantrel - [name]": the
    /// program's other windows begin with "Vantrel" too (a message box "Vantrel Recovery Copy",
    /// the splash window by the program's name), and one of them may still be active a moment
    /// after the keys that close it.
    bool isMainWindow(const QString& w) const;
    std::string named(const QString& w) const;
    /// The main window has the keyboard (the first call learns which window that is).
    void expectMainWindowActive(const char* after);
    /// The window of the program's, not the main window, that has the keyboard once one has;
    /// empty when none came.
    QString openedWindow();
    /// Types each word in the command line, waits for its window, closes it by keys and
    /// expects the main window to have the keyboard again.
    void openAndClose(const std::vector<Step>& steps);

    testing_support::TempConfigHome config;
    testing_support::TempFolder folder;
    testing_support::WithEnvironmentVariable data{"XDG_DATA_HOME", (folder.path() / "data").string()};
    Desktop desktop;
    QProcess program;
    QString mainWindow;
};

}  // namespace desktop_test
