// The dispatcher: last word, echo, re-prompt, words not built yet, and the end
// of a typed entry.

#include "CommandsFixture.h"

#include "cad/input/CadInput.h"

using ParseCommands::runCommand;

class DispatcherTest : public CommandsFixture {
protected:
    // The words a test gives actions of its own are not built again afterwards.
    void TearDown() override {
        for (const char* word : {"OPEN", "PAN", "LINE"}) ParseCommands::setAction(word, {});
        CommandsFixture::TearDown();
    }
};

TEST_F(DispatcherTest, LastWordEchoAndPrompt) {
    // The last word lives as long as the program: only a fresh one has none yet.
    if (ParseCommands::lastCommand().empty()) {
        runCommand("", "", true);   // an empty echo, nothing run, a prompt
        EXPECT_EQ(history(), ": \r\n: ");
    } else {
        commandLine().AddHistory("\r\n: ", false);
    }
    runCommand("NOSUCHWORD", "", true);
    EXPECT_EQ(ParseCommands::lastCommand(), "NOSUCHWORD");
    runCommand("", "", true);   // the unknown word again: echoed, nothing else
    EXPECT_EQ(history(), ": \r\n: NOSUCHWORD\r\n: NOSUCHWORD\r\n: ");
    runCommand("PANLEFT", "", false);   // an arrow key's word, unechoed
    EXPECT_EQ(ParseCommands::lastCommand(), "PANLEFT");
    runCommand("ESNAP", "", true);   // accepted, no action
    EXPECT_EQ(history(), ": \r\n: NOSUCHWORD\r\n: NOSUCHWORD\r\n: \r\n: ESNAP\r\n: ");
}

TEST_F(DispatcherTest, AnEntryWithoutItsActionSaysSo) {
    ASSERT_FALSE(ParseCommands::isBuilt("INSERTWING"));
    runCommand("INSERTWING", "", true);
    EXPECT_EQ(history(), ": INSERTWING\r\nINSERTWING: not built yet.\r\n: ");
    runCommand("CHAMFER", "", true);   // accepted words without action write nothing
    EXPECT_TRUE(history().ends_with("\r\n: CHAMFER\r\n: "));
}

TEST_F(DispatcherTest, TheArgumentIsTheEntrysOwnElseTheCallers) {
    std::vector<std::string> got;
    ParseCommands::setAction("OPEN", [&](const std::string& arg) { got.push_back("OPEN " + arg); });
    ParseCommands::setAction("PAN", [&](const std::string& arg) { got.push_back("PAN " + arg); });
    runCommand("OPEN", "/tmp/a b.dxf", true);
    runCommand("OP", "", false);
    runCommand("RTPAN", "ignored", true);
    EXPECT_EQ(got, (std::vector<std::string>{"OPEN /tmp/a b.dxf", "OPEN ", "PAN RT"}));
    EXPECT_EQ(ParseCommands::lastCommand(), "RTPAN");
}

TEST_F(DispatcherTest, NoPromptWhileACommandWaitsButAfterACancelledExit) {
    bool exitAsked = false;
    ParseCommands::setAction("EXIT", [&](const std::string&) { exitAsked = true; });   // the user answers Cancel
    runCommand("EXIT", "", true);
    EXPECT_TRUE(exitAsked);
    // The program goes on: the next word is typed after a prompt, not after "EXIT".
    EXPECT_EQ(history(), ": EXIT\r\n: ");
    EXPECT_EQ(ParseCommands::lastCommand(), "EXIT");

    // a word given while a pick waits runs and leaves the prompt to the pick
    commandLine().ClearHistory();
    QTimer::singleShot(0, [this] {
        runCommand("CHAMFER", "", true);
        EXPECT_EQ(history(), ": CHAMFER");
        control().cancelCommand();
    });
    control().input().getPoint();
}

TEST_F(DispatcherTest, TheEndOfAnEntryRunsItUpperCasedOrAnswersThePick) {
    std::vector<std::string> got;
    ParseCommands::setAction("LINE", [&](const std::string&) { got.push_back("LINE"); });
    enter("line");
    EXPECT_EQ(got, std::vector<std::string>{"LINE"});
    EXPECT_EQ(history(), ": line\r\n: ");
    enter("");   // an empty entry repeats the last word
    EXPECT_EQ(got.size(), 2u);

    std::optional<std::string> answer;
    withAnswers({"Note: 2  "}, [&] { answer = control().input().getString("Text"); });
    EXPECT_EQ(answer, "Note: 2");   // trimmed, case kept, whole
}
