#include "app/core/services/settings/json_settings_service.h"

#include <exception>
#include <string_view>
#include <utility>

#include "app/core/services/settings/settings_codec.h"
#include "app/core/services/settings/settings_file.h"

namespace mirzol {

using Json = nlohmann::ordered_json;

struct JsonSettingsService::Store {
  Store(state::TaskRunner& main, state::TaskRunner& io) : mainRunner(main), ioRunner(io) {}

  state::TaskRunner& mainRunner;
  state::TaskRunner& ioRunner;
  std::string file;
  std::string temporary;
  Json values = Json::object();
  // Only there to put the next save behind it.
  std::optional<state::Future<>> latestSave;
  bool persists = true;

  void beginSave(state::Promise<> done) const;
};

namespace {

// The settings file's extension replaced by ".json.tmp", so the file sits beside it.
std::string temporaryPathOf(const std::string& file) {
  constexpr std::string_view kExtension = ".json";
  return file.substr(0, file.size() - kExtension.size()) + ".json.tmp";
}

}  // namespace

JsonSettingsService::JsonSettingsService(std::string folder, state::TaskRunner& mainRunner,
                                         state::TaskRunner& ioRunner)
    : store_(std::make_shared<Store>(mainRunner, ioRunner)) {
  store_->file = _join(folder);
  store_->temporary = temporaryPathOf(store_->file);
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
  std::string text;
  try {
    text = encodeSettings(values);
  } catch (...) {
    done.reject(std::current_exception());
    return;
  }
  auto write = [text = std::move(text), temporary = temporary, file = file] {
    settings_file::writeDurably(temporary, text);
    settings_file::replace(temporary, file);
  };
  state::runOn(ioRunner, mainRunner, std::move(write))
      .onComplete([done](const state::Outcome<void>& outcome) mutable { done.complete(outcome); });
}

bool JsonSettingsService::persists() const {
  return store_->persists;
}

const std::string& JsonSettingsService::filePath() const {
  return store_->file;
}

std::string JsonSettingsService::_join(const std::string& folder) {
  settings_file::createFolders(folder);
  return folder + settings_file::separator() + "settings.json";
}

void JsonSettingsService::_loadSync() {
  switch (settings_file::kindOf(store_->file)) {
    case settings_file::FileKind::missing:
      return;
    case settings_file::FileKind::other:
      // Not ours to read; each save refuses to replace it for as long as it stays so.
      store_->persists = false;
      return;
    case settings_file::FileKind::regular:
      break;
  }
  // A damaged file means empty settings; it stays on disk until the first save replaces it.
  try {
    std::optional<Json> entries =
        decodeSettings(settings_file::read(store_->file, kMaxSettingsFileBytes));
    if (entries)
      store_->values = std::move(*entries);
  } catch (...) {
    store_->values = Json::object();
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

}  // namespace mirzol
