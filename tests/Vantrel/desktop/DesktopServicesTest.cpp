// Handing a page to the desktop: a message names it when nothing shows it, and the
// opener is always reaped.

#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "desktop/DesktopServices.h"
#include "ui/MessageBoxRecorder.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Children of this process, running or not yet reaped.
int childProcesses() {
    int count = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == self) ++count;
    }
    return count;
}

class OpenWithDesktop : public testing::Test {
protected:
    // An opener on the PATH that ends with the given status (none at all for -1), after
    // looking for a program for the given time.
    void useOpener(int exitStatus, const char* seconds = "0") {
        if (exitStatus >= 0) {
            const auto script = folder.path() / "xdg-open";
            std::ofstream(script) << "#!/bin/sh\nsleep " << seconds << "\nexit " << exitStatus << "\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        path.emplace("PATH", folder.path().string());
    }
    // Lets events through until no child is left (a generous bound, not a timing check).
    void waitForOpener() {
        QDeadlineTimer deadline(10000);
        while (childProcesses() > 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    testing_support::TempFolder folder;
    std::optional<testing_support::WithEnvironmentVariable> path;
    ui::MessageBoxRecorder boxes;
};

TEST_F(OpenWithDesktop, NothingShowingThePageIsToldWithItsPathAndTheOpenerIsReaped) {
    const std::string page = "/tmp/vantrel-reports/Trim Report.htm";
    struct Case {
        int openerStatus;
        bool told;
    } const cases[] = {{0, false}, {3, true}, {4, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openerStatus);
        useOpener(c.openerStatus);
        boxes.clear();
        EXPECT_TRUE(desktop::openWithDesktop(QUrl::fromLocalFile(QString::fromStdString(page))));
        waitForOpener();
        EXPECT_EQ(childProcesses(), 0);
        ASSERT_EQ(boxes.shown().size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(boxes.shown()[0].text.find(page), std::string::npos) << boxes.shown()[0].text;
            EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
        }
        std::filesystem::remove(folder.path() / "xdg-open");
    }
}

TEST_F(OpenWithDesktop, TheWaitForAProgramShowsTheBusyCursorUntilTheBoxComes) {
    // Notes whether the box came up over a busy cursor.
    struct CursorUnderTheBox final : ui::MessageBoxService {
        CursorUnderTheBox() { ui::setMessageBoxService(this); }
        ~CursorUnderTheBox() override { ui::setMessageBoxService(nullptr); }
        ui::Answer show(const ui::MessageBoxRequest& request) override {
            ++shown;
            busy = QGuiApplication::overrideCursor() != nullptr;
            return ui::defaultAnswer(request);
        }
        int shown = 0;
        bool busy = true;
    } box;
    useOpener(3, "0.5");
    desktop::openWithDesktop(QUrl::fromLocalFile("/tmp/vantrel-reports/Summary Report.htm"));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    waitForOpener();
    ASSERT_EQ(box.shown, 1);
    EXPECT_FALSE(box.busy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(OpenWithDesktop, AnAddressIsNamedAsItWasGiven) {
    useOpener(3);
    desktop::openWithDesktop(QUrl("https://example.org/designs?id=7"));
    waitForOpener();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("https://example.org/designs?id=7"), std::string::npos);
}

}  // namespace
