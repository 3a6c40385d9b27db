#include "host/windows/engine_window.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/view_controller.h"
#include "host/windows/project_from_base_folder.h"
#include "tests/plugins/fake_plugin_registrar.h"

namespace host {
namespace {

using plugins::testing::FakePluginRegistrar;

// Hands out one registrar per plugin name and remembers the order it was asked in.
class FakeEngine final : public engine::Engine {
 public:
  void setNextFrameCallback(std::function<void()> /*callback*/) override {}
  engine::PluginRegistrar& pluginRegistrar(std::string_view pluginName) override {
    asked.emplace_back(pluginName);
    auto& registrar = registrars[std::string(pluginName)];
    if (registrar == nullptr)
      registrar = std::make_unique<FakePluginRegistrar>();
    return *registrar;
  }
  void reloadSystemFonts() override {}
  bool vsyncSimulated() const override { return true; }

  std::vector<std::string> asked;
  std::map<std::string, std::unique_ptr<FakePluginRegistrar>> registrars;
};

TEST(EngineWindow, RegistersScreenInformationThenWindowManagement) {
  FakeEngine engine;
  EngineWindow::RegisterEnginePlugins(engine);
  EXPECT_EQ(engine.asked, (std::vector<std::string>{"ScreenInfoPlugin", "WindowManagerPlugin"}));
  EXPECT_TRUE(engine.registrars.at("ScreenInfoPlugin")->hasHandler("velisto/screen_info"));
  EXPECT_TRUE(engine.registrars.at("WindowManagerPlugin")->hasHandler("velisto/window_manager"));
}

TEST(EngineWindow, WithoutTheAppOpenFailsAndNoWindowIsShown) {
  auto window = std::make_unique<EngineWindow>(ProjectFromBaseFolder(L"no-such-folder"));
  EXPECT_FALSE(window->Open(L"velisto", 10, 10, 1280, 720));
  ASSERT_NE(window->window(), nullptr);
  EXPECT_FALSE(IsWindowVisible(window->window()));
  const HWND native = window->window();
  window.reset();
  EXPECT_FALSE(IsWindow(native));
}

}  // namespace
}  // namespace host
