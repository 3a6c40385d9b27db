/*
 * Compares the app's themes with the scheme made from one seed, with fixed component settings and
 * with a sample set of system contrast colours. Light and dark share a table, so both go through
 * the same checks. The contrast tests go from the choice forContrast makes down to the single
 * colour roles, and the last one measures graph marks against their ground with the two helpers
 * for luminance and ratio. The tests share only constants, so they can run in any order.
 */
#include "app/core/ui/theme/mirzol_theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/core/color.h"
#include "ui/theme/color_scheme.h"

namespace app::core {
namespace {

struct Case {
  const char* name;
  ui::ThemeData theme;
  ui::Brightness brightness;
};

// Built before any test starts, so light() and dark() must not rely on another file's globals that
// need code to initialise them: the order between files is not fixed.
const Case kThemes[] = {
    {"light", MirzolTheme::light(), ui::Brightness::light},
    {"dark", MirzolTheme::dark(), ui::Brightness::dark},
};

TEST(MirzolTheme, SchemeComesFromTheSeedInTheThemesBrightness) {
  // Pins the literal value, and the scheme below is compared with the literal too, so changing the
  // constant alone fails here.
  EXPECT_EQ(MirzolTheme::kSeedColor, 0xFF3D5AFEu);
  for (const Case& c : kThemes) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.theme.colorScheme, ui::ColorScheme::fromSeed(0xFF3D5AFEu, c.brightness));
    EXPECT_EQ(c.theme.brightness(), c.brightness);
    EXPECT_TRUE(c.theme.useMaterial3);
  }
  // The comparisons above would still pass if fromSeed ignored the brightness when it picks
  // colours; this one would not.
  EXPECT_NE(MirzolTheme::light().colorScheme.primary, MirzolTheme::dark().colorScheme.primary);
}

TEST(MirzolTheme, ComponentSettingsAreTheSameInLightAndDark) {
  for (const Case& c : kThemes) {
    SCOPED_TRACE(c.name);
    const ui::ThemeData& t = c.theme;
    const ui::ColorScheme& s = t.colorScheme;
    EXPECT_EQ(t.pageBackground, s.surfaceContainerLowest);
    EXPECT_EQ(t.headerBar.background, s.surface);
    EXPECT_EQ(t.headerBar.scrolledUnderElevation, 1.0f);
    EXPECT_EQ(t.card.color, s.surfaceContainerLow);
    EXPECT_EQ(t.card.elevation, 0.0f);
    EXPECT_EQ(t.card.radius, 12.0f);
    ASSERT_TRUE(t.card.border.has_value());
    EXPECT_EQ(t.card.border->width, 1.0f);
    EXPECT_EQ(t.card.border->color, ui::withOpacity(s.outlineVariant, 0.5f));
    // Half of 255 is 127.5, which a byte cannot hold, so the tolerance of 0.5 accepts both 127 and
    // 128. The shift brings alpha, the top byte, down.
    EXPECT_NEAR(static_cast<double>(t.card.border->color >> 24), 127.5, 0.5) << "half opacity";
    EXPECT_EQ(t.divider.space, 1.0f);
    EXPECT_TRUE(t.input.dense);
    EXPECT_TRUE(t.input.outlined);
    EXPECT_EQ(t.input.radius, 10.0f);
    EXPECT_EQ(t.filledButton.radius, 10.0f);
    EXPECT_EQ(t.outlinedButton.radius, 10.0f);
    EXPECT_EQ(t.textButton.radius, 10.0f);
  }
}

// Relative luminance as WCAG uses it, from 0 for black to 1 for white; alpha is ignored. Channels
// are made linear before weighting: in 0xFF808080 each is 128 / 255 = 0.502 and becomes about
// 0.216, which is also the result, as the weights add up to 1.
double luminance(ui::Color argb) {
  const auto linear = [](ui::Color channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) +
         0.0722 * linear(argb & 0xFF);
}

