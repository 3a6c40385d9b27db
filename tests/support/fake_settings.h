#pragma once

#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/services/settings/settings_service.h"
#include "state/task_runner.h"

namespace app::core::testing {

// An in-memory settings store that records every save, in order; with `failSaves` each save is
// kept in memory but reported as failed, as a full disk would. `persistent` is what it answers
// to persists().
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
    if (failSaves) {
      return state::Future<>::failed(*runner_,
                                     std::make_exception_ptr(std::runtime_error("disk full")));
    }
    return state::Future<>::ready(*runner_);
  }
  bool persists() const override { return persistent; }

  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, std::string>> saves;
  bool failSaves = false;
  bool persistent = true;

 private:
  state::TaskRunner* runner_;
};

using Saves = std::vector<std::pair<std::string, std::string>>;

}  // namespace app::core::testing
