#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "FailingAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace cad;
using namespace cad::geom;

namespace {

/// Entities crowded onto a small patch, as a drawing's labels and hatching lines crowd a
/// part of the airplane: every cell of the index holds hundreds of them.
struct CrowdedDrawing : ::testing::Test {
    Document doc;
    SpatialIndex index;
    std::vector<Entity*> lines;
    std::mt19937 random{97};

    void SetUp() override {
        {
            const Document::UndoPause filling(doc);
            for (int i = 0; i < 3000; ++i) lines.push_back(&doc.add(shortLine(i)));
            doc.add(LineData{{-50, -50, 0}, {60, 60, 0}});   // too long for the grid's cells
            doc.add(TextData{});                             // no bounds: in no cell
        }
        doc.clearUndo();
        index.watch(&doc);
        index.build(doc.modelSpace());
        const auto orderOf = [this](int i) { return lines[static_cast<std::size_t>(i)]->order(); };
        spans = {OrderSpan::all(), {0, orderOf(40)}, {orderOf(1500), orderOf(1520)}, {orderOf(100), orderOf(2900)}, {orderOf(2990), OrderSpan::all().last}};
    }
    std::vector<OrderSpan> spans;
    LineData shortLine(int i) {
        const double x = i % 50 * 0.2, y = i / 50 * 0.2;
        return LineData{{x, y, 0}, {x + 0.3, y + 0.1, 0}};
    }
    Bounds window() {
        std::uniform_real_distribution<double> at(-2.0, 14.0), size(0.05, 4.0);
        const Point corner{at(random), at(random), 0};
        Bounds b;
        b.add(corner);
        b.add(corner + Point{size(random), size(random), 0});
        return b;
    }
    /// The index's answers for windows, beside what a walk of the drawing finds.
    void answersAsAWalk(const char* after) {
        SpatialIndex walker;
        walker.setWalksUnbuilt(true);
        std::vector<SpatialIndex::Hit> found, walked;
        for (int w = 0; w < 40; ++w) {
            Bounds area = window();
            if (w == 0) {   // the whole drawing, as a view of all of it asks: every slot looked at once
                area.add(Point{-100, -100, 0});
                area.add(Point{100, 100, 0});
            }
            // Every order, and runs at the start, amid and at the end of the drawing's order:
            // a short run under a crowd is walked by its slots, a long one by its cells.
            for (const OrderSpan& orders : spans) {
                index.inArea(doc.modelSpace(), area, found, orders);
                walker.inArea(doc.modelSpace(), area, walked, orders);
                ASSERT_EQ(found.size(), walked.size()) << after;
                for (std::size_t i = 0; i < found.size(); ++i) ASSERT_EQ(found[i].entity, walked[i].entity) << after;
            }
            ASSERT_EQ(index.reaching(doc.modelSpace(), area), walker.reaching(doc.modelSpace(), area)) << after;
        }
    }
};

}  // namespace

TEST_F(CrowdedDrawing, AnEditOfOneEntityTouchesWhatItCoversNotWhatItsCellsHold) {
    struct Edit {
        const char* name;
        std::function<void(Entity&)> make;
    };
    const Edit edits[] = {
        {"moved", [](Entity& e) {
             e.change<LineData>().end.x += 0.05;
             e.update();
         }},
        {"deleted", [this](Entity& e) { doc.deleteEntity(e); }},
        {"brought back", [this](Entity&) { doc.undo(); }},
        {"deleted again", [this](Entity&) { doc.redo(); }},
    };
    Entity& line = *lines[1234];
    for (const Edit& edit : edits) {
        const std::uint64_t before = index.entriesTouched();
        edit.make(line);
        // A short line covers at most four cells: out of them and into them again.
        EXPECT_LE(index.entriesTouched() - before, 8u) << edit.name;
        EXPECT_TRUE(index.holds(doc.modelSpace())) << edit.name;
    }
    EXPECT_EQ(index.builds(), 1);
    answersAsAWalk("the edits");
}

