/*
 * Keeps entries as spans, each a start and a length, over one string. Appending writes at the
 * text's end; replacing overwrites the old place when the new text fits and otherwise points the
 * span at text appended at the end, so text order may differ from entry order. Characters left
 * behind are counted, and a replacement or erasure that finds them to be over half the text
 * rewrites it. Span lengths and unused characters must add up to the text's length, since the
 * rewrite sizes its buffer from them.
 */
#include "document/EntryList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
constexpr std::size_t kMostText = std::numeric_limits<std::uint32_t>::max();

/// Whether part lies in text: it is read from there after text has grown.
bool liesIn(std::string_view part, const std::string& text) {
    // std::less orders pointers into different blocks too, where a plain < gives no specified
    // result.
    return !part.empty() && std::less_equal<const char*>()(text.data(), part.data()) &&
           std::less<const char*>()(part.data(), text.data() + text.size());
}
}  // namespace

void EntryList::push_back(std::initializer_list<std::string_view> parts) {
    std::size_t length = 0;
    for (const std::string_view part : parts) length += part.size();
    const std::size_t start = m_text.size();
    // Spans keep starts and lengths in 32 bits; checking before anything is written leaves the
    // list unchanged on failure.
    if (start + length > kMostText) throw std::length_error("A parameter set cannot hold this much text.");
    if (start + length > m_text.capacity()) {
        // Growing moves the text, and with it any part that lies in it: those are read from their offset.
        std::string_view placed[8];
        std::size_t offsets[8];
        if (parts.size() > std::size(placed)) throw std::length_error("An entry of too many parts.");
        std::size_t n = 0;
        for (const std::string_view part : parts) {
            offsets[n] = liesIn(part, m_text) ? static_cast<std::size_t>(part.data() - m_text.data()) : kMostText + 1;
            placed[n++] = part;
        }
        m_text.reserve(std::max(start + length, 2 * m_text.capacity()));
        for (std::size_t i = 0; i < n; ++i)
            m_text.append(offsets[i] <= kMostText ? std::string_view(m_text.data() + offsets[i], placed[i].size()) : placed[i]);
    } else {
        // The text has room and does not move, so parts lying in it can be read directly.
        for (const std::string_view part : parts) m_text.append(part);
    }
    try {
        m_spans.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)});
    } catch (...) {
        // Without a span the added text would belong to no entry and be missing from m_unused, so
        // it is cut off again.
        m_text.resize(start);
        throw;
    }
}

void EntryList::pop_back() {
    const Span last = m_spans.back();
    m_spans.pop_back();
    // Text can be cut off only at the very end. After a replacement the last entry may lie further
    // in, or have unused characters behind it; its length is then counted instead.
    if (last.start + last.length == m_text.size()) m_text.resize(last.start);
    else m_unused += last.length;
}

void EntryList::replace(std::size_t position, std::string_view text) {
    Span& span = m_spans[position];
    if (text.size() <= span.length) {
        // memmove: text may be a part of the entry it replaces
        std::memmove(m_text.data() + span.start, text.data(), text.size());
        m_unused += span.length - text.size();
        span.length = static_cast<std::uint32_t>(text.size());
    } else {
        const Span was = span;
        push_back(text);   // may move the spans
        m_spans[position] = m_spans.back();
        // Only the span goes: the list's own pop_back would cut off the text just appended.
        m_spans.pop_back();
        m_unused += was.length;
    }
    compactIfSparse();
}

void EntryList::clear() {
    m_text.clear();
    m_spans.clear();
    m_unused = 0;
}

void EntryList::reserve(std::size_t entries, std::size_t characters) {
    m_spans.reserve(entries);
    m_text.reserve(characters);
}

void EntryList::compactIfSparse() {
    // Of 100 characters, 50 unused ones are left alone, while 51 cause a rewrite down to 49.
    if (m_unused <= m_text.size() / 2) return;
    std::string text;
    // Room for the whole result is taken before any span changes, so a failed allocation leaves
    // the list intact.
    text.reserve(m_text.size() - m_unused);
    for (Span& span : m_spans) {
        const auto start = static_cast<std::uint32_t>(text.size());
        text.append(m_text, span.start, span.length);
        span.start = start;
    }
    m_text = std::move(text);
    m_unused = 0;
}

bool operator==(const EntryList& a, const EntryList& b) {
    if (a.size() != b.size()) return false;
    // Lengths can settle a difference without reading text. Starts and unused characters do not
    // count, so lists with different histories can be equal.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a.m_spans[i].length != b.m_spans[i].length) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (static_cast<std::string_view>(a[i]) != static_cast<std::string_view>(b[i])) return false;
    return true;
}

bool operator==(const EntryList& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const EntryList::Entry& entry, const std::string& s) {
               return static_cast<std::string_view>(entry) == s;
           });
}
