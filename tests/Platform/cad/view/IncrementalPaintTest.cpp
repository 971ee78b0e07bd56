// The spatial index and the view's repaints of only what changed, against the plain
// answers: a scan of every entity, and a fresh view painting the whole picture.
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cad/view/DrawingRenderer.h"
#include "cad/view/GeometryCache.h"
#include "cad/view/RunPainting.h"
#include "cad/view/ViewPicture.h"
#include "cad/geom/Pick.h"
#include "cad/geom/Snap.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/ShapeBounds.h"
#include "cad/model/Grips.h"
#include "cad/model/UndoGroup.h"
#include "FailingAllocations.h"
#include "ui/MessageBoxRecorder.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <cmath>
#include <random>

namespace {

using namespace cad;

/// Lines, circles, arcs, polylines, texts and points over a 100 x 100 area, a few
/// with wide pens, some showing their grips, one long line across everything.
class RandomDrawing {
public:
    explicit RandomDrawing(Document& doc, unsigned seed) : m_doc(doc), m_rng(seed) {}

    Entity& addOne() {
        std::uniform_real_distribution<double> at(0.0, 100.0), size(0.2, 6.0), angle(0.0, 6.28);
        std::uniform_int_distribution<int> kind(0, 9), weight(0, 4);
        const Point p{at(m_rng), at(m_rng), 0.0};
        const double s = size(m_rng);
        CommonData c;
        c.color = 1 + kind(m_rng) % 7;
        if (weight(m_rng) == 0) c.lineWeight = 100;
        EntityVariant data;
        switch (kind(m_rng)) {
        case 0: case 1: case 2: data = LineData{p, {p.x + s, p.y - s * 0.7, 0.0}}; break;
        case 3: case 4: data = CircleData{p, s}; break;
        case 5: data = ArcData{p, s, angle(m_rng), angle(m_rng)}; break;
        case 6: data = PolylineData{{p, {p.x + s, p.y, 0}, {p.x + s, p.y + s, 0}}, 1}; break;
        case 7: data = TextData{"T" + std::to_string(m_doc.modelSpace().count()), p, {}, s * 0.5}; break;
        case 8: data = PointData{p}; break;
        default: data = LineData{{-50.0, p.y, 0.0}, {150.0, p.x, 0.0}}; break;
        }
        Entity& e = m_doc.add(EntityValue{c, data, {}});
        if (weight(m_rng) == 1) e.setGripsShown(true);
        return e;
    }

    Entity& anyEntity() {
        std::uniform_int_distribution<int> pick(0, m_doc.modelSpace().count() - 1);
        return *m_doc.modelSpace().entityAt(pick(m_rng));
    }

    /// One random step: a move, an edit of two fields, an addition or a deletion of one or
    /// several entities, an undo or a redo.
    void edit() {
        std::uniform_int_distribution<int> what(0, 8);
        const int step = what(m_rng);
        if (step == 7) m_doc.undo();
        else if (step == 8) m_doc.redo();
        if (step >= 7) return;
        m_doc.beginUndoGroup();
        change(step);
        m_doc.endUndoGroup();
    }

private:
    void change(int step) {
        std::uniform_real_distribution<double> by(-15.0, 15.0);
        switch (step) {
        case 0: case 1: {
            Matrix m;
            m.translate(by(m_rng), by(m_rng), 0.0);
            anyEntity().transform(m);
            break;
        }
        case 2: {   // two changes before the view is told
            Entity& e = anyEntity();
            e.changeCommon().color = 3;
            Matrix m;
            m.translate(by(m_rng), 0.0, 0.0);
            e.transform(m);
            break;
        }
        case 3: case 4: {   // one, or several as a paste adds them
            const int n = step == 3 ? 1 : std::uniform_int_distribution<int>(2, 6)(m_rng);
            for (int i = 0; i < n; ++i) addOne();
            break;
        }
        default: {
            const int n = step == 5 ? 1 : std::uniform_int_distribution<int>(2, 4)(m_rng);
            for (int i = 0; i < n && m_doc.modelSpace().count() > 1; ++i) m_doc.deleteEntity(anyEntity());
            break;
        }
        }
    }

public:

    /// Also beyond the drawing, where entities moved out of it may be.
    Bounds anyArea() {
        std::uniform_real_distribution<double> at(-40.0, 140.0), size(0.1, 40.0);
        Bounds b;
        const Point p{at(m_rng), at(m_rng), 0.0};
        b.add(p);
        b.add(p + Point{size(m_rng), size(m_rng), 0.0});
        return b;
    }

private:
    Document& m_doc;
    std::mt19937 m_rng;
};

bool meets(const Bounds& a, const Bounds& b) {
    return !a.empty() && !(a.max.x < b.min.x || a.min.x > b.max.x || a.max.y < b.min.y || a.min.y > b.max.y);
}

/// Every entity whose drawn bounds meet area, in the model space's order, by a plain scan.
std::vector<const Entity*> scannedInArea(const Document& doc, const Bounds& area) {
    std::vector<const Entity*> out;
    doc.modelSpace().forEach([&](const Entity& e) {
        if (meets(shapeBounds(e), area)) out.push_back(&e);
    });
    return out;
}

/// Of a scan, the entities a pick at p within tolerance may hit: by their outline, or by a grip.
std::vector<const Entity*> scannedNear(const Document& doc, Point p, double tolerance) {
    std::vector<const Entity*> out;
    doc.modelSpace().forEach([&](const Entity& e) {
        const bool onGrip = std::ranges::any_of(gripPoints(e), [&](Point g) {
            return std::fabs(g.x - p.x) <= tolerance && std::fabs(g.y - p.y) <= tolerance;
        });
        if (onGrip || geom::distanceTo(e, p) <= tolerance) out.push_back(&e);
    });
    return out;
}

/// Of a scan, what a window from a to b selects.
std::vector<Entity*> scannedInWindow(const Document& doc, Point a, Point b) {
    Bounds window;
    window.add(a);
    window.add(b);
    std::vector<Entity*> out;
    doc.modelSpace().forEach([&](const Entity& e) {
        const Bounds eb = e.bounds();
        const bool inside = !eb.empty() && eb.min.x >= window.min.x && eb.max.x <= window.max.x && eb.min.y >= window.min.y &&
                            eb.max.y <= window.max.y;
        if (inside) out.push_back(const_cast<Entity*>(&e));
    });
    return out;
}

std::vector<const Entity*> everyEntity(const Document& doc) {
    std::vector<const Entity*> out;
    doc.modelSpace().forEach([&](const Entity& e) { out.push_back(&e); });
    return out;
}

// One index answers the view's culling, the picks, the window selections and the snaps:
// the same answers as a scan after random edits, undo and redo, told of them only by the
// document and following them in place.
TEST(SpatialIndexTest, AnswersAsAScanThroughRandomEditsUndoAndRedo) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Document doc;
        geom::SpatialIndex index;
        RandomDrawing drawing(doc, seed);
        for (int i = 0; i < 300; ++i) drawing.addOne();
        // Deleted before the index is built and brought back after: they come back in the
        // layout's order, not last.
        for (int i = 0; i < 3; ++i) doc.deleteEntity(drawing.anyEntity());
        std::vector<geom::SpatialIndex::Hit> hits;
        index.inArea(doc.modelSpace(), drawing.anyArea(), hits);
        for (int i = 0; i < 3; ++i) doc.undo();
        Bounds everything;
        everything.add(Point{-1e3, -1e3, 0.0});
        everything.add(Point{1e3, 1e3, 0.0});
        index.inArea(doc.modelSpace(), everything, hits);
        ASSERT_EQ(hits.size(), everyEntity(doc).size());
        for (std::size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i].entity, everyEntity(doc)[i]) << "seed " << seed << ", entity " << i;
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> at(-10.0, 110.0), tolerance(0.0, 3.0);
        const int allButIntersections = 0x3ff & ~geom::SnapIntersection;
        for (int step = 0; step < 150; ++step) {
            drawing.edit();
            const std::vector<const Entity*> all = everyEntity(doc);
            for (int q = 0; q < 4; ++q) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", question " + std::to_string(q));
                const Bounds area = drawing.anyArea();
                index.inArea(doc.modelSpace(), area, hits);
                std::vector<const Entity*> found;
                for (const auto& h : hits) found.push_back(h.entity);
                ASSERT_EQ(found, scannedInArea(doc, area));
                EXPECT_EQ(geom::entitiesInWindow(index, doc.modelSpace(), area.min, area.max, false),
                          scannedInWindow(doc, area.min, area.max));
                geom::SpatialIndex fresh;   // crossing: what an index built for the question takes
                EXPECT_EQ(geom::entitiesInWindow(index, doc.modelSpace(), area.min, area.max, true),
                          geom::entitiesInWindow(fresh, doc.modelSpace(), area.min, area.max, true));

                // a pick's candidates hold every entity the pick may take, and none far away
                const Point p{at(rng), at(rng), 0.0};
                const double tol = tolerance(rng);
                const std::vector<const Entity*> near = index.near(doc.modelSpace(), p, tol);
                for (const Entity* e : scannedNear(doc, p, tol)) ASSERT_TRUE(std::ranges::find(near, e) != near.end());
                EXPECT_EQ(geom::entityAt(near, p, tol), geom::entityAt(all, p, tol));
                const auto grip = geom::gripAt(near, p, tol), scannedGrip = geom::gripAt(all, p, tol);
                ASSERT_EQ(grip.has_value(), scannedGrip.has_value());
                if (grip) {
                    EXPECT_TRUE(grip->entity == scannedGrip->entity && grip->index == scannedGrip->index);
                }
                const Point ref{at(rng), at(rng), 0.0};
                // every mode at once; intersections, dear to scan pair by pair, now and then
                const int modes = step % 10 == 0 && q == 0 ? allButIntersections | geom::SnapIntersection : allButIntersections;
                const auto snap = geom::findSnap(near, p, ref, modes, tol), scannedSnap = geom::findSnap(all, p, ref, modes, tol);
                ASSERT_EQ(snap.has_value(), scannedSnap.has_value());
                if (snap) {
                    EXPECT_TRUE(snap->point == scannedSnap->point && snap->mode == scannedSnap->mode);
                }
            }
        }
        EXPECT_EQ(index.builds(), 1) << "seed " << seed << ": told of every change, it follows them in place";
    }
}

