#include "cad/model/Name.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace cad {

namespace {
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Few distinct names in a process (those of the drawings' tables): kept for its lifetime.
struct Names {
    std::mutex lock;
    std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
    const std::string* empty = &*texts.insert(std::string()).first;
};

Names& names() {
    static Names* n = new Names;   // outlives every static document
    return *n;
}

/// The names this thread has met: a drawing's entities name the same few layers and styles
/// over and over, and threads reading one side by side should not take turns at the lock.
thread_local std::unordered_map<std::string_view, const std::string*> t_met;

/// A short text's bytes in two words, read a few at a time from each end, the reads
/// overlapping: equal keys of texts of one length up to 16 bytes are equal texts. A longer
/// text's middle is left out.
struct ShortKey {
    std::uint64_t first = 0, last = 0;
    friend bool operator==(const ShortKey&, const ShortKey&) = default;
};
constexpr std::size_t shortText = 16;

ShortKey shortKey(std::string_view text) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    const auto read = [](const char* from, auto word) {
        std::memcpy(&word, from, sizeof word);
        return std::uint64_t{word};
    };
    if (n >= 8) return {read(p, std::uint64_t()), read(p + n - 8, std::uint64_t())};
    if (n >= 4) return {read(p, std::uint32_t()), read(p + n - 4, std::uint32_t())};
    if (n == 0) return {};
    const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    return {byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16, 0};
}

/// A name met, with its key and length: a short one is known again by them, without reading
/// the kept text, which other threads' work has often pushed out of this one's cache.
struct Met {
    const std::string* text = nullptr;
    ShortKey key;
    std::size_t size = 0;   // 0 while unused: an empty text is never looked for here
    bool is(std::string_view t, const ShortKey& k) const { return size == t.size() && key == k && (size <= shortText || *text == t); }
};

/// The last two met at each place of a small table, by a quick hash of the text: answers most
/// without the map's slower hash, also for two names used in turn that share a place (a text's
/// style and a block reference's block). Plain data, so a thread reaches it without a check that
/// it was made, and at a fixed offset from the thread's data, without a call: this library is
/// linked at start, never loaded later.
constexpr std::size_t recentPlaces = 128;
using RecentPair = std::array<Met, 2>;   // the last met first
[[gnu::tls_model("initial-exec")]] thread_local std::array<RecentPair, recentPlaces> t_recent{};

/// The place of a text in the table of those met last: its key and length mixed, the top bits.
std::size_t recentPlace(const ShortKey& key, std::size_t size) {
    static_assert(std::has_single_bit(recentPlaces));
    const std::uint64_t h = (key.first ^ size) * 0x9E3779B97F4A7C15u ^ key.last * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<std::size_t>((h ^ h >> 29) >> (64 - std::countr_zero(recentPlaces)));
}

/// The kept text of one not met last: from this thread's map, or the process's. A call of its
/// own, so that the usual way saves and restores little.
[[gnu::noinline]] const std::string* keptText(std::string_view text) {
    if (const auto met = t_met.find(text); met != t_met.end()) return met->second;
    Names& n = names();
    const std::string* kept;
    {
        const std::lock_guard guard(n.lock);
        const auto it = n.texts.find(text);
        kept = it != n.texts.end() ? &*it : &*n.texts.emplace(text).first;
    }
    t_met.emplace(*kept, kept);
    return kept;
}
}  // namespace

Name::Name() : m_text(names().empty) {}

Name::Name(std::string_view text) {
    if (text.empty()) {
        m_text = names().empty;
        return;
    }
    const ShortKey key = shortKey(text);
    RecentPair& recent = t_recent[recentPlace(key, text.size())];
    for (const Met& met : recent)
        if (met.is(text, key)) {
            m_text = met.text;
            return;
        }
    m_text = keptText(text);
    recent = {Met{m_text, key, text.size()}, recent[0]};
}

}  // namespace cad
