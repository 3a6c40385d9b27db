#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/product/logic/display_info.h"
#include "app/product/logic/fps_meter.h"
#include "app/product/logic/rate_estimator.h"
#include "app/product/logic/rate_switch.h"
#include "app/product/logic/rate_verdict.h"

namespace app::product {

// What the meter says at the end of one rate's measuring time.
struct RateReading {
  std::optional<RateEstimate> estimate;
  int lateFrames = 0;  // the display's
  RateVerdict verdict;
  bool operator==(const RateReading&) const = default;
};

// What the meter says of the display at `rate`: the estimate, the display's late frames (the
// tool's own left out, as every figure describing the display leaves them) and the verdict.
RateReading readingOf(const std::optional<RateEstimate>& estimate, const FpsMeter& meter,
                      const RefreshRational& rate, TimingSource source);

// One run through every offered rate: switch, let the display settle (not measured), measure
// for a while, then the next rate; at the end the rate it started from is back. Times are the
// caller's clock in microseconds; the caller restarts its meter when told and hands over what
// the meter reads when a measuring time ends.
class RateSweep {
 public:
  static constexpr std::int64_t kSettleUs = 1'500'000;
  static constexpr std::int64_t kMeasureUs = 5'000'000;

  struct Row {
    RefreshRational rate;
    // The system set the rate (or already ran it); otherwise nothing was measured.
    bool switched = false;
    RateReading reading;
    bool operator==(const Row&) const = default;
  };
  enum class Phase { settling, measuring, finished, cancelled };
  // What the caller does after advance().
  enum class Step {
    none,
    restartMeter,  // the display has settled at the rate: measure from now
    readMeter,     // the measuring time is over: call take() with the reading
  };

  // Starts at `nowUs` with the first of `rates` on the monitor of `window`, which runs
  // `startedAt`.
  RateSweep(RateSwitcher& switcher, std::uint64_t window, const RefreshRational& startedAt,
            std::vector<RefreshRational> rates, std::int64_t nowUs);
  // Returns to the rate it started from if the run is still going.
  ~RateSweep();
  RateSweep(const RateSweep&) = delete;
  RateSweep& operator=(const RateSweep&) = delete;

  Step advance(std::int64_t nowUs);
  // The reading for the rate whose measuring time just ended; moves on to the next rate.
  void take(const RateReading& reading, std::int64_t nowUs);
  // Stops at once and returns to the rate it started from.
  void cancel();

  Phase phase() const { return phase_; }
  bool running() const { return phase_ == Phase::settling || phase_ == Phase::measuring; }
  // The rate being tried (its index into the rates) while running.
  std::size_t current() const { return index_; }
  std::size_t count() const { return rows_.size(); }
  // How far the run has come, 0 to 1.
  double progress(std::int64_t nowUs) const;
  const std::vector<Row>& rows() const { return rows_; }
  // The highest rate that the display delivered without a late frame; nullopt when none did.
  std::optional<std::size_t> best() const;
  // The first rate could not be tried because the monitor went; the run ended there.
  bool monitorGone() const { return monitorGone_; }

 private:
  // Switches to the rate at index_ and onwards past those the system refuses.
  void tryFrom(std::int64_t nowUs);
  void finish(Phase phase);

  RateSwitcher& switcher_;
  std::uint64_t window_ = 0;
  RefreshRational startedAt_;
  std::vector<Row> rows_;
  std::size_t index_ = 0;
  Phase phase_ = Phase::settling;
  std::int64_t phaseStartUs_ = 0;
  bool monitorGone_ = false;
};

}  // namespace app::product
