#include <gtest/gtest.h>

#include <string>

#include "tests/engine/golden_image.h"
#include "tools/snapshot/snapshot.h"

namespace tools::snapshot {
namespace {

// The whole home screen, shell included, as the snapshot tool renders it: a fixed display mode,
// 60 Hz frames and the bars 2 s into their motion; the last two after Tab presses, so that the
// focus ring shows on an icon button of the header and on the outlined reset button.
TEST(HomeGolden, LanguagesThemesSizesAndTheFocusRing) {
  struct Case {
    const char* name;
    const char* locale;
    const char* theme;
    int width = 1100, height = 760;
    int tabs = 0;
  };
  const Case cases[] = {
      {"home_en_light", "en", "light"},
      {"home_de_dark", "de", "dark"},
      {"home_ja_light", "ja", "light"},
      {"home_ru_dark", "ru", "dark"},
      {"home_en_light_680x480", "en", "light", 680, 480},
      {"home_en_light_focus_reset", "en", "light", 1100, 760, 4},
      {"home_en_dark_focus_language", "en", "dark", 1100, 760, 2},
  };
  for (const Case& c : cases) {
    SnapshotOptions options;
    options.width = c.width;
    options.height = c.height;
    options.locale = c.locale;
    options.theme = c.theme;
    options.tabs = c.tabs;
    options.display = std::optional<DisplayInfo>(DisplayInfo{1920, 1080, 60, {60, 75, 120, 144}});
    const engine::RenderedImage image = renderSnapshot(options);
    EXPECT_TRUE(
        engine::testing::matchesGolden(image, std::string(VELISTO_HOME_GOLDEN_DIR) + "/" + c.name))
        << c.name;
  }
}

}  // namespace
}  // namespace tools::snapshot
