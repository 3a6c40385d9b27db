#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// A refresh rate as the exact fraction numerator / denominator hertz, in lowest terms: a mode's
// rate is dot clock / (h total × v total), which whole hertz or millihertz only approximate.
struct RefreshRate {
  int64_t numerator = 60;
  int64_t denominator = 1;

  double hz() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
  friend bool operator==(const RefreshRate&, const RefreshRate&) = default;
};

// numerator / denominator hertz in lowest terms; nullopt unless both are positive and the rate is
// at least 1 Hz and at most 10 kHz, which keeps the pacing arithmetic far from overflow.
std::optional<RefreshRate> refreshRate(uint64_t numerator, uint64_t denominator);

// A mode line's rate: dot clock (Hz) / (h total × v total), doubled when interlaced, halved when
// double-scanned; nullopt when its timing is unknown (a virtual screen reports zeros).
std::optional<RefreshRate> modeLineRate(uint64_t dotClock, uint32_t hTotal, uint32_t vTotal,
                                        bool interlaced, bool doubleScan);

// The rate the timer paces at: the exact rate where the platform gives one, else the whole hertz
// it reports, else 60 Hz.
RefreshRate pacingRate(std::optional<RefreshRate> exact, int reportedHz);

}  // namespace engine
