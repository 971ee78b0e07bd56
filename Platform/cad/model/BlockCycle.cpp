#include "cad/model/BlockCycle.h"

#include "cad/model/CadError.h"
#include "cad/model/Document.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace cad {

namespace {
/// The blocks of a path that comes back to its start through their references, in
/// that order; empty when no block inserts itself, directly or through others. Walked
/// with a stack of its own: how deep references nest is the file's to choose.
std::vector<const Block*> blockCycle(const Document& doc) {
    enum class Visit { OnPath, Done };
    std::unordered_map<const Block*, Visit> seen;
    std::unordered_map<const std::string*, const Block*> byName;   // names are interned: one text, one address
    struct Step {
        const Block* block;
        int next;
    };
    // Only block definitions start a walk: a layout is on a cycle only where a block inserts
    // it, and the walk from that block finds it, while the model space of a large drawing
    // would otherwise be looked through entity by entity at every opening.
    for (const Block* root : doc.blocks()) {
        if (seen.count(root)) continue;
        std::vector<Step> path{{root, 0}};
        seen[root] = Visit::OnPath;
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.block->count()) {
                seen[step.block] = Visit::Done;
                path.pop_back();
                continue;
            }
            const auto* ins = step.block->entityAt(step.next++)->as<InsertData>();
            if (!ins) continue;
            // A large drawing places a few blocks many times: each name is looked up once.
            auto [named, added] = byName.try_emplace(&ins->blockName.str(), nullptr);
            if (added) named->second = doc.findBlock(ins->blockName);
            const Block* inner = named->second;
            if (!inner) continue;
            const auto it = seen.find(inner);
            if (it == seen.end()) {
                seen[inner] = Visit::OnPath;
                path.push_back({inner, 0});
            } else if (it->second == Visit::OnPath) {
                std::vector<const Block*> cycle;
                auto from = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.block == inner; });
                for (; from != path.end(); ++from) cycle.push_back(from->block);
                // Named from its least name on, whichever block the walk happened to start from.
                const auto least = std::min_element(cycle.begin(), cycle.end(),
                                                    [](const Block* a, const Block* b) { return a->name() < b->name(); });
                std::rotate(cycle.begin(), least, cycle.end());
                return cycle;
            }
        }
    }
    return {};
}
}  // namespace

/// A copy of such a drawing in another would make that one damaged too.
void refuseBlockCycle(const Document& doc, const std::string& path) {
    const std::vector<const Block*> cycle = blockCycle(doc);
    if (cycle.empty()) return;
    if (cycle.size() == 1)
        throw DamagedDrawingError("The drawing \"" + path + "\" is damaged: its block \"" + cycle.front()->name() +
                                  "\" inserts itself.");
    std::string names;
    for (const Block* b : cycle) names += (names.empty() ? "\"" : ", \"") + b->name() + "\"";
    throw DamagedDrawingError("The drawing \"" + path + "\" is damaged: its blocks " + names + " insert each other.");
}

}  // namespace cad
