// The document's own storage: the handle index and the blocks' entity lists against
// plain reference containers, through random adds, deletes, undo and redo.
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/HandleIndex.h"
#include "cad/model/UndoGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <malloc.h>

using namespace cad;

namespace {

std::vector<Handle> handlesInOrder(const Block& b) {
    std::vector<Handle> out;
    b.forEach([&](const Entity& e) { out.push_back(e.handle()); });
    return out;
}

/// Bytes the heap has handed out and not taken back, on every thread.
long long heapInUse() {
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

std::unique_ptr<Entity> someLine(std::uint64_t handle) {
    EntityValue v;
    v.data = LineData{{static_cast<double>(handle), 0, 0}, {}};
    return std::make_unique<Entity>(nullptr, Handle(handle), std::move(v));
}

std::vector<Handle> handlesByIndex(const Block& b) {
    std::vector<Handle> out;
    for (int i = 0; i < b.count(); ++i) out.push_back(b.entityAt(i)->handle());
    return out;
}

}  // namespace

// A handle is read from up to 16 hex digits of either case; anything else, and zero, is none.
TEST(CadHandle, ParsedFromHexDigitsOfEitherCaseOnly) {
    struct Case {
        const char* text;
        std::uint64_t value;   // 0: none
    };
    const Case cases[] = {
        {"1", 0x1}, {"0A", 0xA}, {"ff", 0xFF}, {"Ab9", 0xAB9}, {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
        {"", 0}, {"0", 0}, {"G", 0}, {"1g", 0}, {"@", 0}, {"`", 0}, {"/", 0}, {":", 0}, {" 1", 0},
        {"\xc3\xa9", 0}, {"10000000000000000", 0},
    };
    for (const Case& c : cases) {
        const std::optional<Handle> h = Handle::parse(c.text);
        EXPECT_EQ(h ? h->value() : 0, c.value) << c.text;
    }
}

// Consecutive and scattered handles at the table's highest fill, erased in runs that
// wrap round its end: every lookup answers as a map would.
TEST(CadHandleIndex, AnswersAsAMapThroughGrowthAndErasure) {
    std::mt19937_64 rng(7);
    std::vector<std::unique_ptr<Entity>> entities;
    HandleIndex index;
    std::map<std::uint64_t, Entity*> reference;
    auto add = [&](std::uint64_t h) {
        entities.push_back(std::make_unique<Entity>(nullptr, Handle(h), EntityValue{}));
        index.insert(*entities.back());
        reference[h] = entities.back().get();
    };
    for (std::uint64_t h = 1; h <= 3000; ++h) add(h);
    for (int i = 0; i < 3000; ++i) add(rng() >> 1 | 1);
    add(0xFFFFFFFFFFFFFFFEull);
    auto check = [&] {
        ASSERT_EQ(index.size(), reference.size());
        for (const auto& [h, e] : reference) ASSERT_EQ(index.find(Handle(h)), e) << h;
        for (std::uint64_t h = 3001; h < 3100; ++h) ASSERT_TRUE(reference.count(h) || index.find(Handle(h)) == nullptr) << h;
    };
    check();
    std::vector<std::uint64_t> keys;
    for (const auto& [h, e] : reference) keys.push_back(h);
    std::shuffle(keys.begin(), keys.end(), rng);
    for (std::size_t i = 0; i < keys.size() * 2 / 3; ++i) {
        index.erase(Handle(keys[i]));
        reference.erase(keys[i]);
        if (i % 500 == 0) check();
    }
    index.erase(Handle(123456789));   // not there: nothing changes
    check();
    // the same handle again replaces the entity indexed under it
    auto again = std::make_unique<Entity>(nullptr, reference.begin()->second->handle(), EntityValue{});
    index.insert(*again);
    reference.begin()->second = again.get();
    check();
    for (std::uint64_t h = 1; h <= 3000; ++h) {
        if (reference.count(h)) continue;
        add(h);
    }
    check();
}

// A walk may delete what it meets and add more: it sees each entity that is there when
// it comes to it once, the added ones last, and the block's order stays right after it.
TEST(CadEntityList, AWalkMayDeleteAndAddEntities) {
    Document doc;
    for (int i = 0; i < 10; ++i) doc.add(PointData{{double(i), 0, 0}});
    const std::vector<Handle> before = handlesInOrder(doc.modelSpace());
    std::vector<Handle> seen;
    std::vector<Handle> added;
    doc.modelSpace().forEach([&](Entity& e) {
        seen.push_back(e.handle());
        const int i = static_cast<int>(e.as<PointData>()->position.x);
        if (i < 10 && i % 2 == 0) {
            const int count = doc.modelSpace().count();
            doc.deleteEntity(e);
            added.push_back(doc.add(PointData{{double(100 + i), 0, 0}}).handle());
            EXPECT_EQ(doc.modelSpace().count(), count);
            EXPECT_EQ(doc.modelSpace().entityAt(count - 1)->handle(), added.back());
        }
        if (i == 3) doc.deleteEntity(*doc.findEntity(before[5]));   // one not yet met
    });
    std::vector<Handle> expectSeen(before.begin(), before.end());
    expectSeen.erase(expectSeen.begin() + 5);
    expectSeen.insert(expectSeen.end(), added.begin(), added.end());
    EXPECT_EQ(seen, expectSeen);
    std::vector<Handle> expectAfter;
    for (int i : {1, 3, 7, 9}) expectAfter.push_back(before[static_cast<std::size_t>(i)]);
    expectAfter.insert(expectAfter.end(), added.begin(), added.end());
    EXPECT_EQ(handlesInOrder(doc.modelSpace()), expectAfter);
    EXPECT_EQ(handlesByIndex(doc.modelSpace()), expectAfter);
}

// Random adds, deletes (alone and in groups), undo and redo against a list of handles in
// order per undo step: the block's order, its count, its index access and every lookup agree.
TEST(CadEntityList, OrderAndLookupsSurviveRandomEditsUndoAndRedo) {
    std::mt19937 rng(11);
    Document doc;
    std::vector<std::vector<Handle>> states{{}};   // the model space after each step
    std::size_t at = 0;
    std::vector<Handle> everHad;
    auto check = [&] {
        const auto& want = states[at];
        ASSERT_EQ(doc.modelSpace().count(), static_cast<int>(want.size()));
        ASSERT_EQ(handlesInOrder(doc.modelSpace()), want);
        ASSERT_EQ(handlesByIndex(doc.modelSpace()), want);
        for (Handle h : everHad) {
            const bool present = std::find(want.begin(), want.end(), h) != want.end();
            const Entity* e = doc.findEntity(h);
            ASSERT_EQ(e != nullptr, present) << h.text();
            if (e) {
                ASSERT_EQ(e->handle(), h);
            }
        }
    };
    for (int round = 0; round < 400; ++round) {
        const int action = static_cast<int>(rng() % 10);
        if (action < 2 && doc.canUndo()) {
            doc.undo();
            --at;
        } else if (action < 3 && doc.canRedo()) {
            doc.redo();
            ++at;
        } else {
            std::vector<Handle> next = states[at];
            UndoGroup group(doc);
            if (action < 6 || next.empty()) {
                for (int n = static_cast<int>(rng() % 40) + 1; n > 0; --n) {
                    next.push_back(doc.add(LineData{{0, 0, 0}, {double(round), double(n), 0}}).handle());
                    everHad.push_back(next.back());
                }
            } else {
                for (int n = static_cast<int>(rng() % 30) + 1; n > 0 && !next.empty(); --n) {
                    const auto victim = next.begin() + static_cast<std::ptrdiff_t>(rng() % next.size());
                    doc.deleteEntity(*doc.findEntity(*victim));
                    next.erase(victim);
                }
            }
            states.resize(at + 1);
            states.push_back(std::move(next));
            ++at;
        }
        check();
    }
    while (doc.undo()) --at;
    check();
    while (doc.redo()) ++at;
    check();
}

// An undone delete puts the entities back after the others, out of order, until the next
// ordered read: meanwhile each is still found in its block, so its grips can be hidden and it
// can be deleted again, and the read after sorts them in where they were.
TEST(CadEntityList, EntitiesBroughtBackAreFoundBeforeTheListIsSortedAgain) {
    Document doc;
    std::vector<Handle> all;
    for (int i = 0; i < 40; ++i) {
        Entity& e = doc.add(PointData{{double(i), 0, 0}});
        e.setGripsShown(true);
        all.push_back(e.handle());
    }
    doc.clearUndo();
    {
        UndoGroup group(doc);
        for (std::size_t i = 39; i >= 10; i -= 3) doc.deleteEntity(*doc.findEntity(all[i]));   // every third, from the end
    }
    ASSERT_EQ(doc.modelSpace().count(), 30);
    ASSERT_TRUE(doc.undo());
    ASSERT_EQ(doc.modelSpace().showingGripsCount(), 40u);
    for (Handle h : all) doc.findEntity(h)->setGripsShown(false);
    EXPECT_EQ(doc.modelSpace().showingGripsCount(), 0u);
    {
        UndoGroup group(doc);
        for (std::size_t i : {36u, 12u, 5u}) doc.deleteEntity(*doc.findEntity(all[i]));   // two of them came back
    }
    for (std::size_t i : {36u, 12u, 5u}) EXPECT_FALSE(doc.findEntity(all[i]));
    EXPECT_EQ(doc.modelSpace().count(), 37);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(handlesInOrder(doc.modelSpace()), all);
    EXPECT_EQ(handlesByIndex(doc.modelSpace()), all);
}

// An uneven scale turns a circle into an ellipse: the entity stays where it is, under
// its handle, and undo and redo trade the kinds back and forth.
TEST(CadEntityStorage, AnEntityKeepsItsPlaceWhenATransformChangesItsKind) {
    Document doc;
    Entity& c = doc.add(CircleData{{1, 1, 0}, 1.0});
    c.changeXData().add({"APP", 1000, std::string("kept")});
    const EntityValue before = c.value();
    Matrix m;
    m.scale(2.0, 1.0, 1.0);
    c.transform(m);
    ASSERT_EQ(c.kind(), EntityKind::Ellipse);
    EXPECT_EQ(c.as<CircleData>(), nullptr);
    EXPECT_THROW(c.data<CircleData>(), std::bad_variant_access);
    EXPECT_DOUBLE_EQ(c.data<EllipseData>().majorLength, 4.0);   // full axes of the stretched unit circle
    EXPECT_DOUBLE_EQ(c.data<EllipseData>().minorLength, 2.0);
    EXPECT_EQ(c.data<EllipseData>().center, (Point{2, 1, 0}));
    const EntityValue after = c.value();
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.findEntity(c.handle()), &c);
    EXPECT_EQ(c.value(), before);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(c.value(), after);
    EXPECT_THROW(c.setValue(before), CadError);   // setValue keeps the kind
    EXPECT_EQ(c.value(), after);
}

// Names are kept once: equal texts compare equal however they were made, and a name
// reads and concatenates as its text.
TEST(CadEntityStorage, NamesReadAsTheirTextAndEqualTextsAreOne) {
    const std::string made = std::string("Lay") + "er7";
    const Name a = made, b = std::string_view("Layer7"), c = "Layer8";
    EXPECT_EQ(a, b);
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a == "Layer7");
    EXPECT_TRUE(a == made);
    EXPECT_LT(a, c);
    EXPECT_TRUE(Name().empty());
    EXPECT_EQ(Name(""), Name());
    EXPECT_EQ("on " + a + "!", "on Layer7!");
    // long texts alike at both ends, met in turn, are two names
    const std::string left = "A-long-layer-name-LEFT-of-the-wall", right = "A-long-layer-name-RGHT-of-the-wall";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Name(left).str(), left);
        EXPECT_EQ(Name(right).str(), right);
    }
    CommonData common;
    EXPECT_EQ(common.layer, "0");
    EXPECT_EQ(common.hatchBlock.str(), "");
}