// The index's lists, sized exactly when built, made a one-entity edit just after a build copy
// the positions of every entity into a list twice as long: a step on one entity paid for the
// drawing. With every allocation the size of such a list failing, the edits stay in place.
TEST(SpatialIndexFollowing, AnEditOfOneEntityAfterABuildAllocatesNothingTheSizeOfTheDrawing) {
    Document doc;
    {
        const Document::UndoPause filling(doc);
        for (int i = 0; i < 30000; ++i) {
            const double x = i % 200 * 2.0, y = i / 200 * 2.0;
            doc.add(LineData{{x, y, 0}, {x + 1.5, y + 0.5, 0}});
        }
    }
    doc.clearUndo();
    SpatialIndex index;
    index.watch(&doc);
    index.build(doc.modelSpace());
    Entity& line = *doc.modelSpace().entityAt(12345);
    const testing_support::FailingAllocations large = testing_support::FailingAllocations::ofAtLeast(64 * 1024);
    Matrix shift;
    line.transform(shift.translate(0.5, 0, 0));
    doc.deleteEntity(line);
    doc.undo();
    EXPECT_EQ(testing_support::FailingAllocations::failed(), 0);
    EXPECT_FALSE(index.lacksMemory());
    EXPECT_TRUE(index.holds(doc.modelSpace()));
    EXPECT_EQ(index.builds(), 1);
}

// The grid is built again once many entities lie beyond it, which every question near its edge
// looks at; one entity beyond it edited again and again is one such entity, as a component
// drawn at the edge of a drawing is redrawn at every step of a session.
TEST_F(CrowdedDrawing, OneEntityBeyondTheGridEditedOftenKeepsItManyBeyondItRebuildIt) {
    Entity& beyond = doc.add(LineData{{70, 0, 0}, {71, 0, 0}});
    for (int step = 0; step < 1000; ++step) {
        beyond.change<LineData>().end.x = 71.0 + (step % 2) * 0.5;
        beyond.update();
    }
    EXPECT_EQ(index.builds(), 1);
    EXPECT_TRUE(index.holds(doc.modelSpace()));
    answersAsAWalk("the edits beyond the grid");
    for (int i = 0; i < 1000; ++i) doc.add(LineData{{70, i * 0.01, 0}, {71, i * 0.01, 0}});
    answersAsAWalk("many beyond the grid");
    EXPECT_EQ(index.builds(), 2);
}

TEST_F(CrowdedDrawing, AnswersStayThoseOfAWalkThroughManyEdits) {
    // Enough edits that the index drops the positions of entities taken out, more than once.
    std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
    std::uniform_real_distribution<double> shift(-0.5, 0.5);
    for (int round = 0; round < 6; ++round) {
        for (int step = 0; step < 2000; ++step) {
            Entity& e = *lines[pick(random)];
            if (e.block() == nullptr) continue;
            LineData& d = e.change<LineData>();
            d.start.x = std::clamp(d.start.x + shift(random), 0.0, 10.0);
            d.end.y = std::clamp(d.end.y + shift(random), 0.0, 12.0);
            e.update();
        }
        {
            const UndoGroup group(doc);
            for (int k = 0; k < 500; ++k) doc.deleteEntity(*lines[static_cast<std::size_t>(round * 500 + k)]);
        }
        answersAsAWalk("deletes");
        doc.undo();
        answersAsAWalk("their undo");
        doc.redo();
        doc.undo();
    }
    EXPECT_EQ(index.builds(), 1);
    answersAsAWalk("the end");
}

