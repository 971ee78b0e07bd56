#include "OwnError.h"
#include "OwnErrorBoxes.h"
#include "ResStrings.h"
#include "StringTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace faultwell;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "FaultwellTest";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace

TEST(StringTableTest, TextsKeepTheirExactWordingAndBlanks) {
    struct Case { int number; const char* text; };
    const Case cases[] = {
        {101, "Please provide a contact name and email address.  These details will be used to contact you "
              "regarding this issue and will not be used for any other purpose."},
        {104, "Please provide as much information as you can detailing the events leading to this error.  "},
        {115, "&Close"},
        {126, "Unexpected Error"},
        {141, "Version"},
        {149, "Error Report "},
        {157, "  The status of this error may have changed since then."},
        {171, "Please do not edit this part"},
    };
    for (const Case& c : cases) EXPECT_EQ(LS(c.number), c.text) << c.number;
}

TEST(StringTableTest, ANumberWithoutTextFailsThroughTheOwnErrorBlock) {
    for (const int number : {100, 172, 0, 40000}) {
        ui::MessageBoxRecorder boxes;
        expectOwnError([&] { LS(number); });
        ASSERT_EQ(boxes.shown().size(), 1u) << number;
        EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(ownErrorPlaces(boxes), std::vector<std::string>{"Module: modMain\r\nProcedure: LS"});
    }
    ui::MessageBoxRecorder boxes;
    expectOwnError([] { LS(172); });
    EXPECT_TRUE(boxes.shown()[0].text.starts_with(" has encountered a problem. We are sorry for the "
                                                  "inconvenience.\r\n\r\nModule: modMain\r\n"));
    EXPECT_TRUE(boxes.shown()[0].text.ends_with("\r\n\r\nResource with identifier '172' not found (326)"));
}

TEST(StringTableTest, TheOwnErrorBoxNamesModuleProcedureAndLine) {
    const CurrentError failure{13, "x", "Type mismatch", 120};
    EXPECT_EQ(ownErrorText("Transfer", "GetURL", failure),
              " has encountered a problem. We are sorry for the inconvenience.\r\n\r\n"
              "Module: Transfer\r\nProcedure: GetURL\r\nLine Number: 120\r\n\r\nType mismatch (13)");
}

TEST(StringTableTest, MarkersAreFilledByPosition) {
    struct Case { std::string text; std::vector<std::string> values; std::string expected; };
    const Case cases[] = {
        {LS(150), {"5", "Bad file"}, "Error 5 - Bad file returned when attempting to open a mail session"},
        {LS(145), {"/var/log/x.log"},
         "Error details could not be written to the error log file '/var/log/x.log'.  Error details will be "
         "copied to the clipboard."},
        {"no markers here", {"a"}, "no markers here"},
        {"%1%, %2%, %3%", {"a", "b"}, "a, b, "},
        {"%1% and %1%", {"x"}, "x and x"},
        {"<%1%>", {"%1%"}, "<%1%>"},
        {"100% sure", {"a"}, "100% sure"},
        {"%2%%1%", {"a", "b"}, "ba"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseForParameters(c.text, c.values), c.expected) << c.text;
}

TEST(StringTableTest, AMarkerBelowOneFailsThroughTheOwnErrorBlock) {
    for (const char* text : {"%0%", "a%%b", "%x%"}) {
        ui::MessageBoxRecorder boxes;
        expectOwnError([&] { ParseForParameters(text, {"v"}); });
        EXPECT_EQ(ownErrorPlaces(boxes), std::vector<std::string>{"Module: modMain\r\nProcedure: ParseForParameters"})
            << text;
    }
}

TEST(StringTableTest, WindowsTakeTheirTextsByNumber) {
    application();
    QDialog window;
    window.setWindowTitle("title");
    window.setProperty(kTextNumberProperty, "126");
    auto* yes = new QPushButton("yes", &window);
    yes->setProperty(kTextNumberProperty, " 133 ");
    auto* close = new QPushButton("close", &window);
    close->setProperty(kTextNumberProperty, "115");
    auto* plain = new QLabel("design caption", &window);
    plain->setProperty(kTextNumberProperty, "abc");
    auto* hinted = new QCheckBox("check", &window);
    hinted->setToolTip("120");
    auto* badTip = new QLabel("label", &window);
    badTip->setToolTip("999");
    LoadResStrings(window);
    EXPECT_EQ(window.windowTitle(), "Unexpected Error");
    EXPECT_EQ(yes->text(), "Yes, &Send Error Report");
    EXPECT_EQ(close->text(), "&Close");
    EXPECT_EQ(plain->text(), "design caption");
    EXPECT_EQ(hinted->toolTip(), "Use a proxy server");
    EXPECT_EQ(badTip->toolTip(), "999");   // a tool tip that fails stays, and the walk goes on
}

TEST(StringTableTest, AWidgetWithoutCaptionEndsTheWalk) {
    application();
    QDialog window;
    auto* first = new QLabel("first", &window);
    first->setProperty(kTextNumberProperty, "121");
    auto* box = new QLineEdit(&window);
    box->setProperty(kTextNumberProperty, "122");
    auto* after = new QLabel("after", &window);
    after->setProperty(kTextNumberProperty, "123");
    ui::MessageBoxRecorder boxes;
    expectOwnError([&] { LoadResStrings(window); });
    EXPECT_EQ(first->text(), "Server:");
    EXPECT_EQ(after->text(), "after");
    EXPECT_EQ(ownErrorPlaces(boxes), std::vector<std::string>{"Module: modMain\r\nProcedure: LoadResStrings"});
}