TEST(SpatialIndexTest, AnAreaOverMostOfTheDrawingAnswersAsAScan) {
    // What a view of the whole drawing asks, with the slots in the layout's order and,
    // after additions, deletions and their undoing, out of it.
    Document doc;
    geom::SpatialIndex index;
    RandomDrawing drawing(doc, 4);
    for (int i = 0; i < 400; ++i) drawing.addOne();
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> corner(-60.0, 40.0), size(60.0, 220.0);
    std::vector<geom::SpatialIndex::Hit> hits;
    for (int step = 0; step < 60; ++step) {
        if (step > 0) drawing.edit();
        Bounds area;
        area.add(Point{corner(rng), corner(rng), 0.0});
        area.add(area.min + Point{size(rng), size(rng), 0.0});
        index.inArea(doc.modelSpace(), area, hits);
        std::vector<const Entity*> found;
        for (const auto& h : hits) found.push_back(h.entity);
        ASSERT_EQ(found, scannedInArea(doc, area)) << "step " << step;
    }
}

TEST(SpatialIndexTest, AScanFindsWhatAQuestionWouldWithoutBuildingTheIndex) {
    Document doc;
    RandomDrawing drawing(doc, 6);
    for (int i = 0; i < 5000; ++i) drawing.addOne();   // more than one batch of hits
    const auto box = [](Point a, Point b) {
        Bounds area;
        area.add(a);
        area.add(b);
        return area;
    };
    const Bounds areas[] = {box({-1e3, -1e3, 0}, {1e3, 1e3, 0}), box({10, 10, 0}, {30, 25, 0}),
                            box({99.9, -5, 0}, {100.1, 105, 0}), box({500, 500, 0}, {600, 600, 0}), Bounds{}};
    geom::SpatialIndex index;
    for (const Bounds& area : areas) {
        std::vector<const Entity*> found;
        index.scan(doc.modelSpace(), area, [&](const std::vector<geom::SpatialIndex::Hit>& some) {
            for (const auto& h : some) {
                EXPECT_TRUE(meets(*h.bounds, area));
                found.push_back(h.entity);
            }
        });
        EXPECT_EQ(found, scannedInArea(doc, area));
    }
    EXPECT_EQ(index.builds(), 0);
}

// What the document does not tell entity by entity: the index is built again to answer it,
// also when a change it is told of, of another entity, follows before the question.
TEST(SpatialIndexTest, AChangeItWasNotToldOfRebuildsIt) {
    struct Case {
        const char* name;
        std::function<void(Document&, Entity& line)> change;
        std::function<void(Document&)> prepare = [](Document&) {};   // before the index is built
    };
    const Case cases[] = {
        {"data changed without update", [](Document&, Entity& line) { line.change<LineData>().end = {80, 80, 0}; }},
        {"the referenced block's entity changed without update", [](Document& doc, Entity&) {
             doc.findBlock("B")->entityAt(0)->change<CircleData>().radius = 95.0;
         }},
        {"the referenced block grown", [](Document& doc, Entity&) {
             doc.findBlock("B")->add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {70, 70, 0}}, {}});
         }},
        {"the referenced block's base point moved", [](Document& doc, Entity&) { doc.findBlock("B")->setBasePoint({-70, -70, 0}); }},
        {"the base point's move redone", [](Document& doc, Entity&) { doc.redo(); },
         [](Document& doc) {
             doc.findBlock("B")->setBasePoint({-70, -70, 0});
             doc.undo();
         }},
        {"a deleted referenced block brought back", [](Document& doc, Entity&) { doc.undo(); },
         [](Document& doc) {
             doc.addBlock("F", {0, 0, 0}).add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {75, 75, 0}}, {}});
             doc.addInsert("F", {0, 0, 0});
             doc.deleteBlock("F");
         }},
        {"a drawing opened over it", [](Document& doc, Entity&) {
             Document other;
             other.add(EntityValue{CommonData{}, LineData{{75, 75, 0}, {76, 76, 0}}, {}});
             other.add(EntityValue{CommonData{}, LineData{{20, 0, 0}, {21, 0, 0}}, {}});
             doc.swapWith(other);
         }},
    };
    for (const Case& c : cases) {
        for (const bool toldChangeFollows : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (toldChangeFollows ? ", then a told change of another entity" : ""));
            Document doc;
            Block& b = doc.addBlock("B", {0, 0, 0});
            b.add(EntityValue{CommonData{}, CircleData{{0, 0, 0}, 1.0}, {}});
            Entity& line = doc.add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {1, 1, 0}}, {}});
            doc.add(EntityValue{CommonData{}, LineData{{20, 0, 0}, {21, 0, 0}}, {}});
            doc.addInsert("B", {5, 5, 0});
            c.prepare(doc);
            geom::SpatialIndex index;
            Bounds far, everything;
            far.add(Point{74, 74, 0});
            far.add(Point{76, 76, 0});
            everything.add(Point{-1e3, -1e3, 0});
            everything.add(Point{1e3, 1e3, 0});
            std::vector<geom::SpatialIndex::Hit> hits;
            index.inArea(doc.modelSpace(), far, hits);
            ASSERT_TRUE(hits.empty());
            c.change(doc, line);
            if (toldChangeFollows) {
                Matrix m;
                m.translate(0.0, 3.0, 0.0);
                doc.modelSpace().entityAt(1)->transform(m);   // the short line at (20, 0), in whichever drawing
            }
            for (const Bounds& area : {far, everything}) {
                index.inArea(doc.modelSpace(), area, hits);
                std::vector<const Entity*> found;
                for (const auto& h : hits) found.push_back(h.entity);
                EXPECT_EQ(found, scannedInArea(doc, area));
                EXPECT_FALSE(found.empty());
            }
        }
    }
}

