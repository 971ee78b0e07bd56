// Long work as the program's display hears it: nothing from work that ends within the delay,
// each new percentage once, words alone for work that cannot count, the work around an inner
// one shown again after it, nothing from another thread. A step the user waits for, found by
// the pulses of the loops it runs: shown once, by the words of the step it is part of, hidden
// while the event loop waits for the user and standing alone when it runs during such a wait.
#include "progress/WorkProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Recording final : progress::Display {
    void show(const std::string& text, bool) override { heard.push_back(text); }
    void end() override { heard.push_back("end"); }
    std::vector<std::string> heard;
};

/// As many pulses as a loop of count items gives.
void pulses(int count) {
    for (int i = 0; i < count; ++i) progress::pulse();
}

class WorkProgressTest : public ::testing::Test {
protected:
    void install(std::chrono::milliseconds delay) { progress::installDisplay(&display, delay); }
    void TearDown() override { progress::installDisplay(nullptr); }
    Recording display;
};

TEST_F(WorkProgressTest, CountedWorkShowsEachNewPercentageOnceThenEnds) {
    install(0ms);
    {
        progress::Work work("Performance summary", 400);
        for (int i = 0; i < 400; ++i) work.advance();
    }
    ASSERT_EQ(display.heard.size(), 102u);   // 0 % (the first step of 400) to 100 %, then the end
    EXPECT_EQ(display.heard.front(), "Performance summary: 0 %");
    EXPECT_EQ(display.heard[50], "Performance summary: 50 %");
    EXPECT_EQ(display.heard[100], "Performance summary: 100 %");
    EXPECT_EQ(display.heard.back(), "end");
}

TEST_F(WorkProgressTest, WorkEndingWithinTheDelayShowsNothing) {
    install(std::chrono::hours(1));
    {
        progress::Work work("Performance summary", 10);
        for (int i = 0; i < 10; ++i) work.advance();
    }
    EXPECT_TRUE(display.heard.empty());
}

TEST_F(WorkProgressTest, WorkThatCannotCountShowsItsWordsAtOnce) {
    install(std::chrono::hours(1));
    {
        progress::Work work("Opening the 3-D view", progress::Uncounted::ShownAtOnce);
        EXPECT_EQ(display.heard, std::vector<std::string>{"Opening the 3-D view"});
        work.advance();
    }
    EXPECT_EQ(display.heard, (std::vector<std::string>{"Opening the 3-D view", "end"}));
}

TEST_F(WorkProgressTest, TheWorkAroundAnInnerOneIsShownAgainAfterIt) {
    install(0ms);
    progress::Work outer("Design summary", 2);
    outer.advance();
    {
        progress::Work inner("Performance summary", 1);
        outer.advance();   // the inner work is the one shown meanwhile
        inner.advance();
    }
    outer.advance();
    EXPECT_EQ(display.heard, (std::vector<std::string>{"Design summary: 50 %", "Performance summary: 100 %", "end",
                                                       "Design summary: 100 %"}));
}

// Work counted again as it goes: shorter than first counted (a sweep that found what it looked
// for) it jumps ahead, never back; past an estimate it waits at 99 % until it says it is done,
// which shows it complete; with nothing counted it keeps its words.
TEST_F(WorkProgressTest, WorkCountedAgainGoesOnlyForwardAndEndsComplete) {
    struct Heard final : progress::Display {
        void show(const std::string& text, bool complete) override { shown.emplace_back(text, complete); }
        void end() override {}
        std::vector<std::pair<std::string, bool>> shown;
    } heard;
    progress::installDisplay(&heard, 0ms);
    {
        progress::Work work("Performance summary", 300);
        for (int i = 0; i < 50; ++i) work.advance();   // 16 %
        work.stepsLeft(50);                             // the rest of the first sweep was not needed
        EXPECT_EQ(heard.shown.back().first, "Performance summary: 50 %");
        work.stepsLeft(200);                            // more than thought: the bar stays where it was
        EXPECT_EQ(heard.shown.back().first, "Performance summary: 50 %");
        for (int i = 0; i < 250; ++i) work.advance();   // past the estimate by 50
        EXPECT_EQ(heard.shown.back(), std::make_pair(std::string("Performance summary: 99 %"), false));
        work.stepsLeft(0);
        EXPECT_EQ(heard.shown.back(), std::make_pair(std::string("Performance summary: 100 %"), true));
    }
    int last = -1;
    for (const auto& [text, complete] : heard.shown) {
        const int percent = std::stoi(text.substr(text.find(": ") + 2));
        EXPECT_GT(percent, last) << text;
        EXPECT_EQ(complete, percent == 100) << text;
        last = percent;
    }
    heard.shown.clear();
    {
        progress::Work page("Summary Report", 0);
        page.stepsLeft(10);
        page.stepsLeft(0);
    }
    EXPECT_EQ(heard.shown, (std::vector<std::pair<std::string, bool>>{{"Summary Report", false}}));
}

