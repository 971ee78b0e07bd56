#include "cad/model/Name.h"

#include <array>
#include <functional>
#include <mutex>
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

/// The names this thread met last: a drawing's entities name the same few layers and
/// styles over and over, and these spare the shared table's lock.
struct RecentNames {
    std::array<const std::string*, 8> texts{};
    std::size_t next = 0;
    const std::string* find(std::string_view text) const {
        for (const std::string* t : texts)
            if (t && *t == text) return t;
        return nullptr;
    }
    void add(const std::string* text) {
        texts[next] = text;
        next = (next + 1) % texts.size();
    }
};
thread_local RecentNames t_recent;
}  // namespace

Name::Name() : m_text(names().empty) {}

Name::Name(std::string_view text) {
    Names& n = names();
    if (text.empty()) {
        m_text = n.empty;
        return;
    }
    if ((m_text = t_recent.find(text))) return;
    {
        const std::lock_guard guard(n.lock);
        const auto it = n.texts.find(text);
        m_text = it != n.texts.end() ? &*it : &*n.texts.emplace(text).first;
    }
    t_recent.add(m_text);
}

}  // namespace cad