// The drawing's settings and current names move no entity: a step that changes them, undone
// and redone too (a design read again after an undo sets the view), keeps the index, or a
// drawing of a million entities would be walked at every click until it is built again.
TEST(SpatialIndexTest, SettingsAndCurrentNamesKeepIt) {
    Document doc;
    doc.layers().add("L");
    Block& b = doc.addBlock("B", {0, 0, 0});
    doc.add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {1, 1, 0}}, {}});
    geom::SpatialIndex index;
    index.build(doc.modelSpace());
    ASSERT_EQ(index.builds(), 1);
    {
        UndoGroup group(doc);
        doc.changeSettings().viewCenter = {5, 5, 0};
        doc.setCurrentLayer("L");
    }
    {
        const Document::UndoPause reading(doc);
        doc.changeSettings().viewHeight = 40.0;
    }
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(index.holds(doc.modelSpace()));
    b.setBasePoint({1, 1, 0});
    EXPECT_FALSE(index.holds(doc.modelSpace())) << "a block's base point may move what references show";
    std::vector<geom::SpatialIndex::Hit> hits;
    index.inArea(doc.modelSpace(), doc.extents(), hits);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(index.builds(), 2);
}

/// Areas and picks asked of the index, each answered as a scan answers it.
void expectAnswersAsAScan(geom::SpatialIndex& index, const Document& doc, RandomDrawing& drawing, int questions = 20) {
    std::vector<geom::SpatialIndex::Hit> hits;
    std::mt19937 rng(static_cast<unsigned>(questions));
    std::uniform_real_distribution<double> at(-10.0, 110.0), tolerance(0.0, 3.0);
    for (int q = 0; q < questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        const Bounds area = drawing.anyArea();
        index.inArea(doc.modelSpace(), area, hits);
        std::vector<const Entity*> found;
        for (const auto& h : hits) {
            ASSERT_TRUE(meets(*h.bounds, area));
            found.push_back(h.entity);
        }
        ASSERT_EQ(found, scannedInArea(doc, area));
        const Point p{at(rng), at(rng), 0.0};
        const double tol = tolerance(rng);
        const std::vector<const Entity*> near = index.near(doc.modelSpace(), p, tol);
        for (const Entity* e : scannedNear(doc, p, tol)) ASSERT_TRUE(std::ranges::find(near, e) != near.end());
    }
}

// The view builds the index a slice at a time between events: what the document tells it
// meanwhile (moves, additions, deletions, undo and redo) joins the build, so that once built
// it holds no entity lost, stale or twice, and the build need not start again.
TEST(SpatialIndexTest, ABuildInSlicesTakesInTheEditsMadeMeanwhile) {
    // slices of a few thousand each; the largest has its slot table made on a thread
    const std::pair<unsigned, int> drawings[] = {{1u, 9000}, {2u, 9000}, {3u, 9000}, {4u, 70000}};
    for (const auto& [seed, count] : drawings) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Document doc;
        RandomDrawing drawing(doc, seed);
        for (int i = 0; i < count; ++i) drawing.addOne();
        geom::SpatialIndex index;
        int slices = 0;
        while (!index.buildSome(doc.modelSpace(), std::chrono::nanoseconds(0))) {
            ASSERT_LT(++slices, 200);
            for (int i = 0; i < 3; ++i) drawing.edit();
        }
        EXPECT_GE(slices, 6);   // edits came before, while and after the measuring and the placing
        EXPECT_TRUE(index.holds(doc.modelSpace()));
        EXPECT_EQ(index.builds(), 1);
        expectAnswersAsAScan(index, doc, drawing);
        for (int i = 0; i < 20; ++i) drawing.edit();   // and it follows on in place once built
        expectAnswersAsAScan(index, doc, drawing);
        EXPECT_EQ(index.builds(), 1);
    }
}

TEST(SpatialIndexTest, AChangeNotToldOfDuringABuildInSlicesStartsItAgain) {
    Document doc;
    RandomDrawing drawing(doc, 8);
    Block& b = doc.addBlock("B", {0, 0, 0});
    b.add(EntityValue{CommonData{}, CircleData{{0, 0, 0}, 1.0}, {}});
    doc.addInsert("B", {5, 5, 0});
    for (int i = 0; i < 9000; ++i) drawing.addOne();
    geom::SpatialIndex index;
    EXPECT_FALSE(index.buildSome(doc.modelSpace(), std::chrono::nanoseconds(0)));
    EXPECT_FALSE(index.buildSome(doc.modelSpace(), std::chrono::nanoseconds(0)));
    b.setBasePoint({-70, -70, 0});   // moves the reference, which the document does not tell
    while (!index.buildSome(doc.modelSpace(), std::chrono::nanoseconds(0))) {
    }
    EXPECT_EQ(index.builds(), 2);
    expectAnswersAsAScan(index, doc, drawing);
}

// Until it is built, a view's index answers by walking the drawing: a click never waits for a build.
TEST(SpatialIndexTest, AskedBeforeItIsBuiltItWalksWhenToldTo) {
    Document doc;
    RandomDrawing drawing(doc, 9);
    for (int i = 0; i < 2000; ++i) drawing.addOne();
    geom::SpatialIndex index;
    index.setWalksUnbuilt(true);
    expectAnswersAsAScan(index, doc, drawing);
    EXPECT_EQ(index.builds(), 0);
    EXPECT_FALSE(index.holds(doc.modelSpace()));
    EXPECT_FALSE(index.buildSome(doc.modelSpace(), std::chrono::nanoseconds(0)));
    expectAnswersAsAScan(index, doc, drawing);   // half built
    index.build(doc.modelSpace());
    expectAnswersAsAScan(index, doc, drawing);
    EXPECT_EQ(index.builds(), 1);
}

// Out of memory wherever the build or a told change asks for it, the index lets go of
// everything, says so once, answers by walking and builds no more; the drawing goes on.
TEST(SpatialIndexTest, OutOfMemoryTheIndexGivesUpAndAnswersByWalking) {
    const auto build = [](geom::SpatialIndex& index, const Document& doc) {
        for (int slice = 0; slice < 100 && !index.lacksMemory(); ++slice)
            if (index.buildSome(doc.modelSpace(), std::chrono::nanoseconds(0))) return;
    };
    long allocations = 0;   // of a build and the edits after it
    {
        Document doc;
        RandomDrawing drawing(doc, 12);
        for (int i = 0; i < 5000; ++i) drawing.addOne();
        geom::SpatialIndex index;
        const testing_support::FailingAllocations counting;
        build(index, doc);
        for (int i = 0; i < 10; ++i) drawing.addOne();
        allocations = testing_support::FailingAllocations::count();
    }
    ASSERT_GT(allocations, 10);
    // Every allocation of a few, and each of the first and last ones.
    std::vector<long> failing;
    for (long k = 0; k < allocations; k += std::max(1L, allocations / 40)) failing.push_back(k);
    for (long k = std::max(0L, allocations - 12); k < allocations; ++k) failing.push_back(k);
    int gaveUp = 0;
    for (long k : failing) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(allocations) + " fails");
        Document doc;
        RandomDrawing drawing(doc, 12);
        for (int i = 0; i < 5000; ++i) drawing.addOne();
        geom::SpatialIndex index;
        index.watch(&doc);
        int told = 0;
        index.whenOutOfMemory([&] { ++told; });
        try {
            const auto failure = testing_support::FailingAllocations::after(k);
            build(index, doc);
            for (int i = 0; i < 10; ++i) drawing.addOne();
        } catch (const std::bad_alloc&) {   // the document's own, which its caller hears of
        }
        const bool gaveUpNow = index.lacksMemory();
        EXPECT_EQ(told, gaveUpNow ? 1 : 0);
        gaveUp += gaveUpNow;
        const int builds = index.builds();
        for (int i = 0; i < 10; ++i) drawing.edit();
        expectAnswersAsAScan(index, doc, drawing, 4);
        if (!gaveUpNow) continue;   // the allocation that failed was the document's own
        EXPECT_FALSE(index.holds(doc.modelSpace()));
        index.build(doc.modelSpace());
        EXPECT_EQ(index.builds(), builds);   // no build tried again with memory short
        index.watch(&doc);                   // the drawing opened afresh: worth another try
        index.build(doc.modelSpace());
        EXPECT_TRUE(index.holds(doc.modelSpace()));
    }
    EXPECT_GT(gaveUp, static_cast<int>(failing.size()) / 2);
}

