#include "core/errors/VariableDump.h"

#include "WithLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

struct Wing {};

// A collection that fails while it is enumerated.
struct FailingRange {
    const int* begin() const { throw VtError(vtErrBadArgument, "FailingRange", "cannot enumerate"); }
    const int* end() const { return nullptr; }
};

class VariableDumpTest : public ::testing::Test {
private:
    testing_support::WithLocale m_locale{"C"};
};

}  // namespace

TEST_F(VariableDumpTest, ValuesAsTagLines) {
    const double grid[] = {1, 2, 3, 4};
    const double cube[] = {0};
    const std::shared_ptr<Wing> noWing;
    const auto wing = std::make_shared<Wing>();
    const std::shared_ptr<Wing> wings[] = {nullptr, wing};
    const std::vector<std::string> names{"a", "b"};
    struct Case { const char* what; std::string text; std::string expected; };
    const Case cases[] = {
        {"double", wdrFormatVariable("X", 0.5), "    <X>0.5</X>\r\n"},
        {"double, 15 digits", wdrFormatVariable("X", 1.0 / 3.0), "    <X>0.333333333333333</X>\r\n"},
        {"double, exponent", wdrFormatVariable("X", 1e20), "    <X>1E+20</X>\r\n"},
        {"single, 7 digits", wdrFormatVariable("f", 0.1f), "    <f>0.1</f>\r\n"},
        {"integer", wdrFormatVariable("n", -266), "    <n>-266</n>\r\n"},
        {"Boolean", wdrFormatVariable("b", true) + wdrFormatVariable("b", false, 0),
         "    <b>True</b>\r\n<b>False</b>\r\n"},
        {"text with NUL", wdrFormatVariable("s", std::string("A\0B", 3)), "    <s>A{Null}B</s>\r\n"},
        {"empty text", wdrFormatVariable("s", ""), "    <s></s>\r\n"},
        {"text is not escaped", wdrFormatVariable("s", "<a>\r\nb"), "    <s><a>\r\nb</s>\r\n"},
        {"empty", wdrFormatVariable("v", vtEmpty), "    <v>{Empty}</v>\r\n"},
        {"null", wdrFormatVariable("v", vtNull), "    <v>{Null}</v>\r\n"},
        {"unset optional", wdrFormatVariable("v", std::optional<int>()), "    <v>{Empty}</v>\r\n"},
        {"no object", wdrFormatVariable("o", noWing), "    <o>{Nothing}</o>\r\n"},
        {"object", wdrFormatVariable("o", wing), "    <o>{Wing}</o>\r\n"},
        {"array", wdrFormatVariable("pts", std::vector<double>{1, 2}),
         "    <pts>\r\n      <pts Index=\"0\">1</pts>\r\n      <pts Index=\"1\">2</pts>\r\n    </pts>\r\n"},
        {"array never sized", wdrFormatVariable("pts", std::vector<double>{}),
         "    <pts>\r\n{UnInitialised Array}    </pts>\r\n"},
        {"two dimensions, second index fastest",
         wdrFormatVariable("m", ArrayDump<double>{grid, {{0, 1}, {1, 2}}}, 0),
         "<m>\r\n  <m Index=\"0,1\">1</m>\r\n  <m Index=\"0,2\">2</m>\r\n"
         "  <m Index=\"1,1\">3</m>\r\n  <m Index=\"1,2\">4</m>\r\n</m>\r\n"},
        {"four dimensions", wdrFormatVariable("c", ArrayDump<double>{cube, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, 0),
         "<c>\r\n{Dump truncated at 4 dimensions}</c>\r\n"},
        {"array of objects keeps the whole name", wdrFormatVariable("ls", ArrayDump<std::shared_ptr<Wing>>{wings, {{1, 2}}}, 0),
         "<ls>\r\n  <ls Index=\"1\">{Nothing}</ls Index=\"1\">\r\n  <ls Index=\"2\">{Wing}</ls Index=\"2\">\r\n</ls>\r\n"},
        {"collection", wdrFormatVariable("c", asCollection(names)),
         "    <c>\r\n      <c[1]>a</c[1]>\r\n      <c[2]>b</c[2]>\r\n    </c>\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST_F(VariableDumpTest, NumbersFollowTheUserLocale) {
    const testing_support::WithLocale german("de_DE");
    EXPECT_EQ(wdrFormatVariable("X", 1234.5), "    <X>1234,5</X>\r\n");
}

TEST_F(VariableDumpTest, AFailingValueBecomesANoteAndSpoilsOnlyItself) {
    const FailingRange failing;
    EXPECT_EQ(wdrFormatVariable("r", asCollection(failing)),
              "{Error " + std::to_string(vtErrBadArgument) + " formatting for output}");

    const std::vector<std::shared_ptr<FailingRange>> members{std::make_shared<FailingRange>()};
    EXPECT_EQ(wdrFormatVariable("c", asCollection(members), 0),
              "<c>\r\n{Error " + std::to_string(vtErrBadArgument) + " formatting for output}</c>\r\n");
}

TEST_F(VariableDumpTest, SectionsListEntriesOrNone) {
    EXPECT_EQ(VariableDump().text(), "{None}");
    EXPECT_EQ(VariableDump().add("i", 3).external("ls").add("s", "x").text(),
              "    <i>3</i>\r\n<ls>{Cannot dump external UDTs}</ls>    <s>x</s>\r\n");
}

TEST_F(VariableDumpTest, ContextTextLayout) {
    EXPECT_EQ(contextText("{None}", "    <a>1</a>\r\n", "G", "{None}"),
              "<Variables>\r\n<LocalVariables>\r\n{None}</LocalVariables>\r\n"
              "<ModuleVariables>\r\n    <a>1</a>\r\n</ModuleVariables>\r\n"
              "<GlobalVariables>\r\nG</GlobalVariables>\r\n</Variables>\r\n"
              "<Parameters>\r\n{None}</Parameters>");
}
