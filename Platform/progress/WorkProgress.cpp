#include "progress/WorkProgress.h"

#include <algorithm>
#include <thread>

namespace progress {

namespace {

Display* g_display = nullptr;
std::chrono::milliseconds g_delay{500};
std::thread::id g_thread;
// Read on every pulse: the library is linked, never opened later, so the cheapest model serves.
[[gnu::tls_model("initial-exec")]] thread_local Work* t_innermost = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local unsigned t_pulses = 0;

// How many pulses pass between two looks at the clock: a look costs a few dozen
// nanoseconds, a pulse is called per entity.
constexpr unsigned kPulsesPerLook = 64;

}  // namespace

void installDisplay(Display* display, std::chrono::milliseconds delay) {
    g_display = display;
    g_delay = delay;
    g_thread = std::this_thread::get_id();
}

std::chrono::milliseconds displayDelay() { return g_delay; }

Work::Work(std::string what, std::int64_t steps) : Work(std::move(what), steps, false) {}

Work::Work(std::string what, Uncounted how) : Work(std::move(what), 0, how == Uncounted::ShownAfterDelay) {}

Work::Work(std::string what, std::int64_t steps, bool step)
    : m_what(std::move(what)),
      m_steps(steps),
      m_afterDelay(steps > 0 || step),
      m_step(step),
      m_here(g_display && std::this_thread::get_id() == g_thread),
      m_start(std::chrono::steady_clock::now()),
      m_outer(t_innermost) {
    t_innermost = this;
    // Work that cannot count and waits for no pulse is shown at once: nothing would show it later.
    if (m_here && !m_afterDelay) showNow();
}

Work::~Work() {
    // Work that ends at an event (a first frame) may end inside later work: it leaves the chain where it is.
    if (t_innermost == this) {
        t_innermost = m_outer;
    } else {
        for (Work* w = t_innermost; w; w = w->m_outer)
            if (w->m_outer == this) {
                w->m_outer = m_outer;
                break;
            }
    }
    if (m_shown && g_display) {
        g_display->end();
        // The work around this one is shown again at its next step or pulse; work that cannot
        // count and waits for no pulse has neither, and is shown again at once.
        for (Work* w = m_outer; w; w = w->m_outer) {
            w->m_percentShown = -1;
            if (w->m_step) w->m_shown = false;
        }
        if (m_outer && m_outer->m_here && !m_outer->m_afterDelay) m_outer->showNow();
    }
}

bool Work::due() const { return std::chrono::steady_clock::now() - m_start >= g_delay; }

Work* Work::shownFor() {
    Work* w = this;
    while (w->m_step && w->m_outer && w->m_outer->m_step && !w->m_outer->m_waiting) w = w->m_outer;
    return w;
}

void Work::advance() {
    ++m_done;
    if (m_estimated && m_done >= m_steps) m_steps = m_done + 1;
    if (!m_here || m_steps <= 0 || m_waiting || t_innermost != this) return;
    if (!due()) return;
    showNow();
}

void Work::stepsLeft(std::int64_t steps) {
    if (m_steps <= 0) return;   // work that cannot count keeps its words
    m_estimated = steps > 0;
    // At least one step: a count of none would be no count at all.
    m_steps = std::max<std::int64_t>(m_done + std::max<std::int64_t>(steps, 0), 1);
    if (m_here && !m_waiting && t_innermost == this && due()) showNow();
}

void Work::showNow() {
    if (!g_display) return;
    std::string text = m_what;
    if (m_steps > 0) {
        const int percent = static_cast<int>(std::min<std::int64_t>(m_done, m_steps) * 100 / m_steps);
        // A count measured again never takes the user back.
        if (percent <= m_percentShown) return;
        m_percentShown = percent;
        text += ": " + std::to_string(percent) + " %";
    }
    m_shown = true;
    g_display->show(text, m_steps > 0 && m_done >= m_steps);
}

Work* Work::shownAfterDelay() {
    Work* innermost = t_innermost;
    return innermost && innermost->m_here && innermost->m_afterDelay ? innermost->shownFor() : nullptr;
}

void pulse() {
    if (++t_pulses % kPulsesPerLook != 0) return;
    Work* w = Work::shownAfterDelay();
    if (!w || w->m_waiting || (w->m_shown && w->m_step) || !w->due()) return;
    w->showNow();
}

bool shownAsWaitedFor() {
    Work* w = Work::shownAfterDelay();
    if (!w || w->m_shown) return true;
    if (w->m_waiting || !w->due()) return false;
    w->showNow();
    return true;
}

void waitBegins() {
    bool hidden = false;
    for (Work* w = t_innermost; w; w = w->m_outer) {
        w->m_waiting = true;
        if (w->m_here && w->m_afterDelay && w->m_shown) {
            w->m_shown = false;
            w->m_percentShown = -1;
            hidden = true;
        }
    }
    if (hidden && g_display) g_display->end();
}

void waitEnds() {
    if (!t_innermost) return;
    const auto now = std::chrono::steady_clock::now();
    for (Work* w = t_innermost; w; w = w->m_outer)
        if (w->m_waiting) {
            w->m_waiting = false;
            w->m_start = now;
        }
}

}  // namespace progress
