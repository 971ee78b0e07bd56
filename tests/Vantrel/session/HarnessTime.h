#pragma once
// The seconds the session harness spends on its own inside a step: its check of the program
// after the step, and the idle wait before it answers a modal dialog (a user's reaction, not
// the program's work). A benchmark times steps on the clock that stops for them, so that its
// figures are what the user waits for while every check still runs.

namespace session {

/// Seconds since an arbitrary start, less the harness's own.
double userSeconds();

/// Counts the seconds of its lifetime as the harness's own.
class HarnessWork {
public:
    HarnessWork();
    ~HarnessWork();
    HarnessWork(const HarnessWork&) = delete;
    HarnessWork& operator=(const HarnessWork&) = delete;

private:
    double m_start;
};

}  // namespace session