/// A view of 300 x 200 pixels on the 100 x 100 area.
struct IncrementalPaintTest : ::testing::Test {
    Document doc;
    CadView view;
    RandomDrawing drawing{doc, 11};

    IncrementalPaintTest() {
        for (int i = 0; i < 400; ++i) drawing.addOne();
        show(view);
        view.renderToImage();
    }

    void show(CadView& v) {
        v.resize(300, 200);
        v.setScrollBars(0);
        v.show();
        v.setDocument(&doc);
        v.setViewCenter({50, 50, 0});
        v.setViewHeight(110.0);
    }

    /// What a new view of the same drawing and area paints, all of it at once.
    QImage freshPicture() {
        CadView fresh;
        show(fresh);
        fresh.setViewCenter(view.viewCenter());
        fresh.setViewHeight(view.viewHeight());
        return fresh.renderToImage();
    }
};

TEST_F(IncrementalPaintTest, APictureAfterEditsAndZoomsIsAFreshOnePixelForPixel) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> zoom(0.6, 1.6), at(20.0, 80.0);
    for (int step = 0; step < 40; ++step) {
        if (step == 20) {   // points as crosses in circles: drawn well beyond their bounds
            DrawingSettings& settings = doc.changeSettings();
            settings.pointMode = 34;
            settings.pointSize = -20.0;   // a fifth of the view high
            view.redraw();
        }
        const int edits = step % 3 + 1;   // several changes may meet in one paint
        for (int i = 0; i < edits; ++i) {
            drawing.edit();
        }
        if (step % 5 == 4) view.zoomAbout({at(rng), at(rng), 0.0}, zoom(rng));
        if (step % 2) view.spatialIndex().build(doc.modelSpace());   // as once the view shows: edits repaint in part
        const QImage shown = view.renderToImage();
        ASSERT_TRUE(shown == freshPicture()) << "step " << step;
    }
}

TEST_F(IncrementalPaintTest, AnEditedEntityDiscardsTheOverlaysOfThePicture) {
    Entity& line = doc.add(EntityValue{CommonData{}, LineData{{10, 10, 0}, {12, 10, 0}}, {}});
    view.renderToImage();
    int discarded = 0;
    QObject::connect(&view, &CadView::pictureDiscarded, [&] { ++discarded; });
    Matrix m;
    m.translate(1.0, 0.0, 0.0);
    line.transform(m);
    EXPECT_GE(discarded, 1);   // overlays drawn over the old picture go with it
    EXPECT_TRUE(view.renderToImage() == freshPicture());
}

// A step that tells where it changed repaints those areas alone, apart where they lie apart;
// one that tells no area (a layer's colour, a setting) has the whole picture painted when the
// views are asked to repaint what changed, unless undone to layers a picture was kept with.
// Either way the picture is a fresh one.
TEST_F(IncrementalPaintTest, AStepRepaintsTheAreasItToldOfAndTheWholePictureOnlyForWhatToldNone) {
    doc.add(LineData{{5, 5, 0}, {7, 6, 0}});
    doc.add(LineData{{92, 92, 0}, {94, 94, 0}});
    doc.layers().add("SHADE");
    struct Case {
        const char* step;
        std::function<void()> make;
        bool whole;
    };
    const auto moveCorners = [&] {
        const UndoGroup group(doc);
        Matrix m;
        m.translate(0.5, 0.5, 0.0);
        const int n = doc.modelSpace().count();
        doc.modelSpace().entityAt(n - 2)->transform(m);
        doc.modelSpace().entityAt(n - 1)->transform(m);
    };
    const Case cases[] = {
        {"two entities far apart moved", moveCorners, false},
        {"that step undone", [&] { doc.undo(); }, false},
        {"and redone", [&] { doc.redo(); }, false},
        {"a layer locked", [&] { doc.layers().change("0").locked = 1; }, false},
        {"a layer's colour changed", [&] { doc.layers().change("0").color = 3; }, true},
        {"that change undone", [&] { doc.undo(); }, false},
        {"and redone", [&] { doc.redo(); }, false},
        {"the point style changed", [&] { doc.changeSettings().pointMode = 3; }, true},
    };
    view.spatialIndex().build(doc.modelSpace());
    view.redraw();   // with the layer added
    view.renderToImage();
    for (const Case& c : cases) {
        const int before = view.wholePaints();
        c.make();
        view.repaintChanges();
        const QImage shown = view.renderToImage();
        EXPECT_EQ(view.wholePaints() - before, c.whole ? 1 : 0) << c.step;
        EXPECT_TRUE(shown == freshPicture()) << c.step;
    }
}

// What changes on a frozen or hidden layer, or only in data of its own, shows nowhere: the picture
// paints nothing again. An entity moved onto or off such a layer repaints where it shows.
TEST_F(IncrementalPaintTest, AChangeThatShowsNowhereRepaintsNothing) {
    doc.layers().add("FROZEN");
    doc.layers().add("OFF");
    doc.layers().change("FROZEN").frozen = true;
    doc.layers().change("OFF").on = false;
    const auto onLayer = [&](const char* layer, Point at) {
        CommonData c;
        c.layer = layer;
        return &doc.add(EntityValue{c, LineData{at, at + Point{3, 2, 0}}, {}});
    };
    Entity* frozen = onLayer("FROZEN", {20, 20, 0});
    Entity* off = onLayer("OFF", {60, 30, 0});
    Entity* shown = onLayer("0", {40, 70, 0});
    const auto move = [](Entity* e) {
        Matrix m;
        m.translate(30.0, 10.0, 0.0);
        e->transform(m);
    };
    const auto relayer = [](Entity* e, const char* layer) {   // as the properties pane sets a row
        EntityValue v = e->value();
        v.common.layer = layer;
        e->invalidate();
        e->setValue(std::move(v));
        e->update();
    };
    PolylineData outline;
    outline.vertices = {{10.1, 80.3, 0}, {30.7, 80.3, 0}, {30.7, 95.9, 0}};
    Entity* drawn = &doc.add(outline);
    const auto drawAgain = [&](double by) {   // as a design redraws an outline it read back
        const Document::Redraw redraw(doc);
        PolylineData again = drawn->data<PolylineData>();
        for (Point& p : again.vertices) p.x += by * p.x;
        doc.deleteEntity(*drawn);
        drawn = &doc.add(again);
    };
    struct Case {
        const char* step;
        std::function<void()> make;
        bool paints;
    };
    const Case cases[] = {
        {"an entity on a frozen layer moved", [&] { move(frozen); }, false},
        {"an entity on a layer turned off moved", [&] { move(off); }, false},
        {"that move undone", [&] { doc.undo(); }, false},
        {"and redone", [&] { doc.redo(); }, false},
        {"an entity added to a frozen layer", [&] { onLayer("FROZEN", {70, 70, 0}); }, false},
        {"an entity on a frozen layer deleted", [&] { doc.deleteEntity(*frozen); }, false},
        {"an outline drawn again, moved by round-off", [&] { drawAgain(4e-16); }, false},
        {"an outline drawn again, moved", [&] { drawAgain(1e-3); }, true},
        {"a hidden entity moved onto a shown layer", [&] { relayer(off, "0"); }, true},
        {"a shown entity moved onto a frozen layer", [&] { relayer(shown, "FROZEN"); }, true},
        {"that undone", [&] { doc.undo(); }, true},
    };
    view.spatialIndex().build(doc.modelSpace());
    view.redraw();   // with the layers added
    view.renderToImage();
    for (const Case& c : cases) {
        const int whole = view.wholePaints();
        const std::uint64_t repainted = view.entitiesRepainted();
        c.make();
        view.repaintChanges();
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << c.step;
        EXPECT_EQ(view.wholePaints(), whole) << c.step;
        EXPECT_EQ(view.entitiesRepainted() != repainted, c.paints) << c.step;
    }
}

}  // namespace

