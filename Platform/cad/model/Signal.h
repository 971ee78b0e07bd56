#pragma once
// A minimal callback list for document events; no toolkit needed below the views.

#include "cad/CadInterface.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

CAD_INTERFACE_BEGIN

namespace cad {

/// Raising calls the slots connected when it began, in order of connection. During a raise
/// a slot may connect and disconnect others or itself: one disconnected is not called again,
/// one connected waits for the next raise. Raises may nest. The signal itself must outlive
/// its raises: a slot may not destroy what owns it.
template <class... Args>
class Signal {
public:
    int connect(std::function<void(Args...)> fn) {
        // a deque keeps the running slot in place while others are added behind it
        m_slots.push_back({++m_lastId, std::move(fn)});
        return m_lastId;
    }
    void disconnect(int id) {
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
            if (it->id != id) continue;
            if (m_raising == 0) {
                m_slots.erase(it);
            } else {
                it->id = kRemoved;   // it may be the slot running: dropped once the outermost raise ends
                m_removedWhileRaising = true;
            }
            return;
        }
    }
    /// How many slots are connected.
    std::size_t connected() const {
        return static_cast<std::size_t>(
            std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.id != kRemoved; }));
    }
    void raise(Args... args) const {
        const Raising raising(*this);
        for (std::size_t i = 0, count = m_slots.size(); i < count; ++i)
            if (m_slots[i].id != kRemoved) m_slots[i].fn(args...);
    }

private:
    static constexpr int kRemoved = 0;
    struct Slot {
        int id;
        std::function<void(Args...)> fn;
    };
    /// Counts nested raises; the outermost drops the slots disconnected meanwhile, also when a slot throws.
    class Raising {
    public:
        explicit Raising(const Signal& s) : m_signal(s) { ++m_signal.m_raising; }
        ~Raising() {
            if (--m_signal.m_raising > 0 || !m_signal.m_removedWhileRaising) return;
            std::erase_if(m_signal.m_slots, [](const Slot& s) { return s.id == kRemoved; });
            m_signal.m_removedWhileRaising = false;
        }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

    private:
        const Signal& m_signal;
    };

    mutable std::deque<Slot> m_slots;
    int m_lastId = 0;
    mutable int m_raising = 0;
    mutable bool m_removedWhileRaising = false;
};

}  // namespace cad

CAD_INTERFACE_END
