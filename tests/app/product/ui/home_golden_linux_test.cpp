#include <gtest/gtest.h>

#include <string>

#include "tests/engine/golden_image.h"
#include "tools/snapshot/snapshot.h"

namespace tools::snapshot {
namespace {

// The whole home screen, shell included, as the snapshot tool renders it: a fixed display mode,
// 60 Hz frames and the bars 2 s into their motion.
TEST(HomeGolden, LanguagesThemesAndSizes) {
  struct Case {
    const char* name;
    const char* locale;
    const char* theme;
    int width, height;
  };
  const Case cases[] = {
      {"home_en_light", "en", "light", 1100, 760},        {"home_de_dark", "de", "dark", 1100, 760},
      {"home_ja_light", "ja", "light", 1100, 760},        {"home_ru_dark", "ru", "dark", 1100, 760},
      {"home_en_light_680x480", "en", "light", 680, 480},
  };
  for (const Case& c : cases) {
    SnapshotOptions options;
    options.width = c.width;
    options.height = c.height;
    options.locale = c.locale;
    options.theme = c.theme;
    options.display = std::optional<DisplayInfo>(DisplayInfo{1920, 1080, 60, {60, 75, 120, 144}});
    const engine::RenderedImage image = renderSnapshot(options);
    EXPECT_TRUE(
        engine::testing::matchesGolden(image, std::string(VELISTO_HOME_GOLDEN_DIR) + "/" + c.name));
  }
}

// The focus ring after Tab presses, in both themes: on an icon button of the header and on the
// outlined reset button.
TEST(HomeGolden, FocusRingAfterTab) {
  struct Case {
    const char* name;
    const char* theme;
    int tabs;
  };
  const Case cases[] = {
      {"home_en_light_focus_reset", "light", 4},
      {"home_en_dark_focus_language", "dark", 2},
  };
  for (const Case& c : cases) {
    SnapshotOptions options;
    options.locale = "en";
    options.theme = c.theme;
    options.tabs = c.tabs;
    options.display = std::optional<DisplayInfo>(DisplayInfo{1920, 1080, 60, {60, 75, 120, 144}});
    const engine::RenderedImage image = renderSnapshot(options);
    EXPECT_TRUE(
        engine::testing::matchesGolden(image, std::string(VELISTO_HOME_GOLDEN_DIR) + "/" + c.name));
  }
}

}  // namespace
}  // namespace tools::snapshot
