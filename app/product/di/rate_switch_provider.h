#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/product/logic/display_info.h"
#include "app/product/logic/rate_sweep.h"
#include "app/product/logic/rate_switch.h"
#include "app/product/logic/rate_trial.h"
#include "state/container.h"
#include "ui/core/native_window.h"

namespace app::product {

// What switching the rate needs from the rest of the program; fakes in tests.
struct RateSwitchHooks {
  std::unique_ptr<RateSwitcher> switcher;
  // The native window whose monitor is switched.
  std::function<ui::NativeWindow()> window;
  // A monotonic clock, in microseconds.
  std::function<std::int64_t()> nowUs;
  // The display runs another rate: query it again and start the figures afresh.
  std::function<void()> displaySwitched;
  // Start the figures afresh, and what they say at the end of a measuring time at `rate`.
  std::function<void()> restartMeter;
  std::function<RateReading(const RefreshRational& rate)> readMeter;
};

// The switcher of the platform, the engine's window, the steady clock, the run's measurement.
extern const state::Provider<std::shared_ptr<RateSwitchHooks>> rateSwitchHooksProvider;

// What the panel shows of a switch on trial, a run through every rate and its results.
struct RateSwitchStatus {
  // A rate on trial: the bar with its countdown.
  bool trial = false;
  RefreshRational trying;
  RefreshRational returningTo;
  int secondsLeft = 0;
  // The last request that went wrong, said until the next one.
  std::optional<RateSwitchProblem> problem;
  RefreshRational problemRate;
  // The run through every rate: the one being tried (from 0) of how many, how far, in percent.
  bool sweeping = false;
  std::size_t sweepIndex = 0;
  std::size_t sweepCount = 0;
  RefreshRational sweepRate;
  int sweepPercent = 0;
  // The finished run's rows and its best, kept until the next run.
  std::vector<RateSweep::Row> results;
  std::optional<std::size_t> best;
  bool operator==(const RateSwitchStatus&) const = default;
};

// Switches the monitor of the window to a rate on trial (kept, given back, or given back by
// itself after fifteen seconds) and runs the test of every rate. Whatever runs when it goes is
// undone: the container that owns it is taken down before the engine.
class RateSwitchController : public state::Notifier<RateSwitchStatus> {
 public:
  RateSwitchStatus build() override;
  ~RateSwitchController() override;

  // Puts `rate` on trial; `from` is the rate the monitor runs now. A run through the rates
  // stops first.
  void choose(const RefreshRational& from, const RefreshRational& rate);
  void keep();
  void giveBack();
  // Tries every one of `rates` in turn, from `from`; a trial is given back first.
  void startSweep(const RefreshRational& from, std::vector<RefreshRational> rates);
  void cancelSweep();
  // Counts the trial down and moves the run on; at every frame while busy().
  void advance();
  // A trial or a run is going: the caller keeps calling advance().
  bool busy() const;

 private:
  void publish();
  void sweepStep(std::int64_t nowUs);

  std::shared_ptr<RateSwitchHooks> hooks_;
  // After the hooks, so both are gone (and have given back what they held) before the switcher.
  std::unique_ptr<RateTrial> trial_;
  std::unique_ptr<RateSweep> sweep_;
  RateSwitchStatus status_;
};

extern const state::NotifierProvider<RateSwitchController> rateSwitchProvider;

}  // namespace app::product
