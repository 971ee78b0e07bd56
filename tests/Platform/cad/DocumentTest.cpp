#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/TableReferences.h"
#include "cad/model/UndoGroup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <optional>
#include <set>

using namespace cad;

TEST(CadDocument, NewDrawingHasLayerZeroAndStandardStyles) {
    Document doc;
    ASSERT_EQ(doc.layers().count(), 1);
    EXPECT_EQ(doc.layers().items()[0].name, "0");
    EXPECT_EQ(doc.currentLayer(), "0");
    EXPECT_NE(doc.textStyles().find("standard"), nullptr);
    EXPECT_NE(doc.dimStyles().find("STANDARD"), nullptr);
    EXPECT_FALSE(doc.isModified());
    EXPECT_THROW(doc.layers().remove("0"), CadError);
}

TEST(CadDocument, LayersKeepOrderAndAddAnswersTheExistingOne) {
    Document doc;
    const Handle first = doc.layers().add("Wing").handle;
    doc.layers().add("Fuselage");
    EXPECT_EQ(doc.layers().add("WING").handle, first);   // names match in any case
    ASSERT_EQ(doc.layers().count(), 3);
    EXPECT_EQ(doc.layers().items()[1].name, "Wing");
    EXPECT_EQ(doc.layers().items()[2].name, "Fuselage");

    doc.layers().change("Wing").frozen = true;
    doc.layers().change("Wing").locked = 1;
    doc.setCurrentLayer("wing");   // a frozen layer may be current
    EXPECT_EQ(doc.currentLayer(), "Wing");
    EXPECT_EQ(doc.add(LineData{{0, 0, 0}, {1, 0, 0}}).layer(), "Wing");
    EXPECT_THROW(doc.setCurrentLayer("Tail"), CadError);
    EXPECT_EQ(doc.layers().find("Tail"), nullptr);
}

// Lookup by name goes through an index: after every kind of change, and after each step is
// undone and redone, every record is found by its name in any case, and a name no record has
// is found by none.
TEST(CadDocument, LookupByNameFollowsEveryChangeAndItsUndo) {
    Document doc;
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const auto expectLookupMatchesRecords = [&](const std::string& step) {
        std::set<std::string> present;
        for (const Layer& layer : doc.layers().items()) {
            const Layer* found = doc.layers().find(lower(layer.name));
            EXPECT_EQ(found, &layer) << step << ": " << layer.name;
            present.insert(lower(layer.name));
        }
        for (const char* name : {"a", "b", "c", "d", "renamed", "e"}) {
            if (!present.count(name)) {
                EXPECT_EQ(doc.layers().find(name), nullptr) << step << ": " << name;
            }
        }
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"add", [&] { doc.layers().add("A"); doc.layers().add("B"); doc.layers().add("C"); doc.layers().add("D"); }},
        {"rename", [&] { doc.layers().rename("b", "Renamed"); }},
        {"rename back in another case", [&] { doc.layers().rename("renamed", "b"); }},
        {"remove one in the middle", [&] { doc.layers().remove("a"); }},
        {"remove several", [&] { doc.layers().removeIf([](const Layer& l) { return l.name == "b" || l.name == "D"; }); }},
        {"add after removing", [&] { doc.layers().add("E"); doc.layers().add("a"); }},
    };
    for (const auto& [name, step] : steps) {
        UndoGroup group(doc);
        step();
        expectLookupMatchesRecords(name);
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        ASSERT_TRUE(doc.undo());
        expectLookupMatchesRecords("undo of " + step->first);
    }
    EXPECT_EQ(doc.layers().count(), 1);
    for (const auto& [name, step] : steps) {
        ASSERT_TRUE(doc.redo());
        expectLookupMatchesRecords("redo of " + name);
    }
    std::vector<std::string> names;
    for (const Layer& layer : doc.layers().items()) names.push_back(layer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"0", "C", "E", "a"}));
}

