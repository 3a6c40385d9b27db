#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/engine/support/golden_image.h"
#include "tools/snapshot/snapshot.h"

namespace tools::snapshot {
namespace {

// The whole home screen, shell included, as the snapshot tool renders it: a fixed display mode,
// 60 Hz frames timed by the display and the bars 2 s into their motion; two after Tab presses, so
// that the focus ring shows on an icon button of the header and on the outlined reset button;
// four at 143.856 Hz, with and without dropped frames; one with the exact rates 59.94 Hz and
// 60 Hz; Korean, whose lines break between words; three from a frame log of ten seconds of a
// 143.856 Hz display, every frame shown one refresh after the one before, so the measured rate
// and its verdict show.
TEST(HomeGolden, LanguagesThemesSizesAndTheFocusRing) {
  struct Case {
    const char* name;
    const char* locale;
    const char* theme;
    int width = 1100, height = 760;
    int tabs = 0;
    // A 143.856 Hz display, clean or dropping one frame in twenty, in place of the 60 Hz one.
    bool fast = false;
    bool drops = false;
    // XRandR's exact rates, 59.94 Hz (current) and 60 Hz at one resolution.
    bool ntsc = false;
    bool log = false;
  };
  const Case cases[] = {
      {"home_en_light", "en", "light"},
      {"home_de_dark", "de", "dark"},
      {"home_ja_light", "ja", "light"},
      {"home_ru_dark", "ru", "dark"},
      {"home_en_light_680x480", "en", "light", 680, 480},
      {"home_en_light_focus_reset", "en", "light", 1100, 760, 4},
      {"home_en_dark_focus_language", "en", "dark", 1100, 760, 2},
      {"home_en_light_144", "en", "light", 1100, 760, 0, true},
      {"home_en_dark_144", "en", "dark", 1100, 760, 0, true},
      {"home_en_light_144_drops", "en", "light", 1100, 760, 0, true, true},
      {"home_en_dark_144_drops", "en", "dark", 1100, 760, 0, true, true},
      {"home_en_light_5994", "en", "light", 1100, 760, 0, false, false, true},
      {"home_ko_light", "ko", "light"},
      {"home_en_light_log", "en", "light", 1100, 760, 0, false, false, false, true},
      {"home_de_dark_log", "de", "dark", 1100, 760, 0, false, false, false, true},
      {"home_ja_light_log", "ja", "light", 1100, 760, 0, false, false, false, true},
  };
  for (const Case& c : cases) {
    SnapshotOptions options;
    options.width = c.width;
    options.height = c.height;
    options.locale = c.locale;
    options.theme = c.theme;
    options.tabs = c.tabs;
    options.display = std::optional<DisplayInfo>(DisplayInfo{1920, 1080, 60, {60, 75, 120, 144}});
    if (c.fast) {
      DisplayInfo fast{2560, 1440, 144, {60, 120, 144}};
      fast.exactRate = app::product::RefreshRational{143'856, 1'000};
      options.display = std::optional<DisplayInfo>(fast);
      options.intervalsMs.assign(20, 6.951);
      if (c.drops)
        options.intervalsMs.back() = 13.902;
    }
    if (c.ntsc) {
      DisplayInfo ntsc{1920, 1080, 60, {60}};
      ntsc.exactRate = app::product::RefreshRational{60'000, 1'001};
      ntsc.exactRates = {*ntsc.exactRate, {60, 1}};
      options.display = std::optional<DisplayInfo>(ntsc);
    }
    if (c.log) {
      DisplayInfo fast{2560, 1440, 144, {60, 120, 144}};
      fast.exactRate = app::product::RefreshRational{143'856, 1'000};
      options.display = std::optional<DisplayInfo>(fast);
      for (int i = 0; i <= 1440; ++i)
        options.timestamps.push_back(
            {1'000'000 + std::llround(i * 1e6 / 143.856), i == 0 ? 0u : 1u, "display"});
      options.timing = "display";
    }
    const engine::RenderedImage image = renderSnapshot(options);
    EXPECT_TRUE(
        engine::testing::matchesGolden(image, std::string(VELISTO_HOME_GOLDEN_DIR) + "/" + c.name))
        << c.name;
  }
}

}  // namespace
}  // namespace tools::snapshot