// Whatever a drawing holds, however far out, the grid is built: an entity that reaches beyond
// the drawing's reach, or is of no finite size, is looked at by every question and sizes
// neither the grid nor the extents; two far apart within reach span a grid of their own.
TEST(SpatialIndexReach, EntitiesOfAnySizeAnywhereAreAnsweredAsAWalkFindsThem) {
    constexpr double most = 1.7976931348623157e308;
    const auto far = [](Document& doc) {
        Block& line = doc.addBlock("FAR", {0, 0, 0});
        line.add(EntityValue{{}, LineData{{0, 0, 0}, {1e300, 0, 0}}, {}});
        Block& nest = doc.addBlock("NEST", {0, 0, 0});
        nest.add(EntityValue{{}, InsertData{"FAR", {0, 0, 0}, 1e300, 1e300, 1, 0}, {}});
    };
    InsertData array{"FAR", {0, 0, 0}, 1, 1, 1, 0};
    array.columns = array.rows = 32767;
    array.columnSpacing = array.rowSpacing = 1e300;
    const struct {
        const char* name;
        std::vector<EntityVariant> entities;
        bool withinReach;
    } cases[] = {
        {"a line to 1e308", {LineData{{0, 0, 0}, {1e308, 0, 0}}}, false},
        {"lines at 1e308 and -1e308", {LineData{{1e308, 0, 0}, {1e308, 1, 0}}, LineData{{-1e308, 0, 0}, {-1e308, 1, 0}}}, false},
        {"a polyline from 1e308 to -1e308", {PolylineData{{{1e308, 1e308, 0}, {-1e308, 0, 0}}}}, false},
        {"a text at the largest double", {TextData{"far", {most, 0, 0}, {}, 1.0}}, false},
        {"a circle of radius 1e308", {CircleData{{0, 0, 0}, 1e308}}, false},
        {"a block scaled by 1e300", {InsertData{"FAR", {0, 0, 0}, 1e300, 1e300, 1, 0}}, false},
        {"a nested block scaled by 1e300", {InsertData{"NEST", {5, 5, 0}, 1, 1, 1, 0}}, false},
        {"an array 1e300 apart", {array}, false},
        {"lines at 1e300 and -1e300", {LineData{{1e300, 0, 0}, {1e300, 1, 0}}, LineData{{-1e300, 0, 0}, {-1e300, 1, 0}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        far(doc);
        for (int i = 0; i < 200; ++i) doc.add(LineData{{i * 0.5, 0, 0}, {i * 0.5 + 0.3, 1, 0}});
        const Bounds near = doc.extents();
        for (const EntityVariant& e : c.entities) doc.add(EntityValue{{}, e, {}});
        SpatialIndex index, walker;
        walker.setWalksUnbuilt(true);
        index.watch(&doc);
        index.build(doc.modelSpace());
        ASSERT_TRUE(index.holds(doc.modelSpace()));
        EXPECT_FALSE(index.lacksMemory());
        EXPECT_TRUE(withinReach(doc.shownExtents()));
        if (!c.withinReach) {
            EXPECT_EQ(doc.shownExtents().max.x, near.max.x);
            EXPECT_EQ(doc.extents().min.x, near.min.x);
        }
        Matrix shift;
        doc.modelSpace().entityAt(3)->transform(shift.translate(0.25, 0, 0));   // an edit the index follows
        const auto box = [](Point a, Point b) {
            Bounds out;
            out.add(a);
            out.add(b);
            return out;
        };
        for (const Bounds& area : {box({-1, -1, 0}, {3, 2, 0}), box({40, 0.5, 0}, {41, 0.6, 0}), box({-1e300, -1e300, 0}, {1e300, 1e300, 0}),
                                   box({9e299, -1, 0}, {1e300, 2, 0})}) {
            std::vector<SpatialIndex::Hit> found, walked;
            index.inArea(doc.modelSpace(), area, found);
            walker.inArea(doc.modelSpace(), area, walked);
            ASSERT_EQ(found.size(), walked.size());
            for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].entity, walked[i].entity);
            EXPECT_EQ(index.reaching(doc.modelSpace(), area), walker.reaching(doc.modelSpace(), area));
        }
    }
}
