#include "cad/model/BlockReferences.h"

#include "cad/model/Block.h"
#include "cad/model/Entity.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace cad {

void BlockReferences::list(const Entity& e) {
    const auto* r = e.as<InsertData>();
    if (!r) return;
    const std::string& name = r->blockName;
    m_byName.of(name, name).add(e.handle());
}

std::vector<Entity*> BlockReferences::naming(std::string_view block) const {
    std::vector<Entity*> found;
    const auto it = m_byName.byName().find(block);
    if (it == m_byName.byName().end()) return found;
    it->second.sortOut(
        m_index,
        [&](const Entity& e) {
            const auto* r = e.as<InsertData>();
            return r && sameName(r->blockName, block);
        },
        [&](Entity& e) { found.push_back(&e); });
    return found;
}

std::vector<const Block*> BlockReferences::withHolders(std::vector<const Block*> blocks) const {
    std::unordered_set<const Block*> held(blocks.begin(), blocks.end());
    std::vector<const Block*> reached = blocks;   // found at the level last climbed
    for (int level = 1; level < Block::shownLevels && !reached.empty(); ++level) {
        std::vector<const Block*> holders;
        for (const Block* b : reached)
            for (const Entity* r : naming(b->name()))
                if (const Block* holder = r->block(); !holder->isLayout() && held.insert(holder).second) holders.push_back(holder);
        blocks.insert(blocks.end(), holders.begin(), holders.end());
        reached = std::move(holders);
    }
    return blocks;
}

std::vector<const Entity*> BlockReferences::drawing(const std::vector<const Block*>& blocks, const Block& layout) const {
    std::vector<const Entity*> found;
    for (const Block* b : withHolders(blocks))
        for (const Entity* r : naming(b->name()))
            if (r->block() == &layout) found.push_back(r);
    std::sort(found.begin(), found.end(), [](const Entity* a, const Entity* b) { return a->handle() < b->handle(); });
    return found;
}

}  // namespace cad