TEST(CadDocument, LayerCopiesTakeEverySettingButNameAndHandle) {
    Document doc;
    doc.layers().add("Wing");
    Layer& wing = doc.layers().change("Wing");
    wing.color = 3;
    wing.locked = 1;
    wing.frozen = true;
    wing.penStyle = 102;
    const Handle wingHandle = wing.handle;
    // the source lives in the same table, which grows under it
    const Layer& tail = doc.layers().addCopy("Tail", *doc.layers().find("Wing"));
    EXPECT_EQ(tail.name, "Tail");
    EXPECT_NE(tail.handle, wingHandle);
    Layer expected = *doc.layers().find("Wing");
    expected.name = tail.name;
    expected.handle = tail.handle;
    EXPECT_EQ(tail, expected);

    // an entity copied into another drawing brings its layer along
    CommonData onWing;
    onWing.layer = "Wing";
    Entity& line = doc.add(EntityValue{onWing, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    Document other;
    other.addCopy(line);
    const Layer* brought = other.layers().find("Wing");
    ASSERT_NE(brought, nullptr);
    EXPECT_EQ(brought->color, 3);
    EXPECT_EQ(brought->locked, 1);
    EXPECT_TRUE(brought->frozen);
    EXPECT_EQ(brought->penStyle, 102);
    EXPECT_NE(brought->handle, Handle());
}

TEST(CadDocument, HandlesAreUniqueUpperCaseHexWithoutLeadingZero) {
    Document doc;
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        const std::string h = doc.add(PointData{{double(i), 0, 0}}).handleText();
        ASSERT_FALSE(h.empty());
        EXPECT_NE(h.front(), '0') << h;
        EXPECT_EQ(h.find_first_not_of("0123456789ABCDEF"), std::string::npos) << h;
        EXPECT_TRUE(seen.insert(h).second) << h;
    }
    const Entity& e = doc.add(CircleData{{0, 0, 0}, 1.0});
    EXPECT_EQ(doc.findEntity(e.handleText()), &e);
    for (const char* unknown : {"", "0", "FFFFFF", "0" "30", " 30", "zz"}) EXPECT_EQ(doc.findEntity(unknown), nullptr) << unknown;
}

TEST(CadDocument, EntityRefReadsEmptyOnceTheEntityIsDeleted) {
    Document doc;
    Entity& line = doc.add(LineData{{0, 0, 0}, {1, 1, 0}});
    EntityRef ref(line);
    ASSERT_EQ(ref.get(), &line);
    doc.deleteEntity(line);
    EXPECT_FALSE(ref);
    doc.undo();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->typeName(), std::string("CADLINE"));
    EntityRef outlived;
    {
        Document gone;
        outlived = EntityRef(gone.add(PointData{}));
    }
    EXPECT_FALSE(outlived);
}

TEST(CadDocument, ExtendedDataKeepsOrderByApplication) {
    Document doc;
    Entity& e = doc.add(LineData{});
    e.changeXData().add({"VANTREL", 1000, std::string("first\r\nline")});
    e.changeXData().add({"OTHER", 1040, 2.5});
    e.changeXData().add({"VANTREL", 1070, std::int32_t{7}});
    ASSERT_EQ(e.xdata().count(), 3);
    const auto mine = e.xdata().items("VANTREL");
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(std::get<std::string>(mine[0].value), "first\r\nline");
    EXPECT_EQ(std::get<std::int32_t>(mine[1].value), 7);
    e.changeXData().remove(1);
    EXPECT_EQ(e.xdata().items("OTHER").size(), 0u);
    EXPECT_THROW(e.changeXData().remove(5), CadError);
    EXPECT_THROW(e.changeXData().add({"VANTREL", 1040, std::string("not a real")}), CadError);
    EXPECT_THROW(e.changeXData().add({"VANTREL", 999, 1.0}), CadError);
    e.changeXData().removeAll();
    EXPECT_EQ(e.xdata().count(), 0);

    doc.layers().add("L1");
    doc.layers().change("L1").xdata.add({"VANTREL", 1000, std::string("layer data")});
    EXPECT_EQ(doc.layers().find("L1")->xdata.count(), 1);
}

TEST(CadDocument, SelectionSetsDropDeletedEntities) {
    Document doc;
    Entity& a = doc.add(LineData{});
    Entity& b = doc.add(CircleData{{0, 0, 0}, 1});
    SelectionSet& set = doc.selectionSet("Grip_SET");
    EXPECT_EQ(&doc.selectionSet("grip_set"), &set);
    set.add(a);
    set.add(b);
    set.add(a);
    ASSERT_EQ(set.count(), 2);
    doc.deleteEntity(a);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.item(0), &b);
    set.clear();
    EXPECT_NE(doc.findEntity(b.handle()), nullptr);
    set.selectAll();
    EXPECT_EQ(set.count(), 1);
    doc.removeSelectionSet("Grip_SET");
    EXPECT_EQ(doc.findSelectionSet("Grip_SET"), nullptr);
}

