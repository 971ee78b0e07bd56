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
    if (&name != m_lastName) {
        auto it = m_byName.find(std::string_view(name));
        if (it == m_byName.end()) it = m_byName.try_emplace(name).first;
        m_last = &it->second;   // a node of the map: it stays where it is as others join
        m_lastName = &name;
    }
    m_last->add(e.handle());
}

std::vector<Entity*> BlockReferences::naming(std::string_view block) const {
    std::vector<Entity*> found;
    const auto it = m_byName.find(block);
    if (it == m_byName.end()) return found;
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

void BlockReferences::clear() {
    m_byName.clear();
    m_lastName = nullptr;
    m_last = nullptr;
}

void BlockReferences::swapLists(BlockReferences& other) noexcept {
    std::swap(m_byName, other.m_byName);
    std::swap(m_lastName, other.m_lastName);
    std::swap(m_last, other.m_last);
}

}  // namespace cad
