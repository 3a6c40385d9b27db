#pragma once

#include <cstdint>

namespace engine {

// CLOCK_MONOTONIC (QueryPerformanceCounter on Windows), the clock of every frame time.
int64_t monotonicNowNs();
int64_t monotonicNowUs();
// Sleeps until `deadlineNs` on that clock; returns at once when it has passed.
void sleepUntilNs(int64_t deadlineNs);

}  // namespace engine
