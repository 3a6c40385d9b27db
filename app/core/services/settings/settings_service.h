#pragma once

#include <optional>
#include <string>

#include "state/future.h"

namespace app::core {

// Persistent text values under text keys.
class SettingsService {
 public:
  virtual ~SettingsService() = default;
  // The stored value when it is a text; nothing when missing or of another kind.
  virtual std::optional<std::string> getString(const std::string& key) const = 0;
  // Stores the value at once and saves; the completion reports that save.
  virtual state::Future<> setString(const std::string& key, const std::string& value) = 0;
  // Whether what is set now will still be there at the next start; false when the values can
  // only be held in memory for this run.
  virtual bool persists() const { return true; }
};

}  // namespace app::core
