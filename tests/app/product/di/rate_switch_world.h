#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/product/di/rate_switch_provider.h"
#include "tests/app/product/logic/fake_rate_switcher.h"

namespace app::product::testing {

// Hands every call to a FakeSwitcher that outlives it, so what the switcher was told when its
// owner went can still be read.
class ForwardingSwitcher final : public RateSwitcher {
 public:
  explicit ForwardingSwitcher(FakeSwitcher& to) : to_(to) {}
  ~ForwardingSwitcher() override {
    // As the platform's do: what is still held goes back.
    if (to_.holdsReturn())
      to_.restore();
  }
  RateSwitchResult switchTo(std::uint64_t window, const RefreshRational& rate) override {
    return to_.switchTo(window, rate);
  }
  bool keep() override { return to_.keep(); }
  bool restore() override { return to_.restore(); }
  bool holdsReturn() const override { return to_.holdsReturn(); }

 private:
  FakeSwitcher& to_;
};

// What the rate switching is connected to in tests: a fake switcher, a clock the test moves,
// and a meter that reads what the test says for each rate (a rate that holds by default).
struct RateSwitchWorld {
  FakeSwitcher switcher;
  std::int64_t nowUs = 1'000'000;
  int displaySwitches = 0;
  int meterRestarts = 0;
  std::map<std::uint64_t, RateReading> readings;  // by numerator
  TimingSource source = TimingSource::vblank;

  std::shared_ptr<RateSwitchHooks> hooks(std::function<std::int64_t()> clock = nullptr) {
    auto h = std::make_shared<RateSwitchHooks>();
    h->switcher = std::make_unique<ForwardingSwitcher>(switcher);
    h->window = [] { return ui::NativeWindow{7}; };
    h->nowUs = clock ? std::move(clock) : std::function<std::int64_t()>([this] { return nowUs; });
    h->displaySwitched = [this] { ++displaySwitches; };
    h->restartMeter = [this] { ++meterRestarts; };
    h->readMeter = [this](const RefreshRational& rate) {
      const auto found = readings.find(rate.numerator);
      if (found != readings.end())
        return found->second;
      const std::optional<RateEstimate> estimate = RateEstimate{rate.hz(), 0.001};
      return RateReading{estimate, 0, judgeRate(estimate, rate.hz(), source)};
    };
    return h;
  }
};

}  // namespace app::product::testing
