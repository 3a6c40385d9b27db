#pragma once

#include <cstdint>

#include "engine/src/pacing/refresh_rate.h"

namespace engine {

inline constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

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

// Wide enough for a period index times a rate's terms times a second in nanoseconds.
__extension__ typedef __int128 PacingWide;

// The start of period `index` of a signal at `rate`, counted from `originNs`. Each deadline is
// computed from the origin with the rate's exact fraction, never by adding a rounded period, so
// the grid does not drift; split so the product stays far from overflow at any index a process
// can reach.
constexpr int64_t deadlineNs(int64_t originNs, int64_t index, RefreshRate rate) {
  const int64_t whole = index / rate.numerator;
  const int64_t rest = index % rate.numerator;
  const PacingWide secondsNs = PacingWide{rate.denominator} * kNanosecondsPerSecond;
  return originNs + static_cast<int64_t>(whole * secondsNs + rest * secondsNs / rate.numerator);
}

// The first period index after `after` whose deadline is later than `nowNs`.
constexpr int64_t nextDeadlineIndex(int64_t originNs, int64_t after, int64_t nowNs,
                                    RefreshRate rate) {
  int64_t index = after + 1;
  const int64_t behind = nowNs - deadlineNs(originNs, index, rate);
  if (behind >= 0) {
    // Missed periods (a long frame, a suspended window) are skipped, not replayed.
    const int64_t periodNs = rate.denominator * kNanosecondsPerSecond / rate.numerator;
    index += behind / (periodNs + 1);
    while (deadlineNs(originNs, index, rate) <= nowNs)
      ++index;
  }
  return index;
}

}  // namespace engine
