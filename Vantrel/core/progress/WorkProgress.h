#pragma once
// Long work on the user-interface thread tells how far it has come, so that a window that
// cannot answer meanwhile at least says why. The work counts its steps through a scope; the
// program installs one display, which hears nothing from work that ends within its delay
// (about a second), then at each new percentage. Without a display, or off the thread that
// installed it, a scope costs a count.

#include <chrono>
#include <cstdint>
#include <string>

namespace progress {

class Display {
public:
    virtual ~Display() = default;
    /// The work's words and, for counted work, its percentage ("Performance summary: 42 %").
    virtual void show(const std::string& text) = 0;
    /// The work shown has ended.
    virtual void end() = 0;
};

/// The display of the whole program (null: none) and how long work runs before it is shown.
void installDisplay(Display* display, std::chrono::milliseconds delay = std::chrono::milliseconds(1000));

class Work {
public:
    /// steps > 0: counted work, shown with its percentage; else its words alone.
    Work(std::string what, std::int64_t steps);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    /// Another step done.
    void advance();

private:
    void showNow();

    std::string m_what;
    std::int64_t m_steps;
    std::int64_t m_done = 0;
    int m_percentShown = -1;
    bool m_shown = false;
    bool m_here;   // on the display's thread, with a display
    std::chrono::steady_clock::time_point m_start;
    Work* m_outer;
};

}  // namespace progress
