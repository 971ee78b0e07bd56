#include "core/progress/WorkProgress.h"

#include <algorithm>
#include <thread>

namespace progress {

namespace {

Display* g_display = nullptr;
std::chrono::milliseconds g_delay{1000};
std::thread::id g_thread;
thread_local Work* t_innermost = nullptr;

}  // namespace

void installDisplay(Display* display, std::chrono::milliseconds delay) {
    g_display = display;
    g_delay = delay;
    g_thread = std::this_thread::get_id();
}

Work::Work(std::string what, std::int64_t steps)
    : m_what(std::move(what)),
      m_steps(steps),
      m_here(g_display && std::this_thread::get_id() == g_thread),
      m_start(std::chrono::steady_clock::now()),
      m_outer(t_innermost) {
    t_innermost = this;
    // Work that cannot count is shown at once: nothing would show it later.
    if (m_here && m_steps <= 0) showNow();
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
        // The work around this one is shown again at its next step; work that cannot count
        // has no next step, and is shown again at once.
        for (Work* w = m_outer; w; w = w->m_outer) w->m_percentShown = -1;
        if (m_outer && m_outer->m_here && m_outer->m_steps <= 0) m_outer->showNow();
    }
}

void Work::advance() {
    ++m_done;
    if (!m_here || m_steps <= 0 || t_innermost != this) return;
    if (std::chrono::steady_clock::now() - m_start < g_delay) return;
    showNow();
}

void Work::showNow() {
    if (!g_display) return;
    std::string text = m_what;
    if (m_steps > 0) {
        const int percent = static_cast<int>(std::min<std::int64_t>(m_done, m_steps) * 100 / m_steps);
        if (percent == m_percentShown) return;
        m_percentShown = percent;
        text += ": " + std::to_string(percent) + " %";
    }
    m_shown = true;
    g_display->show(text);
}

}  // namespace progress
