#include "ui/MessageBox.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(MessageBoxTest, RecorderKeepsEveryBoxAndAnswersFromItsScript) {
    MessageBoxRecorder recorder;
    recorder.queueAnswer(Answer::No);
    EXPECT_EQ(msgBox("Save changes?", Buttons::YesNoCancel, Icon::Question, "Vantrel"), Answer::No);
    // Script used up: the default button answers.
    EXPECT_EQ(msgBox("Again?", Buttons::YesNoCancel, Icon::Question, "Vantrel", 2), Answer::Cancel);
    ASSERT_EQ(recorder.shown().size(), 2u);
    EXPECT_EQ(recorder.shown()[0].title, "Vantrel");
    EXPECT_EQ(recorder.shown()[0].text, "Save changes?");
    EXPECT_EQ(recorder.shown()[0].icon, Icon::Question);
    EXPECT_EQ(recorder.shown()[1].buttons, Buttons::YesNoCancel);
}

TEST(MessageBoxTest, RecordersNestAndRestoreThePreviousService) {
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        msgBox("inner");
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    msgBox("outer");
    ASSERT_EQ(outer.shown().size(), 1u);
    EXPECT_EQ(outer.shown()[0].text, "outer");
}

TEST(MessageBoxTest, DefaultAnswersFollowTheButtonsAndTheDefaultButton) {
    struct Case { Buttons buttons; int defaultButton; Answer expected; };
    const Case cases[] = {
        {Buttons::OK, 0, Answer::OK},           {Buttons::OKCancel, 1, Answer::Cancel},
        {Buttons::AbortRetryIgnore, 1, Answer::Retry}, {Buttons::YesNoCancel, 0, Answer::Yes},
        {Buttons::YesNo, 1, Answer::No},        {Buttons::RetryCancel, 0, Answer::Retry},
    };
    for (const Case& c : cases) {
        MessageBoxRequest request;
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        EXPECT_EQ(defaultAnswer(request), c.expected) << static_cast<int>(c.buttons);
    }
}

TEST(MessageBoxTest, UntitledBoxesAreTitledWithTheProgramName) {
    MessageBoxRecorder recorder;
    msgBox("text");
    EXPECT_EQ(recorder.shown().at(0).title, "Vantrel");
}
