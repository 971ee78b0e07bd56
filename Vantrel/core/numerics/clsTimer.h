#pragma once
// Elapsed wall-clock time from a monotonic counter.

#include <cstdint>
#include <string>

class clsTimer {
public:
    clsTimer();
    void startTimer();
    /// Seconds since the last startTimer (since the counter's origin without one);
    /// the start stays, so repeated calls measure from it.
    double stopTimer() const;
    std::string memberDump() const;

private:
    std::int64_t start_time = 0;   ///< counter reading at startTimer
    std::int64_t freq = 0;         ///< counts per second
};
