#include "document/SoundStates.h"

#include "cad/model/Document.h"
#include "document/ReadBackScope.h"
#include "document/drawing.h"

#include <algorithm>
#include <utility>

namespace {
// A save asks of a state an undo or two brought back; the states further back are seldom asked.
constexpr std::size_t statesKept = 64;
}  // namespace

SoundStates& drawnAsHeld() {
    static SoundStates states;
    return states;
}

bool SoundStates::holds(std::uint64_t state, const EntryList& held) const {
    return std::ranges::any_of(m_found, [&](const Found& f) { return f.state == state && f.held == held; });
}

bool SoundStates::knows(std::uint64_t state) const {
    return std::ranges::any_of(m_found, [&](const Found& f) { return f.state == state; });
}

void SoundStates::add(std::uint64_t state, EntryList held) {
    if (holds(state, held)) return;
    m_found.push_back({state, std::move(held)});
    if (m_found.size() > statesKept) m_found.pop_front();
}

std::optional<drawing::ReadBackFault> drawing::findReadBackFaultAsStored(std::string* unread) {
    SoundStates& sound = drawnAsHeld();
    static SoundReadings soundReadings;
    const std::uint64_t state = mydoc->contentIdentity();
    if (sound.holds(state)) return std::nullopt;
    // a view switch from a state found sound, whose records prove it changed nothing read
    if (const std::uint64_t from = mydoc->lastStepFrom(); from && sound.holds(from) && lastStepChangedNothingRead()) {
        sound.add(state);
        return std::nullopt;
    }
    std::string whyUnread;
    std::optional<ReadBackFault> found = findReadBackFault(ReadBackHeld::AsStored, &whyUnread, &soundReadings);
    // the trials rolled back whole leave the state they checked
    if (!found && whyUnread.empty() && mydoc->contentIdentity() == state) sound.add(state);
    if (unread && unread->empty()) *unread = std::move(whyUnread);
    return found;
}
