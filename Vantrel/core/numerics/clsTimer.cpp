#include "core/numerics/clsTimer.h"

#include "core/errors/VariableDump.h"

#include <chrono>

namespace {

using Counter = std::chrono::steady_clock;

std::int64_t counterReading() {
    return static_cast<std::int64_t>(Counter::now().time_since_epoch().count());
}

}  // namespace

clsTimer::clsTimer() : freq(Counter::period::den / Counter::period::num) {}

void clsTimer::startTimer() {
    start_time = counterReading();
}

double clsTimer::stopTimer() const {
    const std::int64_t stop_time = counterReading() - start_time;
    return static_cast<double>(stop_time) / static_cast<double>(freq);
}

std::string clsTimer::memberDump() const {
    return VariableDump().add("start_time", start_time).add("freq", freq).text();
}
