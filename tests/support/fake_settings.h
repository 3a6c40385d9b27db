#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/services/settings/settings_service.h"
#include "state/task_runner.h"

namespace app::core::testing {

// An in-memory settings store that records every save, in order; with `failSaves` each save is
// kept in memory but reported as failed, as a full disk would, and the store stops persisting.
// `persistent` and `damagedFileKept` are what status() answers; change them through
// changeStatus() to have watchers told, as the real store tells them, from a task of the runner.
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
      changeStatus(false, damagedFileKept);
      return state::Future<>::failed(*runner_,
                                     std::make_exception_ptr(std::runtime_error("disk full")));
    }
    return state::Future<>::ready(*runner_);
  }
  SettingsStatus status() const override {
    return {.persists = persistent, .damagedFileKept = damagedFileKept};
  }
  std::shared_ptr<void> watchStatus(std::function<void()> onChange) override {
    auto watcher = std::make_shared<std::function<void()>>(std::move(onChange));
    watchers_.push_back(watcher);
    return watcher;
  }

  void changeStatus(bool persists, bool damaged) {
    const bool changed = persists != persistent || damaged != damagedFileKept;
    persistent = persists;
    damagedFileKept = damaged;
    if (!changed)
      return;
    runner_->post([watchers = watchers_] {
      for (const auto& watcher : watchers) {
        if (const auto live = watcher.lock())
          (*live)();
      }
    });
  }

  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, std::string>> saves;
  bool failSaves = false;
  bool persistent = true;
  bool damagedFileKept = false;

 private:
  state::TaskRunner* runner_;
  std::vector<std::weak_ptr<std::function<void()>>> watchers_;
};

using Saves = std::vector<std::pair<std::string, std::string>>;

}  // namespace app::core::testing
