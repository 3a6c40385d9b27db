/*
 * Switches the monitor's refresh rate, either as a trial the user has to confirm or as a run that
 * measures a list of rates. Both work through one switcher, so starting one ends the other. User
 * actions change them and then call publish(), which rebuilds the shown status from both;
 * advance() does the same as time passes and has to be called regularly while busy(). After a
 * switch the display is queried again and the measurement restarts, so figures of two rates do not
 * mix.
 */
#include "app/product/di/rate_switch_provider.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "app/product/di/display_info_provider.h"
#include "app/product/di/fps_provider.h"
#include "app/product/di/frame_measurement_provider.h"

namespace app::product {
namespace {

std::int64_t steadyNowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

const state::Provider<std::shared_ptr<RateSwitchHooks>> rateSwitchHooksProvider(
    "rateSwitchHooksProvider", [](state::Ref& ref) {
      auto hooks = std::make_shared<RateSwitchHooks>();
      hooks->switcher = makeRateSwitcher();
      hooks->window = ref.read(nativeWindowProvider);
      hooks->nowUs = steadyNowUs;
      state::Container* container = &ref.container();
      std::shared_ptr<FrameMeasurement> measurement = ref.read(frameMeasurementProvider);
      FpsController* fps = &ref.notifier(fpsProvider);
      // Looks the counter up at each call and raises it, which makes displayInfoProvider query
      // again.
      hooks->displaySwitched = [container, measurement] {
        container->notifier(displayChangesProvider).changed();
        measurement->restart();
      };
      hooks->restartMeter = [measurement] { measurement->restart(); };
      hooks->readMeter = [measurement, fps](const RefreshRational& rate) {
        return readingOf(measurement->estimate(), fps->meter(), rate, measurement->source());
      };
      return hooks;
    });

const state::NotifierProvider<RateSwitchController> rateSwitchProvider("rateSwitchProvider");

RateSwitchStatus RateSwitchController::build() {
  // Fetched once and kept over rebuilds, because the trial and the run are built on the switcher
  // inside.
  if (!hooks_)
    hooks_ = ref().read(rateSwitchHooksProvider);
  return status_;
}

RateSwitchController::~RateSwitchController() {
  // Each gives back what it switched while the switcher is still there.
  sweep_.reset();
  trial_.reset();
}

bool RateSwitchController::busy() const {
  return (trial_ && trial_->running()) || (sweep_ && sweep_->running());
}

void RateSwitchController::choose(const RefreshRational& from, const RefreshRational& rate) {
  if (sweep_ && sweep_->running()) {
    sweep_->cancel();
    hooks_->displaySwitched();
  }
  sweep_.reset();
  // The rate a trial would return to is the answer Return gives.
  if (trial_ && trial_->running() && trial_->returningTo() == rate) {
    giveBack();
    return;
  }
  if (!trial_)
    trial_ = std::make_unique<RateTrial>(*hooks_->switcher);
  const RateSwitchResult result =
      trial_->start(hooks_->window().handle, from, rate, hooks_->nowUs());
  status_.problem.reset();
  switch (result) {
    case RateSwitchResult::switched:
      hooks_->displaySwitched();
      break;
    case RateSwitchResult::unchanged:
      break;
    case RateSwitchResult::monitorGone:
      status_.problem = RateSwitchProblem::monitorGone;
      status_.problemRate = rate;
      break;
    case RateSwitchResult::notOffered:
    case RateSwitchResult::refused:
      status_.problem = RateSwitchProblem::notSwitched;
      status_.problemRate = rate;
      break;
  }
  publish();
}

void RateSwitchController::keep() {
  if (!trial_ || !trial_->running())
    return;
  // Read before keep(), so a refusal can still name the rate that was on trial.
  const RefreshRational trying = trial_->trying();
  status_.problem.reset();
  if (!trial_->keep()) {
    status_.problem = RateSwitchProblem::notKept;
    status_.problemRate = trying;
  }
  publish();
}

void RateSwitchController::giveBack() {
  if (!trial_ || !trial_->running())
    return;
  const RefreshRational back = trial_->returningTo();
  status_.problem.reset();
  if (!trial_->giveBack()) {
    status_.problem = RateSwitchProblem::notReturned;
    status_.problemRate = back;
  }
  // Runs after a failed return as well, so the panel shows what the display then reports.
  hooks_->displaySwitched();
  publish();
}

void RateSwitchController::startSweep(const RefreshRational& from,
                                      std::vector<RefreshRational> rates) {
  if (trial_ && trial_->running())
    giveBack();
  status_.problem.reset();
  status_.results.clear();
  status_.best.reset();
  sweep_ = std::make_unique<RateSweep>(*hooks_->switcher, hooks_->window().handle, from,
                                       std::move(rates), hooks_->nowUs());
  hooks_->displaySwitched();
  // If the run is already over once built, this step collects its outcome at once; advance() would
  // not, as it only steps a run that is still going.
  sweepStep(hooks_->nowUs());
  publish();
}

void RateSwitchController::cancelSweep() {
  if (!sweep_ || !sweep_->running())
    return;
  sweep_->cancel();
  sweep_.reset();
  hooks_->displaySwitched();
  publish();
}

void RateSwitchController::advance() {
  const std::int64_t now = hooks_->nowUs();
  bool event = false;
  if (trial_ && trial_->running() && trial_->expireIfDue(now)) {
    hooks_->displaySwitched();
    event = true;
  }
  if (sweep_ && sweep_->running()) {
    switch (sweep_->advance(now)) {
      case RateSweep::Step::restartMeter:
        hooks_->restartMeter();
        break;
      case RateSweep::Step::readMeter:
        // The reading comes first: displaySwitched() restarts the measurement it is taken from.
        sweep_->take(hooks_->readMeter(sweep_->rows()[sweep_->current()].rate), now);
        hooks_->displaySwitched();
        event = true;
        break;
      case RateSweep::Step::none:
        break;
    }
    sweepStep(now);
  }
  // Most frames change nothing shown: no copy of the status then.
  const bool trial = trial_ && trial_->running();
  // Returns unless a second, a row or a whole percent has changed, or a trial or run began or
  // ended. The percentage is compared with state(), the last one published, because sweepStep()
  // has already written the new one to status_ and a comparison with that would always match. With
  // 37 shown, a progress of 0.374 gives 37 and returns here; 0.381 gives 38 and is published.
  if (!event && trial == status_.trial &&
      (!trial || trial_->secondsLeft(now) == status_.secondsLeft) &&
      (sweep_ != nullptr) == status_.sweeping &&
      (!sweep_ ||
       (sweep_->current() == status_.sweepIndex &&
        static_cast<int>(std::floor(sweep_->progress(now) * 100)) == state().sweepPercent)))
    return;
  publish();
}

// What the run says when it has ended: its rows, or that the monitor went.
void RateSwitchController::sweepStep(std::int64_t nowUs) {
  if (!sweep_)
    return;
  if (sweep_->running()) {
    // Rounded down, so 100 is not shown early: 0.999 gives 99.
    status_.sweepPercent = static_cast<int>(std::floor(sweep_->progress(nowUs) * 100));
    return;
  }
  if (sweep_->monitorGone()) {
    status_.problem = RateSwitchProblem::monitorGone;
    // The problem concerns the run as a whole, so no rate from an earlier problem may stay beside
    // it.
    status_.problemRate = {};
  } else if (sweep_->phase() == RateSweep::Phase::finished) {
    status_.results = sweep_->rows();
    status_.best = sweep_->best();
  }
  sweep_.reset();
}

// The problem, the results and the running percentage come from status_; the other fields are
// derived from the live trial and run. Fields of whatever is idle go back to their defaults, so no
// old rate or countdown stays in view.
void RateSwitchController::publish() {
  RateSwitchStatus next = status_;
  next.trial = trial_ && trial_->running();
  next.trying = next.trial ? trial_->trying() : RefreshRational{};
  next.returningTo = next.trial ? trial_->returningTo() : RefreshRational{};
  next.secondsLeft = next.trial ? trial_->secondsLeft(hooks_->nowUs()) : 0;
  next.sweeping = sweep_ && sweep_->running();
  next.sweepIndex = next.sweeping ? sweep_->current() : 0;
  next.sweepCount = next.sweeping ? sweep_->count() : 0;
  next.sweepRate = next.sweeping ? sweep_->rows()[sweep_->current()].rate : RefreshRational{};
  if (!next.sweeping)
    next.sweepPercent = 0;
  // Copied before next is moved from below; advance() compares later frames with this copy.
  status_ = next;
  setState(std::move(next));
}

}  // namespace app::product
