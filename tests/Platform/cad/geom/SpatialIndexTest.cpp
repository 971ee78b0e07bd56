#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"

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
    }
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
            index.inArea(doc.modelSpace(), area, found);
            walker.inArea(doc.modelSpace(), area, walked);
            ASSERT_EQ(found.size(), walked.size()) << after;
            for (std::size_t i = 0; i < found.size(); ++i) ASSERT_EQ(found[i].entity, walked[i].entity) << after;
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
