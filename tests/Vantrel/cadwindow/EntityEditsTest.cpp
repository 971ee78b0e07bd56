/*
 * Drives the property pane the way a user does: a test adds entities to the drawing, selects them,
 * puts a value into a row through typing, a picker or a button, and then compares the entity, the
 * row's text, the command history and the undo state. The selection must come before the edit,
 * because the rows are looked up by caption in the grid it produced. The history keeps growing in
 * the shared host, so tests clear it before the edit they want to judge. Likewise the undo list is
 * cleared after the setup, so that it speaks for the edit alone. Some tests go on to save the
 * drawing and read it back, once through a foreign DXF reader.
 */
#include "PaneFixture.h"

#include "cad/dxf/DxfFormat.h"
#include "FileContents.h"
#include "PythonScript.h"
#include "cad/view/Palette.h"
#include "TempFolder.h"
#include "WithLocale.h"
#include "ui/FileDialogRecorder.h"
#include "ui/MessageBoxRecorder.h"
#include "cad/model/EditReach.h"

#include <numbers>
#include <utility>

namespace {

// The full report of one applied edit. Tests compare the entire history with it, so a second
// report or a stray prompt fails them as surely as a missing one.
const std::string kChanged = "\r\nEntity value changed.\r\n: ";

TEST_F(PaneTest, AnEditReachesEveryUnlockedEntityAsOneUndoStep) {
    cad::Entity& line = add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    cad::Entity& circle = add(cad::CircleData{{0, 0, 0}, 1.0});
    cad::Entity& text = add(cad::TextData{});
    cad::Entity& arc = add(cad::ArcData{{0, 0, 0}, 1.0, 0.0, 1.0}, "LOCKED");
    doc.layers().change("LOCKED").locked = 1;
    // Drops what the setup may have recorded. Only then does a single undo, followed by canUndo
    // being false, prove that three changed entities share one step.
    doc.clearUndo();
    select({&line, &circle, &text, &arc});

    type("Pen Width", QString("0.5"));
    for (cad::Entity* e : {&line, &circle, &text}) EXPECT_EQ(e->common().penWidth, 0.5);
    EXPECT_EQ(arc.common().penWidth, 0.0);
    // The locked arc is passed over without a word here, because other entities did change. The
    // message about locked layers is tested below with a selection that has nothing else to edit.
    EXPECT_EQ(host.history, kChanged);
    EXPECT_EQ(shown("Pen Width"), "0.5");

    ASSERT_TRUE(doc.undo());
    for (cad::Entity* e : {&line, &circle, &text}) EXPECT_EQ(e->common().penWidth, 0.0);
    EXPECT_FALSE(doc.canUndo());
}

TEST_F(PaneTest, ValuesConvertAsTheRowsShowThem) {
    cad::Entity& arc = add(cad::ArcData{{0, 0, 0}, 1.0, 0.0, 1.0});
    cad::Entity& insert = add(cad::InsertData{"B", {}, 1, 1, 1, 0});
    cad::Entity& poly = add(cad::PolylineData{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}});
    cad::Entity& text = add(cad::TextData{});

