// Long work as the program's display hears it: nothing from work that ends within the delay,
// each new percentage once, words alone for work that cannot count, the work around an inner
// one shown again after it, nothing from another thread.
#include "core/progress/WorkProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Recording final : progress::Display {
    void show(const std::string& text) override { heard.push_back(text); }
    void end() override { heard.push_back("end"); }
    std::vector<std::string> heard;
};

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
        progress::Work work("Opening the 3-D view", 0);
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
    auto opening = std::make_unique<progress::Work>("Opening the 3-D view", 0);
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
    }).join();
    EXPECT_TRUE(display.heard.empty());
}

}  // namespace
