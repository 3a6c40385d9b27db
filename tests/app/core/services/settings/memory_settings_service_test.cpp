/*
 * Checks that the in-memory store answers reads straight after a set, before its task runner has
 * run, and that the future of a save completes without error once the runner is drained.
 */
#include "app/core/services/settings/memory_settings_service.h"

#include <gtest/gtest.h>

#include "state/task_runner.h"

namespace app::core {
namespace {

TEST(MemorySettingsService, KeepsValuesForTheRunAndSaysTheyAreNotKeptBeyondIt) {
  state::ManualTaskRunner main;
  MemorySettingsService settings(main);
  EXPECT_FALSE(settings.persists());
  EXPECT_EQ(settings.getString("locale"), std::nullopt);

  auto saved = settings.setString("locale", "de");
  settings.setString("themeMode", "dark");
  settings.setString("locale", "ja");
  EXPECT_EQ(settings.getString("locale"), "ja");
  EXPECT_EQ(settings.getString("themeMode"), "dark");
  main.runUntilIdle();
  // The first save succeeds even though "ja" has since replaced its value.
  ASSERT_TRUE(saved.isDone());
  EXPECT_FALSE(saved.hasError());
}

}  // namespace
}  // namespace app::core
