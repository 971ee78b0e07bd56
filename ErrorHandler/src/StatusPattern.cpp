#include "StatusPattern.h"

namespace faultwell {

namespace {

// Matches one character against the bracket list that starts at pattern[0] == '[';
// `length` receives the list's length including both brackets (0 when unclosed).
bool inList(char c, std::string_view pattern, std::size_t& length) {
    const std::size_t close = pattern.find(']', 1);
    if (close == std::string_view::npos) {
        length = 0;
        return false;
    }
    length = close + 1;
    std::string_view list = pattern.substr(1, close - 1);
    const bool negated = !list.empty() && list.front() == '!';
    if (negated) list.remove_prefix(1);
    bool found = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i + 2 < list.size() && list[i + 1] == '-') {
            found = found || (c >= list[i] && c <= list[i + 2]);
            i += 2;
        } else {
            found = found || c == list[i];
        }
    }
    return found != negated;
}

}  // namespace

bool matchesPattern(std::string_view text, std::string_view pattern) {
    while (!pattern.empty()) {
        const char p = pattern.front();
        if (p == '*') {
            pattern.remove_prefix(1);
            for (std::size_t skip = 0; skip <= text.size(); ++skip)
                if (matchesPattern(text.substr(skip), pattern)) return true;
            return false;
        }
        if (text.empty()) return false;
        const char c = text.front();
        std::size_t used = 1;
        bool ok = false;
        if (p == '?') ok = true;
        else if (p == '#') ok = c >= '0' && c <= '9';
        else if (p == '[') {
            ok = inList(c, pattern, used);
            if (used == 0) {   // an unclosed bracket stands for itself
                used = 1;
                ok = c == '[';
            }
        } else ok = c == p;
        if (!ok) return false;
        text.remove_prefix(1);
        pattern.remove_prefix(used);
    }
    return text.empty();
}

}  // namespace faultwell
