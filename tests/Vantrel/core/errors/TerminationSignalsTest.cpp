#include "core/errors/TerminationSignals.h"
#include "core/errors/ProgramEnd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "CoreTest";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);   // lives to the end of the tests
    return *QCoreApplication::instance();
}

TEST(TerminationSignals, EachAsksThroughTheEventLoopNeverInsideTheHandler) {
    application();
    std::vector<int> asked;
    installTerminationSignals([&](int signal) { asked.push_back(signal); });
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::raise(signal);
    EXPECT_TRUE(asked.empty());   // the handlers only wrote to the pipe
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, (std::vector<int>{SIGTERM, SIGHUP, SIGINT}));
    installTerminationSignals([](int) {});
}

TEST(TerminationSignals, ByDefaultTheOpenDesignsGetTheirRecoveryCopiesAndTheLoopEnds) {
    QCoreApplication& app = application();
    int copies = 0;
    const RecoveryRegistration design = registerRecoveryCopy([&] {
        ++copies;
        return std::string("/designs/Kestrel (recovered).dxf");
    });
    installTerminationSignals();
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(-1); });   // the signal never arrived
    EXPECT_EQ(app.exec(), 128 + SIGTERM);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(requestedEndStatus(), 128 + SIGTERM);   // for a request met before the loop ran
    installTerminationSignals([](int) {});
}

// Each end writes new copies: only a design with changes its file lacks gets one.
TEST(TerminationSignals, OnlyADesignWithUnsavedChangesGetsARecoveryCopy) {
    std::vector<std::string> copied;
    const auto design = [&](const char* name, bool unsaved) {
        return registerRecoveryCopy([&copied, name] {
            copied.push_back(name);
            return std::string("/designs/") + name + " (recovered).dxf";
        }, [unsaved] { return unsaved; });
    };
    {
        const RecoveryRegistration saved = design("Saved", false);
        testing::internal::CaptureStderr();
        saveRecoveryCopiesToStandardError();   // what the default request runs
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const RecoveryRegistration edited = design("Edited", true);
        testing::internal::CaptureStderr();
        saveRecoveryCopiesToStandardError();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Vantrel: recovery copies saved as:\n/designs/Edited (recovered).dxf\n");
    }
    EXPECT_EQ(copied, std::vector<std::string>{"Edited"});
}

// Started under nohup, SIGHUP is ignored: the program keeps it so, and still takes the others.
TEST(TerminationSignalsDeathTest, ASignalIgnoredWhenTheProgramStartsStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({
        ::signal(SIGHUP, SIG_IGN);
        application();
        std::vector<int> asked;
        installTerminationSignals([&](int signal) { asked.push_back(signal); });
        ::raise(SIGHUP);
        ::raise(SIGTERM);
        QCoreApplication::processEvents();
        std::_Exit(asked == std::vector<int>{SIGTERM} ? 0 : 1);
    }, testing::ExitedWithCode(0), "");
}

}  // namespace
