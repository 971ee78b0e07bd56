// Splash and about labels, system information, the problem report and help.

#include "AnswerWindow.h"
#include "ScriptedReporter.h"
#include "TempConfigHome.h"
#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "mainwindow/Help.h"
#include "mainwindow/ReleaseLabels.h"
#include "mainwindow/SystemInfo.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmProblemReport.h"
#include "mainwindow/frmSplash.h"
#include "ui/MessageBoxRecorder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

// Runs the small windows and the help lookup with nobody at the keyboard. A modal dialog blocks in
// exec, so those tests hand answering two callables: one that acts on the dialog once it is shown
// and one that opens it. What would otherwise leave the program is collected: problem reports by
// scripted_reporter, help pages by the opener that HelpTest installs, message boxes by a recorder.
// The fixtures put these in place before the test body, which then compares what was collected, in
// order, with what was asked for.
TEST(ReleaseLabels, NameTheMonthOrTheNumbers) {
    struct Case {
        ProgramVersion version;
        const char* release;
        const char* build;
    };
    // The first number picks the form: 2004 and 99 count as years and bring the month's name,
    // while 3 does not, so 3.15 can have a middle number that is no month. The year 99 is padded
    // to 0099 in the release label but stays 99 in the build label.
    const Case cases[] = {
        {{2004, 7, 9}, "July 2004 Release", "Build 2004.7.9"},
        {{2004, 12, 0}, "December 2004 Release", "Build 2004.12.0"},
        {{3, 0, 5}, "3.0 Release", "Build 3.0.5"},
        {{3, 15, 1}, "3.15 Release", "Build 3.15.1"},
        {{99, 1, 0}, "January 0099 Release", "Build 99.1.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(releaseLabel(c.version), c.release);
        EXPECT_EQ(buildLabel(c.version), c.build);
    }
}

TEST(SplashAndAbout, ShowTheCompiledRelease) {
    const ProgramVersion v = programVersion();
    frmSplash splash;
    EXPECT_EQ(splash.findChild<QLabel*>("lblProductName")->text(), "Vantrel");
    EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text().toStdString(), releaseLabel(v));
    EXPECT_EQ(splash.findChild<QLabel*>("lblBuild")->text().toStdString(), buildLabel(v));
    EXPECT_EQ(splash.findChild<QLabel*>("Label1")->text(), "Loading ...");
    splash.setProgress(40);
    EXPECT_EQ(splash.progress(), 40);

    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Vantrel");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text().toStdString(), releaseLabel(v));
    EXPECT_EQ(about.findChild<QLabel*>("lblBuild")->text().toStdString(), buildLabel(v));
    EXPECT_EQ(about.findChild<QPushButton*>("cmdSysInfo")->text(), "&System Info...");
}

TEST(SplashAndAbout, EnterAndEscapeCloseTheAboutWindow) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmAbout about;
        testing_support::answering<QDialog>([key](QDialog& shown) { QTest::keyClick(&shown, key); }, [&] { about.exec(); });
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(SplashAndAbout, SystemInfoOpensOurOwnReadOnlyWindowAndTheAboutWindowStays) {
    frmAbout about;
    about.show();
    about.findChild<QPushButton*>("cmdSysInfo")->click();
    // The window is looked up among the children of the about window, so it has to be parented to
    // it; the assert ends the test before a null pointer is used.
    auto* info = about.findChild<SystemInfoWindow*>();
    ASSERT_NE(info, nullptr);
    auto* text = info->findChild<QPlainTextEdit*>("txtSystemInfo");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().contains("Qt version: " + QString::fromLatin1(qVersion())));
    EXPECT_TRUE(text->toPlainText().contains("Locale: "));
    EXPECT_TRUE(about.isVisible());
}

// Starts each test with an empty report list, which is held outside the fixture and would
// otherwise carry over, and with the reporter registered; if that fails, the test body does not
// run.
class ProblemReportTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        scripted_reporter::reset();
        ASSERT_TRUE(scripted_reporter::registerReporter());
    }
};

TEST_F(ProblemReportTest, OkSendsTheTextAsUserReportNumberZero) {
    frmProblemReport form;
    // One form serves both rounds, so the second also shows that the first left no text behind; an
    // empty description is sent like any other.
    for (const QString& text : {QString("Wing vanished\nafter UNDO."), QString()}) {
        form.description()->setPlainText(text);
        testing_support::answering<QDialog>([](QDialog& shown) { shown.findChild<QPushButton*>("OK")->click(); },
                                                     [&] { form.exec(); });
        EXPECT_TRUE(form.description()->toPlainText().isEmpty());
        EXPECT_FALSE(form.isVisible());
    }
    ASSERT_EQ(scripted_reporter::reports().size(), 2u);
    const scripted_reporter::Report& r = scripted_reporter::reports()[0];
    EXPECT_EQ(r.ErrorCode, 0);
    EXPECT_EQ(r.theModule, "Vantrel");
    EXPECT_EQ(r.theRoutine, "User Reported Problem");
    EXPECT_EQ(r.theDescription, "Wing vanished\nafter UNDO.");
    EXPECT_EQ(r.theLineNumber, 0);
    EXPECT_EQ(scripted_reporter::reports()[1].theDescription, "");
}

