#include "app/core/services/settings/json_settings_service.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/core/services/settings/settings_codec.h"
#include "app/core/services/settings/settings_file.h"

namespace app::core {

using Json = nlohmann::ordered_json;

namespace {

// What the first saves must mend on the disk before they write; only the IO work touches it,
// one step after another on the IO runner.
struct Repair {
  // The settings file could not be decoded: kept as ".bad" before anything overwrites it.
  bool keepDamaged = false;
  // The values came from the temporary file, the only complete copy: it becomes the settings
  // file before a new temporary file replaces it.
  bool promoteTemporary = false;
};

struct Paths {
  std::string file;
  std::string temporary;
  std::string aside;
  std::string lock;
};

// What one piece of IO work did; it never throws, so a damaged file kept aside is told even
// when the save after it failed.
struct IoResult {
  bool damagedFileKept = false;
  std::exception_ptr error;
};

// The settings file's extension replaced, so the file sits beside it.
std::string siblingOf(const std::string& file, std::string_view extension) {
  constexpr std::string_view kExtension = ".json";
  return file.substr(0, file.size() - kExtension.size()) + std::string(extension);
}

bool decodesNow(const std::string& path) {
  if (settings_file::kindOf(path) != settings_file::FileKind::regular)
    return false;
  try {
    return decodeSettings(settings_file::read(path, kMaxSettingsFileBytes)).has_value();
  } catch (const std::system_error&) {
    return false;
  }
}

// Runs under the save lock. What the disk holds is looked at again first: another process may
// have saved since this one read it, and its sound file is neither kept aside nor replaced by
// an older temporary file. Returns whether the damaged file was kept aside just now.
bool mend(const Paths& paths, Repair& repair) {
  bool keptAside = false;
  if (repair.keepDamaged) {
    if (settings_file::kindOf(paths.file) == settings_file::FileKind::regular &&
        !decodesNow(paths.file)) {
      settings_file::keepAside(paths.file, paths.aside);
      keptAside = true;
    }
    repair.keepDamaged = false;
  }
  if (repair.promoteTemporary) {
    if (!decodesNow(paths.file) && decodesNow(paths.temporary))
      settings_file::replace(paths.temporary, paths.file);
    repair.promoteTemporary = false;
  }
  return keptAside;
}

// The IO work of a save (or, without `text`, of the start's repair), under the lock from the
// first change on the disk to the last.
IoResult onDisk(const Paths& paths, Repair& repair, const std::optional<std::string>& text) {
  IoResult result;
  try {
    const settings_file::SaveLock lock(paths.lock);
    result.damagedFileKept = mend(paths, repair);
    if (text) {
      // At every moment the settings file or the temporary file holds a complete content.
      settings_file::writeFresh(paths.temporary, *text);
      settings_file::replace(paths.temporary, paths.file);
    }
  } catch (...) {
    result.error = std::current_exception();
  }
  return result;
}

}  // namespace

struct JsonSettingsService::Store : std::enable_shared_from_this<Store> {
  Store(state::TaskRunner& main, state::TaskRunner& io) : mainRunner(main), ioRunner(io) {}

  state::TaskRunner& mainRunner;
  state::TaskRunner& ioRunner;
  Paths paths;
  Json values = Json::object();
  // The text as read of every loaded value the product has not set since.
  SettingsTexts texts;
  // Only there to put the next save behind it.
  std::optional<state::Future<>> latestSave;
  SettingsStatus status;
  // The file is there but could not be read: nothing may overwrite it.
  bool unreadable = false;
  // The values came from a temporary file after all: nothing was lost to tell about.
  bool recovered = false;
  // The file read whole, or could not be read at all: a second look would find the same.
  bool settled = true;
  std::shared_ptr<Repair> repair = std::make_shared<Repair>();
  std::vector<std::weak_ptr<std::function<void()>>> watchers;

