#include "app/core/app/bootstrap.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/product/product_spec.h"
#include "tests/support/scoped_env.h"
#include "tests/ui/support/fake_engine.h"
#include "ui/core/binding.h"
#include "ui/views/text.h"

namespace mirzol {
namespace {

SettingsEnvironment environmentOf(std::map<std::string, std::string> variables, bool windows) {
  SettingsEnvironment env;
  env.variable = [variables](const char* name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end())
      return std::nullopt;
    return it->second;
  };
  env.temporaryFolder = windows ? "C:\\Users\\ann\\AppData\\Local\\Temp\\" : "/tmp";
  env.windows = windows;
  return env;
}

TEST(SettingsDirectory, FollowsTheEnvironmentOnEachPlatform) {
  struct Case {
    std::map<std::string, std::string> variables;
    bool windows;
    std::string expected;
  };
  const Case cases[] = {
      // Windows keeps exactly these rules.
      {{{"APPDATA", "C:\\Users\\ann\\AppData\\Roaming"}},
       true,
       "C:\\Users\\ann\\AppData\\Roaming\\Mirzol\\velisto"},
      {{{"MIRZOL_DATA_DIR", "D:\\data"}, {"APPDATA", "C:\\x"}}, true, "D:\\data\\velisto"},
      {{{"MIRZOL_DATA_DIR", ""}, {"APPDATA", "C:\\x"}}, true, "C:\\x\\Mirzol\\velisto"},
      {{}, true, "C:\\Users\\ann\\AppData\\Local\\Temp\\Mirzol\\velisto"},
      {{{"APPDATA", ""}}, true, "Mirzol\\velisto"},  // empty parts are skipped: relative
      // Elsewhere the user's configuration folder plays the application-data folder's role.
      {{{"XDG_CONFIG_HOME", "/home/ann/.cfg"}, {"HOME", "/home/ann"}},
       false,
       "/home/ann/.cfg/Mirzol/velisto"},
      {{{"HOME", "/home/ann"}}, false, "/home/ann/.config/Mirzol/velisto"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/ann"}}, false, "/home/ann/.config/Mirzol/velisto"},
      {{{"MIRZOL_DATA_DIR", "/srv/m"}, {"HOME", "/home/ann"}}, false, "/srv/m/velisto"},
      {{}, false, "/tmp/Mirzol/velisto"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MirzolBootstrap::settingsDirectory(velisto::velistoAppSpec(),
                                                 environmentOf(c.variables, c.windows)),
              c.expected);
  }
}

// The engine as the bootstrap meets it: queues drained by the test, and a window plugin that
// answers (or not) each method.
class FakePlatform {
 public:
  FakePlatform() {
    instance = this;
    services = engine.services();
    services.postToMain = [](void*, VlTask task, void* data) {
      instance->tasks.push_back([task, data] { task(data); });
    };
    services.postToIo = services.postToMain;
    services.sendPlatformMessage = [](void*, const char* channel, const char* json, size_t length,
                                      uint64_t id) {
      nlohmann::json call = nlohmann::json::parse(std::string(json, length));
      call["channel"] = channel;
      instance->calls.push_back(call);
      const std::string reply = instance->answer(call);
      instance->tasks.push_back([id, reply] {
        instance->callbacks.platformMessageReply(instance->callbacks.app, id, reply.data(),
                                                 reply.size());
      });
    };
  }
  ~FakePlatform() { instance = nullptr; }

  void runUntilIdle() {
    while (!tasks.empty()) {
      auto task = std::move(tasks.front());
      tasks.pop_front();
      task();
    }
  }

  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      out.push_back(c["channel"].get<std::string>() + " " + c["method"].get<std::string>());
    return out;
  }

  static inline FakePlatform* instance = nullptr;
  ui::testing::FakeEngine engine;
  VelistoEngineServices services{};
  VelistoAppCallbacks callbacks{};
  std::deque<std::function<void()>> tasks;
  std::vector<nlohmann::json> calls;
  std::function<std::string(const nlohmann::json&)> answer = [](const nlohmann::json&) {
    return std::string(R"({"error":{"code":"unimplemented","message":"none"}})");
  };
};

class BootstrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velisto-bootstrap-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(folder_);
    dataDir_.emplace("MIRZOL_DATA_DIR", folder_.string());
    binding_ = std::make_unique<ui::Binding>(platform.services);
    binding_->bindCallbacks(platform.callbacks);
    binding_->runner().metricsChanged(800, 600, 1);
  }
  void TearDown() override {
    binding_.reset();
    dataDir_.reset();
    std::filesystem::remove_all(folder_);
  }

  state::Future<> start() {
    return MirzolBootstrap::run(velisto::velistoAppSpec(),
                                [](ui::BuildContext&) { return ui::AnyView(ui::Text("home")); });
  }

  FakePlatform platform;
  std::filesystem::path folder_;
  std::optional<test_support::ScopedEnv> dataDir_;
  std::unique_ptr<ui::Binding> binding_;
};

TEST_F(BootstrapTest, StartsWithoutTheWindowPlugin) {
  const state::Future<> started = start();
  platform.runUntilIdle();
  ASSERT_TRUE(started.isDone());
  EXPECT_FALSE(started.hasError());
  // Only the first call was made: its failure skips the rest of the window's preparation.
  EXPECT_EQ(platform.methods(),
            std::vector<std::string>{"velisto/window_manager ensureInitialized"});
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "velisto"));
  binding_->runner().beginFrame(1'000'000);
  EXPECT_NE(platform.engine.drawnParagraph("home"), nullptr);
}

TEST_F(BootstrapTest, PreparesTheWindowThenShowsAndFocusesIt) {
  platform.answer = [](const nlohmann::json&) { return std::string(R"({"result":null})"); };
  const state::Future<> started = start();
  platform.runUntilIdle();
  ASSERT_TRUE(started.isDone());
  EXPECT_FALSE(started.hasError());
  EXPECT_EQ(platform.methods(), (std::vector<std::string>{
                                    "velisto/window_manager ensureInitialized",
                                    "velisto/window_manager waitUntilReadyToShow",
                                    "velisto/window_manager show",
                                    "velisto/window_manager focus",
                                }));
  const nlohmann::json& options = platform.calls[1]["args"];
  EXPECT_EQ(options["width"], 1100);
  EXPECT_EQ(options["height"], 760);
  EXPECT_EQ(options["minimumWidth"], 680);
  EXPECT_EQ(options["minimumHeight"], 480);
  EXPECT_EQ(options["center"], true);
  EXPECT_EQ(options["backgroundColor"], 0);
  EXPECT_EQ(options["skipTaskbar"], false);
  EXPECT_EQ(options["title"], "Velisto");
  EXPECT_EQ(options["titleBarStyle"], "normal");
}

TEST_F(BootstrapTest, AFailingStepSkipsTheRestOfTheWindowsPreparationButNotTheStart) {
  platform.answer = [](const nlohmann::json& call) {
    return call["method"] == "waitUntilReadyToShow"
               ? std::string(R"({"error":{"code":"failed","message":"no window"}})")
               : std::string(R"({"result":null})");
  };
  const state::Future<> started = start();
  platform.runUntilIdle();
  ASSERT_TRUE(started.isDone());
  EXPECT_FALSE(started.hasError());
  EXPECT_EQ(platform.methods().size(), 2u);  // no show, no focus
  binding_->runner().beginFrame(1'000'000);
  EXPECT_NE(platform.engine.drawnParagraph("home"), nullptr);
}

}  // namespace
}  // namespace mirzol