TEST(CadDocument, BlocksAndInserts) {
    Document doc;
    Block& seat = doc.addBlock("Seat", {1, 1, 0});
    seat.add(EntityValue{{}, LineData{{1, 1, 0}, {3, 1, 0}}, {}});
    EXPECT_EQ(&doc.addBlock("SEAT", {}), &seat);
    EXPECT_EQ(doc.findBlock("seat"), &seat);
    Entity& ins = doc.addInsert("Seat", {10, 0, 0}, 2.0, 3.0, 0.0);
    EXPECT_EQ(ins.data<InsertData>().blockName, "Seat");
    ins.scale({10, 0, 0}, 2.0);   // scaling multiplies the scales
    EXPECT_DOUBLE_EQ(ins.data<InsertData>().xScale, 4.0);
    EXPECT_DOUBLE_EQ(ins.data<InsertData>().yScale, 6.0);
    EXPECT_THROW(doc.addInsert("Missing", {}), CadError);

    const auto parts = doc.explode(ins);
    ASSERT_EQ(parts.size(), 1u);
    const auto& l = parts[0]->data<LineData>();
    EXPECT_NEAR(l.start.x, 10.0, 1e-12);
    EXPECT_NEAR(l.end.x, 18.0, 1e-12);   // 2 long, scaled by 4
    EXPECT_EQ(doc.findEntity(ins.handle()), nullptr);

    doc.deleteBlock("seat");
    EXPECT_EQ(doc.findBlock("Seat"), nullptr);
    doc.undo();
    ASSERT_NE(doc.findBlock("Seat"), nullptr);
    EXPECT_EQ(doc.findBlock("Seat")->count(), 1);
}

