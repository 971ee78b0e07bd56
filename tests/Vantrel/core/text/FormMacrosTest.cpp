#include "core/text/FormMacros.h"
#include "core/text/NumberText.h"
#include "ui/MessageBoxRecorder.h"

#include "WithLocale.h"

#include <gtest/gtest.h>

#include <string>

using namespace FormMacros;

namespace {

struct TextBox : ITextBox {
    std::string value;
    std::string text() const override { return value; }
    void setText(const std::string& text) override { value = text; }
};

struct Label : ICaption {
    std::string value;
    std::string caption() const override { return value; }
    void setCaption(const std::string& caption) override { value = caption; }
};

class FormMacrosTest : public testing::Test {
protected:
    testing_support::WithLocale locale{"en_US"};
    ui::MessageBoxRecorder boxes;
    TextBox box;
    Label label;
};

}  // namespace

TEST_F(FormMacrosTest, SplitsANumberFromTheUnitAfterIt) {
    struct Case {
        const char* text;
        bool found;
        double value;
        const char* units;
    };
    const Case cases[] = {
        {"12 ft", true, 12, "ft"},
        {"12ft", true, 12, "ft"},
        {"  42  ", true, 42, ""},
        {"3.5", true, 3.5, ""},
        {"1e-3 m", true, 0.001, "m"},
        {"1e3 m", true, 1000, "m"},
        {"5e", true, 5, "e"},
        {"12\xC2\xA0" "ft", true, 12, "ft"},   // a no-break space splits like a space
        {"-2.5 km/hr", true, -2.5, "km/hr"},
        {"1,234.5 lbm", true, 1234.5, "lbm"},
        {"7 ft - 2", true, 7, "ft - 2"},
        {"ft", false, 0, ""},
        {"", false, 0, ""},
        {"e", false, 0, ""},
        {" \xC2\xA0 ", false, 0, ""},
    };
    for (const Case& c : cases) {
        double value = -1;
        std::string units = "old";
        EXPECT_EQ(parseValueString(c.text, value, units), c.found) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(units, c.units) << '"' << c.text << '"';
    }
    // A number part that does not read leaves the value as it was.
    double value = 99;
    std::string units;
    EXPECT_TRUE(parseValueString("1-2 ft", value, units));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(units, "ft");
}

TEST_F(FormMacrosTest, TidiesTheBoxAndMovesACompatibleUnitIntoTheLabel) {
    struct Case {
        const char* typed;
        const char* box;
        const char* label;   ///< the label starts as "ft"
    };
    const Case cases[] = {
        {"  42  ", "42.", "ft"},
        {"42 in", "42.", "in"},
        {"1e3 mm", "1,000.", "mm"},
        {"12.34567m", "12.35", "m"},
        {"", "0.0", "ft"},
        {"abc", "0.0", "ft"},
        {"1-2 ft", "0.0", "ft"},
    };
    for (const Case& c : cases) {
        box.value = c.typed;
        label.value = "ft";
        EXPECT_TRUE(parseEntryString(box, label, "m")) << c.typed;
        EXPECT_EQ(box.value, c.box) << c.typed;
        EXPECT_EQ(label.value, c.label) << c.typed;
    }
    EXPECT_TRUE(boxes.shown().empty());
    // The pair now reads as 42 inches.
    box.value = "42 in";
    label.value = "ft";
    parseEntryString(box, label, "m");
    EXPECT_DOUBLE_EQ(getEntry(box, label, 5.0, "m"), 42 * 0.0254);
}

TEST_F(FormMacrosTest, RefusesAUnitThatDoesNotConvert) {
    for (const char* typed : {"42 kg", "42 xyz", "42 Hz"}) {
        box.value = typed;
        label.value = "ft";
        boxes.clear();
        EXPECT_FALSE(parseEntryString(box, label, "m")) << typed;
        EXPECT_EQ(box.value, "42.");
        EXPECT_EQ(label.value, "ft");
        ASSERT_EQ(boxes.shown().size(), 1u);
        const std::string unit = std::string(typed).substr(3);
        EXPECT_EQ(boxes.shown()[0].text, "Can't convert units of type '" + unit + "' to desired type 'm'");
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
        EXPECT_EQ(boxes.shown()[0].buttons, ui::Buttons::OK);
    }
    // Fuel consumption: a typed mass per force per time converts.
    box.value = "0.5 lbm/lb/hr";
    EXPECT_TRUE(parseEntryString(box, label, "kg/N/s"));
    EXPECT_EQ(label.value, "lbm/lb/hr");
}

TEST_F(FormMacrosTest, SetEntryShowsTheValueInTheUsersUnit) {
    setEntry(box, label, 1.0, "m", "ft");
    EXPECT_EQ(box.value, Macros::formatNumber(1 / 0.3048));
    EXPECT_EQ(box.value, "3.281");
    EXPECT_EQ(label.value, "ft");
    setEntry(box, label, 300.0, "K", "F");
    EXPECT_EQ(box.value, "80.33");
    EXPECT_EQ(label.value, "F");
}

TEST_F(FormMacrosTest, UntouchedEntryKeepsTheModelsExactValue) {
    struct Case {
        double data;
        const char* internal;
        const char* user;
    };
    const Case cases[] = {
        {1.2345678901, "m", "ft"}, {69.4444444, "m/s", "knots"}, {0.0123456789, "rad", "deg"},
        {123456.789, "kg", "lbm"}, {288.15, "K", "F"},           {1e-9, "m", "in"},
    };
    for (const Case& c : cases) {
        setEntry(box, label, c.data, c.internal, c.user);
        // Tabbing through the box leaves it as it was.
        parseEntryString(box, label, c.internal);
        EXPECT_EQ(getEntry(box, label, c.data, c.internal), c.data) << c.data << ' ' << c.user;
    }
    // An edited box gives the typed value.
    setEntry(box, label, 1.2345678901, "m", "ft");
    box.value = "10";
    parseEntryString(box, label, "m");
    EXPECT_DOUBLE_EQ(getEntry(box, label, 1.2345678901, "m"), 3.048);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FormMacrosTest, AnEntryWhoseUnitDoesNotConvertNeverGivesNaN) {
    setEntry(box, label, 2.5, "m", "kg");
    EXPECT_EQ(box.value, "0.0");
    EXPECT_EQ(getEntry(box, label, 2.5, "m"), 2.5);
    box.value = "7";
    EXPECT_EQ(getEntry(box, label, 2.5, "m"), 2.5);
}
