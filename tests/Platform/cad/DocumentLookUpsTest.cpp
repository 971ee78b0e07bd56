// The look-ups by block and by layer answer as a walk of the drawing does, through every change
// that may move an entity into or out of what they answer: references placed, deleted, undone and
// redone, given another block by the properties pane or changed untold, blocks redefined, nested
// and pasted from another drawing; entities moved to another layer (told or not), layers renamed,
// extended data given and taken and their undo.

#include "cad/model/Document.h"
#include "cad/model/TableReferences.h"
#include "cad/model/UndoGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace cad;

namespace {

/// Whether a reference to the block named draws target, at the nesting level given (1: the
/// block it names), as a reference shows its blocks: to Block::shownLevels and no deeper.
bool draws(const Document& doc, std::string_view named, const Block& target, int level) {
    const Block* b = doc.findBlock(named);
    if (!b) return false;
    if (b == &target) return true;
    if (level >= Block::shownLevels) return false;
    bool found = false;
    b->forEach([&](const Entity& e) {
        if (const auto* r = e.as<InsertData>(); r && !found) found = draws(doc, r->blockName, target, level + 1);
    });
    return found;
}

/// The model space's references that draw target, as a walk of the drawing finds them.
std::set<Handle> walkedReferences(const Document& doc, const Block& target) {
    std::set<Handle> found;
    doc.modelSpace().forEach([&](const Entity& e) {
        if (const auto* r = e.as<InsertData>(); r && draws(doc, r->blockName, target, 1)) found.insert(e.handle());
    });
    return found;
}

std::set<Handle> handlesOf(const std::vector<const Entity*>& entities) {
    std::set<Handle> handles;
    for (const Entity* e : entities) EXPECT_TRUE(handles.insert(e->handle()).second) << "listed twice: " << e->handleText();
    return handles;
}

EntityValue lineOn(const std::string& layer, double x) {
    CommonData c;
    c.layer = layer;
    return EntityValue{c, LineData{{x, 0, 0}, {x + 1, 1, 0}}, {}};
}

EntityValue referenceTo(const std::string& block, double x) { return EntityValue{{}, InsertData{block, {x, 0, 0}, 1, 1, 1, 0}, {}}; }

}  // namespace

// Blocks nested three deep beside one that nothing holds, references placed in the model space,
// the paper space and within blocks, then changed every way a reference can change what it names.
TEST(DocumentLookUps, TheReferencesThatDrawABlockAreThoseAWalkFinds) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Document doc;
        // Each block holds references only to those before it, so no step makes a cycle.
        const std::vector<std::string> names{"Tick", "Part", "Row", "Cabin", "Alone"};
        doc.addBlock("Tick", {0, 0, 0}).add(lineOn("0", 0));
        doc.addBlock("Part", {0, 0, 0}).add(referenceTo("tick", 1));   // named in another letter case
        doc.addBlock("Row", {0, 0, 0}).add(referenceTo("Part", 2));
        doc.addBlock("Cabin", {0, 0, 0}).add(referenceTo("Row", 3));
        doc.addBlock("Alone", {0, 0, 0}).add(lineOn("0", 4));
        Document other;   // what a paste brings: a block holding a reference to one of ours
        other.addBlock("Tick", {0, 0, 0}).add(lineOn("0", 0));
        other.addBlock("Pasted", {0, 0, 0}).add(referenceTo("Tick", 5));
        const Entity& toPaste = other.addInsert("Pasted", {0, 0, 0});
        const auto anyName = [&] { return names[rng() % names.size()]; };
        std::vector<Handle> placed;
        for (int step = 0; step < 400; ++step) {
            Entity* some = placed.empty() ? nullptr : doc.findEntity(placed[rng() % placed.size()]);
            const unsigned action = rng() % 12;
            const double x = static_cast<double>(step);
            if (action < 3 || !some) {
                placed.push_back(doc.addInsert(anyName(), {x, 0, 0}).handle());
            } else if (action == 3) {
                placed.push_back(doc.paperSpace().add(referenceTo(anyName(), x)).handle());
            } else if (action == 4) {   // within a block, to one before it
                const std::size_t holder = 1 + rng() % (names.size() - 2);
                if (Block* b = doc.findBlock(names[holder])) placed.push_back(b->add(referenceTo(names[rng() % holder], x)).handle());
            } else if (action == 5 && some->block() == &doc.modelSpace()) {
                some->setProperty("BlockName", anyName());   // as the properties pane gives it another block
            } else if (action == 6 && some->block() == &doc.modelSpace()) {
                some->change<InsertData>().blockName = anyName();   // untold, asked before it is told
            } else if (action == 7) {
                doc.deleteEntity(*some);
            } else if (action == 8) {
                doc.undo();
            } else if (action == 9) {
                doc.redo();
            } else if (action == 10) {   // redefined: erased and made anew, holding a reference as before
                UndoGroup group(doc);
                doc.deleteBlock("Row");
                doc.addBlock("Row", {0, 0, 0}).add(referenceTo(rng() % 2 ? "Part" : "Tick", x));
            } else {
                placed.push_back(doc.addCopy(toPaste).handle());
            }
            for (const std::string_view name : {"Tick", "Part", "Row", "Cabin", "Alone", "Pasted"}) {
                const Block* b = doc.findBlock(name);
                if (!b) continue;
                ASSERT_EQ(handlesOf(doc.referencesDrawing(*b)), walkedReferences(doc, *b)) << "step " << step << ", block " << name;
            }
        }
    }
}

