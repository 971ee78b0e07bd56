// A read-back redraws what it reads. A redraw that skips an entity (an outline of no extent,
// a section of no chord, a wing tank in a surface turned upright) leaves its component with
// less of its drawing, and the handle that named it is no longer stored: without this check
// the next save would write the design without it, and nobody would be told.

#include "document/drawing.h"

#include "cad/model/Document.h"
#include "document/DesignCheck.h"
#include "document/XData.h"

#include <algorithm>
#include <string_view>

drawing::DrawnKeys drawing::drawnKeys(const XData& x) const { return drawnKeys(storedHandleEntries(x)); }

drawing::DrawnKeys drawing::drawnKeys(const StoredHandles& stored) const {
    DrawnKeys drawn;
    // a component's keys stand together: its list is looked up once for them all
    std::vector<std::string>* keys = nullptr;
    std::string_view component;
    for (const StoredHandleEntry& h : stored) {
        if (!mydoc->findEntity(h.handle)) continue;
        const std::string_view of = std::string_view(h.key).substr(0, h.key.find('.'));
        if (!keys || of != component) keys = &drawn[std::string(of)];
        component = of;
        keys->push_back(h.key);
    }
    return drawn;
}

void drawing::noteUndrawn(const DrawnKeys& before, const DrawnKeys& after, const char* view) {
    if (m_undrawn) return;   // the first loss is the one told
    for (const auto& [component, keys] : before) {
        const auto now = after.find(component);
        const std::vector<std::string> none;
        const std::vector<std::string>& kept = now == after.end() ? none : now->second;
        // A surface turned across 45 degrees trades its planform for sections: as many entities.
        if (kept.size() >= keys.size()) continue;
        const auto lost = std::find_if(keys.begin(), keys.end(), [&](const std::string& key) {
            return std::find(kept.begin(), kept.end(), key) == kept.end();
        });
        const std::string& key = lost == keys.end() ? keys.back() : *lost;
        m_undrawn = ReadBackFault{view, {componentOfKey(key), key + " = none", "its entity erased and not drawn again"}};
        return;
    }
}
