#include <gtest/gtest.h>

#include <string>

#include "app/core/services/settings/json_settings_service.h"
#include "state/task_runner.h"
#include "tests/app/core/services/settings/temporary_folder.h"

namespace mirzol {
namespace {

TEST(JsonSettingsServicePosix, JoinsTheFolderWithASlashAsPlainText) {
  testing::TemporaryFolder root;
  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
  const std::string folder = testing::utf8(root.path()) + "/./Velisto/";
  JsonSettingsService settings(folder, main, io);
  EXPECT_EQ(settings.filePath(), folder + "/settings.json");

  settings.setString("locale", "de");
  while (io.runUntilIdle() + main.runUntilIdle() > 0) {
  }
  EXPECT_EQ(testing::readBytes(root.path() / "Velisto" / "settings.json"),
            "{\n  \"locale\": \"de\"\n}");
}

}  // namespace
}  // namespace mirzol
