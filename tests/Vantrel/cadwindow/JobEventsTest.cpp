#include "cadwindow/JobEvents.h"

#include <gtest/gtest.h>

using namespace cadwindow;

TEST(JobPrompt, TrimsAndEndsInColonBlank) {
    struct Case {
        const char* prompt;
        const char* shown;
    };
    const Case cases[] = {
        {"  First point  ", "First point : "},
        {"Radius:   ", "Radius: "},
        {"Radius:", "Radius: "},
        {"Center", "Center : "},
        {"polyline second point, next", "Polyline Next Point : "},
        {"POLYLINE SECOND POINT", "Polyline Next Point : "},
        {"  PolyLine Second Point", "Polyline Next Point : "},
        {"PolyLine Second", "PolyLine Second : "},      // shorter than the words it is matched by
        {"Text: a:b", "Text: a:b : "},                   // a colon inside stays
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(promptText(QString::fromUtf8(c.prompt)), QString::fromUtf8(c.shown)) << c.prompt;
}

TEST(JobEnd, RefreshesAfterTheEditingJobsOnly) {
    for (int job = 100; job <= 200; ++job) {
        JobEndAction want = JobEndAction::Nothing;
        if ((job >= 112 && job <= 115) || (job >= 130 && job <= 138) || job == 171) want = JobEndAction::Refresh;
        if (job == 116 || job == 127) want = JobEndAction::EmptySelectionThenRefresh;
        EXPECT_EQ(jobEndAction(job), want) << job;
    }
    EXPECT_EQ(jobEndAction(0), JobEndAction::Nothing);
}

TEST(JobError, TextsByCode) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {102, "Error: No document"},         {103, "Error: No extents"},       {104, "Cancelled"},
        {105, "Error: Invalid parameters"},  {106, "Error: Permission denied"}, {139, "Error: No printer"},
        {140, "Error: Invalid entity"},      {141, "Error: Invalid selection"}, {142, "Error: No selection"},
        {143, "Error: Beyond the drawing's reach"},
        {107, "Error: Code = 107"},          {-5, "Error: Code = -5"},          {0, "Error: Code = 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(jobErrorText(c.code), QString::fromUtf8(c.text)) << c.code;
    // what the command said of its refusal stands for the code's words
    EXPECT_EQ(jobErrorText(143, "The line 2F would lie beyond the drawing's reach"),
              QString("Error: The line 2F would lie beyond the drawing's reach"));
}
