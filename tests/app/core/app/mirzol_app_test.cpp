/*
 * Checks that the application hands its language and theme to the views below it. A probe view
 * prints both as text, a container holds the chosen values, and a test changes them there, runs
 * frames and looks for the new text among what was drawn.
 */
#include "app/core/app/mirzol_app.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/app/mirzol_locale.h"
#include "app/core/ui/theme/theme_mode.h"
#include "tests/support/locale_scope.h"
#include "tests/ui/support/harness.h"
#include "ui/core/locale.h"
#include "ui/core/state_scope.h"
#include "ui/material/theme.h"
#include "ui/views/text.h"

namespace app::core {
namespace {

// Shows the application's language and brightness as text, so a test reads them off the frame.
ui::AnyView languageProbe(ui::BuildContext& context) {
  // The lookup may give null, so the probe then prints "none" and a missing language fails as a
  // wrong text.
  const ui::Locale* locale = ui::Locale::of(context);
  const bool dark = ui::Theme::of(context).brightness() == ui::Brightness::dark;
  return ui::Text((locale != nullptr ? locale->tag() : std::string("none")) +
                  (dark ? " dark" : " light"));
}

TEST(MirzolApp, EveryLanguageIsSupportedAndASwitchNeedsNoRestart) {
  testing::LocaleScope scope(MirzolLocale::en);
  ui::testing::Harness h;
  h.show(ui::StateScope(scope.container(), MirzolApp(&languageProbe)));
  EXPECT_NE(h.engine.drawnParagraph("en light"), nullptr);
  for (MirzolLocale locale : kMirzolLocales) {
    // The view was shown once before the loop; a frame alone must bring the new language, such as
    // "de light", to the screen.
    scope.select(locale);
    h.frame();
    const std::string expected = std::string(name(locale)) + " light";
    EXPECT_NE(h.engine.drawnParagraph(expected), nullptr) << expected;
  }
}

TEST(MirzolApp, ThemeModeChoosesTheDarkTheme) {
  testing::LocaleScope scope(MirzolLocale::de);
  ui::testing::Harness h;
  h.show(ui::StateScope(scope.container(), MirzolApp(&languageProbe)));
  scope.container().notifier(themeModeProvider).set(ui::ThemeMode::dark);
  h.advance(300'000);  // past the 200 ms blend
  EXPECT_NE(h.engine.drawnParagraph("de dark"), nullptr);
}

}  // namespace
}  // namespace app::core