// An array of a block (a file may ask for 32767 by 32767 cells) is measured by its corner
// cells, and stays whole at an explode, which answers no parts: exploding its first cell
// alone would lose the others.
TEST(CadDocument, ABlockArrayIsMeasuredByItsCornersAndDoesNotExplode) {
    Document doc;
    doc.addBlock("Seat", {0, 0, 0}).add(EntityValue{{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    InsertData d{"Seat", {10, 0, 0}, 1, 1, 1, std::numbers::pi / 2};
    d.columns = d.rows = 32767;
    d.columnSpacing = 2.0;
    d.rowSpacing = 3.0;
    Entity& array = doc.add(EntityValue{{}, d, {}});
    const Bounds b = array.bounds();   // columns run up, rows to the left
    EXPECT_NEAR(b.min.x, 10.0 - 32766 * 3.0, 1e-6);
    EXPECT_NEAR(b.max.x, 10.0, 1e-9);
    EXPECT_NEAR(b.min.y, 0.0, 1e-9);
    EXPECT_NEAR(b.max.y, 32766 * 2.0 + 1.0, 1e-6);
    EXPECT_TRUE(doc.explode(array).empty());
    EXPECT_EQ(doc.findEntity(array.handle()), &array);
    EXPECT_EQ(doc.modelSpace().count(), 1);
}

TEST(CadDocument, MirrorAppendsCopiesLastAndAnswersThem) {
    Document doc;
    doc.addBlock("Wheel", {});
    Entity& line = doc.add(LineData{{1, 1, 0}, {2, 3, 0}});
    Entity& ins = doc.addInsert("Wheel", {2, 0, 0}, 1.0, 1.0, 0.3);
    doc.add(PointData{{5, 5, 0}});   // not selected: must not be taken for a copy
    const auto copies = doc.mirror({&line, &ins}, {0, 0, 0}, {0, 1, 0}, false);
    ASSERT_EQ(copies.size(), 2u);
    const int n = doc.modelSpace().count();
    EXPECT_EQ(doc.modelSpace().entityAt(n - 2), copies[0]);
    EXPECT_EQ(doc.modelSpace().entityAt(n - 1), copies[1]);
    const auto& l = copies[0]->data<LineData>();
    EXPECT_NEAR(l.start.x, -1.0, 1e-12);
    EXPECT_NEAR(l.end.y, 3.0, 1e-12);
    const auto& i = copies[1]->data<InsertData>();
    EXPECT_NEAR(i.insertionPoint.x, -2.0, 1e-12);
    EXPECT_LT(i.xScale * i.yScale, 0.0);   // a mirrored insert carries a negative scale

    const auto moved = doc.mirror({&line}, {0, 0, 0}, {1, 0, 0}, true);
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(doc.modelSpace().count(), n);   // the source went away
}

TEST(CadDocument, PurgeRemovesWhatNothingUses) {
    Document doc;
    doc.layers().add("Used");
    doc.layers().add("Unused");
    doc.textStyles().add("Spare");
    Block& inner = doc.addBlock("Inner", {});
    inner.add(EntityValue{{}, PointData{}, {}});
    Block& outer = doc.addBlock("Outer", {});
    outer.add(EntityValue{{}, InsertData{"Inner", {}}, {}});
    doc.addBlock("Orphan", {});
    doc.setCurrentLayer("Used");
    doc.add(LineData{});
    doc.setCurrentLayer("0");
    doc.add(InsertData{"Outer", {}});
    EXPECT_EQ(doc.purge(), 3);   // Orphan, Unused, Spare
    EXPECT_NE(doc.findBlock("Inner"), nullptr);
    EXPECT_EQ(doc.findBlock("Orphan"), nullptr);
    EXPECT_NE(doc.layers().find("Used"), nullptr);
    EXPECT_EQ(doc.layers().find("Unused"), nullptr);
}

// Many unused layers among used ones: all go at once, and one UNDO brings every one back
// in its place; the layer "0" and the current layer stay.
TEST(CadDocument, PurgeOfManyUnusedLayersIsOneStepOfUndo) {
    Document doc;
    auto filling = std::make_unique<Document::UndoPause>(doc);   // as a drawing read from a file
    std::vector<std::string> all{"0"};
    for (int i = 0; i < 300; ++i) {
        all.push_back((i % 3 == 0 ? "USED-" : "SPARE-") + std::to_string(i));
        doc.layers().add(all.back());
        if (i % 3 == 0) {
            doc.setCurrentLayer(all.back());
            doc.add(LineData{});
        }
    }
    doc.setCurrentLayer("SPARE-1");
    filling.reset();
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& layer : doc.layers().items()) out.push_back(layer.name);
        return out;
    };
    ASSERT_EQ(names(), all);
    {
        UndoGroup group(doc);
        EXPECT_EQ(doc.purge(), 199);   // 200 spare layers but the current one
    }
    std::vector<std::string> kept;
    for (const std::string& n : all)
        if (n == "0" || n == "SPARE-1" || n.rfind("USED-", 0) == 0) kept.push_back(n);
    EXPECT_EQ(names(), kept);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(names(), all);
    EXPECT_FALSE(doc.canUndo());
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(names(), kept);
}

TEST(CadDocument, EventsReachTheirListeners) {
    Document doc;
    int redraws = 0, closes = 0;
    doc.redrawRequested.connect([&](const Bounds&, bool, const OrderSpan&) { ++redraws; });
    doc.closing.connect([&] { ++closes; });
    Entity& c = doc.add(CircleData{{0, 0, 0}, 1});
    EXPECT_EQ(redraws, 1);   // a view shows an added entity at once
    c.update();
    EXPECT_GT(redraws, 1);
    doc.close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(doc.modelSpace().count(), 0);
}

TEST(CadDocument, BlockCopiedFromAnotherDrawing) {
    Document preview, doc;
    Block& seat = doc.addBlock("Seat", {1, 0, 0});
    seat.add(EntityValue{{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    seat.add(EntityValue{{}, InsertData{"Belt", {}}, {}});
    doc.addBlock("Belt", {}).add(EntityValue{{}, CircleData{{0, 0, 0}, 0.1}, {}});
    Block& copy = preview.copyBlock(seat);
    EXPECT_EQ(copy.name(), "Seat");
    EXPECT_EQ(copy.basePoint(), (Point{1, 0, 0}));
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.entityAt(0)->handle(), Handle());
    ASSERT_NE(preview.findBlock("Belt"), nullptr);   // what it shows comes along
    EXPECT_EQ(preview.findBlock("Belt")->count(), 1);
    EXPECT_EQ(&preview.copyBlock(seat), &copy);
    EXPECT_EQ(valueText(XValue{Point{1, 2.5, 0}}), "1,2.5,0");
    EXPECT_EQ(valueText(XValue{0.1}), "0.1");
}

// A block reference's attributes go with it, whenever they were given to it (a reader names
// the owner after adding them), through undo and redo; a reference without any takes nothing.
TEST(CadDocument, AReferenceTakesItsAttributesAlongAndNothingElse) {
    Document doc;
    doc.addBlock("Seat", {0, 0, 0}).add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {1, 1, 0}}, {}});
    const Handle bare = doc.addInsert("Seat", {0, 0, 0}).handle();
    const Handle tagged = doc.addInsert("Seat", {5, 0, 0}).handle();
    const Handle line = doc.add(LineData{{0, 0, 0}, {1, 0, 0}}).handle();
    AttribData row{"ROW", "12", "", {5, 1, 0}};
    row.owner = tagged.value();
    const Handle first = doc.add(row).handle();
    Entity& late = doc.add(AttribData{"SEAT", "C", "", {5, 2, 0}});
    late.change<AttribData>().owner = tagged.value();
    const Handle second = late.handle();
    const auto present = [&doc](std::initializer_list<Handle> hs) {
        std::vector<bool> out;
        for (Handle h : hs) out.push_back(doc.findEntity(h) != nullptr);
        return out;
    };
    const auto erase = [&doc](Handle h) {
        UndoGroup step(doc);   // as a command deletes
        doc.deleteEntity(*doc.findEntity(h));
    };
    doc.clearUndo();
    erase(bare);
    EXPECT_EQ(present({bare, tagged, line, first, second}), (std::vector<bool>{false, true, true, true, true}));
    erase(tagged);
    EXPECT_EQ(present({tagged, line, first, second}), (std::vector<bool>{false, true, false, false}));
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(present({tagged, line, first, second}), (std::vector<bool>{true, true, true, true}));
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(present({tagged, first, second}), (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(doc.undo());
    erase(first);
    erase(second);
    erase(tagged);   // none left to take
    EXPECT_EQ(doc.modelSpace().count(), 1);
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.undo());   // both attributes back: the reference takes them again
    erase(tagged);
    EXPECT_EQ(present({tagged, line, first, second}), (std::vector<bool>{false, true, false, false}));
}

TEST(CadDocument, ExtentsToZoomToAreThoseOfWhatIsShown) {
    Document doc;
    doc.layers().add("SIDE");
    doc.layers().add("TOP");
    doc.add(LineData{{0, 0, 0}, {2, 1, 0}}).setLayer("SIDE");
    doc.add(LineData{{10, 10, 0}, {30, 20, 0}}).setLayer("TOP");
    EXPECT_EQ(doc.extentsOrLimits().max.x, 30.0);
    doc.layers().change("top").frozen = true;   // as a design's view freezes the other views
    const Bounds shown = doc.extentsOrLimits();
    EXPECT_EQ(shown.min.x, 0.0);
    EXPECT_EQ(shown.max.x, 2.0);
    EXPECT_EQ(shown.max.y, 1.0);
    EXPECT_EQ(doc.extents().max.x, 30.0);   // what the drawing holds, shown or not
    doc.layers().change("SIDE").frozen = true;
    const Bounds none = doc.extentsOrLimits();   // nothing shown: the limits
    EXPECT_EQ(none.min.x, doc.settings().limitsMin.x);
    EXPECT_EQ(none.max.y, doc.settings().limitsMax.y);
}

namespace {

void followShownExtents(unsigned seed, int layers) {
    std::mt19937 rng(seed);
    Document doc;
    for (int i = 0; i < layers; ++i) doc.layers().add(std::string(1, static_cast<char>('A' + i)));
    // One of the layers besides "0", by its present name (renames and their undo change it).
    const auto anyLayer = [&] { return doc.layers().items()[1 + rng() % static_cast<unsigned>(layers)].name; };
    doc.addBlock("Seat", {0, 0, 0}).add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {1, 1, 0}}, {}});
    Block& row = doc.addBlock("Row", {0, 0, 0});   // draws through the seats it places
    row.add(EntityValue{CommonData{}, InsertData{"Seat", {0, 0, 0}, 1, 1, 1, 0}, {}});
    row.add(EntityValue{CommonData{}, InsertData{"Seat", {2, 0, 0}, 1, 1, 1, 0}, {}});
    doc.addBlock("Unplaced", {0, 0, 0}).add(EntityValue{CommonData{}, LineData{{0, 0, 0}, {1, 1, 0}}, {}});
    std::uniform_real_distribution<double> at(-50.0, 50.0);
    std::vector<Handle> mine;
    const auto walked = [&doc] {
        Bounds b;
        doc.modelSpace().forEach([&](const Entity& e) {
            if (!doc.layers().at(e.layer()).frozen) b.add(e.bounds());
        });
        return b;
    };
    const auto blockEdit = [&](Block& b) {   // an entity of it moved, taken away or added
        Entity& e = *b.entityAt(static_cast<int>(rng() % static_cast<unsigned>(b.count())));
        const unsigned how = rng() % 3;
        if (how == 0 && b.count() > 1) {
            b.remove(e);
        } else if (how == 1) {
            b.add(EntityValue{CommonData{}, LineData{{at(rng), at(rng), 0}, {0, 0, 0}}, {}});
        } else {
            Matrix m;
            m.translate(at(rng) / 4, at(rng) / 4, 0.0);
            e.transform(m);
        }
    };
    for (int step = 0; step < 600; ++step) {
        const int action = static_cast<int>(rng() % 17);
        Entity* some = mine.empty() ? nullptr : doc.findEntity(mine[rng() % mine.size()]);
        Block* seat = doc.findBlock("Seat");
        if (action < 3 || !some) {
            const double x = at(rng), y = at(rng), z = rng() % 8 == 0 ? at(rng) : 0.0;
            const char* placed = rng() % 2 == 0 ? "Seat" : "Row";
            Entity& e = action == 0 && doc.findBlock(placed) ? doc.addInsert(placed, {x, y, z})
                                                             : doc.add(LineData{{x, y, z}, {x + 1, y + 2, z}});
            if (rng() % 3 == 0) e.setLayer(anyLayer());   // drawn on the current layer, then given its own
            mine.push_back(e.handle());
        } else if (action < 5) {
            Matrix m;
            m.translate(at(rng) / 4, at(rng) / 4, 0.0);
            some->transform(m);
        } else if (action < 6) {
            doc.deleteEntity(*some);
        } else if (action < 7) {
            some->setLayer(rng() % 3 == 0 ? std::string("0") : anyLayer());
        } else if (action < 8) {
            doc.layers().change(anyLayer()).frozen = rng() % 2 == 0;
        } else if (action < 9) {
            if (seat) blockEdit(*seat);
        } else if (action < 10) {
            doc.undo();
        } else if (action < 11) {
            doc.redo();
        } else if (action < 12) {
            UndoGroup group(doc);   // a step of several, as MOVE of a selection makes
            for (int n = 0; n < 3 && some; ++n) {
                Matrix m;
                m.translate(1.0, -1.0, 0.5);
                some->transform(m);
                some = doc.findEntity(mine[rng() % mine.size()]);
            }
        } else if (action < 13) {
            // Its entities move to the new name; one differing in letter case alone is the same layer.
            const std::string name = anyLayer();
            UndoGroup group(doc);   // one step, as the command makes it
            renameLayer(doc, name, name.size() < 3 ? name + "r" : std::string(1, static_cast<char>(std::tolower(name[0]))));
        } else if (action < 14) {
            for (const char* name : {"Row", "Unplaced"})
                if (Block* b = doc.findBlock(name); b && rng() % 2 == 0) blockEdit(*b);
        } else if (action < 15 && seat) {
            // redefined: erased and made anew of other lines, one step an UNDO brings back
            UndoGroup group(doc);
            doc.deleteBlock("Seat");
            Block& again = doc.addBlock("Seat", {at(rng) / 10, 0, 0});
            again.add(EntityValue{CommonData{}, LineData{{at(rng), at(rng), 0}, {at(rng), at(rng), 0}}, {}});
        } else if (action < 16) {
            if (seat) doc.deleteBlock("Seat");   // its references show nothing till an UNDO
        } else {
            doc.undo();
        }
        if (rng() % 3 == 0) continue;   // asked after some steps only, as a design asks
        // a layer's entities as a walk finds them, from its members whenever they are known
        const std::string listed = anyLayer();
        const auto onListed = [&](std::string_view layer) { return layer == listed; };
        std::vector<Entity*> onIt;
        doc.modelSpace().forEach([&](Entity& e) {
            if (onListed(e.layer())) onIt.push_back(&e);
        });
        ASSERT_EQ(doc.entitiesOnLayers(onListed), onIt) << "step " << step;
        const Bounds want = walked(), got = doc.shownExtents();
        ASSERT_EQ(got.empty(), want.empty()) << "step " << step;
        if (!want.empty()) {
            ASSERT_EQ(got.min, want.min) << "step " << step;
            ASSERT_EQ(got.max, want.max) << "step " << step;
        }
        // what a file's header gives, frozen layers too, from the same measures
        const Bounds all = doc.modelSpace().bounds(), gotAll = doc.extents();
        ASSERT_EQ(gotAll.empty(), all.empty()) << "step " << step;
        if (!all.empty()) {
            ASSERT_EQ(gotAll.min, all.min) << "step " << step;
            ASSERT_EQ(gotAll.max, all.max) << "step " << step;
        }
    }
}

}  // namespace

