/*
 * Turns container state into the application's root view: the spec, language and theme mode are
 * watched, the contrast comes from the surrounding media data, and all of them feed one
 * application view around the stored home builder.
 */
#include "app/core/app/mirzol_app.h"

#include <string>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/app/mirzol_locale.h"
#include "app/core/ui/theme/mirzol_theme.h"
#include "app/core/ui/theme/theme_mode.h"
#include "ui/core/media.h"
#include "ui/material/material_application.h"
#include "ui/views/builder.h"

namespace app::core {

ui::AnyView MirzolApp::build(ui::BuildContext& context) const {
  const AppSpec& spec = context.watch(appSpecProvider);
  const MirzolLocale locale = context.watch(mirzolLocaleProvider);
  const ui::ThemeMode mode = context.watch(themeModeProvider);
  const ui::Contrast& contrast = ui::MediaData::of(context).contrast;

  // Built from the same table and the same name() as the current locale below, so the chosen
  // language is in this list.
  std::vector<ui::Locale> supported;
  supported.reserve(kMirzolLocales.size());
  for (MirzolLocale l : kMirzolLocales)
    supported.push_back(ui::Locale{std::string(name(l))});

  // Both themes are passed on each build and the mode goes along separately. `home_` is copied,
  // not moved, because build is const and can run again.
  return ui::MaterialApplication({
      .title = spec.name,
      .theme = MirzolTheme::forContrast(ui::Brightness::light, contrast),
      .darkTheme = MirzolTheme::forContrast(ui::Brightness::dark, contrast),
      .themeMode = mode,
      .themeAnimationUs = 200'000,
      .locale = ui::Locale{std::string(name(locale))},
      .supportedLocales = std::move(supported),
      .home = ui::Builder(home_),
  });
}

}  // namespace app::core
