#include "files/NameLimit.h"

#include <climits>

#include <unistd.h>

namespace files {

std::size_t nameLimit(const std::filesystem::path& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

std::string fittingName(const std::filesystem::path& folder, std::string_view head, std::string_view tail) {
    const std::size_t limit = nameLimit(folder);
    if (head.size() + tail.size() > limit) {
        std::size_t keep = limit > tail.size() ? limit - tail.size() : 0;
        // not in the middle of a character: back off over its continuation bytes
        while (keep > 0 && keep < head.size() && (static_cast<unsigned char>(head[keep]) & 0xC0) == 0x80) --keep;
        head = head.substr(0, keep);
    }
    std::string name(head);
    name += tail;
    return name;
}

}  // namespace files
