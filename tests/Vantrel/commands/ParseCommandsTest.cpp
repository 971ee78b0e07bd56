// The dispatcher's words of the main window: bars, dock windows, status bar,
// help, about, problem report, the web page and the end.

#include "AnswerWindow.h"
#include "TempConfigHome.h"
#include "commands/InstallCommands.h"
#include "commands/ParseCommands.h"
#include "commands/WindowCommands.h"
#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using ParseCommands::runCommand;

class ParseCommandsTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        installCommands();
        window = std::make_unique<frmMain>();
        window->Form_Load();
        app.fMainForm = window.get();
        window->show();
        m_previous = Macros::setDocumentOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override { Macros::setDocumentOpener(m_previous); }

    /// Runs the word and closes the modal window it opens; answers that window's class name.
    std::string modalOf(const std::string& word) {
        std::string name;
        testing_support::answering<QWidget>(
            [&](QWidget& w) {
                name = w.objectName().toStdString();
                w.close();
            },
            [&] { runCommand(word, "", true); });
        return name;
    }

    AppClass app;
    std::unique_ptr<frmMain> window;
    std::vector<std::string> opened;

private:
    Macros::DocumentOpener m_previous;
};

TEST_F(ParseCommandsTest, ToolbarWordsToggleTheirBars) {
    const std::pair<const char*, const char*> words[] = {
        {"TOOLBARFILE", "tbarFile"},     {"TOOLBARUNDO", "tbarUndo"},     {"TOOLBARHELP", "tbarHelp"},
        {"TOOLBARDRAW", "tbarDraw"},     {"TOOLBARBLOCKS", "tbarBlocks"}, {"TOOLBARZOOM", "tbarZoom"},
        {"TOOLBARMODIFY", "tbarModify"}, {"TOOLBAROSNAP", "tbarOSnap"},   {"TOOLBARDIM", "tbarDimensions"}};
    for (const auto& [word, bar] : words) {
        runCommand(word, "", true);
        EXPECT_TRUE(window->commandBar(bar)->isHidden()) << word;
        runCommand(word, "", true);
        EXPECT_FALSE(window->commandBar(bar)->isHidden()) << word;
    }
}

TEST_F(ParseCommandsTest, DockWindowAndStatusBarWordsWithTheirAliases) {
    const std::pair<const char*, const char*> words[] = {
        {"ACCOMPONENTS", "ComponentsWindow"}, {"CMDBAR", "CommandWindow"}, {"ENTPROP", "PropertiesWindow"},
        {"CH", "PropertiesWindow"}, {"DDMODIFY", "PropertiesWindow"}, {"AI_PROPCHK", "PropertiesWindow"},
        {"CHPROP", "PropertiesWindow"}};
    for (const auto& [word, dock] : words) {
        runCommand(word, "", true);
        EXPECT_TRUE(window->dockWindow(dock)->isHidden()) << word;
        runCommand("", "", true);   // an empty word runs the last again
        EXPECT_FALSE(window->dockWindow(dock)->isHidden()) << word;
        EXPECT_EQ(ParseCommands::lastCommand(), word);
    }
    runCommand("STATBAR", "", true);
    EXPECT_TRUE(window->statusBar()->isHidden());
    EXPECT_FALSE(window->tool("mnuViewStatusBar")->isChecked());
    runCommand("STATBAR", "", true);
    EXPECT_FALSE(window->statusBar()->isHidden());
}

TEST_F(ParseCommandsTest, WordsAreExactAndUnknownOnesDoNothing) {
    for (const char* word : {"statbar", " STATBAR", "STATBAR ", "RENDER", "NOSUCHWORD"}) {
        runCommand(word, "", true);
        EXPECT_FALSE(window->statusBar()->isHidden()) << word;
        EXPECT_EQ(ParseCommands::lastCommand(), word);
    }
    EXPECT_TRUE(ParseCommands::isCommandWord("?"));
    EXPECT_FALSE(ParseCommands::isCommandWord("help"));
}

TEST_F(ParseCommandsTest, HelpSearchAndTheWebPage) {
    runCommand("HELP", "", true);
    runCommand("?", "", true);
    runCommand("SEARCH", "", true);
    runCommand("BROWSER", "", true);
    runCommand("ONWEB", "", true);
    const std::string help = QUrl::fromLocalFile(QString::fromStdString(Paths::getFullPath("help", ""))).toString().toStdString();
    const std::vector<std::string> expected{help + "/index.htm", help + "/index.htm", help + "/search.htm",
                                            Actions::kProductWebPage, Actions::kProductWebPage};
    EXPECT_EQ(opened, expected);
}

TEST_F(ParseCommandsTest, AboutAndProblemReportOpenModallyOwnedByTheMainWindow) {
    EXPECT_EQ(modalOf("ABOUT"), "frmAbout");
    EXPECT_EQ(modalOf("REPORTPROBLEM"), "frmProblemReport");
    auto* report = window->findChild<QDialog*>("frmProblemReport");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->parentWidget(), window.get());
}

TEST_F(ParseCommandsTest, ExitAndQuitCloseTheMainWindow) {
    for (const char* word : {"EXIT", "QUIT"}) {
        window->show();
        runCommand(word, "", true);
        EXPECT_FALSE(window->isVisible()) << word;
    }
}
