/*
 * Checks which rows the pane builds for a selection and what they show: the rows of one entity,
 * the common rows of several, and how differing values merge into one text. A test sets up the
 * entities first and selects them afterwards, since the rows are filled from the entities at
 * selection; changing an entity directly calls for a new select. Captions are compared as one
 * ordered list with section headers in brackets. The last test needs no pane and calls the text
 * conversions directly.
 */
#include "PaneFixture.h"

#include "cadwindow/EntityValueTexts.h"
#include "cad/view/Palette.h"

#include <numbers>

namespace {

using namespace EntityValueTexts;

// The order counts as much as the names, because the tests compare complete caption lists. Rows
// shared by the tested kinds of entity are kept here, so a new general row is added in one place.
const std::vector<std::string> kGeneral{"Type", "Handle", "Label", "Layer", "Extrusion", "Thickness", "Visible", "Length", "Area"};
const std::vector<std::string> kPen{"Pen Color", "Pen Width", "Pen Style", "LineType Scale", "Line Weight"};

// Joins the parts in the order given. A header is passed as a part with a single string, which
// lets it stand between the shared lists.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(PaneTest, OneLineListsItsNineteenRowsInOrder) {
    cad::Entity& line = add(cad::LineData{{0, 0, 0}, {3, 4, 0}});
    select({&line});
    // Nineteen is 3 headers + 9 general rows + 5 pen rows + 2 points.
    EXPECT_EQ(captions(), join({{"[General]"}, kGeneral, {"[Pen]"}, kPen, {"[Misc]", "Start Point", "End Point"}}));
    EXPECT_EQ(shown("Type"), "CADLINE");
    EXPECT_EQ(shown("Handle"), line.handleText());
    EXPECT_EQ(shown("Visible"), "Normal");
    EXPECT_EQ(shown("Start Point"), "(0.0 , 0.0)");
    // What identifies the entity or is computed from its shape cannot be typed over, while the
    // label can.
    EXPECT_TRUE(grid.find("Type")->locked());
    EXPECT_TRUE(grid.find("Length")->locked());
    EXPECT_FALSE(grid.find("Label")->locked());
    EXPECT_EQ(grid.find("Start Point")->kind(), ui::PropertyKind::Custom);
    EXPECT_EQ(grid.find("General")->headerColor(), QColor(192, 192, 255));
    // the choice lists keep the caller's order
    EXPECT_EQ(grid.find("Visible")->listItems(), (QStringList{"Normal", "Dotted", "Invisible"}));
    EXPECT_EQ(grid.find("Pen Style")->listItems().first(), "ByLayer");
}

TEST_F(PaneTest, TheLayerListMarksFrozenAndLockedLayers) {
    cad::Entity& line = add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    // The layers get their marks before the selection, so that the list is built with them.
    for (const char* name : {"OPEN", "ICE", "VAULT", "BOTH"}) doc.layers().add(name);
    doc.layers().change("ICE").frozen = true;
    doc.layers().change("VAULT").locked = 1;
    doc.layers().change("BOTH").frozen = true;
    doc.layers().change("BOTH").locked = 1;
    select({&line});
    const ui::PropertyRow* layers = grid.find("Layer");
    ASSERT_NE(layers, nullptr);
    // Layer 0 is in the list although the test never adds it.
    EXPECT_EQ(layers->listItemNote("0"), "");
    EXPECT_EQ(layers->listItemNote("OPEN"), "");
    EXPECT_EQ(layers->listItemNote("ICE"), "frozen");
    EXPECT_EQ(layers->listItemNote("VAULT"), "locked");
    EXPECT_EQ(layers->listItemNote("BOTH"), "frozen, locked");
    EXPECT_TRUE(layers->listItems().contains("BOTH"));   // the names themselves stay plain
}

