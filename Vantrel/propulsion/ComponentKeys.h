#pragma once
// What the engine, its record and the propeller share when they store
// themselves and answer picks: keys written one by one, a failing one left out,
// and the three view references asked alike.

#include "document/XData.h"
#include "document/vtlBlockInsert.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class drawing;

/// Writes keys under a prefix; a key whose value cannot be had or written is left out.
class SkippingKeyWriter {
public:
    SkippingKeyWriter(XData& x, std::string prefix) : m_x(x), m_key(std::move(prefix)), m_prefixLength(m_key.size()) {}
    /// value() gives what is written.
    template <class Value>
    void operator()(const char* key, Value&& value) {
        try {
            m_key.resize(m_prefixLength);   // one buffer for every key under the prefix
            m_key += key;
            m_x.setParam(m_key, value());
        } catch (const std::exception&) {
            // that key is left out; the others are still written
        }
    }

private:
    XData& m_x;
    std::string m_key;
    std::size_t m_prefixLength;
};

namespace ViewOutlines {

/// The handle of a reference that is there; throws for none, so the key is left out.
std::string handleOf(const std::unique_ptr<vtlBlockInsert>& link);
/// Whether the handle is that of one of the references; every one is asked.
bool hitAny(const std::string& handle, std::initializer_list<const vtlBlockInsert*> outlines);
/// The reference of "TOP", "SIDE" or "FRONT" (exactly); nullptr for another text.
const vtlBlockInsert* ofView(const std::string& View, const vtlBlockInsert* top, const vtlBlockInsert* side,
                             const vtlBlockInsert* front);
/// Adds the reference's entity to the drawing's selection with its grips shown; nothing for none.
void select(const drawing* draw, const vtlBlockInsert* link);
/// A view reference and the key that stores it.
struct StoredOutline {
    const vtlBlockInsert* outline;
    std::string key;
};
/// A component read without one of its view references would no longer be drawn in that view
/// after a save: redraw() draws all of them anew, and each one missing is noted as lost
/// (HeldEntities::lose), so that the design tells the user and removes what it left behind.
void redrawWhenLost(std::initializer_list<StoredOutline> outlines, HeldEntities& held,
                    const std::function<void()>& redraw);

}  // namespace ViewOutlines
