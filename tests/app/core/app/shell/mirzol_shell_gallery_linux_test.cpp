// Renders the shell around an empty page with the engine's Cairo backend into PNG files to look
// at, and checks a few pixels. The files go to $VELISTO_GALLERY_DIR, or to shell_gallery beside
// the test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/app/shell/mirzol_about_box.h"
#include "app/core/app/shell/mirzol_shell.h"
#include "app/core/app/shell/url_opener.h"
#include "app/core/app/shell_strings.h"
#include "app/core/ui/theme/mirzol_theme.h"
#include "engine/headless_engine.h"
#include "engine/src/system/executable_folder.h"
#include "tests/app/core/app/shell/shell_scene.h"
#include "tests/engine/support/pixel_difference.h"
#include "ui/core/runner.h"
#include "ui/core/state_scope.h"
#include "ui/views/builder.h"

namespace app::core {
namespace {

constexpr int kWidth = 1100;
constexpr int kHeight = 760;

// Colour distance, channel by channel, alpha aside.
int distance(std::uint32_t a, std::uint32_t b) {
  return engine::testing::channelDifference(a, b, 3);
}

// Each render() builds its own tasks, settings, container and runner, while the engine, the output
// folder and the clock belong to the fixture and carry over between the renders of one test.
class ShellGallery : public ::testing::Test {
 protected:
  ShellGallery() : engine_(engine::executableFolder() + "/data/assets") {
    const char* dir = std::getenv("VELISTO_GALLERY_DIR");
    // An empty variable counts as unset, so both cases fall back to the folder beside the test
    // binary.
    folder_ = dir != nullptr && *dir != '\0' ? dir : engine::executableFolder() + "/shell_gallery";
    std::filesystem::create_directories(folder_);
  }

  // `opened` runs after the first frames, with a build context inside the page.
  engine::RenderedImage render(const std::string& themeMode, const std::string& file,
                               const std::string& locale = "en",
                               std::function<void(ui::BuildContext&)> opened = nullptr) {
    // Declared first and so destroyed last: the runner goes before the container, and the
    // container before the settings and this task queue. This method never drains the queue.
    state::ManualTaskRunner tasks;
    auto settings = std::make_shared<testing::FakeSettings>(tasks);
    settings->values = {{"themeMode", themeMode}, {"locale", locale}};
    // The overrides keep the machine out of the picture. All three locale sources answer nothing,
    // which leaves the saved locale to decide, and the opener ignores its address, so no browser
    // can start.
    state::Container container({
        appSpecProvider.overrideWithValue(testing::shellTestSpec()),
        settingsServiceProvider.overrideWithValue(settings),
        localeSourcesProvider.overrideWithValue(
            LocaleSources{[] { return std::optional<std::string>(); },
                          [] { return std::optional<std::string>(); },
                          [](const std::string&) { return std::optional<std::string>(); }}),
        urlOpenerProvider.overrideWithValue([](const std::string&) {}),
    });
    ui::Runner runner(engine_.services());
    runner.metricsChanged(kWidth, kHeight, 1);
    // Filled in when the Builder runs and overwritten if it runs again, so it is null until the
    // page has been built. That must have happened before `opened` is handed the context.
    ui::BuildContext* page = nullptr;
    runner.setRoot(ui::StateScope(
        container, testing::shellRoot(MirzolShell(ui::Builder([&page](ui::BuildContext& context) {
          page = &context;
          return ui::AnyView(ui::SizedBox(std::nullopt, std::nullopt));
        })))));
    // The clock is advanced before each frame: the first render of a test gets 1,016,667, then
    // 1,033,334 and 1,050,001. A second render goes on from there with 1,066,668, so time never
    // runs backwards within a test.
    for (int i = 0; i < 3; ++i)
      runner.beginFrame(now_ += 16'667);
    if (opened) {
      // Called between frames; what it opens needs the further frames below to be built and drawn.
      opened(*page);
      for (int i = 0; i < 3; ++i)
        runner.beginFrame(now_ += 16'667);
    }
    engine::RenderOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.background = 0xFFFFFFFFu;
    // The same display list is rendered twice, once into the PNG for people to look at and once
    // into memory for the pixel checks. Both happen before the runner is shut down.
    engine_.renderPng(runner.displayList(), options, folder_ + "/" + file + ".png");
    engine::RenderedImage image = engine_.render(runner.displayList(), options);
    runner.shutdown();
    return image;
  }

  engine::HeadlessEngine engine_;
  std::string folder_;
  std::int64_t now_ = 1'000'000;
};

TEST_F(ShellGallery, EmptyPageInLightAndDark) {
  struct Case {
    const char* mode;
    ui::ThemeData theme;
  };
  const Case kCases[] = {{"light", MirzolTheme::light()}, {"dark", MirzolTheme::dark()}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    const engine::RenderedImage image = render(c.mode, std::string("shell_") + c.mode);
    const ui::ColorScheme& colors = c.theme.colorScheme;
    // Each probe sits where no text or icon is expected, so a tolerance of 2 is enough. The middle
    // of the page is (550, 380).
    EXPECT_LE(distance(image.pixel(2, 2), colors.surface), 2) << "header bar";
    EXPECT_LE(distance(image.pixel(kWidth / 2, kHeight / 2), colors.surfaceContainerLowest), 2)
        << "page";
    EXPECT_LE(distance(image.pixel(kWidth - 4, kHeight - 4), colors.surfaceContainerLowest), 2)
        << "footer";
    // The badge's upper left is close to primary, its lower right close to tertiary.
    const int badgeTop = (64 - 26) / 2;
    // badgeTop is (64 - 26) / 2 = 19, so the badge covers x 16 to 42 and y 19 to 45. The probes at
    // (22, 23) and (36, 41) lie inside the gradient, already some way from its pure end colours,
    // hence the wide tolerance of 40.
    EXPECT_LE(distance(image.pixel(16 + 6, badgeTop + 4), colors.primary), 40) << "badge start";
    EXPECT_LE(distance(image.pixel(16 + 20, badgeTop + 22), colors.tertiary), 40) << "badge end";
  }
}

TEST_F(ShellGallery, AboutBoxInGerman) {
  const engine::RenderedImage image =
      render("dark", "shell_about_de", "de", [](ui::BuildContext& page) {
        // The box gets its German strings directly, while the "de" given to render() sets the
        // shell behind it. The year is a constant, so the picture does not change with the clock.
        showMirzolAboutBox(
            page, testing::shellTestSpec(), mirzolShellStringsFor(MirzolLocale::de),
            [](const std::string&) {}, 2026);
      });
  const ui::ColorScheme colors = MirzolTheme::dark().colorScheme;
  // The point (740, 300) must lie inside the box and clear of its text; a change to the layout of
  // the box may mean moving it.
  EXPECT_LE(distance(image.pixel(kWidth / 2 + 190, kHeight / 2 - 80), colors.surfaceContainerHigh),
            2)
      << "the box";
}

}  // namespace
}  // namespace app::core
