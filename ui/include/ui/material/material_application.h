#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/locale.h"
#include "ui/core/stateless_view.h"
#include "ui/material/theme_data.h"
#include "ui/material/theme_mode.h"

namespace ui {

struct MaterialApplicationOptions {
  std::string title = {};
  ThemeData theme = {};
  std::optional<ThemeData> darkTheme = {};
  ThemeMode themeMode = ThemeMode::system;
  // How long a change of theme blends from the old colours to the new ones.
  std::int64_t themeAnimationUs = 200'000;
  // The application's language; the first supported one when it is not supported.
  std::optional<Locale> locale = {};
  std::vector<Locale> supportedLocales = {};
  AnyView home = {};
};

// The root of a Material application: it picks the light or dark theme (following the
// platform's preference in system mode), scales its text by the platform's text size, blends
// theme changes, resolves the language, provides
// the toolkit's own texts in it, the text direction and the default text style, and puts the
// home view on an overlay for menus, dialogs and tooltips.
class MaterialApplication : public StatelessView {
 public:
  explicit MaterialApplication(MaterialApplicationOptions options) : options_(std::move(options)) {}
  const MaterialApplicationOptions& options() const { return options_; }
  AnyView build(BuildContext& context) const override;

  // The locale the application runs in, from the wanted one and the supported ones.
  static Locale resolveLocale(const std::optional<Locale>& wanted,
                              const std::vector<Locale>& supported);

 private:
  MaterialApplicationOptions options_;
};

}  // namespace ui
