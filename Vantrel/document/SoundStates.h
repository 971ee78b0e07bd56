#pragma once
// The states of drawings a check found sound, by the drawing's content identity and the design
// it held the drawing to: asked again of the same state (a save after an undo back to a step its
// check passed, or of the state the check before it found), the finding is taken instead of
// reading the design again. Identities are unique among documents, so one list serves them all.

#include "document/EntryList.h"

#include <cstdint>
#include <deque>

class SoundStates;

/// The one record of drawings that read back as a design holds them: by the drawing's identity
/// and the design's stored form, where an empty form stands for the design the drawing's own
/// parameter block stores (a check found every view reading back as stored).
SoundStates& drawnAsHeld();

class SoundStates {
public:
    bool holds(std::uint64_t state, const EntryList& held = {}) const;
    /// Whether any design was found sound in this state: asked before taking the design held.
    bool knows(std::uint64_t state) const;
    void add(std::uint64_t state, EntryList held = {});

private:
    struct Found {
        std::uint64_t state;
        EntryList held;
    };
    std::deque<Found> m_found;   // the newest last
};
