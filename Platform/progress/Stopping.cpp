#include "progress/Stopping.h"

#include "progress/WorkProgress.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <utility>

namespace progress {

namespace {

InputWatch* g_watch = nullptr;
std::atomic<unsigned> g_endRequests{0};   // counted, so each scope knows those since it began
static_assert(std::atomic<unsigned>::is_always_lock_free, "set from a signal handler");

[[gnu::tls_model("initial-exec")]] thread_local StopScope* t_scope = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local unsigned t_calls = 0;
thread_local bool t_looking = false;    // the watch lets events through: no stop inside their handlers
thread_local bool t_stopping = false;   // a Stopped is on its way to its scope

// A look at the clock costs a few dozen nanoseconds, a stop point is passed per entity.
constexpr unsigned kCallsPerLook = 64;
// Once a step has run as long as work runs before it is shown (a step that ends sooner has no
// need of a stop), the user's input is looked at this often: Escape answers within a blink,
// and the looks cost the step nothing it would notice.
constexpr long long kLookEveryNs = 50'000'000;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int loopDepth() { return g_watch ? g_watch->loopDepth() : 0; }

[[noreturn]] void stop(StopCause cause) {
    t_stopping = true;
    throw Stopped{cause};
}

}  // namespace

void installInputWatch(InputWatch* watch) { g_watch = watch; }

void requestEnd() noexcept { g_endRequests.fetch_add(1, std::memory_order_relaxed); }

unsigned endRequests() { return g_endRequests.load(std::memory_order_relaxed); }

bool stopUnderWay() { return t_stopping && std::uncaught_exceptions() > 0; }

StopScope::StopScope()
    : m_outer(t_scope),
      m_depth(loopDepth()),
      m_endsAtStart(endRequests()),
      m_startNs(nowNs()),
      m_lookedNs(0) {
    t_scope = this;
}

StopScope::~StopScope() {
    t_scope = m_outer;
    if (!catches()) return;
    t_stopping = false;   // caught by its owner by now
    if (m_watched && g_watch) g_watch->release();
}

Unstoppable::Unstoppable() : m_hidden(std::exchange(t_scope, nullptr)) {}

Unstoppable::~Unstoppable() { t_scope = m_hidden; }

bool StopScope::catches() const { return !m_outer || m_outer->m_depth != m_depth; }

StopScope& StopScope::catcher() {
    StopScope* s = this;
    while (!s->catches()) s = s->m_outer;
    return *s;
}

void stopPoint() {
    StopScope* scope = t_scope;
    if (!scope || t_looking || std::uncaught_exceptions() > 0) return;   // never a second exception on the way out
    const bool ended = endRequests() != scope->m_endsAtStart;
    if (!ended && ++t_calls % kCallsPerLook != 0) return;
    if (loopDepth() != scope->m_depth) return;   // in an event loop the work opened
    if (ended) stop(StopCause::Termination);
    if (!g_watch) return;
    const long long now = nowNs(), shownAfter = std::chrono::nanoseconds(displayDelay()).count();
    if (now - scope->m_startNs < shownAfter || now - scope->m_lookedNs < std::min(kLookEveryNs, shownAfter)) return;
    // The step's clock stood while it waited at a prompt: Escape stops only what says it works.
    if (!shownAsWaitedFor()) return;
    scope->m_lookedNs = now;
    scope->catcher().m_watched = true;
    bool escaped = false;
    {
        const struct Looking {
            Looking() { t_looking = true; }
            ~Looking() { t_looking = false; }
        } looking;
        escaped = g_watch->escapeTyped();
    }
    if (escaped) stop(StopCause::Escape);
    // a termination asked while the events went through
    if (endRequests() != scope->m_endsAtStart) stop(StopCause::Termination);
}

}  // namespace progress
