#pragma once

#include <cstdint>

namespace engine {

// Counts per second of QueryPerformanceCounter, the clock every frame time is read on.
int64_t performanceCounterFrequency();

}  // namespace engine
