/*
 * Keeps the strings in a map: setString overwrites the entry before returning a completed future,
 * so getString sees the new value at once.
 */
#include "app/core/services/settings/memory_settings_service.h"

namespace app::core {

std::optional<std::string> MemorySettingsService::getString(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end())
    return std::nullopt;
  return found->second;
}

state::Future<> MemorySettingsService::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return state::Future<>::ready(mainRunner_);
}

}  // namespace app::core
