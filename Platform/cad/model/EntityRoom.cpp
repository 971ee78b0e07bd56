#include "cad/model/EntityRoom.h"

#include "cad/model/Block.h"
#include "cad/model/Document.h"

#include <algorithm>
#include <limits>

#include <unistd.h>

namespace cad {

namespace {

// Measured: the resident memory the program grows by, per copy, for an ARRAY of 300 000 circles
// painted whole (890 bytes).
constexpr std::int64_t kBytesPerEntity = 900;

std::int64_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::int64_t{4} << 30;   // unknown: a small computer's
    return static_cast<std::int64_t>(pages) * pageSize;
}

}  // namespace

std::int64_t entitiesHeld(const Document& doc) {
    std::int64_t held = 0;
    for (const Block* b : doc.allBlocks()) held += b->count();
    return held;
}

std::int64_t mostEntities() {
    const std::int64_t byMemory = physicalMemory() / 2 / kBytesPerEntity;
    return std::min<std::int64_t>(byMemory, std::numeric_limits<int>::max());
}

}  // namespace cad