// A layer holding a small part of the drawing is measured again from the entities it holds
// when its edge moves in: those added to it, moved onto it, deleted from it and brought back
// by an UNDO since the last walk count as a walk counts them, however often one changes.
TEST(CadDocument, ShownExtentsOfASmallLayerKeepWhatJoinedItSinceTheWalk) {
    Document doc;
    doc.layers().add("A");
    CommonData onA;
    onA.layer = "A";
    const auto line = [](double x, double y) { return LineData{{x, y, 0}, {x + 1, y + 1, 0}}; };
    for (int i = 0; i < 60; ++i) doc.add(line(i, 0));
    Entity& edge = doc.add(EntityValue{onA, line(-10, 5), {}});
    doc.add(EntityValue{onA, line(5, 5), {}});
    doc.layers().change("0").frozen = true;   // what shows is layer A alone
    ASSERT_EQ(doc.shownExtents().min.x, -10.0);   // the walk
    const auto moveBy = [](Entity& e, double dx) {
        Matrix m;
        m.translate(dx, 0.0, 0.0);
        e.transform(m);
    };
    Entity& added = doc.add(EntityValue{onA, line(40, 5), {}});
    Entity& moved = *doc.modelSpace().entityAt(3);   // a line of layer 0 from 3 to 4, now of A
    moved.setLayer("A");
    moved.update();
    moveBy(edge, 12.0);   // A's left edge moves in: A is measured anew
    EXPECT_EQ(doc.shownExtents().min.x, 2.0);
    EXPECT_EQ(doc.shownExtents().max.x, 41.0);
    doc.deleteEntity(added);
    EXPECT_EQ(doc.shownExtents().max.x, 6.0);
    doc.undo();
    EXPECT_EQ(doc.shownExtents().max.x, 41.0);
    for (int i = 0; i < 300; ++i) moveBy(edge, i % 2 ? 1.0 : -1.0);   // listed again and again
    moveBy(edge, 50.0);
    EXPECT_EQ(doc.shownExtents().min.x, 3.0);
    EXPECT_EQ(doc.shownExtents().max.x, 53.0);
}

