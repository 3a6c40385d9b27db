#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/pacing/present_timing.h"

namespace engine {

// The last swap of a window that completed, as GLX's OML sync control counts it: when its
// refresh began (UST), which refresh (MSC), and which swap (SBC).
struct SwapCompletion {
  int64_t ust = 0;
  int64_t msc = 0;
  int64_t sbc = 0;
};

// The platform's side: asks for the last completed swap, never waiting for one still queued.
class SwapCompletionSource {
 public:
  virtual ~SwapCompletionSource() = default;
  // nullopt when the query fails or no swap has completed yet.
  virtual std::optional<SwapCompletion> lastCompletedSwap() = 0;
};

// Whether the space-separated GLX extension list names OML sync control.
bool listsOmlSyncControl(std::string_view glxExtensions);

// Whether a UST reading is a time on the engine's monotonic clock in microseconds (as Mesa
// gives it): not ahead of `nowUs`, and not so far back that it must be on another clock.
bool ustOnMonotonicClock(int64_t ustUs, int64_t nowUs);

// The display's timing of a GL window's swaps: after each swap, the last completed one goes
// to a PresentTiming on the engine's clock. A UST off that clock counts as a failed reading, so
// it never becomes the display's timing.
class SwapTiming {
 public:
  SwapTiming(std::unique_ptr<SwapCompletionSource> source, std::function<int64_t()> nowUs);

  // Only where it can tell: a real vsync and the extension listed; else null.
  static std::unique_ptr<SwapTiming> create(std::string_view glxExtensions, bool realVsync,
                                            std::unique_ptr<SwapCompletionSource> source,
                                            std::function<int64_t()> nowUs);

  // Right after a swap: appends the frames the display showed since the last call.
  void swapped(std::vector<VlFrameShown>& shown);
  bool delivering() const { return timing_.delivering(); }

 private:
  std::unique_ptr<SwapCompletionSource> source_;
  std::function<int64_t()> nowUs_;
  PresentTiming timing_;
};

}  // namespace engine
