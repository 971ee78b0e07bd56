// The main window as it first shows on a screen, with the window manager's frame around it: the
// frame lies within the screen at any scale, also where the placement kept from an earlier run
// (at another scale, or on a larger screen) fills the screen or more.

#include "ProgramOnADesktop.h"

#include "registry/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace desktop_test {

class FirstWindow : public ProgramOnADesktop {
protected:
    /// The main window with its frame, once the window manager has framed it.
    QRect framed() const {
        const QRect area = desktop.area(mainWindow);
        const std::array<int, 4> frame = desktop.frameExtents(mainWindow);   // left, right, top, bottom
        return area.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    }
    void expectWithinTheScreen(const char* placement) {
        const QRect screen(0, 0, 1280, 1024);
        QRect shown;
        EXPECT_TRUE(within(kPatience, [&] { return screen.contains(shown = framed()); }))
            << placement << ": the main window's frame lies at " << shown.x() << ", " << shown.y() << ", "
            << shown.width() << " x " << shown.height() << " on a screen of 1280 x 1024";
        EXPECT_GT(shown.width(), 1280 / 2) << placement;
        EXPECT_GT(shown.height(), 1024 / 2) << placement;
    }
};

TEST_F(FirstWindow, FitsTheScreenAtTwiceTheScaleAtTheFirstStartAndWithAPlacementKeptAtTheScaleOfOne) {
    const struct {
        const char* name;
        bool kept;
    } placements[] = {{"the first start", false}, {"a placement kept at the scale of one", true}};
    for (const auto& p : placements) {
        SCOPED_TRACE(p.name);
        // 1152 x 920 pixels at 64, 52, in twips: at twice the scale more than the whole screen.
        for (const auto& [side, twips] : {std::pair{"Left", "960"}, {"Top", "780"}, {"Width", "17280"}, {"Height", "13800"}})
            keystore::saveSetting("Vantrel", "Settings", std::string("Main") + side, p.kept ? twips : "");
        startProgram({{"QT_SCALE_FACTOR", "2"}});
        expectMainWindowActive("start-up");
        expectWithinTheScreen(p.name);
        TearDown();
        mainWindow.clear();
    }
}

}  // namespace desktop_test
