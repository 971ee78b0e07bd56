#include "core/errors/ErrorCapture.h"
#include "core/settings/ProgramVersion.h"

#include "ScriptedReporter.h"
#include "TempConfigHome.h"
#include "WithEnvironmentVariable.h"
#include "WithLocale.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

struct Gauge {
    double reading = 2.5;
    std::string memberDump() const { return VariableDump().add("reading", reading).text(); }
};

class ErrorCaptureTest : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        scripted_reporter::reset();
        m_previousEnd = setEndHook([this] { ++ends; });
    }
    void TearDown() override { setEndHook(m_previousEnd); }

    void registerReporter(std::initializer_list<const char*> actions) {
        ASSERT_TRUE(scripted_reporter::registerReporter());
        for (const char* action : actions) scripted_reporter::queueAction(action);
    }

    ui::MessageBoxRecorder boxes;
    int ends = 0;

private:
    testing_support::WithLocale m_locale{"C"};
    EndHook m_previousEnd;
};

}  // namespace

TEST_F(ErrorCaptureTest, RetryNextAbandonsTheScopeWithAnEmptyResult) {
    registerReporter({"RetryNext"});
    int runs = 0;
    const int line = __LINE__ + 3;
    const double result = guarded("Solver.solve", [&] {
        ++runs;
        throw VtError(vtErrSingularMatrix, "Solve3x3", "The matrix is singular.");
        return 1.0;
    });
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ends, 0);
    ASSERT_EQ(scripted_reporter::reports().size(), 1u);
    const scripted_reporter::Report& report = scripted_reporter::reports()[0];
    EXPECT_EQ(report.ErrorCode, vtErrSingularMatrix);
    EXPECT_EQ(report.theProjectName, "Vantrel");
    EXPECT_EQ(report.theModule, "Solver");
    EXPECT_EQ(report.theRoutine, "solve");
    EXPECT_EQ(report.theDescription, "The matrix is singular.");
    EXPECT_EQ(report.theLineNumber, line);
    EXPECT_EQ(report.theVersion, programVersionText());
    EXPECT_EQ(errorCaptureState().wdrErrorSource, "Solve3x3");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ErrorCaptureTest, RetryRunsTheScopeAgain) {
    registerReporter({"Retry"});
    int runs = 0;
    const int result = guarded("Solver.solve", [&] {
        if (++runs == 1) throw VtError(vtErrBadArgument, "solve", "Not yet.");
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(scripted_reporter::reports().size(), 1u);
    EXPECT_EQ(ends, 0);
}

TEST_F(ErrorCaptureTest, AnyOtherActionEndsTheProgram) {
    for (const char* action : {"", "Cancel", "retry", "RetryNext "}) {
        scripted_reporter::reset();
        registerReporter({action});
        ends = 0;
        EXPECT_THROW(guarded("Solver.solve", [&] {
            throw VtError(vtErrBadArgument, "solve", "Bad.");
        }), ProgramEnded) << '"' << action << '"';
        EXPECT_EQ(ends, 1) << '"' << action << '"';
    }
}

TEST_F(ErrorCaptureTest, AFailingReportIsAnErrorOfTheEnclosingScope) {
    registerReporter({scripted_reporter::kFailReport, "RetryNext"});
    bool innerCarriedOn = false;
    const std::string outer = guarded("Outer.run", [&] {
        guarded("Inner.run", [] { throw VtError(vtErrBadArgument, "run", "Bad."); });
        innerCarriedOn = true;
        return std::string("finished");
    });
    EXPECT_FALSE(innerCarriedOn);
    EXPECT_EQ(outer, "");
    ASSERT_EQ(scripted_reporter::reports().size(), 2u);
    EXPECT_EQ(scripted_reporter::reports()[0].theModule, "Inner");
    EXPECT_EQ(scripted_reporter::reports()[1].theModule, "Outer");
    EXPECT_EQ(scripted_reporter::reports()[1].theDescription, "The report could not be made.");
    EXPECT_EQ(ends, 0);
}

TEST_F(ErrorCaptureTest, ContextTextListsLocalsMembersGlobalsAndParameters) {
    registerReporter({"RetryNext"});
    const Gauge gauge;
    const int count = 3;
    const std::string label = "wing";
    guarded(Procedure("Gauge.read")
                .locals([&](VariableDump& d) { d.add("count", count); })
                .parameters([&](VariableDump& d) { d.add("label", label).external("ls"); }),
            gauge, [] { throw VtError(vtErrBadArgument, "read", "Bad."); });
    ASSERT_EQ(scripted_reporter::reports().size(), 1u);
    EXPECT_EQ(scripted_reporter::reports()[0].theContext,
              "<Variables>\r\n<LocalVariables>\r\n    <count>3</count>\r\n</LocalVariables>\r\n"
              "<ModuleVariables>\r\n    <reading>2.5</reading>\r\n</ModuleVariables>\r\n"
              "<GlobalVariables>\r\n" + wdrGlobalVariables() + "</GlobalVariables>\r\n</Variables>\r\n"
              "<Parameters>\r\n    <label>wing</label>\r\n<ls>{Cannot dump external UDTs}</ls></Parameters>");
}

TEST_F(ErrorCaptureTest, AModuleScopeDumpsTheModuleVariables) {
    registerReporter({"RetryNext", "RetryNext"});
    const int counter = 7;
    auto moduleDump = [&] { return VariableDump().add("counter", counter).text(); };
    guarded("Functions.next", moduleDump, [] { throw VtError(vtErrOverflow, "next", "Overflow"); });
    guarded("Paths.join", [] { throw VtError(vtErrBadArgument, "join", "Bad."); });
    ASSERT_EQ(scripted_reporter::reports().size(), 2u);
    const auto moduleText = [](const std::string& context) {
        const std::size_t begin = context.find("<ModuleVariables>\r\n") + 19;
        return context.substr(begin, context.find("</ModuleVariables>") - begin);
    };
    EXPECT_EQ(moduleText(scripted_reporter::reports()[0].theContext), "    <counter>7</counter>\r\n");
    EXPECT_EQ(moduleText(scripted_reporter::reports()[1].theContext), "{None}");
}

TEST_F(ErrorCaptureTest, GlobalVariablesListUnitsProgramObjectsAndTheCapturedError) {
    errorCaptureState() = {"", true, 13, "Type mismatch", 40, "parse"};
    setUserUnitsDump([](VariableDump& d) { d.add("user_units", "Metric"); });
    const std::string withUnits = wdrGlobalVariables();
    setUserUnitsDump({});
    EXPECT_EQ(withUnits,
              "    <user_units>Metric</user_units>\r\n"
              "<sf>{Cannot dump external UDTs}</sf><Msg>{Cannot dump external UDTs}</Msg>"
              "<theApp>{Cannot dump external UDTs}</theApp>"
              "    <wdrComponentID></wdrComponentID>\r\n    <wdrHasInitialised>True</wdrHasInitialised>\r\n"
              "    <wdrErrorNumber>13</wdrErrorNumber>\r\n    <wdrErrorDescription>Type mismatch</wdrErrorDescription>\r\n"
              "    <wdrErrorLine>40</wdrErrorLine>\r\n    <wdrErrorSource>parse</wdrErrorSource>\r\n");
}

TEST_F(ErrorCaptureTest, OtherExceptionsAreReportedWithTheRuntimeNumbers) {
    struct Case { std::function<void()> raise; std::int32_t number; std::string description; };
    const Case cases[] = {
        {[] { throw std::out_of_range("index 5"); }, vtErrSubscriptOutOfRange, "index 5"},
        {[] { throw std::overflow_error("too big"); }, vtErrOverflow, "too big"},
        {[] { throw std::bad_alloc(); }, vtErrOutOfMemory, "Out of memory"},
        {[] { throw std::logic_error("broken"); }, vtErrInternal, "broken"},
    };
    registerReporter({"RetryNext", "RetryNext", "RetryNext", "RetryNext"});
    for (const Case& c : cases) guarded("M.p", c.raise);
    ASSERT_EQ(scripted_reporter::reports().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(scripted_reporter::reports()[i].ErrorCode, cases[i].number);
        EXPECT_EQ(scripted_reporter::reports()[i].theDescription, cases[i].description);
        EXPECT_EQ(scripted_reporter::reports()[i].theLineNumber, 0);
    }
}

TEST_F(ErrorCaptureTest, WithoutAReporterTheApplicationErrorBoxShowsThenTheEnd) {
    struct Case { std::string description; std::string lastLine; };
    const Case cases[] = {
        {"The matrix is singular.", "The matrix is singular. (-2147221403)"},
        {"", " (-2147221403)"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        ends = 0;
        const int line = __LINE__ + 2;   // the throw site, outside the macro below
        auto solve = [&] {
            throw VtError(vtErrSingularMatrix, "Solve3x3", c.description);
        };
        EXPECT_THROW(guarded("Macros.solve", solve), ProgramEnded);
        EXPECT_EQ(ends, 1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        const ui::MessageBoxRequest& box = boxes.shown()[0];
        EXPECT_EQ(box.title, "Application Error");
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        EXPECT_EQ(box.buttons, ui::Buttons::OK);
        EXPECT_EQ(box.text, "Vantrel has encountered a problem. We are sorry for the inconvenience.\r\n\r\n"
                            "Module: Macros\r\nProcedure: solve\r\nLine Number: " + std::to_string(line) +
                            "\r\n\r\n" + c.lastLine);
    }
}

TEST_F(ErrorCaptureTest, RecoveryCopiesAreWrittenAndNamedBeforeTheEnd) {
    std::vector<std::string> events;
    setEndHook([&] { events.push_back("end"); });
    RecoveryRegistration open = registerRecoveryCopy([&] {
        events.push_back("copy");
        return std::string("/designs/plane (recovered).dxf");
    });
    RecoveryRegistration failing = registerRecoveryCopy([]() -> std::string {
        throw VtError(vtErrPathFileAccess, "save", "The folder /ro is read-only.");
    });
    {
        RecoveryRegistration closed = registerRecoveryCopy([&] {
            events.push_back("closed design");
            return std::string("/x");
        });
    }
    EXPECT_THROW(guarded("M.p", [] { throw VtError(vtErrBadArgument, "p", "Bad."); }), ProgramEnded);
    EXPECT_EQ(events, (std::vector<std::string>{"copy", "end"}));
    ASSERT_EQ(boxes.shown().size(), 2u);   // Application Error, then the recovery message
    const std::string& text = boxes.shown()[1].text;
    EXPECT_NE(text.find("/designs/plane (recovered).dxf"), std::string::npos) << text;
    EXPECT_NE(text.find("The folder /ro is read-only."), std::string::npos) << text;
}

TEST_F(ErrorCaptureTest, NoRecoveryMessageWithoutOpenDesigns) {
    EXPECT_THROW(guarded("M.p", [] { throw VtError(vtErrBadArgument, "p", "Bad."); }), ProgramEnded);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST(RecoveryCopyPathTest, BesideTheDesignOrInTheUserDataFolder) {
    testing_support::TempFolder folder;
    const std::string design = (folder.path() / "plane.dxf").string();
    EXPECT_EQ(recoveryCopyPath(design), (folder.path() / "plane (recovered).dxf").string());
    // claimed as it is chosen: another program ending now takes the next name
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "plane (recovered).dxf"));
    EXPECT_EQ(recoveryCopyPath(design), (folder.path() / "plane (recovered 2).dxf").string());
    // a design's name as long as names go: its copy's name is cut to fit
    const std::string longest(251, 'n');
    EXPECT_EQ(recoveryCopyPath((folder.path() / (longest + ".dxf")).string()),
              (folder.path() / (longest.substr(0, 239) + " (recovered).dxf")).string());

    testing_support::TempFolder data;
    const testing_support::WithEnvironmentVariable dataHome("XDG_DATA_HOME", data.path().string());
    EXPECT_EQ(recoveryCopyPath(""), (data.path() / "vantrel" / "Untitled (recovered).dxf").string());
    EXPECT_EQ(recoveryCopyPath("/no/such/folder/plane.dxf"), (data.path() / "vantrel" / "plane (recovered).dxf").string());
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "vantrel"));
}
