#pragma once
// The seconds of each named step of a benchmark's iterations, reported as a counter each: the
// median of its times, so that one step slowed by whatever else the machine ran leaves the
// figure as it is. Steps are timed on the session harness's user clock: what the user waits
// for, without the harness's check after each step.

#include "HarnessTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class StepTimes {
public:
    template <class Step> double operator()(const std::string& name, Step&& step) {
        const double start = now();
        step();
        const double seconds = now() - start;
        record(name, seconds);
        return seconds;
    }
    /// The clock steps are timed on, for a part of a step measured otherwise.
    static double now() { return session::userSeconds(); }
    /// A time measured otherwise, as a part of a step.
    void record(const std::string& name, double seconds) { m_times[name].push_back(seconds); }
    void report(benchmark::State& state) const {
        for (auto [name, times] : m_times) {
            const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
            std::nth_element(times.begin(), middle, times.end());
            double median = *middle;
            if (times.size() % 2 == 0) median = (median + *std::max_element(times.begin(), middle)) / 2;
            state.counters[name] = median;
        }
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};
