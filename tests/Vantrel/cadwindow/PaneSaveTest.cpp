// Whatever a row of the properties pane sets on an entity, a save and OPEN give back: each
// editable row of each entity kind, on an entity of its own, compared after the drawing
// is saved and opened again.
#include "PaneFixture.h"

#include "HeldEntityValue.h"
#include "cadwindow/UserMessages.h"

#include <map>
#include <numbers>

namespace {

/// What is typed into the text and number rows, by caption; list, yes/no and colour rows take
/// a value other than the one shown.
std::map<std::string, QString> typedValues() {
    const UserMessages& m = Msg();
    return {{m.messageLabel, "note"},           {m.messageExtrusion, "0.6,0"},     {m.messageThickness, "2"},
            {m.messagePenWidth, "0.5"},         {m.messageLineTypeScale, "2"},     {m.messageLineWeight, "35"},
            {m.messageFillHatchScale, "2"},     {m.messageStartPoint, "3,4"},      {m.messageEndPoint, "5,6"},
            {m.messageCenterPoint, "3,4"},      {m.messageRadius, "2.5"},          {m.messageStartAngle, "30"},
            {m.messageEndAngle, "200"},         {m.messageMajor, "6"},             {m.messageMinor, "2"},
            {m.messageMajorAngle, "20"},        {m.messageInsertionPoint, "3,4"},  {m.messageWidth, "5"},
            {m.messageHeight, "2"},             {m.messageRotation, "30"},         {m.messageText, "abc"},
            {m.messageAlignmentPoint, "6,7"},   {m.messageWidthFactor, "0.8"},     {m.messageFileName, "other.png"},
            {m.messageImageScale, "2"},         {m.messageScaleX, "2"},            {m.messageScaleY, "3"},
            {m.messageScaleZ, "4"},             {m.messageTag, "T2"},              {m.messageValue, "V2"}};
}

/// One entity of each kind the pane edits, as drawn in the plane of the view.
std::vector<cad::EntityVariant> everyKind() {
    cad::TextData text;
    text.textString = "Wing 1";
    text.insertionPoint = {1, 2, 0};
    text.alignmentPoint = {3, 2, 0};
    text.height = 0.5;
    text.rotation = 0.25;
    cad::DimensionData dim;
    dim.dimType = 1;
    dim.definitionPoint = {0, 1, 0};
    dim.textPoint = {0.5, 1, 0};
    dim.point1 = {0, 0, 0};
    dim.point2 = {1, 0, 0};
    // two arcs and a width, on the outline the user drew
    cad::PolylineData outline{{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, 1, cad::SplineFlag::Straight, {0.5, 0.0, -0.3, 0.0},
                              {0.1, 0.2, 0.2, 0.2, 0.2, 0.1, 0.1, 0.1}};
    return {cad::LineData{{1, 2, 0}, {4, 6, 0}},
            cad::CircleData{{1, 1, 0}, 2.0},
            cad::ArcData{{2, 2, 0}, 1.5, 0.1, 4.0},
            cad::EllipseData{{0, 0, 0}, 4, 1, 0.3, 0, 2 * std::numbers::pi},
            outline,
            cad::PolylineData{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, 0, cad::SplineFlag::CubicSpline},
            cad::RectData{{1, 1, 0}, 2, 3, 0.5},
            text,
            cad::InsertData{"Seat", {5, 5, 0}, 1, 1, 1, 0.7},
            dim,
            cad::ImageData{"photo.png", {2, 2, 0}, 640, 480, 0.01, 0.2, 1},
            cad::PointData{{7, 8, 0}}};
}

struct Edited {
    cad::Handle handle;
    std::string what;
};

class PaneSaveTest : public PaneTest {
protected:
    PaneSaveTest() {
        doc.layers().add("Other");
        doc.textStyles().add("Labels");
        cad::Block& seat = doc.addBlock("Seat", {0, 0, 0});
        seat.add(cad::EntityValue{{}, cad::LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    }

    /// Sets the row to a value other than the one it shows; false when the row has none.
    bool setOtherValue(ui::PropertyRow& row) {
        const std::string caption = row.caption().toStdString();
        if (row.kind() == ui::PropertyKind::Color) {
            host.pickerAnswer = row.valueData() == "5" ? 3 : 5;
            grid.editRow(&row);
            return true;
        }
        if (row.kind() == ui::PropertyKind::YesNo) {
            grid.commitEdit(&row, !row.value().toBool());
            return true;
        }
        if (row.kind() == ui::PropertyKind::List) {
            for (const QString& item : row.listItems())
                if (item != ui::propertyValueText(row.value()) && (caption != Msg().messageLayer || item == "Other")) {
                    grid.commitEdit(&row, item);
                    return true;
                }
            return false;
        }
        static const std::map<std::string, QString> typed = typedValues();
        const auto value = typed.find(caption);
        if (value == typed.end()) {
            ADD_FAILURE() << "no value to type into the row " << caption;
            return false;
        }
        grid.commitEdit(&row, value->second);
        return true;
    }
};

TEST_F(PaneSaveTest, EveryRowOfEveryKindReopensAsTheDrawingHeldIt) {
    std::vector<Edited> edited;
    for (const cad::EntityVariant& data : everyKind()) {
        // the rows an entity of the kind shows, each set on an entity of its own
        select({&add(data)});
        std::vector<std::string> rows;
        for (int i = 0; i < grid.rowCountTotal(); ++i)
            if (const ui::PropertyRow* r = grid.row(i); !r->isHeader() && (!r->locked() || r->kind() == ui::PropertyKind::Color))
                rows.push_back(r->caption().toStdString());
        for (const std::string& caption : rows) {
            cad::Entity& e = add(data);
            select({&e});
            const cad::EntityValue before = e.value();
            ui::PropertyRow* row = grid.find(QString::fromStdString(caption));
            ASSERT_NE(row, nullptr) << caption;
            host.history.clear();
            if (!setOtherValue(*row)) continue;
            const std::string what = std::string(e.typeName()) + " " + caption + " = " + shown(caption.c_str());
            if (e.value() == before) {
                ADD_FAILURE() << what << ": the row changed nothing, and said " << host.history;
                continue;
            }
            edited.push_back({e.handle(), what});
        }
    }
    ASSERT_GT(edited.size(), 100u);

    const std::unique_ptr<cad::Document> reopened = savedAndReopened();
    for (const Edited& e : edited) {
        const cad::Entity* was = doc.findEntity(e.handle);
        const cad::Entity* read = reopened->findEntity(e.handle);
        ASSERT_NE(read, nullptr) << e.what;
        EXPECT_TRUE(testing_support::heldEntityValue(*was) == testing_support::heldEntityValue(*read)) << e.what;
    }
}

}  // namespace