  // Runs the IO work on the IO runner and completes `done` with it on the main thread.
  void runOnDisk(std::optional<std::string> text, state::Promise<> done);
  void beginSave(state::Promise<> done);
  void setStatus(SettingsStatus next);
  // Fills the values when `text` decodes.
  bool take(const std::string& text);
};

JsonSettingsService::JsonSettingsService(std::string folder, state::TaskRunner& mainRunner,
                                         state::TaskRunner& ioRunner)
    : store_(std::make_shared<Store>(mainRunner, ioRunner)) {
  Paths& paths = store_->paths;
  paths.file = _join(folder);
  paths.temporary = siblingOf(paths.file, ".json.tmp");
  paths.aside = siblingOf(paths.file, ".json.bad");
  paths.lock = siblingOf(paths.file, ".json.lock");
  _loadSync();
  if (store_->status.persists)
    store_->status.persists = settings_file::canCreateFilesIn(folder);
  // A damaged file is kept aside at once, so the user hears of it whether or not anything is
  // saved in this run; the saves wait behind it.
  if (store_->repair->keepDamaged || store_->repair->promoteTemporary) {
    state::Promise<> mended(mainRunner);
    store_->runOnDisk(std::nullopt, mended);
    store_->latestSave = mended.future();
  }
}

std::optional<std::string> JsonSettingsService::getString(const std::string& key) const {
  const Json* value = _get(encodableText(key), Json::value_t::string);
  if (value == nullptr)
    return std::nullopt;
  return value->get<std::string>();
}

state::Future<> JsonSettingsService::setString(const std::string& key, const std::string& value) {
  return _set(encodableText(key), Json(encodableText(value)));
}

void JsonSettingsService::Store::runOnDisk(std::optional<std::string> text, state::Promise<> done) {
  const bool saving = text.has_value();
  auto work = [paths = paths, repair = repair, text = std::move(text)] {
    return onDisk(paths, *repair, text);
  };
  state::runOn(ioRunner, mainRunner, std::move(work))
      .onComplete([store = shared_from_this(), saving,
                   done](const state::Outcome<IoResult>& outcome) mutable {
        const std::exception_ptr error = outcome.ok() ? outcome.value().error : outcome.error();
        SettingsStatus next = store->status;
        if (outcome.ok() && outcome.value().damagedFileKept && !store->recovered)
          next.damagedFileKept = true;
        // Only a save tells whether the settings reach the disk.
        if (saving)
          next.persists = error == nullptr;
        store->setStatus(next);
        if (error)
          done.reject(error);
        else
          done.resolve();
      });
}

// Serialises the values as they are now, so a save that waited behind another one also
// carries every change made meanwhile.
void JsonSettingsService::Store::beginSave(state::Promise<> done) {
  if (unreadable) {
    done.reject(std::make_exception_ptr(
        std::system_error(std::make_error_code(std::errc::permission_denied),
                          "Cannot replace \"" + paths.file + "\", which could not be read")));
    return;
  }
  std::string text;
  try {
    text = encodeSettings(values, texts);
  } catch (...) {
    setStatus({.persists = false, .damagedFileKept = status.damagedFileKept});
    done.reject(std::current_exception());
    return;
  }
  runOnDisk(std::move(text), std::move(done));
}

void JsonSettingsService::Store::setStatus(SettingsStatus next) {
  if (next == status)
    return;
  status = next;
  // Copied first: a watcher may start or stop watching while it is told.
  std::vector<std::shared_ptr<std::function<void()>>> live;
  for (const auto& watcher : watchers) {
    if (auto alive = watcher.lock())
      live.push_back(std::move(alive));
  }
  std::erase_if(watchers, [](const auto& watcher) { return watcher.expired(); });
  for (const auto& watcher : live)
    (*watcher)();
}

bool JsonSettingsService::Store::take(const std::string& text) {
  std::optional<DecodedSettings> decoded = decodeSettings(text);
  if (!decoded)
    return false;
  values = std::move(decoded->values);
  texts = std::move(decoded->texts);
  return true;
}

SettingsStatus JsonSettingsService::status() const {
  return store_->status;
}

std::shared_ptr<void> JsonSettingsService::watchStatus(std::function<void()> onChange) {
  auto watcher = std::make_shared<std::function<void()>>(std::move(onChange));
  store_->watchers.push_back(watcher);
  return watcher;
}

const std::string& JsonSettingsService::filePath() const {
  return store_->paths.file;
}

std::string JsonSettingsService::_join(const std::string& folder) {
  settings_file::createFolders(folder);
  settings_file::requireOwnFolder(folder);
  return folder + settings_file::separator() + "settings.json";
}

void JsonSettingsService::_loadSync() {
  // Missing, damaged or unreadable: perhaps only caught while another process moves or copies
  // its save into place (on some systems a replacing move is not one step). Read again once no
  // save is under way, or until the file reads whole, waiting a few moments at most: a process
  // stopped inside its save must not stall this start.
  constexpr int kAttempts = 10;
  constexpr auto kPause = std::chrono::milliseconds(3);
  _read();
  for (int attempt = 0; attempt < kAttempts && !store_->settled; ++attempt) {
    try {
      const settings_file::SaveLock lock(store_->paths.lock, settings_file::SaveLock::Wait::no);
      if (lock.held()) {
        _read();
        return;
      }
    } catch (const std::system_error&) {
      // No lock to be had, as in a folder that refuses new files: what was read stands.
      return;
    }
    std::this_thread::sleep_for(kPause);
    _read();
  }
}

void JsonSettingsService::_read() {
  const Paths& paths = store_->paths;
  store_->values = Json::object();
  store_->texts.clear();
  store_->status.persists = true;
  store_->unreadable = false;
  store_->recovered = false;
  store_->settled = true;
  *store_->repair = Repair{};
  switch (settings_file::kindOf(paths.file)) {
    case settings_file::FileKind::missing:
      store_->settled = false;
      break;
    case settings_file::FileKind::other:
      // Not ours to read; each save refuses to replace it for as long as it stays so.
      store_->status.persists = false;
      return;
    case settings_file::FileKind::regular:
      try {
        if (store_->take(settings_file::read(paths.file, kMaxSettingsFileBytes)))
          return;
      } catch (const std::system_error& error) {
        if (error.code() != std::make_error_code(std::errc::file_too_large)) {
          // Perhaps only for now, or only for this user: what is there may be fine.
          store_->status.persists = false;
          store_->unreadable = true;
          store_->settled = false;
          return;
        }
      }
      store_->repair->keepDamaged = true;
      store_->settled = false;
      break;
  }
  // An interrupted save may have left the only complete content in the temporary file.
  if (settings_file::kindOf(paths.temporary) != settings_file::FileKind::regular)
    return;
  try {
    if (store_->take(settings_file::read(paths.temporary, kMaxSettingsFileBytes))) {
      store_->repair->promoteTemporary = true;
      store_->recovered = true;
    }
  } catch (const std::system_error&) {
    // Half-written: the settings stay empty.
  }
}

const Json* JsonSettingsService::_get(const std::string& key, Json::value_t kind) const {
  const auto found = store_->values.find(key);
  if (found == store_->values.end() || found->type() != kind)
    return nullptr;
  return &*found;
}

state::Future<> JsonSettingsService::_set(const std::string& key, Json value) {
  store_->values[key] = std::move(value);
  // From now on the product encodes this value itself.
  if (const auto text = store_->texts.find(key); text != store_->texts.end())
    store_->texts.erase(text);

  state::Promise<> done(store_->mainRunner);
  if (store_->latestSave) {
    // The predecessor's failure was reported through its own completion; it stops nothing.
    store_->latestSave->onComplete(
        [store = store_, done](const state::Outcome<void>&) { store->beginSave(done); });
  } else {
    store_->beginSave(done);
  }
  store_->latestSave = done.future();
  return done.future();
}

}  // namespace app::core
