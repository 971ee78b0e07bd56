// Long work stopped where its owner can take it back: only inside a stop scope, only at the
// event loop depth the scope began at, by Escape the watch saw or a request to end made since
// the scope began; caught by the outermost scope at that depth, never while another exception
// is on its way out, never under Unstoppable; and the input the watch held handed back at the
// scope's end.
#include "progress/Stopping.h"
#include "progress/WorkProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Watch final : progress::InputWatch {
    bool escapeTyped() override {
        ++looks;
        return std::exchange(escape, false);
    }
    void release() override { ++releases; }
    int loopDepth() const override { return depth; }
    bool escape = false;
    int depth = 0;
    int looks = 0;
    int releases = 0;
};

/// As many stop points as a loop of count items passes; the cause of the stop, if any, and
/// whether what it unwound (a job, an undo group) could tell a stop was on its way.
std::optional<progress::StopCause> passStopPoints(int count, bool* toldUnwinding = nullptr) {
    try {
        const struct Unwound {
            bool* told;
            ~Unwound() {
                if (told) *told = progress::stopUnderWay();
            }
        } unwound{toldUnwinding};
        for (int i = 0; i < count; ++i) progress::stopPoint();
    } catch (const progress::Stopped& s) {
        return s.cause;
    }
    return std::nullopt;
}

class StoppingTest : public ::testing::Test {
protected:
    void SetUp() override {
        progress::installDisplay(nullptr, std::chrono::milliseconds(0));   // looks at once
        progress::installInputWatch(&watch);
    }
    void TearDown() override {
        progress::installInputWatch(nullptr);
        progress::installDisplay(nullptr);
    }
    Watch watch;
};

TEST_F(StoppingTest, AStopComesOnlyInsideAScopeAndOnlyForWhatCameSinceItBegan) {
    progress::requestEnd();   // before any scope: the event loop's business, no step's
    watch.escape = true;
    EXPECT_EQ(passStopPoints(1000), std::nullopt);
    EXPECT_EQ(watch.looks, 0) << "the input looked at with no step to stop";
    {
        const progress::StopScope scope;
        bool told = false;
        EXPECT_EQ(passStopPoints(1000, &told), progress::StopCause::Escape);
        EXPECT_TRUE(told);
        EXPECT_FALSE(progress::stopUnderWay()) << "caught, no longer on its way";
    }
    EXPECT_FALSE(progress::stopUnderWay());
    EXPECT_EQ(watch.releases, 1) << "what the watch held stays held";
    {
        const progress::StopScope scope;
        EXPECT_EQ(passStopPoints(1000), std::nullopt);   // the earlier request and Escape are spent
        progress::requestEnd();
        EXPECT_EQ(passStopPoints(1), progress::StopCause::Termination);   // at the very next point
    }
}

TEST_F(StoppingTest, AStopIsTakenAtItsScopesDepthByTheOutermostThereAndNeverTwiceOnTheWayOut) {
    const progress::StopScope word;
    EXPECT_TRUE(word.catches());
    {
        const progress::StopScope inner;   // a word run by a word: the whole step stops
        EXPECT_FALSE(inner.catches());
    }
    watch.depth = 1;   // a dialog the step opened, and a step of its own inside it
    {
        const progress::StopScope inDialog;
        EXPECT_TRUE(inDialog.catches());
    }
    progress::requestEnd();
    EXPECT_EQ(passStopPoints(1000), std::nullopt) << "stopped inside an event loop the step opened";
    watch.depth = 0;
    {
        const progress::Unstoppable recoveryCopy;
        EXPECT_EQ(passStopPoints(1000), std::nullopt);
    }
    bool secondThrow = false;
    try {
        struct Unwinding {
            bool& threw;
            ~Unwinding() { threw = passStopPoints(1000).has_value(); }
        } unwinding{secondThrow};
        throw std::runtime_error("an error on its way to its handler");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(secondThrow);
    EXPECT_EQ(passStopPoints(1), progress::StopCause::Termination);
}

// A step's words come before its stop: the scope's clock ran while the step waited at its
// prompts, the words' clock stood, and Escape is taken only once the words are shown.
TEST_F(StoppingTest, EscapeStopsOnlyAStepWhoseWordsAreShown) {
    struct Said final : progress::Display {
        explicit Said(const Watch& watch) : watch(watch) {}
        void show(const std::string& text, bool) override { shown.push_back(text + " after " + std::to_string(watch.looks) + " looks"); }
        void end() override {}
        const Watch& watch;
        std::vector<std::string> shown;
    } said(watch);
    constexpr auto delay = std::chrono::milliseconds(40);
    progress::installDisplay(&said, delay);
    const progress::StopScope scope;
    {
        progress::waitBegins();   // the step's prompts
        std::this_thread::sleep_for(2 * delay);
        progress::waitEnds();
    }
    const progress::Work step("ARRAY: working", progress::Uncounted::ShownAfterDelay);
    watch.escape = true;
    EXPECT_EQ(passStopPoints(1000), std::nullopt);
    EXPECT_EQ(watch.looks, 0) << "the input looked at before the step said it works";
    std::this_thread::sleep_for(2 * delay);
    EXPECT_EQ(passStopPoints(64), progress::StopCause::Escape) << "once shown, at its next look at the clock";
    EXPECT_EQ(said.shown, std::vector<std::string>{"ARRAY: working after 0 looks"});
}

}  // namespace
