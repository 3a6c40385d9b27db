#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "state/future.h"

namespace app::core {

// What the user should hear about the settings file.
struct SettingsStatus {
  // Whether what is set now will still be there at the next start: false when the values can
  // only be held in memory for this run, or the latest save failed.
  bool persists = true;
  // The file found at the start could not be decoded, so the run began with defaults; it has
  // been kept beside as "settings.json.bad".
  bool damagedFileKept = false;
  friend bool operator==(const SettingsStatus&, const SettingsStatus&) = default;
};

// Persistent text values under text keys.
class SettingsService {
 public:
  virtual ~SettingsService() = default;
  // The stored value when it is a text; nothing when missing or of another kind.
  virtual std::optional<std::string> getString(const std::string& key) const = 0;
  // Stores the value at once and saves; the completion reports that save.
  virtual state::Future<> setString(const std::string& key, const std::string& value) = 0;

  virtual SettingsStatus status() const { return {}; }
  bool persists() const { return status().persists; }
  // Calls `onChange` on the main thread after each change of status(), for as long as the
  // returned handle is kept. A store whose status never changes returns an empty handle.
  [[nodiscard]] virtual std::shared_ptr<void> watchStatus(std::function<void()> onChange) {
    static_cast<void>(onChange);
    return nullptr;
  }
};

}  // namespace app::core
