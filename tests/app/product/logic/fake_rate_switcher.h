/*
 * Replaces a real rate switcher in tests: it logs each switch, keep and restore as text and
 * returns preset results. The calls share held_, which a successful switch sets and a successful
 * keep or any restore clears.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/product/logic/rate_switch.h"

namespace app::product::testing {

// Records what was asked of it and answers as told.
class FakeSwitcher final : public RateSwitcher {
 public:
  std::vector<std::string> calls;
  RateSwitchResult switchResult = RateSwitchResult::switched;
  bool keepResult = true;
  bool restoreResult = true;

  // Answers for particular rates (by numerator); switchResult for the others.
  std::map<std::uint64_t, RateSwitchResult> resultFor;

  RateSwitchResult switchTo(std::uint64_t, const RefreshRational& rate) override {
    // Only the numerator is logged, so 60000/1001 appears as "switch 60000".
    calls.push_back("switch " + std::to_string(rate.numerator));
    const auto special = resultFor.find(rate.numerator);
    const RateSwitchResult result = special != resultFor.end() ? special->second : switchResult;
    // A switch that fails leaves held_ alone, so a return held from an earlier switch remains.
    if (result == RateSwitchResult::switched)
      held_ = true;
    return result;
  }
  bool keep() override {
    calls.push_back("keep");
    if (keepResult)
      held_ = false;
    return keepResult;
  }
  bool restore() override {
    calls.push_back("restore");
    // Cleared even when restoreResult is false: a failed restore isn't offered again.
    held_ = false;
    return restoreResult;
  }
  bool holdsReturn() const override { return held_; }

 private:
  bool held_ = false;
};

}  // namespace app::product::testing
