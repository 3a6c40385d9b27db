#pragma once

#include <cstdint>

namespace engine {

// CLOCK_MONOTONIC (QueryPerformanceCounter on Windows), the clock of every frame time.
int64_t monotonicNowNs();
int64_t monotonicNowUs();

}  // namespace engine