    select({&arc});
    type("Start Angle", QString("90"));
    EXPECT_EQ(std::get<double>(arc.property("StartAngle")), 1.570796326794895);   // 90 * 3.14159265358979 / 180, bit for bit
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Truncation would give 3
    // for the second, and rounding away from zero would give 3 for the first. The -1 shows that a
    // negative weight is accepted.
    for (auto [typed, stored] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}, std::pair{"-1", -1}}) {
        type("Line Weight", QString(typed));
        EXPECT_EQ(arc.common().lineWeight, stored) << typed;
    }
    type("Visible", QString("Dotted"));
    EXPECT_EQ(arc.common().highlight, 1);

    select({&insert});
    type("Rotation", QString("45"));
    // The comparison is exact, so the 15-digit pi has to stay as written: with std::numbers::pi
    // the product ends in a different double.
    EXPECT_EQ(std::get<double>(insert.property("rotation")), 45 * 3.14159265358979 / 180);

    select({&poly});
    type("Closed", true);
    // The flag comes back as a double although it is a whole-number code. std::get throws if the
    // variant holds another type, so the type is tested along with the value.
    EXPECT_EQ(std::get<double>(poly.property("flag")), 1);
    type("Closed", false);
    EXPECT_EQ(std::get<double>(poly.property("flag")), 0);
    type("Spline", QString("B-Spline"));
    EXPECT_EQ(std::get<double>(poly.property("splineFlag")), 2);

    select({&text});
    type("Horiz Justify", QString("Right"));
    EXPECT_EQ(std::get<double>(text.property("HorJustify")), 2);
    type("Direction", QString("Upside Down"));
    // The direction is made of bits: 4 alone is upside down, and together with 2 it makes 6, which
    // the pane shows as Backwards/Upside Down.
    EXPECT_EQ(std::get<double>(text.property("flag")), 4);
    type("Vert Justify", QString("Middle"));   // not in the list: the first value
    EXPECT_EQ(std::get<double>(text.property("VerJustify")), 0);
}

TEST_F(PaneTest, ImageSizeRowsFollowTheScale) {
    cad::ImageData data;
    data.pixelWidth = 100;
    data.pixelHeight = 50;
    data.imageScale = 0.1;
    cad::Entity& image = add(data);
    select({&image});
    type("Image Scale", QString("2"));
    EXPECT_EQ(std::get<double>(image.property("ImageScale")), 2.0);
    // The size rows are derived from pixels times scale, 100 * 2 and 50 * 2, and must be refreshed
    // by an edit made in a different row.
    EXPECT_EQ(shown("Width"), "200.0000");
    EXPECT_EQ(shown("Height"), "100.0000");

    cad::Entity& rect = add(cad::RectData{{}, 1.0, 1.0, 0.0});
    select({&image, &rect});
    // The rectangle has no scale, so that row drops out of the common ones, while Width stays
    // because both kinds have it.
    EXPECT_EQ(grid.find("Image Scale"), nullptr);
    type("Width", QString("50"));
    EXPECT_EQ(std::get<double>(rect.property("Width")), 50.0);
    // An image stores no width of its own that the row could set, so the width is turned back into
    // a scale: 50 / 100 pixels = 0.5. The height follows from the same scale, 50 pixels * 0.5 =
    // 25.
    EXPECT_EQ(std::get<double>(image.property("ImageScale")), 0.5);
    EXPECT_EQ(shown("Height"), "25.0000");
}

TEST_F(PaneTest, BadValuesChangeNothingAndSaySo) {
    cad::Entity& c1 = add(cad::CircleData{{0, 0, 0}, 1.0});
    cad::Entity& c2 = add(cad::CircleData{{0, 0, 0}, 1.0});
    cad::Entity& text = add(cad::TextData{});
    doc.clearUndo();
    select({&c1, &c2});
    struct Case {
        const char* caption;
        const char* typed;
    };
    // The cases fail for different reasons: text that is no number, a radius that is zero or
    // negative, a weight that is too large, a width that overflows a double, an extrusion with one
    // coordinate missing, and a point whose second coordinate is not a number.
    for (const Case& c : {Case{"Radius", "abc"}, Case{"Radius", "0"}, Case{"Radius", "-2"}, Case{"Line Weight", "40000"},
                          Case{"Pen Width", "1e999"}, Case{"Extrusion", "3"}, Case{"Center Point", "3,x"}}) {
        // Cleared for each case, so that the equality below sees the message of this value alone.
        host.history.clear();
        type(c.caption, QString(c.typed));
        EXPECT_EQ(host.history, std::string("\r\nInvalid value: ") + c.typed + "\r\n: ") << c.caption << " " << c.typed;
        // The row must not go on showing the refused text, or the pane would disagree with the
        // entity.
        EXPECT_NE(shown(c.caption), c.typed);
    }
    EXPECT_EQ(std::get<double>(c1.property("radius")), 1.0);
    EXPECT_EQ(c2.common().lineWeight, -1);
    // The undo list was emptied before the loop, so this one check covers the seven refusals
    // together.
    EXPECT_FALSE(doc.canUndo());

    select({&text});
    host.history.clear();
    type("Width Factor", QString("0"));
    EXPECT_EQ(host.history, "\r\nInvalid value: 0\r\n: ");

    // "Varies", or a value every entity has already, writes nothing
    select({&c1, &c2, &text});
    host.history.clear();
    type("Layer", QString("Varies"));
    type("Pen Width", QString("0"));
    EXPECT_EQ(host.history, "");
    // No clearUndo came in between, so the refused width factor is covered here too.
    EXPECT_FALSE(doc.canUndo());
}