// More names than a thread keeps at hand, met again in another order and on other threads:
// each still reads as its text, and equal texts are one wherever they were made.
TEST(CadEntityStorage, ManyNamesMetOnThreadsInAnyOrderAreOneEach) {
    constexpr int count = 1000, threads = 4;
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("Layer" + std::to_string(i));
    std::vector<const std::string*> first;
    for (const std::string& t : texts) first.push_back(&Name(t).str());
    std::vector<std::vector<const std::string*>> met(threads, std::vector<const std::string*>(count));
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (int round = 0; round < 2; ++round)
                for (int k = 0; k < count; ++k) {
                    const int i = (k * 7 + w * 13 + round * 31) % count;   // 7 is prime to 1000: each once a round
                    const Name n = std::string_view(texts[static_cast<std::size_t>(i)]);
                    if (n.str() != texts[static_cast<std::size_t>(i)]) return;   // left unset: fails below
                    met[static_cast<std::size_t>(w)][static_cast<std::size_t>(i)] = &n.str();
                }
        });
    for (std::thread& t : workers) t.join();
    for (int w = 0; w < threads; ++w) EXPECT_EQ(met[static_cast<std::size_t>(w)], first) << "thread " << w;
    for (int i = 0; i < count; ++i) EXPECT_EQ(*first[static_cast<std::size_t>(i)], texts[static_cast<std::size_t>(i)]);
}

