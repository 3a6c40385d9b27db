/*
 * Sets up what the views below an application read from their context: locale, text direction,
 * translated strings, theme, default text style and an overlay around the home view. The nesting
 * order matters, because ThemeDefaults looks up the theme and so has to sit below AnimatedTheme.
 */
#include "ui/material/material_application.h"

#include "ui/core/inherited.h"
#include "ui/core/media.h"
#include "ui/core/text_direction.h"
#include "ui/material/animated_theme.h"
#include "ui/material/material_strings.h"
#include "ui/material/theme.h"
#include "ui/views/overlay.h"
#include "ui/views/text_style.h"

namespace ui {
namespace {

// The text style every text starts from: the theme's body style.
class ThemeDefaults : public StatelessView {
 public:
  explicit ThemeDefaults(AnyView child) : child_(std::move(child)) {}
  AnyView build(BuildContext& context) const override {
    const ThemeData& theme = Theme::of(context);
    return DefaultTextStyle(
        theme.textTheme.bodyMedium.merge({.color = theme.colorScheme.onSurface}), child_);
  }

 private:
  AnyView child_;
};

}  // namespace

// Tries an exact match first, then the first supported locale with the same language, so a wanted
// regional variant of pt can settle for another one. With an empty list the wanted locale is taken
// as it is, or English.
Locale MaterialApplication::resolveLocale(const std::optional<Locale>& wanted,
                                          const std::vector<Locale>& supported) {
  if (supported.empty())
    return wanted.value_or(Locale{"en"});
  if (wanted) {
    for (const Locale& l : supported) {
      if (l == *wanted)
        return l;
    }
    for (const Locale& l : supported) {
      if (l.languageCode == wanted->languageCode)
        return l;
    }
  }
  // Reached when nothing was wanted or nothing matched, so the order of the supported list picks
  // the fallback.
  return supported.front();
}

AnyView MaterialApplication::build(BuildContext& context) const {
  const MediaData& media = MediaData::of(context);
  const bool dark =
      options_.themeMode == ThemeMode::dark ||
      (options_.themeMode == ThemeMode::system && media.platformBrightness == Brightness::dark);
  // Dark mode without a dark theme falls back to the normal theme.
  const ThemeData theme = (dark && options_.darkTheme ? *options_.darkTheme : options_.theme)
                              .withTextScale(media.textScale);
  const Locale locale = resolveLocale(options_.locale, options_.supportedLocales);
  return Inherited<Locale>(
      locale, Inherited<TextDirection>(TextDirection::ltr,
                                       Inherited<MaterialStrings>(
                                           MaterialStrings::forLanguage(locale.languageCode),
                                           AnimatedTheme(theme, options_.themeAnimationUs,
                                                         ThemeDefaults(Overlay(options_.home))))));
}

}  // namespace ui