// Every angle row reduces the degrees typed to a turn before they become radians: the largest
// double is 128 degrees modulo a turn, where times pi / 180 it would keep no trace of where it
// points. The entity keeps finite numbers, and a save reopens it as set.
TEST_F(PaneTest, EveryAngleRowReducesTheDegreesToATurn) {
    cad::EllipseData ellipse;
    ellipse.majorLength = 4.0;
    ellipse.minorLength = 2.0;
    cad::ImageData image;
    image.pixelWidth = image.pixelHeight = 10.0;
    struct Row {
        const char* caption;
        const char* property;
        cad::EntityVariant data;
    };
    std::vector<Row> rows = {{"Start Angle", "StartAngle", cad::ArcData{{}, 1.0, 0.0, 1.0}},
                             {"End Angle", "EndAngle", cad::ArcData{{}, 1.0, 0.0, 1.0}},
                             {"Major Angle", "MajorAngle", ellipse},
                             {"Rotation", "rotation", cad::TextData{}},
                             {"Rotation", "rotation", cad::AttribData{}},
                             {"Rotation", "rotation", cad::InsertData{"B", {}, 1, 1, 1, 0}},
                             {"Rotation", "rotation", image},
                             {"Rotation", "rotation", cad::RectData{{}, 1.0, 1.0, 0.0}}};
    // The Rotation row is tried on each of these dimension kinds, which brings the table to 8 + 7
    // = 15 rows.
    for (int kind : {0, 1, 2, 3, 4, 5, 6}) {
        cad::DimensionData d;
        d.dimType = kind;
        d.point2 = d.point3 = d.point4 = {1, 1, 0};
        rows.push_back({"Rotation", "rotation", d});
    }
    // The insert in the table refers to block B by name, so the drawing gets that block before the
    // insert is added and saved.
    doc.addBlock("B", {});
    // Fifteen rows times three values make 45 entities. Remembering them lets one save and one
    // reopening check them together after the loop.
    std::vector<std::pair<std::string, const char*>> set;   // each entity's handle and property
    // The remainder keeps the sign of the number typed: -1e308 leaves -296, not 64, though both
    // point the same way.
    for (const auto& [typed, degrees] : {std::pair{"1.7976931348623157e308", 128.0}, std::pair{"-1e308", -296.0}, std::pair{"1.7e308", 152.0}}) {
        for (const Row& r : rows) {
            cad::Entity& e = add(r.data);
            select({&e});
            host.history.clear();
            type(r.caption, QString(typed));
            const std::string where = std::string(r.caption) + " " + typed + " of a " + e.typeName();
            // Multiplying before dividing matches the conversion bit for bit, which the exact
            // comparison needs.
            EXPECT_EQ(std::get<double>(e.property(r.property)), degrees * 3.14159265358979 / 180) << where;
            EXPECT_EQ(host.history, kChanged) << where;
            // Looks at the entity's whole data, so a number derived from the angle that turned
            // infinite or NaN is caught as well.
            EXPECT_TRUE(cad::holdsFinite(e.value().data)) << where;
            set.emplace_back(e.handleText(), r.property);
        }
    }
    const std::unique_ptr<cad::Document> reopened = savedAndReopened();
    for (const auto& [handle, property] : set) {
        const cad::Entity* again = reopened->findEntity(handle);
        ASSERT_NE(again, nullptr) << handle;
        // Compared exactly with the drawing in memory, with no tolerance: the file has to carry
        // enough digits to give back the same double.
        EXPECT_EQ(again->property(property), doc.findEntity(handle)->property(property)) << handle << " " << property;
    }
}