// A layer holding most of the drawing has its list of entities made afresh by a walk as the
// list outgrows its last measure: the entity whose addition sets the walk off counts in it, as
// every one added before does.
TEST(CadDocument, ShownExtentsOfALargeLayerKeepEveryEntityAddedAcrossItsWalks) {
    Document doc;
    doc.layers().add("FEW");
    CommonData few;
    few.layer = "FEW";
    doc.add(EntityValue{few, LineData{{0, -5, 0}, {1, -4, 0}}, {}});
    ASSERT_FALSE(doc.shownExtents().empty());   // measured from here on as entities join
    for (int i = 0; i < 300; ++i) {
        doc.add(LineData{{double(i), 0, 0}, {i + 1.0, 1, 0}});
        ASSERT_EQ(doc.shownExtents().max.x, i + 1.0) << "entity " << i;
    }
    EXPECT_EQ(doc.shownExtents().min.y, -5.0);
}

// A change of a block moves what its references draw, placed directly or within another block;
// a reference taken away after its block changed leaves no edge of what it drew before.
TEST(CadDocument, ShownExtentsFollowABlockToWhereItsReferencesDrawIt) {
    Document doc;
    doc.layers().add("A");
    Entity& part = doc.addBlock("B", {0, 0, 0}).add(EntityValue{{}, LineData{{0, 0, 0}, {10, 10, 0}}, {}});
    doc.addBlock("HOLDS B", {0, 0, 0}).add(EntityValue{{}, InsertData{"B", {100, 0, 0}, 1, 1, 1, 0}, {}});
    doc.add(LineData{{-1, -1, 0}, {1, 1, 0}});
    doc.addInsert("HOLDS B", {0, 50, 0});
    Entity& placed = doc.addInsert("B", {20, 0, 0});
    placed.setLayer("A");
    placed.update();
    ASSERT_EQ(doc.shownExtents().max, (Point{110, 60, 0}));
    const auto reshape = [&](Point start, Point end) {
        LineData& l = part.change<LineData>();
        l.start = start;
        l.end = end;
        part.update();
    };
    reshape({4, 4, 0}, {6, 6, 0});   // inside what it drew
    EXPECT_EQ(doc.shownExtents().max, (Point{106, 56, 0}));
    EXPECT_EQ(doc.shownExtents().min, (Point{-1, -1, 0}));
    doc.layers().change("0").frozen = true;   // layer A alone shows
    EXPECT_EQ(doc.shownExtents().min, (Point{24, 4, 0}));
    reshape({0, 0, 0}, {10, 10, 0});
    EXPECT_EQ(doc.shownExtents().min, (Point{20, 0, 0}));
    reshape({4, 4, 0}, {6, 6, 0});
    doc.deleteEntity(placed);
    EXPECT_TRUE(doc.shownExtents().empty());
    doc.undo();
    EXPECT_EQ(doc.shownExtents().max, (Point{26, 6, 0}));
}

