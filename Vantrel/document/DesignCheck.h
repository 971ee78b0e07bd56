#pragma once
// What a valid design is: every key a design stores has a kind, numbers and counts a
// range, and a few relations hold between them (a control surface within its surface,
// a tyre's rolling radius within the tyre). One check serves every way a design comes
// in (a file opened, parameters imported, an aircraft file built, a recovery copy) and
// the one way it goes out: a save writes only what opening accepts.

#include "core/units/QuantityBounds.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class XData;

enum class StoredKind {
    Number,   ///< a finite number within its range
    Count,    ///< a whole number within its range
    Flag,     ///< True or False, or another language's word for either (XData::flagValue)
    Word,     ///< one word of a short list, in any case
    Text,     ///< any text: a name, a word out of a list the component reads itself
    Handle,   ///< an entity handle, bound by the component that owns it
};

/// The words a key of kind Word may hold, and what one of them is: "kind of engine".
struct StoredWords {
    std::span<const std::string_view> words;
    const char* what;
};

struct StoredKey {
    /// The key with each run of digits written "#": "Wing#.semiSpan#".
    const char* pattern;
    StoredKind kind;
    const QuantityBounds* range = nullptr;   ///< numbers and counts
    const StoredWords* words = nullptr;      ///< words
};

/// Every key of the current file format.
std::span<const StoredKey> storedKeys();
/// The rule of a stored key; null for a key the format does not know.
const StoredKey* storedKeyRule(std::string_view name);

/// One thing a design holds that no valid design does.
struct DesignFault {
    std::string component;   ///< "lifting surface 1", "the landing gear"
    std::string entry;       ///< "Wing1.spanEfficiency = 0"; the keys of a relation
    std::string reason;      ///< "outside its range from 0.1 to 2"
    /// "lifting surface 1 <verb> Wing1.spanEfficiency = 0, outside its range from 0.1 to 2"
    std::string describe(const std::string& verb) const;
};

/// How a parameter set writes its numbers.
enum class NumberLayout {
    Current,   ///< in the C locale
    Older,     ///< as the writer's locale wrote them, ungrouped (Functions::ungroupedNumber)
};

/// The first fault of the parameter set: a stored value of the wrong kind or out of its
/// range, then a relation that does not hold. Keys it does not know are passed over, and
/// so are flags (see unreadFlags).
std::optional<DesignFault> findDesignFault(const XData& x, NumberLayout layout = NumberLayout::Current);

/// "Prop1.constantSpeed = Oui" for each flag stored in a word XData::flagValue does not
/// know: its reader takes the key's default.
std::vector<std::string> unreadFlags(const XData& x);

/// A handle the set stores, with its key.
struct StoredHandleEntry {
    std::string key;      ///< "Fuselage.sideUpperOutline"
    std::string handle;   ///< "AF"
};
/// Each handle the set stores under a key the format knows as a handle, in the set's order.
std::vector<StoredHandleEntry> storedHandleEntries(const XData& x);
/// Calls visit(key, handle) for each of them, in the same order, copying none.
void forEachStoredHandle(const XData& x, const std::function<void(std::string_view, std::string_view)>& visit);

/// The first key of the design's geometry (lengths, positions, angles, shares, counts of
/// segments and stations) whose number drawn holds otherwise than stored, beyond what reading
/// a view back rounds; keys one of them lacks, weights and the design parameters (which every
/// read-back settles anew) are passed over. The fault's entry gives the drawn value.
std::optional<DesignFault> findDesignChange(const XData& stored, const XData& drawn);

/// What findDesignChanges compares.
enum class ChangesCompared {
    Drawn,   ///< the geometry, as findDesignChange: its first change only
    All,     ///< every number of the components: what a first look changes beside the geometry
};
/// The numbers drawn holds otherwise than stored, as findDesignChange gives them. All also
/// compares what every read-back settles anew: the cabin's place and size (around its seats)
/// and the design gross weight, moved by any amount.
std::vector<DesignFault> findDesignChanges(const XData& stored, const XData& drawn, ChangesCompared compared);

/// A number drawn holds otherwise than stored, as findDesignChanges finds it.
struct NumberChange {
    std::string key;
    double stored;
    double drawn;
    const char* si_unit;
    bool outline;   ///< a number of a component's geometry, as its outline is drawn (not the cabin's)
};
std::vector<NumberChange> findNumberChanges(const XData& stored, const XData& drawn, ChangesCompared compared);

/// The entries stored (numbers in layout) that the design read from them (taken, as it now stores
/// itself) holds otherwise: a number moved beyond round-off, a text, flag or word given anew.
/// Keys only one set holds, entries stored empty, handles and the drawing's own keys are passed
/// over. The fault's entry gives the value taken, its reason the stored one.
std::vector<DesignFault> findReadOtherwise(const XData& stored, NumberLayout layout, const XData& taken);

/// The component a key of the parameter set belongs to, in words: "Wing2.sweep0" gives
/// "lifting surface 2", "CS6.span" "control surface 6", "Fuselage.length" "the fuselage".
std::string componentOfKey(std::string_view name);

/// "from 0.1 to 2", "from 0 to 60 m": a range in its SI unit, for a message.
std::string rangeText(const QuantityBounds& range);