// Extended data keeps nothing while empty: an emptied one equals a fresh one, and a
// copy is a copy of its own.
TEST(CadEntityStorage, ExtendedDataCopiesAndEmptiesAsAValue) {
    ExtendedData x;
    x.add({"APP", 1000, std::string("a")});
    ExtendedData copy = x;
    copy.add({"APP", 1040, 2.0});
    EXPECT_EQ(x.count(), 1);
    EXPECT_EQ(copy.count(), 2);
    x.remove(0);
    EXPECT_TRUE(x.empty());
    EXPECT_EQ(x, ExtendedData());
    copy = x;
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(copy.items().empty());
    EXPECT_THROW(copy.remove(0), CadError);
}

// Threads that make and drop entities side by side, as the reading threads of a large
// drawing do: no two live entities share storage, and each keeps the value it was made with.
TEST(CadEntityStorage, EntitiesMadeOnThreadsSideBySideHaveStorageOfTheirOwn) {
    constexpr int threads = 8, each = 4000;
    std::vector<std::vector<std::unique_ptr<Entity>>> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&made, t] {
            for (int i = 0; i < each; ++i) {
                EntityValue v;
                v.data = LineData{{static_cast<double>(t), static_cast<double>(i), 0}, {}};
                auto e = std::make_unique<Entity>(nullptr, Handle(static_cast<std::uint64_t>(t * each + i + 1)), std::move(v));
                if (i % 5 != 0) made[t].push_back(std::move(e));   // every fifth goes back at once
            }
        });
    for (std::thread& w : workers) w.join();
    std::set<const Entity*> seen;
    for (int t = 0; t < threads; ++t)
        for (const auto& e : made[t]) {
            EXPECT_TRUE(seen.insert(e.get()).second);
            const LineData& line = e->data<LineData>();
            EXPECT_EQ(line.start.x, t);
            EXPECT_EQ(e->handle().value(), static_cast<std::uint64_t>(t * each + line.start.y + 1));
        }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads * each * 4 / 5));
}