// A value a row holds that would take an entity beyond the drawing's reach is refused for the
// whole selection, naming the row and the entity, and leaves no step to undo.
TEST_F(PaneTest, ARowThatWouldTakeAnEntityBeyondTheReachIsRefusedWhole) {
    cad::EllipseData ellipse;
    ellipse.majorLength = 4.0;
    ellipse.minorLength = 2.0;
    struct Case {
        const char* caption;
        const char* typed;
        cad::EntityVariant data;
    };
    // These numbers are finite and well formed, and the sizes are positive, so they get past the
    // checks that BadValuesChangeNothingAndSaySo exercises. What refuses them is where the entity
    // would end up.
    const Case cases[] = {{"Radius", "1e308", cad::CircleData{{}, 1.0}},
                          {"Radius", "1e301", cad::ArcData{{}, 1.0, 0.0, 1.0}},
                          {"Center Point", "1e301, 0", cad::CircleData{{}, 1.0}},
                          {"Start Point", "0, -1e308", cad::LineData{{}, {1, 0, 0}}},
                          {"Height", "1e308", cad::TextData{}},
                          {"Major", "1e308", ellipse},
                          {"Width", "1e308", cad::RectData{{}, 1.0, 1.0, 0.0}},
                          {"Insertion Point", "0, 1e301", cad::TextData{}}};
    for (const Case& c : cases) {
        cad::Entity& near = add(c.data);   // a selection of two, refused whole
        cad::Entity& e = add(c.data);
        // Repeated in each round, since the two entities just added must not count as something to
        // undo.
        doc.clearUndo();
        select({&near, &e});
        // Copies of the complete values, taken before the edit. Comparing them whole also catches
        // a change to a field other than the one typed into.
        const cad::EntityValue before = e.value(), nearBefore = near.value();
        host.history.clear();
        type(c.caption, QString(c.typed));
        const std::string where = std::string(c.caption) + " " + c.typed;
        EXPECT_EQ(e.value(), before) << where;
        EXPECT_EQ(near.value(), nearBefore) << where;
        EXPECT_FALSE(doc.canUndo()) << where;
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a starts-with test.
        EXPECT_EQ(host.history.rfind("\r\n" + std::string(c.caption) + " ", 0), 0u) << host.history;   // named by its row
        EXPECT_NE(host.history.find("would lie beyond the drawing's reach"), std::string::npos) << host.history;
    }
}

