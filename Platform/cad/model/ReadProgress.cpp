#include "cad/model/ReadProgress.h"

#include "progress/WorkProgress.h"

#include <algorithm>

namespace cad {

namespace {
thread_local ReadProgressScope* t_scope = nullptr;
}

ReadProgressScope::ReadProgressScope(std::function<void(int)> hear) : m_hear(std::move(hear)), m_outer(t_scope) {
    t_scope = this;
}

ReadProgressScope::~ReadProgressScope() { t_scope = m_outer; }

void reportReadProgress(std::uint64_t done, std::uint64_t total) {
    progress::pulse();   // what reads the file is long work, whoever shows its percentage
    ReadProgressScope* scope = t_scope;
    if (!scope || !scope->m_hear || total == 0) return;
    const int percent = static_cast<int>(std::min<std::uint64_t>(done, total) * 100 / total);
    // Readers on several threads may tell of the same bytes late: the line only moves on.
    if (percent <= scope->m_last) return;
    scope->m_last = percent;
    scope->m_hear(percent);
}

}  // namespace cad
