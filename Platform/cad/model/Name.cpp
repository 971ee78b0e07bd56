#include "cad/model/Name.h"

#include <array>
#include <cstdint>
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
/// The last two met at each place of a small table, by a quick hash of the text: answers most
/// without the map's slower hash, also for two names used in turn that share a place (a text's
/// style and a block reference's block). Plain data, so a thread reaches it without a check that
/// it was made, and at a fixed offset from the thread's data, without a call: this library is
/// linked at start, never loaded later.
constexpr std::size_t recentPlaces = 128;
using RecentPair = std::array<const std::string*, 2>;   // the last met first
[[gnu::tls_model("initial-exec")]] thread_local std::array<RecentPair, recentPlaces> t_recent{};

/// FNV-1a: names are short.
std::size_t quickHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}
}  // namespace

Name::Name() : m_text(names().empty) {}

Name::Name(std::string_view text) {
    Names& n = names();
    if (text.empty()) {
        m_text = n.empty;
        return;
    }
    RecentPair& recent = t_recent[quickHash(text) % recentPlaces];
    for (const std::string* met : recent)
        if (met && *met == text) {
            m_text = met;
            return;
        }
    if (const auto met = t_met.find(text); met != t_met.end()) {
        m_text = met->second;
    } else {
        {
            const std::lock_guard guard(n.lock);
            const auto it = n.texts.find(text);
            m_text = it != n.texts.end() ? &*it : &*n.texts.emplace(text).first;
        }
        t_met.emplace(*m_text, m_text);
    }
    recent = {m_text, recent[0]};
}

}  // namespace cad