TEST_F(ProblemReportTest, CancelAndTheCloseBoxSendNothingAndEmptyTheText) {
    frmProblemReport form;
    form.description()->setPlainText("typed, then thought better of it");
    testing_support::answering<QDialog>([](QDialog& shown) { shown.findChild<QPushButton*>("Cancel")->click(); },
                                                 [&] { form.exec(); });
    EXPECT_TRUE(form.description()->toPlainText().isEmpty());
    // Cancel has just emptied the box, so it is filled again to give the close box something to
    // clear.
    form.description()->setPlainText("again");
    testing_support::answering<QDialog>([](QDialog& shown) { shown.close(); }, [&] { form.exec(); });
    EXPECT_TRUE(form.description()->toPlainText().isEmpty());
    EXPECT_TRUE(scripted_reporter::reports().empty());
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setDocumentOpener hands back the opener it replaces. The lambda uses this fixture's
        // members, so it must not stay installed once the fixture is gone; TearDown puts the old
        // one back.
        m_previous = Macros::setDocumentOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile().toStdString());
            return opens;
        });
    }
    void TearDown() override { Macros::setDocumentOpener(m_previous); }

    std::vector<std::string> opened;
    // The answer the opener gives; false stands for a system on which no page can be opened.
    bool opens = true;
    ui::MessageBoxRecorder boxes;

private:
    Macros::DocumentOpener m_previous;
};

TEST_F(HelpTest, EveryTopicTheDialogsNameHasItsPage) {
    const char* topics[] = {"Print.htm", "Unit Types.htm", "Design Information Worksheet.htm",
                            "Requirements Worksheet.htm", "Configuration Worksheet.htm",
                            "Advanced Options Worksheet.htm", "Airplane Sizing Wizard.htm",
                            "Landing Gear Properties.htm", "Control Surface Properties.htm",
                            "Lifting Surface Properties.htm", "Equipment Properties.htm", "Design Properties.htm",
                            "Engine Properties.htm", "Fuselage Properties.htm", "Nacelle Properties.htm",
                            "Propeller Properties.htm", "Fuel Tank Properties.htm", "Fairing.htm",
                            "Add Lifting Surface.htm", "Add Boom.htm"};
    for (const char* topic : topics) {
        // helpPagePath falls back to the index for a missing page, so getting the topic's own path
        // back, with a regular file there, shows that the page is present.
        const std::string page = Paths::getFullPath("help", topic);
        EXPECT_TRUE(std::filesystem::is_regular_file(page)) << topic;
        EXPECT_EQ(Help::helpPagePath(topic), page);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(Paths::getFullPath("help", "index.htm")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Paths::getFullPath("help", "search.htm")));
}

TEST_F(HelpTest, OpensThePageTheIndexForNoneOrAMissingOneAndTheSearch) {
    Help::showHelp("Print.htm");
    // Neither an empty topic nor an unknown page is an error: both open index.htm. The search
    // further down opens search.htm although it is given a topic.
    Help::showHelp("");
    Help::showHelp("No Such Page.htm");
    Help::searchForHelp("Print.htm");
    const std::vector<std::string> expected{
        Paths::getFullPath("help", "Print.htm"), Paths::getFullPath("help", "index.htm"),
        Paths::getFullPath("help", "index.htm"), Paths::getFullPath("help", "search.htm")};
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(HelpTest, ATopicNeverLeadsOutOfTheHelpFolder) {
    const std::string index = Paths::getFullPath("help", "index.htm");
    // These climb out, start at the root, or name a folder instead of a page. The last begins like
    // a page, but its first step up cancels Print.htm and the second leaves the folder.
    for (const char* topic : {"../../../../../../../../etc/passwd", "../Engines/Engines.csv", "/etc/passwd",
                              "..", ".", "Print.htm/../../SizingFactors"})
        EXPECT_EQ(Help::helpPagePath(topic), index) << topic;
    // The ./ comes back as typed: a path that stays inside is not rewritten.
    EXPECT_EQ(Help::helpPagePath("./Print.htm"), Paths::getFullPath("help", "./Print.htm"));   // still inside
}

TEST_F(HelpTest, NothingToShowItTellsTheUserOncePerRequest) {
    // With the opener failing, each of the two requests must give exactly one box, hence the count
    // of two.
    opens = false;
    Help::showHelp("Print.htm");
    Help::searchForHelp("");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
    EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::OK);
    EXPECT_EQ(boxes.shown()[0].text,
              "Help for Vantrel requires HTML Help support which doesn't seem to be installed.\r\n"
              "Please contact Quenvil Technologies' technical support for assistance installing HTML Help.");
}
