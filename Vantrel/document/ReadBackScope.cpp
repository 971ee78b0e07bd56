#include "document/ReadBackScope.h"

#include "cad/model/Document.h"
#include "document/Components.h"
#include "document/DesignCheck.h"
#include "document/EntryIndex.h"
#include "document/RedrawnLayers.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {
// A check's reading is kept for the step after it, and the reading a check started from for the
// steps after an undo; a second drawing asks seldom.
constexpr std::size_t readingsKept = 4;

std::string_view componentPrefix(std::string_view key) {
    const std::size_t dot = key.find('.');
    return dot == std::string_view::npos ? std::string_view() : key.substr(0, dot);
}

/// The component prefix ("Equipment3") of each stored handle.
std::unordered_map<cad::Handle, std::string> prefixByHandle(const std::vector<StoredHandleEntry>& handles) {
    std::unordered_map<cad::Handle, std::string> by;
    for (const StoredHandleEntry& stored : handles)
        if (const std::optional<cad::Handle> h = cad::Handle::parse(stored.handle))
            by.emplace(*h, std::string(componentPrefix(stored.key)));
    return by;
}
}  // namespace

std::optional<SoundReadings::Since> SoundReadings::since(const cad::Document& doc) {
    for (auto it = m_readings.rbegin(); it != m_readings.rend(); ++it)
        if (std::optional<std::vector<cad::Handle>> changed = doc.lastStepEntitiesSince(it->state)) {
            Since found{it->read, std::move(*changed)};
            // Steps taken and undone in turn each start from it: it stays while their checks add theirs.
            Reading used = std::move(*it);
            m_readings.erase(std::next(it).base());
            m_readings.push_back(std::move(used));
            return found;
        }
    return std::nullopt;
}

void SoundReadings::add(std::uint64_t state, std::shared_ptr<const XData> read) {
    std::erase_if(m_readings, [&](const Reading& r) { return r.state == state; });
    m_readings.push_back({state, std::move(read)});
    if (m_readings.size() > readingsKept) m_readings.pop_front();
}

std::optional<std::vector<std::string>> touchedComponents(const drawing& trial, const XData& now,
                                                          const std::vector<StoredHandleEntry>& nowHandles,
                                                          const SoundReadings::Since& since) {
    std::vector<std::string> prefixes;
    const auto touch = [&](std::string_view prefix) {
        if (prefix.empty()) return false;
        if (std::ranges::find(prefixes, prefix) == prefixes.end()) prefixes.emplace_back(prefix);
        return true;
    };
    // Its keys: the same keys in the same order, a value changed only under a component's.
    const EntryList& was = since.read->entries();
    const EntryList& is = now.entries();
    if (was.size() != is.size()) return std::nullopt;
    for (std::size_t i = 0; i < is.size(); ++i) {
        if (was[i] == is[i]) continue;
        const std::string_view key = EntryIndex::nameOf(is[i]);
        if (key != EntryIndex::nameOf(was[i]) || !touch(componentPrefix(key))) return std::nullopt;
    }
    // Its entities, as either reading stores them; the parameter block's own are its keys.
    const cad::Document& doc = *trial.mydoc;
    const cad::Block* parameters = doc.findBlock(XData::blockName);
    const auto carriesKeys = [&](cad::Handle h) {
        if (!parameters) return false;
        const auto& carriers = parameters->entities();
        return std::ranges::any_of(carriers, [&](const cad::Entity* e) { return e->handle() == h; });
    };
    const std::unordered_map<cad::Handle, std::string> nowStored = prefixByHandle(nowHandles),
                                                       wasStored = prefixByHandle(storedHandleEntries(*since.read));
    for (const cad::Handle h : since.entities) {
        // what the design draws anew from its numbers (a centre-of-gravity marker, a mirror
        // image), which no view reads back
        if (const cad::Entity* e = doc.findEntity(h); e && RedrawnLayers::isRedrawn(e->layer())) continue;
        if (const auto it = nowStored.find(h); it != nowStored.end()) touch(it->second);
        else if (const auto at = wasStored.find(h); at != wasStored.end()) touch(at->second);
        else if (!carriesKeys(h)) return std::nullopt;
    }
    // Each a component that names what reads back with it, found by an entity it stores now.
    std::vector<std::string> handles;
    for (const std::string& prefix : prefixes) {
        // not every handle it stores names an entity it takes for its own
        const IComponent* component = nullptr;
        std::string handle;
        for (const auto& [h, p] : nowStored)
            if (p == prefix && (component = trial.hitTest(h.text()))) {
                handle = h.text();
                break;
            }
        if (!component || !component->readsBackWith()) return std::nullopt;
        handles.push_back(std::move(handle));
    }
    return handles;
}
