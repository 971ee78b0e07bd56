#pragma once
// Long work on the user-interface thread tells how far it has come, so that a window that
// cannot answer meanwhile at least says why. The work counts its steps through a scope, or,
// when nothing counts, the loops it runs pulse now and then; the program installs one
// display, which hears nothing from work that ends within its delay, then at each new
// percentage. Without a display, or off the thread that installed it, a scope costs a count.
//
// A step the user waits for is often a step inside another (an edit inside a command word):
// the outer one's words are shown. Time the event loop spends waiting for the user (a prompt, a
// dialog) is no one's work: what was shown after a delay is hidden meanwhile, and its clock
// starts again when the loop wakes.

#include <chrono>
#include <cstdint>
#include <string>

namespace progress {

class Display {
public:
    virtual ~Display() = default;
    /// The work's words and, for counted work, its percentage ("Performance summary: 42 %");
    /// complete when the count has come to its end, which the user must see whatever else
    /// a display holds back.
    virtual void show(const std::string& text, bool complete) = 0;
    /// The work shown has ended.
    virtual void end() = 0;
};

/// The display of the whole program (null: none) and how long work runs before it is shown.
void installDisplay(Display* display, std::chrono::milliseconds delay = std::chrono::milliseconds(500));
/// How long work runs before it is shown.
std::chrono::milliseconds displayDelay();

/// How work that cannot count is shown.
enum class Uncounted {
    ShownAtOnce,       ///< work that ends at an event (a first frame): nothing would show it later
    ShownAfterDelay,   ///< a step the user waits for (an edit, a selection, a save), found by pulse()
};

class Work {
public:
    /// Counted work (steps > 0), shown with its percentage once it has run the delay.
    Work(std::string what, std::int64_t steps);
    Work(std::string what, Uncounted how);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    /// Another step done.
    void advance();
    /// The steps still ahead, counted again where the work turns out shorter than first counted
    /// (a sweep that found what it looked for) or can only be estimated (a sweep that stops where
    /// a speed flies). A count that runs past an estimate waits at 99 % until the next count or
    /// 0 steps left, which shows the work complete.
    void stepsLeft(std::int64_t steps);

private:
    Work(std::string what, std::int64_t steps, bool step);

    friend void pulse();
    friend bool shownAsWaitedFor();
    friend void waitBegins();
    friend void waitEnds();

    void showNow();
    /// Whether its clock has run past the delay, where it may be shown after one.
    bool due() const;
    /// The work whose words stand for this one: the outermost step it is part of.
    Work* shownFor();
    /// The work on this thread whose words would be shown now, if any is shown after a delay.
    static Work* shownAfterDelay();

    std::string m_what;
    std::int64_t m_steps;
    std::int64_t m_done = 0;
    int m_percentShown = -1;
    bool m_shown = false;
    bool m_afterDelay;        // counted, or a step
    bool m_step;              // Uncounted::ShownAfterDelay
    bool m_waiting = false;   // the event loop waits for the user; the clock stands
    bool m_estimated = false; // m_steps is an estimate the work may run past
    bool m_here;              // on the display's thread, with a display
    std::chrono::steady_clock::time_point m_start;
    Work* m_outer;
};

/// Called item by item by loops that may run long: the innermost work on this thread is shown
/// once it has run the delay. Costs a count; a look at the clock every few dozen calls.
void pulse();

/// The work the user waits for on this thread is shown, or is shown now if it has run the
/// delay; false while it has not. True where nothing is shown (no work, no display here).
/// Whoever takes the user's input during a step asks first, so no step is stopped unseen.
bool shownAsWaitedFor();

/// The thread's event loop may now wait for the user, and woke again (after handling what
/// came). Work alive meanwhile is suspended: hidden if shown after a delay, its clock
/// started again when the loop wakes.
void waitBegins();
void waitEnds();

}  // namespace progress
