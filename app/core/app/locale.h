#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/core/app/mirzol_locale.h"
#include "state/container.h"
#include "state/future.h"

namespace app::core {

// Where the start-up language comes from besides the settings. Tests replace these so the real
// environment, registry and system locale stay untouched.
struct LocaleSources {
  // MIRZOL_LOCALE; nothing when it is not set.
  std::function<std::optional<std::string>()> environment;
  // The user's locale name, a language tag such as en-US.
  std::function<std::optional<std::string>()> systemLocale;
  // The language the installer recorded for the product id.
  std::function<std::optional<std::string>(const std::string& productId)> installerLanguage;
};

// The real sources by default.
extern const state::Provider<LocaleSources> localeSourcesProvider;

// The one rule every source is read by: the part before the first "-" or "_", trimmed of white
// space (trimWhiteSpace, so a no-break or ideographic space counts as the registry's does) and
// lower-cased, as a language code or as "english" / "russian".
std::optional<MirzolLocale> _parse(const std::optional<std::string>& text);

// The first source that names a language, in the order environment, saved, installer, system;
// `en` when none does.
MirzolLocale resolveLocale(const std::optional<std::string>& environment,
                           const std::optional<std::string>& installer,
                           const std::optional<std::string>& saved,
                           const std::optional<std::string>& system);

// Owns the current interface language.
class MirzolLocaleController : public state::Notifier<MirzolLocale> {
 public:
  // The start-up language. Reads the installer's choice only while nothing is saved, and then
  // saves what it resolved (without waiting for the save).
  MirzolLocale build() override;
  // Switches at once and saves the value, even when it is already current; the future is the
  // store's save.
  state::Future<> set(MirzolLocale locale);
};

extern const state::NotifierProvider<MirzolLocaleController> mirzolLocaleProvider;

}  // namespace app::core
