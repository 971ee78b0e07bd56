#pragma once
// The models' iteration trace. It takes what a printf call would and discards
// it, so the trace calls document each step at no cost.

namespace murvane {

template <class... Args>
inline void trace(const char* /*format*/, const Args&... /*values*/) {}

}  // namespace murvane
