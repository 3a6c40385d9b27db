#include "plugins/window_manager/window_manager_plugin.h"

#include <gtest/gtest.h>

#include "tests/plugins/fake_plugin_registrar.h"

namespace plugins {
namespace {

using testing::Answer;
using testing::FakePluginRegistrar;

TEST(WindowManagerPlugin, AnswersOnItsChannel) {
  FakePluginRegistrar registrar;
  registerWindowManagerPlugin(registrar);
  ASSERT_TRUE(registrar.hasHandler("velisto/window_manager"));

  const Answer initialized = registrar.call("velisto/window_manager", "ensureInitialized");
  EXPECT_EQ(initialized.result, "null");

  const Answer unknown = registrar.call("velisto/window_manager", "setAlwaysOnTop", "{}");
  EXPECT_EQ(unknown.errorCode, "unimplemented");
}

TEST(WindowManagerPlugin, WindowCallsWithoutAWindowFailInsteadOfCrashing) {
  FakePluginRegistrar registrar;
  registerWindowManagerPlugin(registrar);
  for (const char* method : {"waitUntilReadyToShow", "show", "focus"}) {
    const Answer answer = registrar.call("velisto/window_manager", method, R"({"width":100})");
    EXPECT_TRUE(answer.errorCode.has_value()) << method;
    EXPECT_FALSE(answer.result.has_value()) << method;
  }
}

}  // namespace
}  // namespace plugins