TEST_F(PaneTest, LockedLayersAreSkippedAndNamed) {
    cad::Entity& a = add(cad::LineData{}, "L");
    doc.layers().change("L").locked = 1;
    select({&a});
    type("Label", QString("x"));
    // The only selected entity is locked, so nothing is written and the history gives the reason
    // in place of the usual report.
    EXPECT_EQ(a.common().label, "");
    EXPECT_EQ(host.history, "\r\nCan't modify entities on locked layers.\r\n: ");

    host.noSelectionSet = true;
    // In place before the edit, so that it records the box the edit raises. Without a selection
    // set the complaint goes to a message box and not to the history.
    ui::MessageBoxRecorder boxes;
    type("Label", QString("y"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "No Active Selection Set!");
}

TEST_F(PaneTest, ColoursComeFromThePicker) {
    cad::Entity& a = add(cad::LineData{});
    cad::Entity& b = add(cad::CircleData{{}, 1.0});
    cad::Entity& c = add(cad::TextData{});
    a.changeCommon().color = 3;
    select({&a, &b, &c});
    // This pointer is read again after both edits, so the test relies on a colour edit updating
    // the row in place and not rebuilding the grid.
    ui::PropertyRow* row = grid.find("Pen Color");

    // An answer of -1 leaves everything as it was. The picker was still offered 3, the colour of
    // the first entity selected, although the other two hold 0.
    host.pickerAnswer = -1;
    EXPECT_FALSE(grid.editRow(row));
    EXPECT_EQ(host.pickerPreset, 3);
    EXPECT_EQ(b.common().color, 0);
    EXPECT_EQ(row->valueData(), "3");

    host.pickerAnswer = 5;
    EXPECT_FALSE(grid.editRow(row));   // the grid's own editor never opens
    for (cad::Entity* e : {&a, &b, &c}) EXPECT_EQ(e->common().color, 5);
    EXPECT_EQ(row->valueData(), "5");
    const QColor blue = cad::paletteColor(5);
    // The row's value packs the colour with red in the lowest byte, then green, then blue. A pure
    // blue, for example, is 255 << 16 = 16711680.
    EXPECT_EQ(row->value().toLongLong(), blue.red() | (blue.green() << 8) | (blue.blue() << 16));
    // One report in total, so the first, unanswered pick wrote nothing.
    EXPECT_EQ(host.history, kChanged);
    EXPECT_FALSE(grid.isEditing());

    // a fill colour reaches only the entities that have a fill
    select({&b, &a});
    // The circle is selected first and does have fill rows; the line is what removes them from the
    // common set.
    EXPECT_EQ(grid.find("Fill Color"), nullptr);
}

// An extrusion typed into the pane sets the direction alone; the file the drawing is saved to
// gives the outline back where the drawing holds it, though its reader takes the extrusion into
// its coordinates (the vertices then leave the outline's own plane).
TEST_F(PaneTest, AnExtrusionKeepsTheEntitiesWhereTheirFileReadsThem) {
    cad::Entity& outline = add(cad::PolylineData{{{0, 0, 0}, {5, 0, 0}, {5, 1, 0}, {0, 1, 0}}, 1});
    select({&outline});
    // A copy, not a reference, so that it still holds the old vertices once the edit has run.
    const std::vector<cad::Point> vertices = outline.data<cad::PolylineData>().vertices;

    type("Extrusion", QString("0.6,0"));
    // The row takes x and y only, and z becomes 1. The direction is stored as typed and is not
    // scaled to unit length.
    EXPECT_EQ(outline.common().extrusion, (cad::Point{0.6, 0, 1}));
    EXPECT_EQ(outline.data<cad::PolylineData>().vertices, vertices);
    EXPECT_EQ(shown("Extrusion"), "0.6,0");

    const std::unique_ptr<cad::Document> reopened = savedAndReopened();
    const cad::Entity* read = reopened->findEntity(outline.handle());
    ASSERT_NE(read, nullptr);
    const std::vector<cad::Point>& got = read->data<cad::PolylineData>().vertices;
    // Stops the test on a different count, because the loop indexes both lists with the same i.
    ASSERT_EQ(got.size(), vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A small tolerance is allowed here, unlike for the angles, because going into the
        // extrusion's coordinates and back rounds.
        EXPECT_NEAR(got[i].x, vertices[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(got[i].y, vertices[i].y, 1e-9) << "vertex " << i;
        EXPECT_NEAR(got[i].z, vertices[i].z, 1e-9) << "vertex " << i;
    }
}

// The check that ends an edit's step may draw the entity anew or take the edit back: then, and
// only then, the host has the pane and the grips follow the selection as it now stands.
TEST_F(PaneTest, ThePaneFollowsTheSelectionWhenTheStepsCheckChangedTheDrawing) {
    cad::Entity& line = add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    select({&line});
    type("Pen Width", QString("0.5"));
    // An ordinary edit does not ask the host to follow, which gives the count below its starting
    // point.
    EXPECT_EQ(host.followed, 0);

    bool takeBack = true;
    // Connected after the first edit, so that it meets only the second. The flag is cleared before
    // the step is withdrawn, so a further stepEnded, even one raised by the withdrawal itself,
    // returns at once.
    const int check = doc.stepEnded.connect([&] {
        if (!std::exchange(takeBack, false)) return;
        doc.withdrawLastStep();
    });
    type("Pen Width", QString("0.7"));
    // The slot holds a reference to the local takeBack, while the document belongs to the fixture
    // and outlives it. Left connected, the slot could later read a dead variable.
    doc.stepEnded.disconnect(check);
    // Back to 0.5 and not to 0.0: just the second step was withdrawn.
    EXPECT_EQ(line.common().penWidth, 0.5);
    EXPECT_EQ(host.followed, 1);
}

// A circle takes a tilted extrusion as a line does: the save keeps it (the pane's save test).
TEST_F(PaneTest, ACircleTakesATiltedExtrusionAsALineDoes) {
    cad::Entity& circle = add(cad::CircleData{{1, 1, 0}, 1.0});
    cad::Entity& line = add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    select({&circle, &line});
    type("Extrusion", QString("0.6,0"));
    EXPECT_EQ(circle.common().extrusion, (cad::Point{0.6, 0, 1}));
    EXPECT_EQ(line.common().extrusion, (cad::Point{0.6, 0, 1}));
    // One report for the two entities; a refusal of the circle would have added its own text.
    EXPECT_EQ(host.history, kChanged);
}

TEST_F(PaneTest, PointsTypedOrPickedKeepTheEntitysZ) {
    cad::Entity& line = add(cad::LineData{{1, 1, 7}, {2, 1, 7}});
    select({&line});
    type("Extrusion", QString("3,4"));
    EXPECT_EQ(line.common().extrusion, (cad::Point{3, 4, 1}));
    EXPECT_EQ(shown("Extrusion"), "3,4");

    cad::Entity& circle = add(cad::CircleData{{1, 1, 7}, 1.0});
    select({&circle});

    host.pickAnswer = cad::Point{5, 6, 0};
    host.history.clear();
    grid.customButton(grid.find("Center Point"));
    // The pick starts from the circle's present centre with its z of 7 flattened to 0.
    EXPECT_EQ(host.pickBase, (cad::Point{1, 1, 0}));
    // Only x and y come from the pick. The answer's z of 0 is ignored and the circle stays at
    // height 7.
    EXPECT_EQ(std::get<cad::Point>(circle.property("CenterPoint")), (cad::Point{5, 6, 7}));
    EXPECT_EQ(shown("Center Point"), "(5. , 6.)");
    // The button writes its own prompt around the edit's report, hence one more closing prompt
    // than a typed value leaves.
    EXPECT_EQ(host.history, "\r\nSelect Point : " + kChanged + "\r\n: ");

    host.pickAnswer.reset();
    host.history.clear();
    grid.customButton(grid.find("Center Point"));
    // A pick without an answer reports that and changes nothing, so the centre set by the first
    // pick remains.
    EXPECT_EQ(host.history, "\r\nSelect Point : no point selected!\r\n\r\n: ");
    EXPECT_EQ(std::get<cad::Point>(circle.property("CenterPoint")), (cad::Point{5, 6, 7}));
}

TEST_F(PaneTest, ImageFilesComeFromTheFileDialog) {
    cad::ImageData data;
    data.imageFileName = "/old.bmp";
    cad::Entity& image = add(data);
    select({&image});
    ui::FileDialogRecorder dialogs;
    // Answers are queued ahead of the button press, because the dialog takes its answer while the
    // button is being handled.
    dialogs.queueCancel();
    grid.customButton(grid.find("FileName"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::FileDialogRequest& asked = dialogs.shown()[0];
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.title, "Image File Name");
    EXPECT_EQ(asked.fileName, "/old.bmp");   // opens on the row's file
    EXPECT_EQ(asked.nameFilters, std::vector<std::string>{"Image Formats (*.bmp *.gif *.jpg *.tif)"});
    EXPECT_EQ(asked.defaultSuffix, "bmp");
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_FALSE(asked.multiSelect);
    EXPECT_EQ(std::get<std::string>(image.property("ImageFileName")), "/old.bmp");
    EXPECT_EQ(host.history, "");

    // The suffix png is not among the filters offered above, yet the name is taken just as the
    // dialog returns it.
    dialogs.queueFile("/pictures/new.png");
    grid.customButton(grid.find("FileName"));
    EXPECT_EQ(std::get<std::string>(image.property("ImageFileName")), "/pictures/new.png");
    EXPECT_EQ(shown("FileName"), "/pictures/new.png");
    EXPECT_EQ(host.history, "\r\nEntity value changed.\r\n: ");
}

TEST_F(PaneTest, NumbersFollowTheUsersLocale) {
    // Switched before the selection, so that the rows are already written with a decimal comma.
    testing_support::WithLocale german("de_DE");
    cad::Entity& circle = add(cad::CircleData{{1.5, 2, 0}, 2.5});
    select({&circle});
    EXPECT_EQ(shown("Radius"), "2,5000");
    // Where the comma marks decimals, a semicolon has to separate the coordinates. The whole
    // number 2 keeps its bare decimal mark, as in the "5." of the point test above.
    EXPECT_EQ(shown("Center Point"), "(1,5 ; 2,)");
    type("Radius", QString("3,25"));
    EXPECT_EQ(std::get<double>(circle.property("radius")), 3.25);
    // The text the row shows must be readable as input: taking this comma for a thousands mark
    // would give 25000.
    type("Radius", QString("2,5000"));
    EXPECT_EQ(std::get<double>(circle.property("radius")), 2.5);
    type("Center Point", QString("(3,5 ; 4)"));
    EXPECT_EQ(std::get<cad::Point>(circle.property("CenterPoint")), (cad::Point{3.5, 4, 0}));
}

TEST_F(PaneTest, EditsSurviveTheDrawingFileAsAnotherReaderSeesIt) {
    doc.layers().add("WALLS");
    cad::Entity& circle = add(cad::CircleData{{0, 0, 0}, 1.0});
    cad::TextData before;
    before.textString = "before";
    cad::Entity& text = add(before);
    select({&circle});
    type("Radius", QString("4.5"));
    type("Layer", QString("WALLS"));
    host.pickerAnswer = 3;
    grid.editRow(grid.find("Pen Color"));
    select({&text});
    type("Text", QString("after"));

    cad::dxf::install();
    testing_support::TempFolder folder;
    const auto file = folder.path() / "pane.dxf";
    const bool saved = doc.saveAs(file.string());
    // Reset before the assertion, because a failing ASSERT leaves the function at once and would
    // leave the format installed for later tests.
    cad::setDrawingFormat(nullptr);
    ASSERT_TRUE(saved);
    // The drawing is read with ezdxf, which shares no code with the writer here, so a mistake made
    // alike in our own writing and reading would still show.
    const std::string script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() == "CIRCLE":
        print("circle", e.dxf.layer, e.dxf.color, e.dxf.radius)
    elif e.dxftype() == "TEXT":
        print("text", e.dxf.text)
)";
    const auto scriptFile = folder.path() / "read.py";
    testing_support::writeFile(scriptFile, script);
    const auto run = testing_support::runPythonScript(scriptFile.string(), {file.string()}, folder.path() / "log.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    // Python prints the arguments with single spaces between them, so one search covers layer,
    // colour and radius in the order of the script.
    EXPECT_NE(run.output.find("circle WALLS 3 4.5"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("text after"), std::string::npos) << run.output;
}

}  // namespace
