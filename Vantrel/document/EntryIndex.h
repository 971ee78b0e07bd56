#pragma once
// Where the first entry of each name stands in a parameter list. The table holds only
// positions and hashes and compares names in the list itself: a design written out key by
// key, which asks after each key whether the set holds it already, allocates nothing per key.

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
    /// Forgets the list: every change but an append makes the table anew.
    void forget();
    /// Notes the first entry of each name in entries.
    void build(const std::vector<std::string>& entries);
    /// The position of the first entry of name; none when the list has no such entry.
    std::size_t find(std::string_view name, const std::vector<std::string>& entries) const;
    /// Notes the entry appended at position, of a name the list held nowhere before.
    void add(std::string_view name, std::size_t position);
    /// Whether the list built holds a name in more than one entry.
    bool repeatsNames() const { return m_repeated; }
    /// Room for entries names without growing, now or once built.
    void reserve(std::size_t entries);

private:
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t position = 0;   // one past the entry's place; 0: a free slot
    };
    void place(std::size_t hash, std::size_t position);
    void resize(std::size_t slots);

    std::vector<Slot> m_slots;   // a power of two long, at most half of it taken
    std::size_t m_count = 0;
    std::size_t m_reserved = 0;
    bool m_built = false;
    bool m_repeated = false;
};
