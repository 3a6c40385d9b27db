/*
 * Checks how the theme mode is restored from the settings, changed by its controller and saved
 * again. The tests run against an in-memory store placed in a state container, and look at three
 * things: the mode read back, the number of change notifications and the log of saves. The store
 * has to be filled before the first read, because the mode is taken from it once and then kept by
 * the container.
 */
#include "app/core/ui/theme/theme_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/app_providers.h"
#include "tests/support/fake_settings.h"

namespace app::core {
namespace {

using testing::FakeSettings;
using testing::Saves;
using ui::ThemeMode;

class ThemeModeTest : public ::testing::Test {
 protected:
  // Built on first use, which leaves a test time to put a saved mode into the settings before
  // anything reads it.
  state::Container& container() {
    if (!container_) {
      container_ = std::make_unique<state::Container>(
          std::vector<state::Override>{settingsServiceProvider.overrideWithValue(settings_)});
    }
    return *container_;
  }
  ThemeMode current() { return container().read(themeModeProvider); }
  ThemeModeController& controller() { return container().notifier(themeModeProvider); }

  // Declared before the settings, which keep a pointer to it. Members are destroyed in reverse
  // order, so the container goes first, then the store, then the runner.
  state::ManualTaskRunner runner_;
  std::shared_ptr<FakeSettings> settings_ = std::make_shared<FakeSettings>(runner_);
  FakeSettings& settings = *settings_;

 private:
  std::unique_ptr<state::Container> container_;
};

TEST_F(ThemeModeTest, OnlyTheExactNamesLightAndDarkAreRestored) {
  struct Case {
    std::optional<std::string> saved;
    ThemeMode expected;
  };
  const Case kCases[] = {
      {"light", ThemeMode::light},           {"dark", ThemeMode::dark},
      {"system", ThemeMode::system},         {std::nullopt, ThemeMode::system},
      {"Dark", ThemeMode::system},           {"DARK", ThemeMode::system},
      {"Light", ThemeMode::system},          {" dark", ThemeMode::system},
      {"dark ", ThemeMode::system},          {"", ThemeMode::system},
      {"ThemeMode.dark", ThemeMode::system}, {"night", ThemeMode::system},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.saved ? "\"" + *c.saved + "\"" : "nothing saved");
    // The rows need their own store and container, since a container that has read the mode once
    // would go on returning it for the next row.
    state::ManualTaskRunner runner;
    auto store = std::make_shared<FakeSettings>(runner);
    // Without a saved value the key stays absent, which is a different case from the empty string
    // further down the table.
    if (c.saved)
      store->values["themeMode"] = *c.saved;
    state::Container scope({settingsServiceProvider.overrideWithValue(store)});
    EXPECT_EQ(scope.read(themeModeProvider), c.expected);
    EXPECT_TRUE(store->saves.empty()) << "reading never writes";
  }
}

TEST_F(ThemeModeTest, SetSwitchesAtOnceAndSavesEvenAnUnchangedMode) {
  settings.values["themeMode"] = "dark";
  int changes = 0;
  // The subscription is kept in a variable so that it lasts for the whole test.
  const auto subscription = container().listen(themeModeProvider, [&] { ++changes; });
  ASSERT_EQ(current(), ThemeMode::dark);

  auto saved = controller().set(ThemeMode::light);
  EXPECT_EQ(current(), ThemeMode::light) << "before the save completes";
  EXPECT_EQ(changes, 1);
  controller().set(ThemeMode::light);
  EXPECT_EQ(changes, 1) << "an unchanged mode rebuilds nothing";
  controller().set(ThemeMode::system);

  // Three calls leave three entries although the second one changed no mode: saving does not
  // depend on whether watchers are told.
  EXPECT_EQ(settings.saves,
            (Saves{{"themeMode", "light"}, {"themeMode", "light"}, {"themeMode", "system"}}));
  EXPECT_EQ(settings.values["themeMode"], "system");
  // The future is checked only after the runner has worked off its queue; the mode itself was
  // already visible before that.
  runner_.runUntilIdle();
  EXPECT_TRUE(saved.isDone());
}

TEST_F(ThemeModeTest, ToggleCyclesSystemLightDarkAndSavesEachStep) {
  ASSERT_EQ(current(), ThemeMode::system);
  EXPECT_TRUE(settings.saves.empty()) << "nothing written before the first press";
  // The fourth step repeats the first and shows that the cycle closes after system.
  const ThemeMode kCycle[] = {ThemeMode::light, ThemeMode::dark, ThemeMode::system,
                              ThemeMode::light};
  Saves expected;
  for (const ThemeMode mode : kCycle) {
    controller().toggle();
    EXPECT_EQ(current(), mode);
    expected.emplace_back("themeMode", std::string(ui::name(mode)));
  }
  EXPECT_EQ(settings.saves, expected);
}

TEST_F(ThemeModeTest, TheSavedModeIsReadOnlyOnce) {
  settings.values["themeMode"] = "dark";
  ASSERT_EQ(current(), ThemeMode::dark);
  settings.values["themeMode"] = "light";
  EXPECT_EQ(current(), ThemeMode::dark);
}

}  // namespace
}  // namespace app::core
