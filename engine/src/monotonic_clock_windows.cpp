#include <windows.h>

#include "engine/src/monotonic_clock.h"
#include "engine/src/pacing_time.h"

namespace engine {
namespace {

int64_t counterFrequency() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

// Whole seconds and the rest apart, so the product never overflows and nothing accumulates.
int64_t countsTo(int64_t counts, int64_t unitsPerSecond) {
  static const int64_t frequency = counterFrequency();
  return counts / frequency * unitsPerSecond + counts % frequency * unitsPerSecond / frequency;
}

int64_t counterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

int64_t monotonicNowNs() {
  return countsTo(counterNow(), kNanosecondsPerSecond);
}

int64_t monotonicNowUs() {
  return countsTo(counterNow(), 1'000'000);
}

}  // namespace engine
