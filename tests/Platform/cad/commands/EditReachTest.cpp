// Every command and grip that transforms entities holds its result to the drawing's reach:
// a result past it, or past a double's range, is refused with words naming the entity before
// anything changes, and leaves no step to undo. An entity a file placed beyond the reach still
// moves while its numbers stay finite.

#include "cad/input/JobCodes.h"
#include "cad/model/EditReach.h"

#include "CommandFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace cad;

namespace {

struct ReachFixture : CommandFixture {
    SelectionSet& set = doc.selectionSet("Grip_SET");
    std::vector<std::string> words;   // what each refusal said

    ReachFixture() {
        QObject::connect(&control.input(), &CadInput::jobError, [this](int, int code, const QString& said) {
            if (code == error::BeyondReach) words.push_back(said.toStdString());
        });
        Block& part = doc.addBlock("PART", {0, 0, 0});
        part.add(EntityValue{{}, LineData{{0, 0, 0}, {10, 0, 0}}, {}});
        doc.clearUndo();
    }

    std::vector<EntityValue> values() const {
        std::vector<EntityValue> out;
        for (const Entity* e : doc.modelSpace().entities()) out.push_back(e->value());
        return out;
    }
    void select(Entity& e) {
        set.clear();
        set.add(e);
    }
};

struct EntityOf {
    const char* kind;
    EntityVariant data;
};

const std::vector<EntityOf>& everyKind() {
    static const std::vector<EntityOf> kinds = [] {
        TextData text;
        text.textString = "Rib";
        text.insertionPoint = text.alignmentPoint = {1, 1, 0};
        EllipseData ellipse;
        ellipse.center = {2, 2, 0};
        ellipse.majorLength = 4.0;
        ellipse.minorLength = 2.0;
        DimensionData dimension;
        dimension.point1 = {0, 0, 0};
        dimension.point2 = {4, 0, 0};
        dimension.definitionPoint = dimension.textPoint = {2, 2, 0};
        return std::vector<EntityOf>{
            {"line", LineData{{1, 1, 0}, {5, 2, 0}}},
            {"circle", CircleData{{2, 2, 0}, 1.5}},
            {"arc", ArcData{{2, 2, 0}, 1.5, 0.5, 2.0}},
            {"ellipse", ellipse},
            {"polyline", PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, 1, SplineFlag::Straight, {0.0, 0.5, 0.0}, {0.1, 0.2, 0, 0, 0, 0}}},
            {"rectangle", RectData{{1, 1, 0}, 3.0, 2.0, 0.0}},
            {"text", text},
            {"reference", InsertData{"PART", {1, 1, 0}}},
            {"dimension", dimension},
            {"point", PointData{{3, 3, 0}}},
        };
    }();
    return kinds;
}

}  // namespace

// Each kind scaled by 1e200 stays as it was drawn (a circle a circle); scaled again it would
// pass what a double holds, moved by 1e308 it would pass the reach, copied, arrayed, turned or
// mirrored that far the same: each is refused as one, naming the entity, with nothing changed.
TEST_F(ReachFixture, EveryTransformPastTheReachIsRefusedNamingTheEntity) {
    const std::vector<std::pair<const char*, std::function<bool(CadCommands&, SelectionSet&)>>> commands = {
        {"SCALE by 1e200", [](CadCommands& c, SelectionSet& s) { return c.scale(s, Point{0, 0, 0}, 1e200); }},
        {"MOVE by 1e308", [](CadCommands& c, SelectionSet& s) { return c.move(s, Point{0, 0, 0}, Point{1e308, 0, 0}); }},
        {"COPY by -1e301", [](CadCommands& c, SelectionSet& s) { return c.copy(s, Point{0, 0, 0}, Point{0, -1e301, 0}); }},
        {"ARRAY 1e300 apart", [](CadCommands& c, SelectionSet& s) { return c.array(s, 1, 3, 1.0, 1e300); }},
        {"ROTATE about a far point", [](CadCommands& c, SelectionSet& s) { return c.rotate(s, Point{8e299, 0, 0}, std::numbers::pi); }},
        {"MIRROR about a far line", [](CadCommands& c, SelectionSet& s) { return c.mirror(s, Point{6e299, 0, 0}, Point{6e299, 1, 0}, false); }},
    };
    for (const EntityOf& k : everyKind()) {
        doc.modelSpace().forEach([&](Entity& e) { doc.deleteEntity(e); });
        Entity& e = doc.add(k.data);
        const EntityKind drawn = e.kind();
        select(e);
        ASSERT_TRUE(commands[0].second(this->commands, set)) << k.kind;   // 1e200 once: within the reach
        EXPECT_EQ(e.kind(), drawn) << k.kind << " scaled evenly keeps its kind";
        EXPECT_TRUE(holdsFinite(e.value().data)) << k.kind;
        doc.clearUndo();
        for (const auto& [what, run] : commands) {
            words.clear();
            const std::vector<EntityValue> before = values();
            select(e);
            EXPECT_FALSE(run(this->commands, set)) << k.kind << ", " << what;
            EXPECT_EQ(values(), before) << k.kind << ", " << what;
            EXPECT_FALSE(doc.canUndo()) << k.kind << ", " << what;
            ASSERT_EQ(words.size(), 1u) << k.kind << ", " << what;
            EXPECT_NE(words[0].find(" " + e.handleText() + " would lie beyond the drawing's reach"), std::string::npos) << words[0];
        }
    }
}

