#pragma once
// Where the first entry of each name stands in a parameter list. The table holds only
// positions, hashes and where each name lies in its entry, and compares names in the list
// itself: a design written out key by key, which asks after each key whether the set holds it
// already, allocates nothing per key, and a look-up reads no entry but the one it finds.

#include "document/EntryList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EntryIndex {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    /// The name of a trimmed entry: its text before the first " ="; empty for an entry without one.
    static std::string_view nameOf(std::string_view entry);

    /// Whether the table holds the list; it is made when first asked (see build).
    bool built() const { return m_built; }
    /// Forgets the list: every change but an append, or an entry put in place of one of its name, makes the table anew.
    void forget();
    /// Notes the first entry of each name in entries.
    void build(const EntryList& entries);
    /// The position of the first entry of name; none when the list has no such entry.
    std::size_t find(std::string_view name, const EntryList& entries) const;
    /// find; where the list has no entry of name, notes entry, of name (a view into it), as the
    /// one about to be appended at position.
    std::size_t findElseAdd(std::string_view name, std::string_view entry, std::size_t position,
                            const EntryList& entries);
    /// Notes entry, of name (a view into it), put at position in place of an entry of the same name.
    void replaced(std::string_view name, std::string_view entry, std::size_t position);
    /// Whether the list built holds a name in more than one entry.
    bool repeatsNames() const { return m_repeated; }
    /// Room for entries names without growing, now or once built.
    void reserve(std::size_t entries);

private:
    // Four words: a large set's table is read at random, and the fewer lines of memory the better.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = 0;     // one past the entry's place; 0: a free slot
        std::uint32_t nameStart = 0;    // where the name lies in its entry, behind any blanks
        std::uint32_t nameLength = 0;
    };
    /// The slot of the first entry of name; nullptr when none.
    Slot* slotOf(std::uint32_t hash, std::string_view name, const EntryList& entries) const;
    void add(std::uint32_t hash, std::string_view name, std::string_view entry, std::size_t position);
    void place(const Slot& slot);
    void resize(std::size_t slots);

    std::vector<Slot> m_slots;   // a power of two long, at most half of it taken
    std::size_t m_count = 0;
    std::size_t m_reserved = 0;
    bool m_built = false;
    bool m_repeated = false;
};