namespace {

TEST_F(IncrementalPaintTest, AMovedTextInATallerOrWiderStyleLeavesNoTrace) {
    // Its bounds come from its own height; the style draws it far larger, and the repaint
    // must reach as far, where it was as where it goes.
    doc.textStyles().add("TALL");
    doc.textStyles().change("TALL").height = 30.0;
    doc.textStyles().add("WIDE");
    doc.textStyles().change("WIDE").widthFactor = 6.0;
    for (const char* style : {"TALL", "WIDE"}) {
        TextData text{"MOVED", {20, 35, 0}, {}, 1.0};
        text.styleName = style;
        // the text itself, and a block reference whose block holds it
        Block& block = doc.addBlock(std::string("HOLDS ") + style, {0, 0, 0});
        block.add(EntityValue{{}, TextData{text.textString, {}, {}, 1.0, 0.0, 0, 24, text.styleName}, {}});
        for (Entity* moved : {&doc.add(text), &doc.add(InsertData{block.name(), {20, 35, 0}, 1, 1, 1, 0})}) {
            view.renderToImage();
            Matrix m;
            m.translate(30.0, 12.0, 0.0);
            moved->transform(m);
            EXPECT_TRUE(view.renderToImage() == freshPicture()) << style << (moved->as<InsertData>() ? " in a block" : "");
        }
    }
}

// A text repaints over its measured box and a little beyond: accented capitals, ascenders,
// descenders and slanted glyphs, large on the screen, turned, moved a little way, leave no trace.
TEST_F(IncrementalPaintTest, ATextsGlyphsBeyondItsMeasuredBoxLeaveNoTrace) {
    doc.textStyles().add("SLANTED");
    doc.textStyles().change("SLANTED").oblique = 0.35;
    struct Case {
        const char* text;
        double rotation;
        const char* style;
    };
    const Case cases[] = {{"ÉÅÇ fly", 0.0, "STANDARD"}, {"Ång gjpqy", 0.5, "STANDARD"},
                          {"Équipé", 1.5707963267948966, "STANDARD"}, {"ÑÕ lift", 0.0, "SLANTED"}};
    for (const Case& c : cases) {
        TextData text{c.text, {15, 30, 0}, {}, 18.0, c.rotation};
        text.styleName = c.style;
        Entity& moved = doc.add(text);
        view.renderToImage();
        Matrix m;
        m.translate(2.0, 1.5, 0.0);
        moved.transform(m);
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << c.text;
        doc.deleteEntity(moved);
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << c.text << " deleted";
    }
}

// Each kind inks within its bounds and the repaint's margin: moved a little (about a pixel and a
// half), then deleted, it leaves no trace, its neighbours whole.
TEST_F(IncrementalPaintTest, EveryKindMovedALittleLeavesNoTrace) {
    doc.dimStyles().add("BIG");
    doc.dimStyles().change("BIG").textHeight = 3.0;
    Block& block = doc.addBlock("RING", {0, 0, 0});
    block.add(EntityValue{{}, CircleData{{0, 0, 0}, 4.0}, {}});
    block.add(EntityValue{{}, TextData{"R", {-1, -1, 0}, {}, 2.0}, {}});
    const auto filled = [](int mode) {
        CommonData c;
        c.fillMode = mode;
        c.fillColor = 2;
        return c;
    };
    DimensionData dimension;
    dimension.styleName = "BIG";
    dimension.definitionPoint = {40, 48, 0};
    dimension.point1 = {32, 40, 0};
    dimension.point2 = {48, 40, 0};
    TextData turned{"Turned", {38, 40, 0}, {42, 44, 0}, 4.0, 0.6, 1, 2};
    const OpaqueData solid{"SOLID", {{100, "AcDbEntity"}, {100, "AcDbTrace"}, {10, "36"}, {20, "36"}, {30, "0"}, {11, "44"}, {21, "36"}, {31, "0"},
                                     {12, "36"}, {22, "42"}, {32, "0"}, {13, "44"}, {23, "44"}, {33, "0"}}};
    const std::vector<Point> square{{34, 34, 0}, {46, 34, 0}, {46, 46, 0}, {34, 46, 0}};
    struct Case {
        const char* kind;
        EntityValue value;
    };
    const Case cases[] = {
        {"ellipse", {{}, EllipseData{{40, 40, 0}, 14.0, 6.0, 0.4}, {}}},
        {"bulged polyline with widths", {{}, PolylineData{{{34, 38, 0}, {40, 44, 0}, {46, 38, 0}}, 0, SplineFlag::Straight, {0.6, -0.4, 0.0}, {1.0, 2.5, 2.5, 0.5, 0, 0}}, {}}},
        {"spline polyline", {{}, PolylineData{{{32, 36, 0}, {37, 46, 0}, {43, 34, 0}, {48, 44, 0}}, 0, SplineFlag::CubicSpline}, {}}},
        {"solid fill", {filled(1), PolylineData{square, 1}, {}}},
        {"pattern fill", {filled(3), PolylineData{square, 1}, {}}},
        {"hatched", {filled(10), PolylineData{square, 1}, {}}},
        {"dimension", {{}, dimension, {}}},
        {"turned aligned text", {{}, turned, {}}},
        {"block reference", {{}, InsertData{block.name(), {40, 40, 0}, 1.5, 1.0, 1.0, 0.3}, {}}},
        {"solid", {filled(0), solid, {}}},
        {"point", {{}, PointData{{40, 40, 0}}, {}}},
    };
    for (const Case& c : cases) {
        Entity& e = doc.add(c.value);
        view.spatialIndex().build(doc.modelSpace());   // as the program has it once the view shows: changes repaint in part
        view.renderToImage();
        Matrix m;
        m.translate(0.9, 0.6, 0.0);
        e.transform(m);
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << c.kind << ", moved";
        doc.deleteEntity(e);
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << c.kind << ", deleted";
    }
}

// A repaint reaches as far as the widest pen inks, however that pen came: widened by an edit,
// added with an entity or in a block a reference shows, brought back by an undo; and as far as
// the heaviest line weight once the drawing shows them. A wide entity moved a little leaves no
// trace, and one whose ink a thin neighbour's repaint crosses is painted again there.
TEST_F(IncrementalPaintTest, EveryPenIsRepaintedAsFarAsItInks) {
    Block& block = doc.addBlock("WIDE", {0, 0, 0});
    const auto wide = [](double width, std::int16_t weight = -1) {
        CommonData c;
        c.penWidth = width;
        c.lineWeight = weight;
        return c;
    };
    const auto checkAround = [&](Entity& e, const std::string& how) {
        view.spatialIndex().build(doc.modelSpace());   // as the program has it once the view shows: changes repaint in part
        view.renderToImage();
        Matrix m;
        m.translate(1.5, 1.0, 0.0);   // about three pixels
        e.transform(m);
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << how << ", moved";
        const Point at = e.bounds().max;
        Entity& thin = doc.add(LineData{{at.x + 1.0, at.y - 6.0, 0}, {at.x + 1.0, at.y + 6.0, 0}});
        view.renderToImage();
        doc.deleteEntity(thin);
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << how << ", a neighbour deleted";
    };
    {
        Entity& e = doc.add(EntityValue{CommonData{}, CircleData{{30, 30, 0}, 3.0}, {}});
        view.renderToImage();
        e.changeCommon() = wide(14.0);
        e.update();
        checkAround(e, "widened");
    }
    checkAround(doc.add(EntityValue{wide(18.0), LineData{{60, 40, 0}, {66, 44, 0}}, {}}), "added");
    block.add(EntityValue{wide(22.0), LineData{{0, 0, 0}, {3, 1, 0}}, {}});
    checkAround(doc.add(InsertData{block.name(), {40, 70, 0}, 1, 1, 1, 0}), "in a block");
    {
        Entity& gone = doc.add(EntityValue{wide(26.0), CircleData{{70, 70, 0}, 2.0}, {}});
        const Handle h = gone.handle();
        doc.beginUndoGroup();
        doc.deleteEntity(gone);
        doc.endUndoGroup();
        doc.undo();
        checkAround(*doc.findEntity(h), "brought back");
    }
    doc.changeSettings().useLineWeights = true;
    view.redraw();
    checkAround(doc.add(EntityValue{wide(0.0, 211), LineData{{20, 60, 0}, {26, 58, 0}}, {}}), "the heaviest line weight");
}

}  // namespace

