#include "core/numerics/clsTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

TEST(clsTimerTest, MeasuresFromTheLastStart) {
    using namespace std::chrono_literals;
    clsTimer timer;
    const double sinceOrigin = timer.stopTimer();
    timer.startTimer();
    std::this_thread::sleep_for(20ms);
    const double first = timer.stopTimer();
    std::this_thread::sleep_for(20ms);
    const double second = timer.stopTimer();
    EXPECT_GE(first, 0.019);
    EXPECT_GT(second, first + 0.019);
    EXPECT_LT(second, 5.0);
    EXPECT_GT(sinceOrigin, second);   // the counter runs from long before this test

    timer.startTimer();
    EXPECT_LT(timer.stopTimer(), first);
}

TEST(clsTimerTest, MemberDumpListsStartAndFrequency) {
    clsTimer timer;
    EXPECT_EQ(timer.memberDump(), "    <start_time>0</start_time>\r\n    <freq>1000000000</freq>\r\n");
    timer.startTimer();
    EXPECT_TRUE(std::regex_match(timer.memberDump(), std::regex("    <start_time>[1-9][0-9]*</start_time>\r\n    <freq>1000000000</freq>\r\n")));
}
