/*
 * Stands in for the settings service without touching a disk: a save changes the map that reads
 * consult and is also appended to a log. Tests can fill the map directly, which leaves the log
 * empty.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/services/settings/settings_service.h"
#include "state/task_runner.h"

namespace mirzol::testing {

// An in-memory settings store that records every save, in order.
class FakeSettings final : public SettingsService {
 public:
  explicit FakeSettings(state::TaskRunner& runner) : runner_(&runner) {}

  std::optional<std::string> getString(const std::string& key) const override {
    auto it = values.find(key);
    if (it == values.end())
      return std::nullopt;
    return it->second;
  }
  state::Future<> setString(const std::string& key, const std::string& value) override {
    values[key] = value;
    saves.emplace_back(key, value);
    // The value is stored before the future is returned. The runner is borrowed and must outlive
    // this object.
    return state::Future<>::ready(*runner_);
  }

  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, std::string>> saves;

 private:
  state::TaskRunner* runner_;
};

using Saves = std::vector<std::pair<std::string, std::string>>;

}  // namespace mirzol::testing
