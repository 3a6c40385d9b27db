#pragma once

#include <cstdint>

namespace engine {

inline constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
inline constexpr int64_t kMillihertzNanoseconds = 1'000'000'000'000;  // ns per period at 1 mHz

// A clock reading in whole microseconds. Integer only: truncating each reading on its own never
// lets the error grow, whatever the uptime.
constexpr int64_t microsecondsFrom(int64_t seconds, int64_t nanoseconds) {
  return seconds * 1'000'000 + nanoseconds / 1'000;
}

// A reading of a counter at `countsPerSecond` in other units. Whole seconds and the rest apart,
// so the product never overflows and nothing accumulates.
constexpr int64_t countsTo(int64_t counts, int64_t countsPerSecond, int64_t unitsPerSecond) {
  return counts / countsPerSecond * unitsPerSecond +
         counts % countsPerSecond * unitsPerSecond / countsPerSecond;
}

// The start of period `index` of a signal at `millihertz`, counted from `originNs`. Each
// deadline is computed from the origin, never by adding a rounded period, so the grid does not
// drift; split so the product stays far from overflow at any index a process can reach.
constexpr int64_t deadlineNs(int64_t originNs, int64_t index, int64_t millihertz) {
  const int64_t whole = index / millihertz;
  const int64_t rest = index % millihertz;
  return originNs + whole * kMillihertzNanoseconds + rest * kMillihertzNanoseconds / millihertz;
}

// The first period index after `after` whose deadline is later than `nowNs`.
constexpr int64_t nextDeadlineIndex(int64_t originNs, int64_t after, int64_t nowNs,
                                    int64_t millihertz) {
  int64_t index = after + 1;
  const int64_t behind = nowNs - deadlineNs(originNs, index, millihertz);
  if (behind >= 0) {
    // Missed periods (a long frame, a suspended window) are skipped, not replayed.
    index += behind / (kMillihertzNanoseconds / millihertz + 1);
    while (deadlineNs(originNs, index, millihertz) <= nowNs)
      ++index;
  }
  return index;
}

// The rate the timer uses: the display's reported rate, 60 Hz when it reports none.
constexpr int64_t pacingMillihertz(int reportedHz) {
  return reportedHz > 0 ? int64_t{reportedHz} * 1'000 : 60'000;
}

}  // namespace engine
