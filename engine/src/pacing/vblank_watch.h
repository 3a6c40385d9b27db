#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app_abi.h"

namespace engine {

// One wake-up of a wait for the output's vertical blank.
struct VblankWake {
  int64_t timeUs = 0;      // on the engine's monotonic clock
  uint32_t refreshes = 0;  // refreshes since the wake before, as the output counts them; 0 unknown
};

// The vertical blank of one output, waited on from a thread of its own.
class VblankOutput {
 public:
  virtual ~VblankOutput() = default;
  // Blocks until the next vertical blank; nullopt when the wait failed.
  virtual std::optional<VblankWake> wait() = 0;
};

// Waits on an output's vertical blanks apart from the frames and tells each one, once its
// periods have looked like a display's for a while. An output that returns at once (a system
// that answers without waiting), fails or stalls is dropped for good; the owner then falls back
// to the next source and may try a fresh watch after a display change.
//
//   VblankWatch watch(std::move(output), [&core](const VlRefresh& r) { core.displayRefreshed(r); },
//                     monotonicNowUs);
//   watch.trusted(): the source is in use now.
class VblankWatch {
 public:
  // Plausible periods in a row before the blanks count as the display's.
  static constexpr int kSteadyWakes = 8;
  // Wake-ups sooner than this after the one before are no vertical blank (above 2 kHz).
  static constexpr int64_t kAtOnceUs = 500;
  // Wake-ups in a row that came at once, or waits in a row that failed, before it is dropped;
  // implausible periods in a row before a trusted output earns its trust again.
  static constexpr int kStrikes = 4;
  // Periods outside these bounds (1 kHz to 20 Hz) are no display's.
  static constexpr int64_t kShortestPeriodUs = 1'000;
  static constexpr int64_t kLongestPeriodUs = 50'000;
  // No wake-up for this long: the wait stalled.
  static constexpr int64_t kStallUs = 250'000;

  using Deliver = std::function<void(const VlRefresh&)>;
  using Clock = std::function<int64_t()>;

  // Starts the thread. `deliver` runs on it, never after the destructor returned.
  VblankWatch(std::unique_ptr<VblankOutput> output, Deliver deliver, Clock now);
  // Stops without waiting for the output's next blank: a thread still inside the wait is left
  // to finish it on its own, and tells nothing more.
  ~VblankWatch();
  VblankWatch(const VblankWatch&) = delete;
  VblankWatch& operator=(const VblankWatch&) = delete;

  // The blanks are the display's and keep coming (checked against the clock, so a wait that
  // never returns is seen too).
  bool trusted() const;
  // Given up: the output returned at once, failed or stalled.
  bool dropped() const;
  // The running period, 0 until one is known.
  int64_t periodUs() const;

 private:
  struct Shared;
  static void run(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
};

// Which source the frame times come from, best first: the vertical blanks, the display's present
// statistics, the swap chain's wake-ups, a timer.
uint32_t chooseTimingSource(bool vblankTrusted, bool displayTimed, bool vsyncSimulated);

}  // namespace engine
