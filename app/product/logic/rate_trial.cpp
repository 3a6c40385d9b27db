/*
 * Holds a switched rate until it is kept, given back or out of time, with the optional trial as
 * its one state, filled by start and emptied by keep or giveBack.
 */
#include "app/product/logic/rate_trial.h"

namespace app::product {

RateTrial::~RateTrial() {
  if (trial_)
    giveBack();
}

RateSwitchResult RateTrial::start(std::uint64_t window, const RefreshRational& from,
                                  const RefreshRational& rate, std::int64_t nowUs) {
  const RateSwitchResult result = switcher_.switchTo(window, rate);
  if (result != RateSwitchResult::switched)
    return result;
  const RefreshRational original = trial_ ? trial_->from : from;
  trial_ = Trial{original, rate, nowUs + kAnswerUs};
  return result;
}

int RateTrial::secondsLeft(std::int64_t nowUs) const {
  if (!trial_)
    return 0;
  const std::int64_t leftUs = trial_->deadlineUs - nowUs;
  if (leftUs <= 0)
    return 0;
  // Rounds up to whole seconds: 14,000,001 µs left gives 15, and 1 µs left still gives 1.
  return static_cast<int>((leftUs + 999'999) / 1'000'000);
}

bool RateTrial::expireIfDue(std::int64_t nowUs) {
  if (!trial_ || nowUs < trial_->deadlineUs)
    return false;
  giveBack();
  return true;
}

bool RateTrial::keep() {
  if (!trial_)
    return true;
  if (!switcher_.keep())
    return false;
  trial_.reset();
  return true;
}

bool RateTrial::giveBack() {
  // Cleared before restoring, so a failed restore is not tried again by expireIfDue or the
  // destructor.
  trial_.reset();
  return switcher_.restore();
}

}  // namespace app::product