// The lighter colour goes on top, so the order of the arguments does not matter and the ratio is
// at least 1. The added 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
double contrastRatio(ui::Color a, ui::Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Windows' "Night sky" contrast theme.
const ui::SystemColors kNightSky{.window = 0xFF000000,
                                 .windowText = 0xFFFFFFFF,
                                 .highlight = 0xFFD6B4FD,
                                 .highlightText = 0xFF2B2B2B,
                                 .buttonFace = 0xFF000000,
                                 .grayText = 0xFFA6A6A6,
                                 .hotLight = 0xFF8080FF};

TEST(MirzolTheme, ContrastSettingPicksTheStandardTheSeedsHighOrTheSystemsColours) {
  EXPECT_EQ(MirzolTheme::forContrast(ui::Brightness::light, {}), MirzolTheme::light());
  EXPECT_EQ(MirzolTheme::forContrast(ui::Brightness::dark, {}), MirzolTheme::dark());
  for (const ui::Brightness b : {ui::Brightness::light, ui::Brightness::dark}) {
    const ui::ThemeData high = MirzolTheme::forContrast(b, {.high = true});
    EXPECT_EQ(high, MirzolTheme::highContrast(b));
    EXPECT_EQ(high.colorScheme, ui::ColorScheme::fromSeed(MirzolTheme::kSeedColor, b, 1.0));
    EXPECT_TRUE(high.highContrast);
    // The system's colours leave the theme mode nothing to choose.
    EXPECT_EQ(MirzolTheme::forContrast(b, {.high = true, .colors = kNightSky}),
              MirzolTheme::systemColors(kNightSky));
  }
  // Colours without the flag are no contrast theme.
  EXPECT_EQ(MirzolTheme::forContrast(ui::Brightness::light, {.colors = kNightSky}),
            MirzolTheme::light());
}

TEST(MirzolTheme, SystemColoursTakeEveryRoleTheScreensRead) {
  const ui::ThemeData t = MirzolTheme::systemColors(kNightSky);
  const ui::ColorScheme& s = t.colorScheme;
  EXPECT_EQ(s.brightness, ui::Brightness::dark) << "a black window is a dark theme";
  EXPECT_TRUE(t.highContrast);
  struct Role {
    const char* name;
    ui::Color got;
    ui::Color want;
  };
  // The body text's colour is optional: value_or(0) turns a missing one into 0, which is not the
  // expected white, so that row fails by name.
  const Role kRoles[] = {
      {"page", t.pageBackground, kNightSky.window},
      {"header bar", t.headerBar.background, kNightSky.window},
      {"surface", s.surface, kNightSky.window},
      {"surface-container-lowest", s.surfaceContainerLowest, kNightSky.window},
      {"surface-container-low", s.surfaceContainerLow, kNightSky.window},
      {"surface-container-high (dialogs)", s.surfaceContainerHigh, kNightSky.window},
      {"surface-container-highest (chips)", s.surfaceContainerHighest, kNightSky.buttonFace},
      {"on-surface", s.onSurface, kNightSky.windowText},
      {"on-surface-variant", s.onSurfaceVariant, kNightSky.windowText},
      {"primary (current, selected)", s.primary, kNightSky.highlight},
      {"on-primary", s.onPrimary, kNightSky.highlightText},
      {"secondary (the focus ring)", s.secondary, kNightSky.windowText},
      {"error (late marks)", s.error, kNightSky.windowText},
      {"outline (own marks, muted text)", s.outline, kNightSky.grayText},
      {"inverse surface (tooltips)", s.inverseSurface, kNightSky.windowText},
      {"inverse on-surface", s.inverseOnSurface, kNightSky.window},
      {"body text", t.textTheme.bodyMedium.color.value_or(0), kNightSky.windowText},
      {"links", t.link, kNightSky.hotLight},
  };
  for (const Role& r : kRoles)
    EXPECT_EQ(r.got, r.want) << r.name;
  ASSERT_TRUE(t.card.border.has_value());
  EXPECT_EQ(t.card.border->color, kNightSky.windowText) << "cards keep a solid edge";
  ASSERT_TRUE(t.contrastBorder().has_value());
  EXPECT_EQ(t.contrastBorder()->color, kNightSky.windowText);
  // The component settings stay.
  EXPECT_EQ(t.card.radius, 12.0f);
  EXPECT_EQ(t.textButton.radius, 10.0f);
}

TEST(MirzolTheme, GraphMarksStayApartInEveryHighContrastTheme) {
  struct HighCase {
    const char* name;
    ui::ThemeData theme;
  };
  const HighCase kCases[] = {
      {"seed at high contrast, light", MirzolTheme::highContrast(ui::Brightness::light)},
      {"seed at high contrast, dark", MirzolTheme::highContrast(ui::Brightness::dark)},
      {"Night sky", MirzolTheme::systemColors(kNightSky)},
  };
  for (const HighCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ui::ColorScheme& s = c.theme.colorScheme;
    // A frame's mark, a late one and one the program made long: three colours, each seen on the
    // graph's ground.
    EXPECT_NE(s.primary, s.error);
    EXPECT_NE(s.error, s.outline);
    EXPECT_NE(s.primary, s.outline);
    // 3.0 is the WCAG minimum for graphics. Night sky's outline, 0xFFA6A6A6, has a luminance of
    // about 0.381, and on black (0.381 + 0.05) / 0.05 is about 8.6. A good ratio to the ground
    // does not keep marks apart from one another, hence the comparisons above.
    for (const ui::Color mark : {s.primary, s.error, s.outline})
      EXPECT_GE(contrastRatio(mark, s.surfaceContainerLow), 3.0) << std::hex << mark;
  }
  EXPECT_FALSE(MirzolTheme::light().highContrast);
  EXPECT_FALSE(MirzolTheme::light().contrastBorder().has_value());
}

}  // namespace
}  // namespace app::core