// A selection whose last entity alone would leave the reach moves none of them: one step,
// refused whole. A grip moved that far, with the ends that meet in it, the same.
TEST_F(ReachFixture, ASelectionOrAGripIsRefusedWhole) {
    Entity& nearLine = doc.add(LineData{{0, 0, 0}, {1, 0, 0}});
    Entity& farLine = doc.add(LineData{{5e299, 0, 0}, {6e299, 0, 0}});
    Entity& joined = doc.add(LineData{{1, 0, 0}, {1, 5, 0}});
    doc.clearUndo();
    set.add(nearLine);
    set.add(farLine);
    const std::vector<EntityValue> before = values();
    EXPECT_FALSE(commands.move(set, Point{0, 0, 0}, Point{5e299, 0, 0}));
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(doc.canUndo());

    EXPECT_FALSE(commands.moveGrips({{&nearLine, {1}}, {&joined, {0}}}, 0.0, 1e301));
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_EQ(jobs.back(), "error " + std::to_string(job::MoveGrips) + " " + std::to_string(error::BeyondReach));
    EXPECT_TRUE(commands.moveGrips({{&nearLine, {1}}, {&joined, {0}}}, 0.0, 2.0));   // within: both ends go
    EXPECT_EQ(nearLine.data<LineData>().end, (Point{1, 2, 0}));
    EXPECT_EQ(joined.data<LineData>().start, (Point{1, 2, 0}));
}

// What a file placed beyond the reach (kept and saved as read) may still be moved while it stays
// finite, back within the reach too; past a double's range it is refused all the same.
TEST_F(ReachFixture, AnEntityBeyondTheReachMovesWhileItStaysFinite) {
    Entity& far = doc.adoptEntity(doc.modelSpace(), EntityValue{{}, LineData{{1e305, 0, 0}, {1.5e305, 0, 0}}, {}}, Handle());   // as a file gives it
    select(far);
    EXPECT_TRUE(commands.move(set, Point{0, 0, 0}, Point{0, 1, 0}));
    EXPECT_EQ(far.data<LineData>().start, (Point{1e305, 1, 0}));
    EXPECT_FALSE(commands.move(set, Point{0, 0, 0}, Point{1.7976931348623157e308, 0, 0}));   // past a double
    EXPECT_EQ(far.data<LineData>().start, (Point{1e305, 1, 0}));
    EXPECT_TRUE(commands.move(set, Point{1e305, 0, 0}, Point{0, 0, 0}));   // back where a view shows it
    EXPECT_EQ(far.data<LineData>().start, (Point{0, 1, 0}));
}

// A new entity drawn where its shape would pass the reach is refused as the edits are: a
// circle whose centre and radius each lie within it but whose edge does not.
TEST_F(ReachFixture, ADrawingCommandWhoseShapePassesTheReachIsRefused) {
    script.type("9e299,0").type("2e299");
    EXPECT_FALSE(commands.drawCircle());
    EXPECT_EQ(count(), 0);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_NE(words[0].find("The new entity would lie beyond the drawing's reach"), std::string::npos) << words[0];
    EXPECT_FALSE(doc.canUndo());
}

// A fillet's lines and arc meet the same check: lines a file placed past what a double can
// subtract give no direction, and the corner worked out from them is refused, not kept as NaN.
TEST_F(ReachFixture, AFilletWhoseResultIsNotFiniteIsRefused) {
    Entity& wide = doc.adoptEntity(doc.modelSpace(), EntityValue{{}, LineData{{-1.5e308, 0, 0}, {1.5e308, 0, 0}}, {}}, Handle());
    Entity& upright = doc.add(LineData{{0, -1, 0}, {0, 10, 0}});
    doc.clearUndo();
    const std::vector<EntityValue> before = values();
    EXPECT_FALSE(commands.filletLines(1.0, wide, Point{5, 0, 0}, upright, Point{0, 5, 0}, nullptr));
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(doc.canUndo());
    ASSERT_EQ(words.size(), 1u);
    EXPECT_NE(words[0].find(" " + wide.handleText() + " "), std::string::npos) << words[0];
}
