#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/core/services/settings/settings_service.h"
#include "state/future.h"
#include "state/task_runner.h"

namespace app::core {

// Settings held for this run only: what start-up falls back to when the settings folder cannot
// be made or used. Every save succeeds at once, on `mainRunner`, without touching the disk.
class MemorySettingsService final : public SettingsService {
 public:
  explicit MemorySettingsService(state::TaskRunner& mainRunner) : mainRunner_(mainRunner) {}

  std::optional<std::string> getString(const std::string& key) const override;
  state::Future<> setString(const std::string& key, const std::string& value) override;
  SettingsStatus status() const override { return {.persists = false}; }

 private:
  state::TaskRunner& mainRunner_;
  std::map<std::string, std::string> values_;
};

}  // namespace app::core
