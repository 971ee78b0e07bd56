#pragma once
// The entries of a parameter set, in order, held back to back in one text: a design's set of
// some thousand entries is written, copied, compared and freed without a heap block per entry.
// An entry reads as a string_view into that text, good until the list changes.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class EntryList {
public:
    /// An entry as the list holds it. Still a std::string wherever one is asked for.
    class Entry : public std::string_view {
    public:
        explicit Entry(std::string_view text) : std::string_view(text) {}
        operator std::string() const { return std::string(data(), size()); }
        friend std::ostream& operator<<(std::ostream& out, const Entry& entry) {
            return out << static_cast<std::string_view>(entry);
        }
    };

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        const_iterator() = default;
        const_iterator(const EntryList* list, std::size_t position) : m_list(list), m_position(position) {}
        Entry operator*() const { return (*m_list)[m_position]; }
        Entry operator[](difference_type n) const { return (*m_list)[m_position + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { ++m_position; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++m_position; return was; }
        const_iterator& operator--() { --m_position; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --m_position; return was; }
        const_iterator& operator+=(difference_type n) { m_position += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { m_position -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.m_position) - static_cast<difference_type>(b.m_position);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_position == b.m_position; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_position <=> b.m_position; }

    private:
        const EntryList* m_list = nullptr;
        std::size_t m_position = 0;
    };
    using iterator = const_iterator;
    using value_type = Entry;
    using size_type = std::size_t;

    std::size_t size() const { return m_spans.size(); }
    bool empty() const { return m_spans.empty(); }
    Entry operator[](std::size_t position) const {
        const Span& span = m_spans[position];
        return Entry(std::string_view(m_text.data() + span.start, span.length));
    }
    Entry front() const { return (*this)[0]; }
    Entry back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    /// Appends one entry made of parts, which may lie in this list.
    void push_back(std::initializer_list<std::string_view> parts);
    void push_back(std::string_view entry) { push_back({entry}); }
    void pop_back();
    /// Puts text in place of the entry at position, which keeps its place in the order.
    void replace(std::size_t position, std::string_view text);
    /// Removes every entry that `gone` answers true for, the others kept in order.
    template <class Gone>
    void eraseIf(const Gone& gone) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_spans.size(); ++i) {
            if (gone((*this)[i])) m_unused += m_spans[i].length;
            else m_spans[kept++] = m_spans[i];
        }
        m_spans.resize(kept);
        compactIfSparse();
    }
    void clear();
    /// Room for this many entries of about this many characters in all.
    void reserve(std::size_t entries, std::size_t characters);

    friend bool operator==(const EntryList& a, const EntryList& b);
    friend bool operator==(const EntryList& a, const std::vector<std::string>& b);
    operator std::vector<std::string>() const { return {begin(), end()}; }

private:
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    /// Rewrites the text without what no entry holds, once that is more than the entries hold.
    void compactIfSparse();

    std::string m_text;
    std::vector<Span> m_spans;
    std::size_t m_unused = 0;   // characters of m_text no entry holds
};