// A reference shows its block's blocks to Block::shownLevels, its own the first: one nested
// deeper draws nothing, so its change shows through no reference placed that far above it.
TEST(DocumentLookUps, AReferenceDrawsABlockNoDeeperThanItShowsBlocks) {
    Document doc;
    doc.addBlock("L0", {0, 0, 0}).add(lineOn("0", 0));
    for (int level = 1; level <= Block::shownLevels; ++level)
        doc.addBlock("L" + std::to_string(level), {0, 0, 0}).add(referenceTo("L" + std::to_string(level - 1), 0));
    const Handle within = doc.addInsert("L" + std::to_string(Block::shownLevels - 1), {0, 0, 0}).handle();
    doc.addInsert("L" + std::to_string(Block::shownLevels), {0, 0, 0});   // shows L0 at a 17th level
    EXPECT_EQ(handlesOf(doc.referencesDrawing(*doc.findBlock("L0"))), std::set<Handle>{within});
    EXPECT_EQ(handlesOf(doc.referencesDrawing(*doc.findBlock("L0"))), walkedReferences(doc, *doc.findBlock("L0")));
}

// The entities of layers, and those of them that carry extended data, in the drawing's order:
// through entities added, moved to another layer as the properties pane moves them or untold,
// layers renamed, extended data given and taken, deletes, pastes, undo and redo.
TEST(DocumentLookUps, TheEntitiesOfLayersAndTheirCarriersAreThoseAWalkFinds) {
    for (const unsigned seed : {4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Document doc;
        for (const char* name : {"TOP-WING", "TOP-USER", "SIDE-USER"}) doc.layers().add(name);
        Document other;
        other.layers().add("PASTED");
        Entity& toPaste = other.modelSpace().add(lineOn("PASTED", 0));
        toPaste.changeXData().add({"VANTREL", 1000, std::string("Mirror=True")});
        // One of the layers by its present name (renames and their undo change it).
        const auto anyLayer = [&] { return doc.layers().items()[rng() % static_cast<unsigned>(doc.layers().count())].name; };
        std::vector<Handle> mine;
        for (int step = 0; step < 500; ++step) {
            Entity* some = mine.empty() ? nullptr : doc.findEntity(mine[rng() % mine.size()]);
            const unsigned action = rng() % 12;
            if (action < 3 || !some) {
                mine.push_back(doc.modelSpace().add(lineOn(anyLayer(), step)).handle());
            } else if (action == 3) {   // as the properties pane moves it: one step, told
                UndoGroup group(doc);
                some->setLayer(anyLayer());
                some->update();
            } else if (action == 4) {
                some->setLayer(anyLayer());   // untold, asked before it is told
            } else if (action == 5) {
                some->changeXData().add({"VANTREL", 1000, std::string("Mirror=True")});
            } else if (action == 6) {
                some->changeXData().removeAll();
            } else if (action == 7) {
                const std::string name = anyLayer();
                const std::string renamed = name.starts_with("r") ? name.substr(1) : "r" + name;
                if (name != "0" && !doc.layers().find(renamed)) {   // a paste may have brought the name back
                    UndoGroup group(doc);
                    renameLayer(doc, name, renamed);
                }
            } else if (action == 8) {
                doc.deleteEntity(*some);
            } else if (action == 9) {
                doc.undo();
            } else if (action == 10) {
                doc.redo();
            } else {
                mine.push_back(doc.addCopy(toPaste).handle());
            }
            for (const std::string_view prefix : {"TOP", "rTOP", "SIDE", "PASTED", "0"}) {
                const auto named = [&](std::string_view layer) { return layer.starts_with(prefix); };
                std::vector<Entity*> onThem, carrying;
                doc.modelSpace().forEach([&](Entity& e) {
                    if (!named(e.layer())) return;
                    onThem.push_back(&e);
                    if (!e.xdata().empty()) carrying.push_back(&e);
                });
                ASSERT_EQ(doc.entitiesOnLayers(named), onThem) << "step " << step << ", " << prefix;
                ASSERT_EQ(doc.entitiesOnLayers(named, LayerMembers::Listing::Carriers), carrying) << "step " << step << ", " << prefix;
            }
        }
    }
}

// A drawing read into a second document is taken over by a swap, as OPEN takes it: each document's
// look-ups answer for the drawing it now holds, and what each adds next joins its own lists,
// though both listed the same layer and block last before the swap.
TEST(DocumentLookUps, DrawingsSwappedKeepTheirOwnLists) {
    Document a, b;
    for (Document* doc : {&a, &b}) {
        doc->layers().add("TOP-USER");
        doc->addBlock("Tick", {0, 0, 0}).add(lineOn("0", 0));
    }
    a.addInsert("Tick", {1, 0, 0});
    a.modelSpace().add(lineOn("TOP-USER", 1));
    for (const double x : {2.0, 3.0}) {
        b.addInsert("Tick", {x, 0, 0});
        b.modelSpace().add(lineOn("TOP-USER", x));
    }
    a.swapWith(b);
    for (Document* doc : {&a, &b}) {
        doc->modelSpace().add(lineOn("TOP-USER", 4));
        doc->addInsert("Tick", {4, 0, 0});
    }
    const auto onUserLayer = [](std::string_view layer) { return layer == "TOP-USER"; };
    for (Document* doc : {&a, &b}) {
        SCOPED_TRACE(doc == &a ? "the document that took the other's drawing" : "the one that gave it");
        std::vector<Entity*> walked;
        doc->modelSpace().forEach([&](Entity& e) {
            if (onUserLayer(e.layer())) walked.push_back(&e);
        });
        EXPECT_EQ(doc->entitiesOnLayers(onUserLayer), walked);
        EXPECT_EQ(walked.size(), doc == &a ? 3u : 2u);
        const Block& tick = *doc->findBlock("Tick");
        EXPECT_EQ(handlesOf(doc->referencesDrawing(tick)), walkedReferences(*doc, tick));
    }
}
