/*
 * Holds tables of raw desktop values and the engine settings they must turn into: brightness,
 * contrast, text scale and locale. Inputs go in as arguments, null or nullopt standing for a value
 * that is not set, so the expected results do not depend on the machine's own settings. Rows are
 * checked with EXPECT, so a failing row does not stop those after it.
 */
#include "engine/src/system/system_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/app_abi.h"

namespace engine {
namespace {

TEST(SystemSettings, DarkOnlyWhenTheGtkThemeNamesTheDarkVariant) {
  struct Case {
    const char* theme;
    uint32_t brightness;
  };
  // The name must end in ":dark". "Adwaita-dark" lacks the colon and "Adwaita:dark:extra" goes on
  // after it, so both stay light.
  const Case kCases[] = {
      {nullptr, VL_BRIGHTNESS_LIGHT},        {"", VL_BRIGHTNESS_LIGHT},
      {"Adwaita", VL_BRIGHTNESS_LIGHT},      {"Adwaita:dark", VL_BRIGHTNESS_DARK},
      {"Adwaita-dark", VL_BRIGHTNESS_LIGHT}, {"Adwaita:dark:extra", VL_BRIGHTNESS_LIGHT},
      {":dark", VL_BRIGHTNESS_DARK},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(brightnessFromGtkTheme(c.theme), c.brightness) << (c.theme ? c.theme : "(unset)");
}

TEST(SystemSettings, DesktopColorSchemeDecidesAndTheGtkThemeIsTheFallback) {
  struct Case {
    std::optional<uint32_t> colorScheme;
    const char* theme;
    uint32_t brightness;
    const char* why;
  };
  // 1 and 2 win over the theme; 0, 3 and nullopt leave the choice to it, so each of them gives
  // dark with "Adwaita:dark".
  const Case kCases[] = {
      {1u, nullptr, VL_BRIGHTNESS_DARK, "prefer dark"},
      {1u, "Adwaita", VL_BRIGHTNESS_DARK, "prefer dark over a light GTK theme"},
      {2u, nullptr, VL_BRIGHTNESS_LIGHT, "prefer light"},
      {2u, "Adwaita:dark", VL_BRIGHTNESS_LIGHT, "prefer light over a dark GTK theme"},
      {0u, "Adwaita:dark", VL_BRIGHTNESS_DARK, "no preference: the GTK theme"},
      {0u, nullptr, VL_BRIGHTNESS_LIGHT, "no preference, no GTK theme"},
      {std::nullopt, "Adwaita:dark", VL_BRIGHTNESS_DARK, "no portal: the GTK theme"},
      {std::nullopt, "Adwaita", VL_BRIGHTNESS_LIGHT, "no portal, light GTK theme"},
      {3u, "Adwaita:dark", VL_BRIGHTNESS_DARK, "an unknown value counts as none"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(brightnessFromColorScheme(c.colorScheme, c.theme), c.brightness) << c.why;
}

TEST(SystemSettings, DesktopContrastOrAHighContrastGtkThemeAsksForHighContrast) {
  struct Case {
    std::optional<uint32_t> contrast;
    const char* theme;
    int high;
    const char* why;
  };
  // A portal value of 0 is no veto: with "HighContrast" as the theme the result is still 1.
  const Case kCases[] = {
      {1u, nullptr, 1, "the portal asks for high contrast"},
      {1u, "Adwaita", 1, "the portal over an ordinary GTK theme"},
      {0u, nullptr, 0, "no preference, no GTK theme"},
      {0u, "HighContrast", 1, "no preference: the GTK theme decides"},
      {std::nullopt, "HighContrastInverse", 1, "no portal: the inverse theme is one too"},
      {std::nullopt, "highcontrast:dark", 1, "the name in any case, with a variant"},
      {std::nullopt, "Adwaita:dark", 0, "a dark theme is not a contrast theme"},
      {std::nullopt, "", 0, "an empty GTK theme"},
      {2u, nullptr, 0, "an unknown value counts as none"},
  };
  for (const Case& c : kCases) {
    const VlContrast contrast = contrastFromPortal(c.contrast, c.theme);
    EXPECT_EQ(contrast.high, c.high) << c.why;
    // Holds for the rows with high set too, so high alone must not be read as a promise of
    // colours.
    EXPECT_EQ(contrast.hasColors, 0) << c.why << ": the desktop gives no colours";
  }
}

TEST(SystemSettings, TextSizeIsClampedToTheRangeWindowsOffers) {
  struct Case {
    std::optional<uint32_t> percent;
    float factor;
    const char* why;
  };
  // Percent is held to 100..225 and divided by 100: 226 becomes 225, then 2.25. The last row needs
  // an unsigned comparison, since 0xFFFFFFFF read as a signed int is -1 and would end at 1.0.
  const Case kCases[] = {
      {std::nullopt, 1.0f, "no value: normal text"},
      {100u, 1.0f, "the default"},
      {150u, 1.5f, "a step of the slider"},
      {225u, 2.25f, "the largest"},
      {99u, 1.0f, "below the range"},
      {0u, 1.0f, "zero"},
      {226u, 2.25f, "above the range"},
      {0xFFFFFFFFu, 2.25f, "a value far out"},
  };
  for (const Case& c : kCases)
    EXPECT_FLOAT_EQ(textScaleFromPercent(c.percent), c.factor) << c.why;
}

TEST(SystemSettings, LocaleIsTheFirstRealOneWithoutEncodingOrModifier) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // The order is lcAll, lcMessages, lang; null, empty, "C" and "POSIX" are passed over, "C" also
  // with an encoding. {"C.UTF-8", nullptr, "ko_KR.eucKR"} skips the first two, then cuts at the
  // dot to "ko_KR".
  const Case kCases[] = {
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
      {nullptr, "pt_BR.UTF-8", "de_DE.UTF-8", "pt_BR"},
      {"ja_JP.UTF-8", "pt_BR", "de_DE", "ja_JP"},
      {"C", "POSIX", "sv_SE", "sv_SE"},
      {"C.UTF-8", nullptr, "ko_KR.eucKR", "ko_KR"},
      {"", "", "tr_TR", "tr_TR"},
      {nullptr, nullptr, "sr_RS@latin", "sr_RS"},
      {nullptr, nullptr, "de_DE.UTF-8@euro", "de_DE"},
      {nullptr, nullptr, "C", ""},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(localeFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lang ? c.lang : "(unset)");
}

}  // namespace
}  // namespace engine