// Work that cannot count has no next step: it is shown again as soon as the inner work ends,
// so a page still being written after its analysis says so.
TEST_F(WorkProgressTest, WorkThatCannotCountIsShownAgainAtOnceAfterAnInnerOne) {
    install(0ms);
    {
        progress::Work page("Summary Report", 0);
        {
            progress::Work inner("Performance summary", 1);
            inner.advance();
        }
        EXPECT_EQ(display.heard.back(), "Summary Report");
    }
    EXPECT_EQ(display.heard, (std::vector<std::string>{"Summary Report", "Performance summary: 100 %", "end",
                                                       "Summary Report", "end"}));
}

TEST_F(WorkProgressTest, WorkEndingAtAnEventInsideLaterWorkLeavesTheRestShown) {
    install(0ms);
    auto opening = std::make_unique<progress::Work>("Opening the 3-D view", progress::Uncounted::ShownAtOnce);
    progress::Work later("Performance summary", 2);
    opening.reset();   // its first frame came while the later work runs
    later.advance();
    {
        progress::Work next("Cruise condition", 1);
        next.advance();
    }
    later.advance();
    EXPECT_EQ(display.heard, (std::vector<std::string>{"Opening the 3-D view", "end", "Performance summary: 50 %",
                                                       "Cruise condition: 100 %", "end", "Performance summary: 100 %"}));
}

TEST_F(WorkProgressTest, WorkOnAnotherThreadShowsNothing) {
    install(0ms);
    std::thread([] {
        progress::Work work("Performance summary", 2);
        work.advance();
        work.advance();
        progress::Work step("MOVE: working", progress::Uncounted::ShownAfterDelay);
        pulses(1000);
    }).join();
    EXPECT_TRUE(display.heard.empty());
}

TEST_F(WorkProgressTest, AStepIsShownOnceByTheLoopsItRunsAfterTheDelay) {
    install(0ms);
    {
        progress::Work step("MOVE: working", progress::Uncounted::ShownAfterDelay);
        EXPECT_TRUE(display.heard.empty());   // not at once: most steps end long before a delay
        pulses(1000);
    }
    EXPECT_EQ(display.heard, (std::vector<std::string>{"MOVE: working", "end"}));
    display.heard.clear();
    install(std::chrono::hours(1));
    {
        progress::Work step("MOVE: working", progress::Uncounted::ShownAfterDelay);
        pulses(1000);
    }
    EXPECT_TRUE(display.heard.empty());
}

TEST_F(WorkProgressTest, AStepInsideAnotherIsShownByTheOuterOnesWords) {
    install(0ms);
    {
        progress::Work word("DELETE: working", progress::Uncounted::ShownAfterDelay);
        progress::Work edit("Editing the drawing", progress::Uncounted::ShownAfterDelay);
        pulses(1000);
    }
    EXPECT_EQ(display.heard, (std::vector<std::string>{"DELETE: working", "end"}));
}

TEST_F(WorkProgressTest, WhileTheLoopWaitsForTheUserAStepIsHiddenAndNotShown) {
    install(0ms);
    progress::Work word("MOVE: working", progress::Uncounted::ShownAfterDelay);
    pulses(1000);   // the selection before the first prompt
    progress::waitBegins();   // "Base point"
    pulses(1000);   // the rubber line follows the mouse
    EXPECT_EQ(display.heard, (std::vector<std::string>{"MOVE: working", "end"}));
    progress::waitEnds();
    display.heard.clear();
    {
        progress::Work edit("Editing the drawing", progress::Uncounted::ShownAfterDelay);
        pulses(1000);   // the move itself
    }
    EXPECT_EQ(display.heard, std::vector<std::string>{"MOVE: working"});
}

TEST_F(WorkProgressTest, AStepTakenWhileAnotherWaitsForTheUserStandsAlone) {
    install(0ms);
    progress::Work word("EDITCOMPONENT: working", progress::Uncounted::ShownAfterDelay);
    progress::waitBegins();   // its dialog is up
    {
        progress::Work edit("Editing the drawing", progress::Uncounted::ShownAfterDelay);   // the dialog's OK
        pulses(1000);
    }
    progress::waitEnds();
    EXPECT_EQ(display.heard, (std::vector<std::string>{"Editing the drawing", "end"}));
}

TEST_F(WorkProgressTest, WorkShownAtOnceStaysWhileTheLoopWaits) {
    install(0ms);
    progress::Work opening("Opening the 3-D view", progress::Uncounted::ShownAtOnce);
    progress::waitBegins();   // until its first frame
    progress::waitEnds();
    EXPECT_EQ(display.heard, std::vector<std::string>{"Opening the 3-D view"});
}

}  // namespace