TEST_F(PaneTest, MixedSelectionsKeepTheCommonRowsInTheFirstEntitysOrder) {
    cad::Entity& line = add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    cad::Entity& circle = add(cad::CircleData{{0, 0, 0}, 1.0});
    select({&line, &circle});
    // The circle's own sections vanish as a whole, headers included, because the line shares none
    // of their rows. Length and Area belong to the general rows and stay.
    EXPECT_EQ(captions(), join({{"[General]"}, kGeneral, {"[Pen]"}, kPen}));
    EXPECT_EQ(shown("Type"), "Varies");
    EXPECT_EQ(shown("Handle"), "Varies");
    EXPECT_EQ(shown("Layer"), "0");

    cad::Entity& arc = add(cad::ArcData{{0, 0, 0}, 2.5, std::numbers::pi / 2, std::numbers::pi});
    select({&arc, &circle});
    // The arc leads, so its order is used, but its start and end angles are missing because the
    // circle has none.
    EXPECT_EQ(captions(), join({{"[General]"}, kGeneral, {"[Pen]"}, kPen,
                                {"[Fill]", "Fill Mode", "Fill Color", "Fill Back Color", "Hatch Scale", "Hatch Block", "[Misc]",
                                 "Center Point", "Radius"}}));
    EXPECT_EQ(shown("Radius"), "Varies");

    select({&arc});
    // The entity holds pi / 2 in radians and the row shows degrees with two decimals, whereas
    // lengths get four.
    EXPECT_EQ(shown("Start Angle"), "90.00");
    EXPECT_EQ(shown("Radius"), "2.5000");

    // an entity the pane has no rows for shows the general ones
    cad::Entity& point = add(cad::PointData{{1, 1, 0}});
    select({&point});
    EXPECT_EQ(captions(), join({{"[General]"}, kGeneral, {"[Pen]"}, kPen}));

    // An empty selection leaves no headers behind either.
    select({});
    EXPECT_TRUE(captions().empty());
}

TEST_F(PaneTest, MergingValues) {
    cad::Entity& a = add(cad::LineData{}, "A");
    cad::Entity& b = add(cad::LineData{}, "B");
    cad::Entity& c = add(cad::LineData{}, "A");
    a.changeCommon().color = 1;
    b.changeCommon().color = 5;
    b.changeCommon().label = "x";
    select({&a, &b, &c});
    EXPECT_EQ(shown("Layer"), "Varies");   // and stays so though the third is on A again
    const ui::PropertyRow* color = grid.find("Pen Color");
    EXPECT_EQ(color->valueData(), "1");    // the first entity's colour stays
    const QColor red = cad::paletteColor(1);
    EXPECT_EQ(color->value().toLongLong(), red.red() | (red.green() << 8) | (red.blue() << 16));
    // The model counts headers as rows: General is 0, its nine rows are 1 to 9, Pen is 10, and so
    // Pen Color is 11. Column 1 holds the value. A row added above Pen Color shifts this index and
    // those below.
    EXPECT_EQ(grid.model()->index(11, 1).data().toString(), "1");   // shown through the pane
    EXPECT_TRUE(grid.model()->index(11, 1).data(Qt::DecorationRole).value<QColor>().isValid());

    // by layer and by block show their index and no swatch of a colour they do not have
    for (int byWhat : {0, 256}) {
        a.changeCommon().color = byWhat;
        select({&a});
        EXPECT_EQ(grid.find("Pen Color")->valueData(), QString::number(byWhat));
        EXPECT_EQ(grid.model()->index(11, 1).data().toString(), QString::number(byWhat));
        EXPECT_FALSE(grid.model()->index(11, 1).data(Qt::DecorationRole).isValid()) << byWhat;
    }

    // The merge runs through the selection from first to last, so the same two entities can give
    // different texts when their order is swapped.
    select({&a, &b});
    EXPECT_EQ(shown("Label"), "x");        // an empty text does not fill a row
    select({&b, &a});
    EXPECT_EQ(shown("Label"), "Varies");   // but follows a text as a different one

    cad::PolylineData open{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}};
    cad::PolylineData closed = open;
    closed.flag = 1;
    cad::Entity& p1 = add(open);
    cad::Entity& p2 = add(closed);
    select({&p1, &p2});
    // A yes/no row has no way to show Varies, so open followed by closed simply reads as closed.
    EXPECT_EQ(grid.find("Closed")->value(), QVariant(true));   // the last polyline decides
    EXPECT_EQ(grid.find("Closed")->kind(), ui::PropertyKind::YesNo);
}

