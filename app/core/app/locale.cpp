/*
 * Picks the interface language at start and stores later changes. The controller's build gathers
 * up to four texts from the sources and the settings, resolveLocale takes the first one that
 * _parse understands, and the result is saved if nothing was saved before. After that first save
 * the installer is no longer asked, while the environment still wins on each build.
 */
#include "app/core/app/locale.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "app/core/app/app_providers.h"
#include "app/core/app/system_locale.h"
#include "app/core/platform/installer_language.h"
#include "app/core/text/white_space.h"

namespace app::core {
namespace {

constexpr const char* kLocaleKey = "locale";

std::optional<std::string> environmentLocale() {
  const char* value = std::getenv("MIRZOL_LOCALE");
  if (value == nullptr)
    return std::nullopt;
  return std::string(value);
}

}  // namespace

const state::Provider<LocaleSources> localeSourcesProvider(
    "localeSourcesProvider", [](state::Ref&) {
      // Filled by position: the first two members have the same type, so swapping them would
      // compile and change the priority.
      return LocaleSources{environmentLocale, systemLocaleName, readInstallerLanguage};
    });

std::optional<MirzolLocale> _parse(const std::optional<std::string>& text) {
  if (!text)
    return std::nullopt;
  std::string piece(trimWhiteSpace(*text));
  if (piece.empty())
    return std::nullopt;
  // ASCII only: every name compared against is ASCII, so other letters can never match.
  std::transform(piece.begin(), piece.end(), piece.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  // Without a separator find_first_of gives npos and the minimum keeps the whole text. "pt-br" is
  // cut to "pt"; "-en" is cut to nothing and matches no language.
  piece.resize(std::min(piece.size(), piece.find_first_of("-_")));
  if (piece == "english")
    return MirzolLocale::en;
  if (piece == "russian")
    return MirzolLocale::ru;
  for (const auto locale : kMirzolLocales) {
    if (piece == name(locale))
      return locale;
  }
  return std::nullopt;
}

MirzolLocale resolveLocale(const std::optional<std::string>& environment,
                           const std::optional<std::string>& installer,
                           const std::optional<std::string>& saved,
                           const std::optional<std::string>& system) {
  // This order, not that of the parameters, sets the priority: saved comes before installer. A
  // text that names no language is passed over like a missing one.
  for (const auto* source : {&environment, &saved, &installer, &system}) {
    if (const auto locale = _parse(*source))
      return *locale;
  }
  return MirzolLocale::en;
}

MirzolLocale MirzolLocaleController::build() {
  const auto& sources = ref().watch(localeSourcesProvider);
  const auto settings = ref().watch(settingsServiceProvider);
  const auto saved = settings->getString(kLocaleKey);
  std::optional<std::string> installer;
  // The installer's choice counts only until a language has been saved.
  if (!saved)
    installer = sources.installerLanguage(ref().watch(appSpecProvider).id);
  const auto locale =
      resolveLocale(sources.environment(), installer, saved, sources.systemLocale());
  // A saved text that cannot be parsed still counts as saved: it is not overwritten, and the
  // installer is not asked. On a first run the environment's language is stored too, so it stays
  // after the variable is gone.
  if (!saved)
    settings->setString(kLocaleKey, std::string(name(locale)));
  return locale;
}

state::Future<> MirzolLocaleController::set(MirzolLocale locale) {
  // The state changes before the save starts, so the switch does not depend on the store.
  setState(locale);
  const auto settings = ref().read(settingsServiceProvider);
  return settings->setString(kLocaleKey, std::string(name(locale)));
}

const state::NotifierProvider<MirzolLocaleController> mirzolLocaleProvider("mirzolLocaleProvider");

}  // namespace app::core