namespace {

TEST_F(IncrementalPaintTest, AFirstPaintNeedsNoIndexWhichIsBuiltOnceTheDrawingShows) {
    CadView first;
    show(first);
    const QImage walked = first.renderToImage();
    EXPECT_EQ(first.spatialIndex().builds(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(first.spatialIndex().builds(), 1);
    // The same picture as one painted through the index.
    CadView indexed;
    show(indexed);
    indexed.spatialIndex().build(doc.modelSpace());
    EXPECT_TRUE(indexed.renderToImage() == walked);
    EXPECT_EQ(indexed.spatialIndex().builds(), 1);
}

// A regeneration (as the design's reading of itself after each UNDO asks) keeps an index
// told of every change, which holds what a rebuild would measure; one not told of is rebuilt
// (EntityPaint's regeneration after an untold change).
TEST_F(IncrementalPaintTest, ARegenerationKeepsAnIndexToldOfEveryChange) {
    view.spatialIndex().build(doc.modelSpace());
    const int built = view.spatialIndex().builds();
    for (int i = 0; i < 20; ++i) drawing.edit();
    view.regenerate();
    EXPECT_TRUE(view.spatialIndex().holds(doc.modelSpace()));
    EXPECT_TRUE(view.renderToImage() == freshPicture());
    EXPECT_EQ(view.spatialIndex().builds(), built);
}

// Many entities added where nothing shows them (on a frozen layer) outgrow the index, and no
// paint follows: the view builds it again between events all the same, so that the next step's
// pick or paint does not wait for the build.
TEST_F(IncrementalPaintTest, AnIndexOutgrownByWhatNothingShowsIsBuiltAgainBetweenEvents) {
    const auto eventsUntilBuilt = [&] {
        for (int i = 0; i < 100 && !view.spatialIndex().holds(doc.modelSpace()); ++i) QCoreApplication::processEvents();
    };
    doc.layers().add("HIDDEN");
    doc.layers().change("HIDDEN").frozen = true;
    view.renderToImage();
    eventsUntilBuilt();   // as the first paint has it built
    ASSERT_TRUE(view.spatialIndex().holds(doc.modelSpace()));
    const int built = view.spatialIndex().builds();
    CommonData hidden;
    hidden.layer = "HIDDEN";
    for (int i = 0; i < 3000; ++i) {
        const Point p{i % 100 * 1.0, i / 30 * 1.0, 0.0};
        doc.add(EntityValue{hidden, LineData{p, {p.x + 0.5, p.y + 0.5, 0.0}}, {}});
    }
    ASSERT_FALSE(view.spatialIndex().holds(doc.modelSpace())) << "the index followed 3 000 entities added to its 400";
    const int whole = view.wholePaints();
    eventsUntilBuilt();
    EXPECT_TRUE(view.spatialIndex().holds(doc.modelSpace()));
    EXPECT_EQ(view.spatialIndex().builds(), built + 1);
    EXPECT_EQ(view.wholePaints(), whole) << "nothing shown changed";
}

// A view whose index cannot be built for want of memory says so once in plain words, and
// the drawing goes on: edits, picks and paints walk it and answer as with an index.
TEST_F(IncrementalPaintTest, OutOfMemoryWhileIndexingTheViewSaysSoAndGoesOnWalking) {
    for (int i = 0; i < 20000; ++i) drawing.addOne();
    ui::MessageBoxRecorder boxes;
    CadView shown;
    show(shown);
    shown.renderToImage();   // walks the drawing, and has the index built after it
    view.spatialIndex().build(doc.modelSpace());   // the other view's, with memory to spare
    {
        // The index's tables are far larger than anything the view's events ask for.
        const auto failing = testing_support::FailingAllocations::ofAtLeast(512 * 1024);
        for (int i = 0; i < 100 && !shown.spatialIndex().lacksMemory(); ++i) QCoreApplication::processEvents();
    }
    ASSERT_TRUE(shown.spatialIndex().lacksMemory());
    QCoreApplication::processEvents();   // the box comes once the slice is done
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Low Memory");
    EXPECT_NE(boxes.shown()[0].text.find("not enough memory to index this drawing"), std::string::npos);
    for (int step = 0; step < 5; ++step) {
        for (int i = 0; i < 4; ++i) drawing.edit();
        QCoreApplication::processEvents();
        expectAnswersAsAScan(shown.spatialIndex(), doc, drawing, 4);
        shown.setViewCenter(view.viewCenter());
        shown.setViewHeight(view.viewHeight());
        ASSERT_TRUE(shown.renderToImage() == freshPicture()) << "step " << step;
    }
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(shown.spatialIndex().holds(doc.modelSpace()));
}

// A layer frozen or thawed, turned off or on, repaints where its entities draw: a text in a
// taller style as far as it reaches, a layer a block draws on where the block is placed;
// without a whole picture where the layer is a small part of the drawing.
TEST_F(IncrementalPaintTest, ALayerShownOrHiddenRepaintsWhereItsEntitiesDraw) {
    doc.textStyles().add("TALL");
    doc.textStyles().change("TALL").height = 30.0;
    for (const char* l : {"FEW", "MANY", "TALLTEXT", "INBLOCK"}) doc.layers().add(l);
    const auto on = [](const char* layer) {
        CommonData c;
        c.layer = layer;
        return c;
    };
    doc.add(EntityValue{on("FEW"), LineData{{40, 60, 0}, {50, 64, 0}}, {}});
    doc.add(EntityValue{on("FEW"), CircleData{{52, 62, 0}, 1.0}, {}});
    for (int i = 0; i < 100; ++i) doc.add(EntityValue{on("many"), CircleData{{40.0 + i % 10, 40.0 + i / 10, 0}, 0.5}, {}});
    TextData tall{"TALL", {55, 62, 0}, {}, 1.0};
    tall.styleName = "TALL";
    doc.add(EntityValue{on("TALLTEXT"), tall, {}});
    doc.addBlock("B", {0, 0, 0}).add(EntityValue{on("INBLOCK"), LineData{{0, 0, 0}, {5, 5, 0}}, {}});
    doc.add(InsertData{"B", {70, 20, 0}, 1, 1, 1, 0});
    // Each layer turned off, frozen, on again and thawed, by turns.
    const struct {
        const char* layer;
        std::array<int, 4> wholePaints;   // at each turn; -1: as the area painted needs
    } cases[] = {{"FEW", {0, 0, 0, 0}},
                 {"MANY", {0, 0, 0, 0}},
                 {"TALLTEXT", {-1, -1, -1, -1}},
                 {"INBLOCK", {0, 0, 0, 0}},
                 // most of the drawing: all of it painted, but once back as it was first painted,
                 // which the picture kept then shows
                 {"0", {1, 1, 1, 0}}};
    for (const auto& c : cases) {
        int turn = 0;
        for (const bool frozen : {true, false})
            for (const bool off : {true, false}) {
                view.renderToImage();
                const int whole = view.wholePaints();
                Layer& layer = doc.layers().change(c.layer);
                if (off) layer.on = !layer.on;
                else layer.frozen = frozen;
                view.repaintLayers({c.layer});
                view.repaintChanges();   // as a design's reading of its views after a view switch asks
                EXPECT_TRUE(view.renderToImage() == freshPicture()) << c.layer << (off ? " on or off" : frozen ? " frozen" : " thawed");
                if (const int expected = c.wholePaints[static_cast<std::size_t>(turn++)]; expected >= 0) {
                    EXPECT_EQ(view.wholePaints() - whole, expected) << c.layer << ", turn " << turn;
                }
            }
    }
}

// A design's views each show their own layer from a place of their own. Turned back to, a
// view shows the picture it had, painted again only where entities told of a change
// meanwhile; after a change that told no area, or one of most of it, the whole is painted.
TEST_F(IncrementalPaintTest, AViewTurnedBackToShowsItsPictureWithWhatChangedMeanwhile) {
    struct Look {
        const char* layer;
        Point center;
        double height;
    };
    const Look side{"SIDE", {50, 50, 0}, 110.0}, top{"TOP", {30, 60, 0}, 70.0};
    doc.layers().add("SIDE");
    doc.layers().add("TOP");
    doc.textStyles().add("LABEL");
    for (int i = 0; i < doc.modelSpace().count(); ++i) doc.modelSpace().entityAt(i)->changeCommon().layer = i % 2 ? "SIDE" : "TOP";
    CommonData onSide;
    onSide.layer = "SIDE";
    TextData label{"LABEL", {20, 20, 0}, {}, 3.0};
    label.styleName = "LABEL";
    doc.add(EntityValue{onSide, label, {}});
    Block& mark = doc.addBlock("MARK", {0, 0, 0});
    mark.add(EntityValue{{}, CircleData{{0, 0, 0}, 4.0}, {}});
    doc.add(EntityValue{onSide, InsertData{"MARK", {60, 40, 0}, 1, 1, 1, 0}, {}});
    const auto turnTo = [&](const Look& look) {   // as a design turns its views
        std::vector<std::string> turned;
        {
            const UndoGroup group(doc);
            for (const Look* l : {&side, &top})
                if (const bool freeze = l != &look; doc.layers().find(l->layer)->frozen != freeze) {
                    doc.layers().change(l->layer).frozen = freeze;
                    turned.emplace_back(l->layer);
                }
        }
        view.repaintLayers(turned);
        view.setViewCenter(look.center);
        view.setViewHeight(look.height);
        view.repaintChanges();
    };
    const auto onLayer = [&](const char* layer, double widest = 1e9) {
        std::vector<Entity*> found;
        doc.modelSpace().forEach([&](Entity& e) {
            const Bounds b = e.bounds();
            if (e.layer() == layer && e.kind() != EntityKind::Insert && b.max.x - b.min.x < widest) found.push_back(&e);
        });
        return found;
    };
    const auto move = [&](const std::vector<Entity*>& entities) {
        const UndoGroup group(doc);
        Matrix m;
        m.translate(3.0, -2.0, 0.0);
        for (Entity* e : entities) e->transform(m);
    };
    struct Case {
        const char* meanwhile;
        std::function<void()> make;
        bool whole;   // the side view painted whole when turned back to
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a small side entity moved", [&] { move({onLayer("SIDE", 5.0)[5]}); }, false},
        {"a small side entity moved and the move undone", [&] {
             move({onLayer("SIDE", 5.0)[8]});
             doc.undo();
         }, false},
        {"a small top entity deleted", [&] { doc.deleteEntity(*onLayer("TOP", 5.0)[3]); }, false},
        {"a zoom", [&] { view.zoomAbout({40, 40, 0}, 0.5); }, false},
        {"the side layer's colour changed", [&] { doc.layers().change("SIDE").color = 5; }, true},
        {"the side layer's colour changed and changed back", [&] {
             doc.layers().change("SIDE").color = 2;
             doc.layers().change("SIDE").color = 5;
         }, false},
        {"the label's style made taller", [&] { doc.textStyles().change("LABEL").height = 9.0; }, true},
        {"the entity of a block shown in the side view moved", [&] { move({mark.entityAt(0)}); }, true},
        {"the view's settings set again", [&] { view.setDisplaySettings(view.displaySettings()); }, true},
        {"regenerated, every change told", [&] { view.regenerate(); }, false},
        {"every side entity moved", [&] { move(onLayer("SIDE")); }, true},
    };
    view.spatialIndex().build(doc.modelSpace());   // as the view builds it once the drawing shows
    turnTo(side);
    view.renderToImage();
    for (const Case& c : cases) {
        turnTo(top);
        view.renderToImage();
        c.make();
        view.repaintChanges();
        ASSERT_TRUE(view.renderToImage() == freshPicture()) << c.meanwhile;
        const int whole = view.wholePaints();
        turnTo(side);
        EXPECT_TRUE(view.renderToImage() == freshPicture()) << c.meanwhile;
        EXPECT_EQ(view.wholePaints() - whole, c.whole ? 1 : 0) << c.meanwhile;
    }
}

TEST_F(IncrementalPaintTest, ABlockShownManyTimesOverWithinOthersIsLookedIntoOnce) {
    // Eight levels of blocks, each holding ten references to the one below: 10^8 ways down
    // to the innermost. A moved reference of the outermost, outside the view, is asked once
    // per block whether it holds texts drawn larger; and one shown inside itself ends there.
    Block* inner = &doc.addBlock("LEVEL0", {0, 0, 0});
    inner->add(EntityValue{{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    for (int level = 1; level < 8; ++level) {
        Block& outer = doc.addBlock("LEVEL" + std::to_string(level), {0, 0, 0});
        for (int i = 0; i < 10; ++i) outer.add(EntityValue{{}, InsertData{inner->name(), {double(i), 0, 0}, 1, 1, 1, 0}, {}});
        inner = &outer;
    }
    inner->add(EntityValue{{}, InsertData{inner->name(), {0, 5, 0}, 1, 1, 1, 0}, {}});
    Entity& far = doc.add(InsertData{inner->name(), {5000, 5000, 0}, 1, 1, 1, 0});
    view.renderToImage();   // the picture current, so that the move repaints only what it covers
    Matrix m;
    m.translate(10.0, 0.0, 0.0);
    far.transform(m);
    EXPECT_TRUE(view.renderToImage() == freshPicture());
}

}  // namespace

namespace {

/// The most any channel of a pixel differs between two pictures of one size.
int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                                std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// A pixel partly covered in a run's picture is rounded there and again where the pictures
// are laid over one another: about a unit more for each run that reaches it. The test's
// drawing paints in four runs.
constexpr int blendRounding = 4;

// A drawing too large for one thread's first paint is measured and painted in runs on
// several, each on a picture of its own laid over the others in the drawing's order: the
// picture is the one a single thread paints through the index, whatever overlaps across
// runs (to the rounding of partly covered pixels), and the runs share the curves, texts and
// blocks of the drawing.
TEST_F(IncrementalPaintTest, AFirstPaintInRunsOnSeveralThreadsIsThePictureOneThreadPaints) {
    CommonData red, green;
    red.color = 1;
    green.color = 3;
    doc.add(EntityValue{red, CircleData{{50, 50, 0}, 20.0}, {}});   // early, and again in green last
    Block& seat = doc.addBlock("SEAT", {0, 0, 0});
    seat.add(EntityValue{{}, RectData{{0, 0, 0}, 3.0, 2.0, 0.0}, {}});
    seat.add(EntityValue{{}, TextData{"SEAT", {0.2, 0.5, 0}, {}, 0.8}, {}});
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> at(0.0, 100.0);
    for (int i = 0; i < 160000; ++i) {
        if (i % 40 == 0) {   // placed blocks, some arrayed, and spline curves among the rest
            InsertData ins{"SEAT", {at(rng), at(rng), 0}, 1.0, 1.0, 1.0, 0.3 * (i % 7)};
            if (i % 120 == 0) ins.columns = ins.rows = 2, ins.columnSpacing = 4.0, ins.rowSpacing = 3.0;
            doc.add(EntityValue{CommonData{}, ins, {}});
        } else if (i % 40 == 1) {
            const Point p{at(rng), at(rng), 0};
            PolylineData curve{{p, {p.x + 4, p.y + 3, 0}, {p.x + 8, p.y - 2, 0}, {p.x + 12, p.y + 1, 0}}, 0};
            curve.splineFlag = SplineFlag::CubicSpline;
            doc.add(EntityValue{CommonData{}, curve, {}});
        } else {
            drawing.addOne();
        }
    }
    doc.add(EntityValue{green, CircleData{{50, 50, 0}, 20.0}, {}});
    // Texts too small to read are painted unmeasured, wherever they stand: off the view, far
    // off it, and across its edge.
    for (const Point at : {Point{500, 50, 0}, Point{1e12, -1e12, 0}, Point{131.2, 50, 0}, Point{-32.2, 20, 0}})
        doc.add(EntityValue{green, TextData{"OFF THE VIEW", at, {}, 0.5}, {}});

    // Through the view, as a drawing just opened is first painted, against a view whose index is built.
    CadView runs;
    show(runs);
    const QImage inRuns = runs.renderToImage();
    EXPECT_FALSE(runs.spatialIndex().holds(doc.modelSpace()));   // painted by walking
    CadView indexed;
    show(indexed);
    indexed.spatialIndex().build(doc.modelSpace());
    EXPECT_LE(largestChannelDifference(inRuns, indexed.renderToImage()), blendRounding);

    // The runs themselves, grips left out, against one thread's walk.
    const ViewTransform shown({50, 50, 0}, 110.0, QSizeF(300, 200));
    const RenderOptions options;
    QImage painted(300, 200, QImage::Format_ARGB32_Premultiplied), walked = painted;
    painted.fill(options.background);
    walked.fill(options.background);
    GeometryCache runsCache, walkCache;
    ASSERT_TRUE(paintInRuns(painted, doc, doc.modelSpace(), shown, options, runsCache, 4));
    {
        QPainter p(&walked);
        p.setRenderHint(QPainter::Antialiasing);
        DrawingRenderer(doc, shown, options).paintLayout(p, doc.modelSpace(), walkCache);
    }
    EXPECT_LE(largestChannelDifference(painted, walked), blendRounding);
    int greenOverRed = -255;   // across the rightmost point of the circles, the later one shows
    const QPointF rightmost = shown.toPixel({70, 50, 0});
    for (int dx = -1; dx <= 1; ++dx) {
        const QRgb c = painted.pixel(static_cast<int>(rightmost.x()) + dx, static_cast<int>(rightmost.y()));
        greenOverRed = std::max(greenOverRed, qGreen(c) - qRed(c));
    }
    EXPECT_GT(greenOverRed, 100);
    // One thread, or a layout whose walk under way left holes in it: not in runs, and the picture untouched.
    const QImage before = painted;
    EXPECT_FALSE(paintInRuns(painted, doc, doc.modelSpace(), shown, options, runsCache, 1));
    bool askedDuringWalk = false;
    doc.modelSpace().forEach([&](Entity& e) {
        if (askedDuringWalk) return;
        askedDuringWalk = true;
        doc.deleteEntity(e);
        EXPECT_FALSE(paintInRuns(painted, doc, doc.modelSpace(), shown, options, runsCache, 4));
    });
    EXPECT_TRUE(painted == before);
}

// A drawing of many entities is painted in two parts, its first entities under the rest. A large
// outline among the first, moved across a crowd of later entities, undone, redone and recoloured,
// repaints its own part alone, not the crowd it crosses; an entity of the crowd, and one added
// last, repaint theirs; a view zoomed away and back, or whose layers turn and turn back where it
// stands, shows its kept picture. After each step the picture is the one a new view paints, and
// that is the drawing painted whole in its order (the outline under the crowd).
TEST_F(IncrementalPaintTest, ALargeOutlineMovedAcrossACrowdPaintsItsOwnPartAlone) {
    doc.clear();
    CommonData red, filled;
    red.color = 1;
    filled.fillMode = 1;
    filled.color = 3;
    PolylineData wing{{{20, 45, 0}, {80, 50, 0}, {75, 70, 0}, {25, 72, 0}}, 1};
    Entity& outline = doc.add(EntityValue{red, wing, {}});
    doc.layers().add("CROWD");
    CommonData crowd = filled;
    crowd.layer = "CROWD";
    constexpr int count = 5 * ViewPicture::firstPart;
    const int columns = static_cast<int>(std::sqrt(count));
    const double pitch = 100.0 / columns;
    for (int i = 0; i < count; ++i) {
        const Point at{i % columns * pitch, i / columns * pitch, 0};
        if (i % 5 == 2) doc.add(EntityValue{crowd, PolylineData{{at, at + Point{pitch, 0, 0}, at + Point{pitch, pitch / 3, 0}, at + Point{0, pitch / 3, 0}}, 1}, {}});
        else doc.add(EntityValue{CommonData{}, LineData{at, at + Point{2 * pitch, pitch / 2, 0}}, {}});
    }
    doc.clearUndo();
    view.redraw();
    view.spatialIndex().build(doc.modelSpace());
    view.renderToImage();

    const auto move = [&](Entity& e, double dx, double dy) {
        const UndoGroup group(doc);
        Matrix m;
        m.translate(dx, dy, 0.0);
        e.transform(m);
    };
    Entity* last = nullptr;
    struct Case {
        const char* step;
        std::function<void()> make;
        std::size_t mostRepainted;   // entities painted again, whatever lies under what changed
        bool whole = false;          // a whole paint asked for
    };
    const double height = view.viewHeight();
    const Case cases[] = {
        {"the outline moved across the crowd", [&] { move(outline, 6.0, -3.0); }, 1},
        {"that move undone", [&] { doc.undo(); }, 1},
        {"and redone", [&] { doc.redo(); }, 1},
        {"the outline recoloured", [&] {
             const UndoGroup group(doc);
             outline.changeCommon().color = 5;
             outline.update();
         }, 1},
        {"an entity of the crowd moved", [&] { move(*doc.modelSpace().entityAt(3 * ViewPicture::firstPart), 1.0, 1.0); }, 2000},
        {"an outline added last, across the crowd", [&] { last = &doc.add(EntityValue{red, PolylineData{{{10, 10, 0}, {90, 30, 0}}}, {}}); },
         count},
        {"that outline deleted", [&] { doc.deleteEntity(*last); }, count},
        {"and brought back", [&] { doc.undo(); }, count},
        {"a zoom away", [&] { view.zoomAbout({50, 50, 0}, 0.5); }, 0, true},
        {"and back", [&] {
             view.setViewHeight(height);
             view.setViewCenter({50, 50, 0});
         }, 0},
        {"the crowd's fills frozen", [&] {
             doc.layers().change("CROWD").frozen = true;
             view.repaintLayers({"CROWD"});
         }, 2 * count, true},
        {"and thawed", [&] {
             doc.layers().change("CROWD").frozen = false;
             view.repaintLayers({"CROWD"});
         }, 0},
        {"the outline moved again", [&] { move(outline, -6.0, 3.0); }, 1},
    };
    for (const Case& c : cases) {
        const int whole = view.wholePaints();
        const std::uint64_t repainted = view.entitiesRepainted();
        c.make();
        view.repaintChanges();
        const QImage shown = view.renderToImage();
        if (!c.whole) {
            EXPECT_EQ(view.wholePaints(), whole) << c.step;
            EXPECT_LE(view.entitiesRepainted() - repainted, c.mostRepainted) << c.step;
        }
        ASSERT_TRUE(shown == freshPicture()) << c.step;
    }

    // One paint of every entity, in the drawing's order, on one picture.
    const ViewTransform& at = view.transform();
    const RenderOptions options;
    QImage once(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    once.fill(options.background);
    {
        QPainter p(&once);
        p.setRenderHint(QPainter::Antialiasing);
        GeometryCache cache;
        DrawingRenderer(doc, at, options).paintLayout(p, doc.modelSpace(), cache);
    }
    EXPECT_LE(largestChannelDifference(freshPicture(), once), blendRounding);
}

}  // namespace