// A colour number past the palette, or past 16 bits, shows the swatch the drawing paints it
// with and its number: a click on such an entity once ended the program.
TEST_F(PaneTest, AColourPastThePaletteShowsAsItIsPainted) {
    cad::Entity& line = add(cad::LineData{});
    // The lowest int is written as a subtraction because 2147483648 does not fit an int: its
    // negation would have a wider type, and the list could no longer be deduced as one of ints.
    for (int number : {300, 32768, -2147483647 - 1, 2147483647}) {
        line.changeCommon().color = number;
        select({&line});
        const ui::PropertyRow* color = grid.find("Pen Color");
        EXPECT_EQ(color->valueData(), QString::number(number));
        const QColor painted = cad::paletteColor(number);
        // Compared with the palette function itself, so the test asks for agreement with it and
        // does not fix which colour such a number gets.
        EXPECT_EQ(color->value().toLongLong(), painted.red() | (painted.green() << 8) | (painted.blue() << 16)) << number;
    }
}

TEST_F(PaneTest, CodesShowAsTheirTexts) {
    struct Case {
        int horJustify, verJustify, flag;
        const char *horizontal, *vertical, *direction;
    };
    // The last case has flag 6 = 2 + 4 and shows both words joined. Flag 1 has neither bit, so its
    // direction is empty.
    for (const Case& c : {Case{6, 24, 4, "Center", "BaseLine", "Upside Down"}, Case{1, 100, 1, "Left", "Center", ""},
                          Case{2, 7, 6, "Right", "Top", "Backwards/Upside Down"}}) {
        cad::TextData data;
        data.horJustify = c.horJustify;
        data.verJustify = c.verJustify;
        data.flag = c.flag;
        cad::Entity& t = add(data);
        select({&t});
        EXPECT_EQ(shown("Horiz Justify"), c.horizontal) << c.horJustify;   // a value not in the list shows the first
        EXPECT_EQ(shown("Vert Justify"), c.vertical) << c.verJustify;
        EXPECT_EQ(shown("Direction"), c.direction) << c.flag;
    }

    cad::DimensionData dim;
    dim.dimType = 1;
    cad::Entity& d = add(dim);
    select({&d});
    // The row shows the bare number and not a name, and it is locked against typing.
    EXPECT_EQ(shown("Dimension Type"), "1");
    EXPECT_TRUE(grid.find("Dimension Type")->locked());

    cad::ImageData image;
    image.display = 16;
    cad::Entity& i = add(image);
    select({&i});
    EXPECT_EQ(captions().back(), "Display");
    EXPECT_EQ(shown("Display"), "Nothing");
}

TEST(EntityValueTexts, CodesBothWays) {
    struct Case {
        std::int32_t code;
        const char* dimension;
    };
    // Dropping the 128 is not enough to find the name: 129 and 133 have names, but 128 has none,
    // while 0 is Rotated.
    for (const Case& c : {Case{129, "Aligned"}, Case{128, ""}, Case{2, ""}, Case{133, "Angular"}, Case{0, "Rotated"},
                          Case{3, "Diameter"}, Case{4, "Radius"}})
        EXPECT_EQ(getDimensionString(c.code), c.dimension) << c.code;
    // Turning a code into text and back must return the same code, or editing a row would store
    // something other than what it shows. Code 1 is left out because its text is empty.
    for (std::int32_t code : {0, 2, 4, 6}) EXPECT_EQ(directionCode(getDirectionString(code)), code);
    for (std::int32_t code : {0, 1, 2}) {
        EXPECT_EQ(splineCode(getSplineString(code)), code);
        EXPECT_EQ(highlightCode(getHighlightString(code)), code);
    }
    EXPECT_EQ(getDirectionString(1), "");
    EXPECT_FALSE(directionCode("Sideways"));
    // Takes radians and uses the same short pi as the conversion of typed angles.
    EXPECT_EQ(degreesText(3.14159265358979 / 2), "90.00");
    EXPECT_EQ(fixedText(2.5, 4), "2.5000");
}

}  // namespace
