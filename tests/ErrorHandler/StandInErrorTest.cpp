#include "core/errors/ErrorCapture.h"

#include "ServerExport.h"
#include "TempConfigHome.h"
#include "com/ObjectFactory.h"
#include "faultwell/IError.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

class StandInErrorTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::callServerExport(FAULTWELL_PATH, "DllRegisterServer"), com::S_OK);
    }

    std::shared_ptr<faultwell::IError> create() {
        std::shared_ptr<faultwell::IError> error;
        EXPECT_EQ(com::createInstance(faultwell::kErrorProgId, error), com::S_OK);
        return error;
    }

    ui::MessageBoxRecorder boxes;
};

}  // namespace

TEST_F(StandInErrorTest, ShowsTheErrorAndAnswersTheEnd) {
    const auto error = create();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Action(), "");
    error->ErrorHandler(13, "Vantrel", "Macros", "csvNextWord", "Type mismatch", 40, "<Variables>...", "1.0.0");
    EXPECT_EQ(error->Action(), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Vantrel, Version 1.0.0");
    EXPECT_EQ(boxes.shown()[0].text, "Vantrel has encountered a problem.\n\n"
                                     "Module 'Macros', Routine 'csvNextWord', Line Number 40\n\nType mismatch (13)");
}

TEST_F(StandInErrorTest, NumberCancelAnswersAtOnceWithoutAReport) {
    const auto error = create();
    ASSERT_TRUE(error);
    error->ErrorHandler(65535, "Vantrel", "M", "p", "", 0, "", "1.0.0");
    EXPECT_EQ(error->Action(), "Cancel");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(StandInErrorTest, AGuardedErrorIsShownByItThenTheProgramEnds) {
    int ends = 0;
    const EndHook previous = setEndHook([&] { ++ends; });
    EXPECT_THROW(guarded("Macros.solve", [] { throw VtError(vtErrBadArgument, "solve", "Bad."); }), ProgramEnded);
    setEndHook(previous);
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].title, "Application Error");
}
