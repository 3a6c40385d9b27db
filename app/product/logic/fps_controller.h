#pragma once

#include <cstdint>

#include "app/product/logic/fps_meter.h"
#include "state/container.h"

namespace velisto {

// Owns the meter; its state is a tick counter whose only meaning is that it changes once per
// frame, so every watcher is rebuilt each frame and reads fresh statistics.
class FpsController : public state::Notifier<int> {
 public:
  static constexpr int kTickModulus = 1'000'000'000;

  int build() override { return 0; }
  void tick(std::int64_t elapsedUs);
  void reset();

  const FpsMeter& meter() const { return meter_; }
  std::int64_t lastElapsedUs() const { return lastElapsedUs_; }

 private:
  FpsMeter meter_;
  std::int64_t lastElapsedUs_ = 0;
};

}  // namespace velisto
