// The keyboard after a modal window closes, as a user meets it: the real program on a virtual
// screen under a window manager, driven by keys alone. Once a window goes, the window manager
// names the main window active again and the next typed word reaches the command line (it opens
// the next window). A bare virtual screen or the offscreen platform cannot show the fault: there
// no window manager moves the keyboard.

#include "ProgramOnADesktop.h"

#include "core/errors/RecoveryRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace desktop_test {

class KeyboardAfterWindows : public ProgramOnADesktop {};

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
    expectMainWindowActive("the recovery box");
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

// The components window by keys: clicked into, its nodes are chosen with the arrows, Return opens
// the chosen node's dialog, and so do the menu's item by the Menu key or shift+F10. No other key
// it has no use for reaches the command line, where an empty entry runs the last word (UNITS)
// again: the first window to open after Space, Delete, Backspace, F2 and Up is the one Return
// asks for.
TEST_F(KeyboardAfterWindows, TheComponentsWindowOpensTheChosenNodeAndRunsNoWordOfItsOwn) {
    startProgram();
    expectMainWindowActive("start-up");
    openAndClose({{"NEWAIRPLANE", "shift+Tab shift+Tab Return"}, {"UNITS", "Escape"}});
    // Below the nodes of the components window, which takes the right of the main window.
    const QRect main = desktop.area(mainWindow);
    desktop.click(QPoint(main.right() - 60, main.top() + main.height() * 3 / 4));
    const std::vector<std::pair<const char*, const char*>> ways = {
        {"space Delete BackSpace F2 Home Up Return", "Return"}, {"Menu Return", "the Menu key"},
        {"shift+F10 Return", "shift+F10"}};
    for (const auto& [keys, way] : ways) {
        SCOPED_TRACE(way);
        desktop.key(QString::fromLatin1(keys));
        const QString opened = openedWindow();
        ASSERT_FALSE(opened.isEmpty()) << "no window opened";
        EXPECT_EQ(desktop.title(opened).toStdString(), "Design Properties");   // the "Airplane" node's
        desktop.key("Escape");
        expectMainWindowActive("the design's properties");
    }
}

// A size the wizard's tick opens starts empty and the tick can be taken back, by shift+Tab and
// Space, whatever its box holds; after a refusal a click caused (on the next tick), the keyboard
// is the refused box's: the gross weight typed then is the one the design gets.
TEST_F(KeyboardAfterWindows, TheWizardsTickCanBeTakenBackAndARefusedBoxKeepsTheKeyboard) {
    startProgram();
    expectMainWindowActive("start-up");
    desktop.type("NEWAIRPLANE");
    desktop.key("Return");
    const QString wizard = openedWindow();
    ASSERT_EQ(desktop.title(wizard).toStdString(), "Airplane Sizing Wizard");
    // From the name box back to the page tabs, on to the last page, and into its first tick.
    desktop.key("shift+Tab Right Right Right Tab space Tab");
    desktop.type("0");
    desktop.key("shift+Tab space");   // back to the tick, and off: nothing refused
    desktop.key("space Tab");
    desktop.type("0");
    // A click on the next tick ("Specify Wing Area", one row lower): the box refuses its 0.
    const QRect page = desktop.area(wizard);
    desktop.click(page.topLeft() + QPoint(72, 118));
    QString refusal;
    ASSERT_TRUE(within(kPatience, [&] { return (refusal = desktop.activeWindow()) != wizard && desktop.owner(refusal) == program.processId(); }))
        << "the gross weight's 0 was not refused";
    desktop.key("Return");
    ASSERT_TRUE(within(kPatience, [&] { return desktop.activeWindow() == wizard; })) << "the wizard did not come back";
    desktop.type("1800");
    desktop.key("alt+f");   // Finish
    expectMainWindowActive("Finish");
    const std::filesystem::path saved = folder.path() / "fixed.dxf";
    desktop.type("SAVEAS");
    desktop.key("Return");
    ASSERT_FALSE(openedWindow().isEmpty()) << "SAVEAS opened no window";
    desktop.type(QString::fromStdString(saved.string()));
    desktop.key("Return");
    std::string text;
    ASSERT_TRUE(within(kPatience, [&] {
        std::ifstream in(saved, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        return text.find("Params.FixedGrossWeight") != std::string::npos;
    })) << "the design was not saved";
    EXPECT_NE(text.find("Params.FixedGrossWeight = True"), std::string::npos);
    const std::size_t at = text.find("Params.GrossWeight =");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(std::stod(text.substr(at + 20)), 1800 * 0.45359237, 1e-6);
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

}  // namespace desktop_test
