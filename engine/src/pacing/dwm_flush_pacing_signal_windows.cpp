#include "engine/src/pacing/dwm_flush_pacing_signal_windows.h"

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/system/system_libraries_windows.h"

namespace engine {

std::optional<int64_t> DwmFlushPacingSignal::wait() {
  if (interrupted_.load())
    return std::nullopt;
  // An interrupt is noticed at the latest one refresh later.
  if (FAILED(systemLibraries().dwmFlush()) || interrupted_.load())
    return std::nullopt;
  return monotonicNowUs();
}

bool dwmFlushWaits() {
  constexpr int kProbes = 3;
  // Shorter than any real refresh period (a 500 Hz display waits 2 ms).
  constexpr int64_t kWaitingUs = 1'500;
  const int64_t start = monotonicNowUs();
  for (int i = 0; i < kProbes; ++i) {
    if (FAILED(systemLibraries().dwmFlush()))
      return false;
  }
  return monotonicNowUs() - start >= kProbes * kWaitingUs;
}

}  // namespace engine
