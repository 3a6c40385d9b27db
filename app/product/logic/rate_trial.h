#pragma once

#include <cstdint>
#include <optional>

#include "app/product/logic/display_info.h"
#include "app/product/logic/rate_switch.h"

namespace app::product {

// A rate switched to on trial: the user keeps it, or gives it back, or says nothing and the
// rate from before returns when the time is up. Times are the caller's clock in microseconds.
class RateTrial {
 public:
  static constexpr std::int64_t kAnswerUs = 15'000'000;

  explicit RateTrial(RateSwitcher& switcher) : switcher_(switcher) {}
  // Gives the rate back if a trial still runs.
  ~RateTrial();
  RateTrial(const RateTrial&) = delete;
  RateTrial& operator=(const RateTrial&) = delete;

  // Switches the monitor of `window` from `from` to `rate` and starts the time to answer at
  // `nowUs`; a trial already running goes on with the new rate (returning still goes to the
  // rate before the first) and its time starts again. Nothing starts unless it switched.
  RateSwitchResult start(std::uint64_t window, const RefreshRational& from,
                         const RefreshRational& rate, std::int64_t nowUs);
  bool running() const { return trial_.has_value(); }
  // The rate on trial and the one it returns to; only while running.
  RefreshRational trying() const { return trial_ ? trial_->trying : RefreshRational{}; }
  RefreshRational returningTo() const { return trial_ ? trial_->from : RefreshRational{}; }
  // Whole seconds left to answer, counted up (15 at the start, 1 in the last second); 0 when
  // nothing runs.
  int secondsLeft(std::int64_t nowUs) const;
  // Gives the rate back when the time is up; true when it did so now.
  bool expireIfDue(std::int64_t nowUs);
  // Ends the trial with the rate kept; false when the system would not record it (the trial
  // then goes on).
  bool keep();
  // Ends the trial with the rate from before; false when it could not be set again (the trial
  // ends all the same: there is nothing more it could do).
  bool giveBack();

 private:
  struct Trial {
    RefreshRational from;
    RefreshRational trying;
    std::int64_t deadlineUs = 0;
  };

  RateSwitcher& switcher_;
  std::optional<Trial> trial_;
};

}  // namespace app::product
