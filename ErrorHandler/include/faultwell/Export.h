#pragma once
// The library keeps its symbols hidden; what callers outside may use is marked.
#define FAULTWELL_EXPORT __attribute__((visibility("default")))