// What is shown is asked after every step of a design (a view outgrown is fitted anew), so it
// follows edits of a few entities without a walk of all: through random moves, additions,
// deletions, layer changes and renames, frozen layers, edits of blocks placed directly, within
// another block or not at all, a block erased or redefined, levels and their undo and redo, it
// answers as a walk of the shown entities does; and so do the extents of all of them.
TEST(CadDocument, ShownExtentsFollowEveryEditAsAWalkFindsThem) {
    // Layers holding a small part of the drawing are measured again from their own entities.
    for (const int layers : {2, 6})
        for (const unsigned seed : {7u, 8u, 9u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(layers) + " layers");
            followShownExtents(seed, layers);
        }
}

// Whether layers show changes where their entities lie: those on the layers, named in any
// letter case, as edits since the last walk left them, and the references to blocks that draw
// on one, within other blocks too; the whole drawing where a layer holds much of it.
TEST(CadDocument, LayerEntitiesAreThoseAChangeOfTheLayersShowingRepaints) {
    Document doc;
    for (const char* l : {"FEW", "INBLOCK", "EMPTY"}) doc.layers().add(l);
    const auto line = [](double x) { return LineData{{x, 0, 0}, {x + 1, 1, 0}}; };
    for (int i = 0; i < 40; ++i) doc.add(line(i));
    CommonData few;
    few.layer = "few";
    const Handle kept = doc.add(EntityValue{few, line(50), {}}).handle();
    Entity& leaving = doc.add(EntityValue{few, line(51), {}});
    doc.shownExtents();   // the walk
    const Handle joined = doc.add(EntityValue{few, line(52), {}}).handle();
    doc.deleteEntity(leaving);
    Entity& moved = *doc.modelSpace().entityAt(0);
    moved.setLayer("FEW");
    moved.update();
    Entity& movedAway = *doc.findEntity(kept);
    movedAway.setLayer("0");
    movedAway.update();
    movedAway.setLayer("FEW");   // and back
    movedAway.update();
    CommonData inBlock;
    inBlock.layer = "INBLOCK";
    doc.addBlock("B", {0, 0, 0}).add(EntityValue{inBlock, line(0), {}});
    doc.addBlock("HOLDS B", {0, 0, 0}).add(EntityValue{{}, InsertData{"b", {5, 0, 0}, 1, 1, 1, 0}, {}});
    doc.addBlock("OTHER", {0, 0, 0}).add(EntityValue{{}, line(0), {}});
    const Handle placed = doc.addInsert("B", {60, 0, 0}).handle();
    const Handle placedWithin = doc.addInsert("HOLDS B", {70, 0, 0}).handle();
    doc.addInsert("OTHER", {80, 0, 0});
    doc.deleteEntity(doc.addInsert("B", {90, 0, 0}));

    const std::set<Handle> onFew{kept, joined, moved.handle()};
    const struct {
        std::vector<std::string> names;
        std::optional<std::set<Handle>> want;
    } cases[] = {
        {{"FEW"}, onFew},
        {{"EMPTY", "Few"}, onFew},
        {{"EMPTY"}, std::set<Handle>{}},
        {{"INBLOCK"}, std::set<Handle>{placed, placedWithin}},   // wherever its blocks are placed
        {{"0"}, std::nullopt},   // 42 of the 45
    };
    for (const auto& c : cases) {
        const auto found = doc.layerEntities(c.names);
        ASSERT_EQ(found.has_value(), c.want.has_value()) << c.names.back();
        if (!found) continue;
        std::set<Handle> got;
        for (const Entity* e : *found) EXPECT_TRUE(got.insert(e->handle()).second) << "listed twice";
        EXPECT_EQ(got, *c.want) << c.names.back();
    }
}