// The pools grow by the entities kept, however the threads making them come and go: fresh
// slots a thread had not used serve the threads after it, and slots given back serve again.
// A thread that kept its share to itself would grow them by a chunk or two a thread.
TEST(CadEntityStorage, PoolsGrowByTheEntitiesKept) {
    constexpr int threads = 200, madeAndDropped = 20000;
    std::vector<std::unique_ptr<Entity>> kept;
    const long long before = heapInUse();
    for (int t = 0; t < threads; ++t)
        std::thread([&kept, t] { kept.push_back(someLine(static_cast<std::uint64_t>(t + 1))); }).join();
    std::thread([] {
        for (int i = 0; i < madeAndDropped; ++i) someLine(static_cast<std::uint64_t>(i + 1));
    }).join();
    EXPECT_LT(heapInUse() - before, 256 * 1024);
    for (int t = 0; t < threads; ++t) EXPECT_EQ(kept[static_cast<std::size_t>(t)]->handle().value(), static_cast<std::uint64_t>(t + 1));
}

TEST(CadEntityStorage, WhatThePoolsHoldBeyondTheEntitiesStaysASmallPartAtEverySize) {
    // The pools' last block is mostly untouched; a drawing keeps it all the same. It must stay
    // small beside what the entities use, whatever their number.
    constexpr int most = 60000;
    constexpr long long perEntity = sizeof(Entity) + sizeof(LineData);
    std::vector<std::unique_ptr<Entity>> kept;
    kept.reserve(most);
    const long long before = heapInUse();
    for (int n = 1; n <= most; ++n) {
        kept.push_back(someLine(static_cast<std::uint64_t>(n)));
        if (n % 1000 != 0) continue;
        const long long used = n * perEntity, beyond = heapInUse() - before - used;
        EXPECT_LE(beyond, used / 16 + 256 * 1024) << n << " entities";
    }
}
