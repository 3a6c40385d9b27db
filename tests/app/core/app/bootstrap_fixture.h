#pragma once

#include <cctype>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/app/bootstrap.h"
#include "app/core/app/shell/mirzol_shell.h"
#include "app/product/product_identity.h"
#include "tests/support/scoped_env.h"
#include "tests/ui/support/fake_engine.h"
#include "ui/core/binding.h"
#include "ui/views/text.h"

namespace app::core::testing {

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
  ~FakePlatform() {
    // A task's data is freed only by running it: one left here would leak.
    EXPECT_TRUE(tasks.empty()) << tasks.size() << " posted tasks never ran";
    instance = nullptr;
  }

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
    // A parent of its own: ctest runs tests in processes side by side, and a sanitized build
    // gives each the same addresses, so nothing of this process may name it.
    std::random_device entropy;
    do {
      parent_ =
          std::filesystem::temp_directory_path() /
          ("velisto-bootstrap-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
    } while (!std::filesystem::create_directory(parent_));
    folder_ = parent_ / "data";
    dataDir_.emplace("MIRZOL_DATA_DIR", folder_.string());
    binding_ = &ui::Binding::start(platform.services, platform.callbacks);
    binding_->runner().metricsChanged(800, 600, 1);
  }
  void TearDown() override {
    // As the engine finishes the app's work before the app shuts down (a settings save that
    // was started, its reply), so nothing posted is left behind.
    platform.runUntilIdle();
    platform.callbacks.shutdown(platform.callbacks.app);
    dataDir_.reset();
    std::filesystem::remove_all(parent_);
  }

  state::Future<> start() {
    return MirzolBootstrap::run(app::product::velistoAppSpec(),
                                [](ui::BuildContext&) { return ui::AnyView(ui::Text("home")); });
  }
  // The same inside the maker's shell, which is where a start-up notice shows.
  state::Future<> startWithShell() {
    return MirzolBootstrap::run(app::product::velistoAppSpec(), [](ui::BuildContext&) {
      return ui::AnyView(MirzolShell(ui::Text("home")));
    });
  }

  FakePlatform platform;
  std::filesystem::path parent_;
  std::filesystem::path folder_;
  std::optional<app::core::testing::ScopedEnv> dataDir_;
  ui::Binding* binding_ = nullptr;
};

// A settings folder that may not work: what the data folder (MIRZOL_DATA_DIR) holds before the
// start, and whether the settings can outlive the run.
struct FolderCase {
  const char* name;
  std::function<void(const std::filesystem::path& dataDir)> prepare;
  bool kept;
  // Why the case cannot run here, or nothing.
  std::function<const char*()> skip = [] { return static_cast<const char*>(nullptr); };
  // What must still hold afterwards, e.g. an obstacle left as it was.
  std::function<void(const std::filesystem::path& dataDir)> check = [](const auto&) {};
};

class BootstrapFolderTest : public BootstrapTest,
                            public ::testing::WithParamInterface<FolderCase> {};

inline std::string folderCaseName(const ::testing::TestParamInfo<FolderCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

}  // namespace app::core::testing
