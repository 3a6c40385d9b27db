#include "app/core/services/settings/json_settings_service.h"

#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/core/services/settings/settings_codec.h"
#include "app/core/services/settings/settings_file.h"

namespace app::core {

using Json = nlohmann::ordered_json;

namespace {

// What the first saves must mend on the disk before they write; only the saves touch it,
// one after another on the IO runner.
struct Repair {
  // The settings file could not be decoded: kept as ".bad" before anything overwrites it.
  bool keepDamaged = false;
  // The values came from the temporary file, the only complete copy: it becomes the settings
  // file before a new temporary file replaces it.
  bool promoteTemporary = false;
};

// The settings file's extension replaced, so the file sits beside it.
std::string siblingOf(const std::string& file, std::string_view extension) {
  constexpr std::string_view kExtension = ".json";
  return file.substr(0, file.size() - kExtension.size()) + std::string(extension);
}

}  // namespace

struct JsonSettingsService::Store {
  Store(state::TaskRunner& main, state::TaskRunner& io) : mainRunner(main), ioRunner(io) {}

  state::TaskRunner& mainRunner;
  state::TaskRunner& ioRunner;
  std::string file;
  std::string temporary;
  std::string aside;
  Json values = Json::object();
  // The text as read of every loaded value the product has not set since.
  SettingsTexts texts;
  // Only there to put the next save behind it.
  std::optional<state::Future<>> latestSave;
  bool persists = true;
  // The file is there but could not be read: nothing may overwrite it.
  bool unreadable = false;
  std::shared_ptr<Repair> repair = std::make_shared<Repair>();

  void beginSave(state::Promise<> done) const;
  // Fills the values when `text` decodes.
  bool take(const std::string& text);
};

JsonSettingsService::JsonSettingsService(std::string folder, state::TaskRunner& mainRunner,
                                         state::TaskRunner& ioRunner)
    : store_(std::make_shared<Store>(mainRunner, ioRunner)) {
  store_->file = _join(folder);
  store_->temporary = siblingOf(store_->file, ".json.tmp");
  store_->aside = siblingOf(store_->file, ".json.bad");
  _loadSync();
  if (store_->persists)
    store_->persists = settings_file::canCreateFilesIn(folder);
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

// Serialises the values as they are now, so a save that waited behind another one also
// carries every change made meanwhile.
void JsonSettingsService::Store::beginSave(state::Promise<> done) const {
  if (unreadable) {
    done.reject(std::make_exception_ptr(
        std::system_error(std::make_error_code(std::errc::permission_denied),
                          "Cannot replace \"" + file + "\", which could not be read")));
    return;
  }
  std::string text;
  try {
    text = encodeSettings(values, texts);
  } catch (...) {
    done.reject(std::current_exception());
    return;
  }
  auto write = [text = std::move(text), temporary = temporary, file = file, aside = aside,
                repair = repair] {
    if (repair->keepDamaged) {
      settings_file::keepAside(file, aside);
      repair->keepDamaged = false;
    }
    if (repair->promoteTemporary) {
      settings_file::replace(temporary, file);
      repair->promoteTemporary = false;
    }
    // At every moment the settings file or the temporary file holds a complete content.
    settings_file::writeFresh(temporary, text);
    settings_file::replace(temporary, file);
  };
  state::runOn(ioRunner, mainRunner, std::move(write))
      .onComplete([done](const state::Outcome<void>& outcome) mutable { done.complete(outcome); });
}

bool JsonSettingsService::Store::take(const std::string& text) {
  std::optional<DecodedSettings> decoded = decodeSettings(text);
  if (!decoded)
    return false;
  values = std::move(decoded->values);
  texts = std::move(decoded->texts);
  return true;
}

bool JsonSettingsService::persists() const {
  return store_->persists;
}

const std::string& JsonSettingsService::filePath() const {
  return store_->file;
}

std::string JsonSettingsService::_join(const std::string& folder) {
  settings_file::createFolders(folder);
  settings_file::requireOwnFolder(folder);
  return folder + settings_file::separator() + "settings.json";
}

void JsonSettingsService::_loadSync() {
  switch (settings_file::kindOf(store_->file)) {
    case settings_file::FileKind::missing:
      break;
    case settings_file::FileKind::other:
      // Not ours to read; each save refuses to replace it for as long as it stays so.
      store_->persists = false;
      return;
    case settings_file::FileKind::regular:
      try {
        if (store_->take(settings_file::read(store_->file, kMaxSettingsFileBytes)))
          return;
      } catch (const std::system_error& error) {
        if (error.code() != std::make_error_code(std::errc::file_too_large)) {
          // Perhaps only for now, or only for this user: what is there may be fine.
          store_->persists = false;
          store_->unreadable = true;
          return;
        }
      }
      store_->repair->keepDamaged = true;
      break;
  }
  // An interrupted save may have left the only complete content in the temporary file.
  if (settings_file::kindOf(store_->temporary) != settings_file::FileKind::regular)
    return;
  try {
    if (store_->take(settings_file::read(store_->temporary, kMaxSettingsFileBytes)))
      store_->repair->promoteTemporary = true;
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
