#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/services/settings/settings_service.h"
#include "state/future.h"
#include "state/task_runner.h"

namespace app::core {

// The settings as one JSON file, "settings.json" in the given folder. The file is read once,
// at construction; every change rewrites it through a temporary file beside it, one save
// after another. The disk work runs on `ioRunner`, and completions arrive on `mainRunner`,
// the thread every call must come from. Other processes may save into the same folder: each
// save holds a lock on "settings.json.lock" beside the file while it writes and moves the
// temporary file.
class JsonSettingsService final : public SettingsService {
 public:
  // Creates the folder with its parents and reads the file. A folder that cannot be created, or
  // that another user owns or controls, is thrown. A "settings.json" that is not a regular file
  // (a FIFO, a device, a folder) is never opened in a way that could wait; neither it nor a
  // file that cannot be read is ever replaced. A file that cannot be decoded is kept beside as
  // "settings.json.bad" by IO work started here, before any save; a complete
  // "settings.json.tmp" left by an interrupted save stands in for a missing or damaged one.
  JsonSettingsService(std::string folder, state::TaskRunner& mainRunner,
                      state::TaskRunner& ioRunner);

  std::optional<std::string> getString(const std::string& key) const override;
  // A value that is not valid UTF-8 is stored, and read back, with U+FFFD for each bad byte
  // sequence; the file stays valid JSON.
  state::Future<> setString(const std::string& key, const std::string& value) override;
  // Not persisting when, at the start, the file was not a regular one, could not be read, or
  // the folder refused new files, and from a failed save until one succeeds. The damaged file
  // is told about once kept aside, unless a temporary file gave the values back.
  SettingsStatus status() const override;
  std::shared_ptr<void> watchStatus(std::function<void()> onChange) override;

  const std::string& filePath() const;

 private:
  // Shared with the saves still running, which may outlive the service.
  struct Store;

  static std::string _join(const std::string& folder);
  void _loadSync();
  // One reading of the file, or of the temporary file in its stead, into an emptied store.
  void _read();
  // The stored value if it is of `kind`; it stays owned by the store.
  const nlohmann::ordered_json* _get(const std::string& key,
                                     nlohmann::ordered_json::value_t kind) const;
  state::Future<> _set(const std::string& key, nlohmann::ordered_json value);

  std::shared_ptr<Store> store_;
};

}  // namespace app::core
