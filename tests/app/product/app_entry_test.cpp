/*
 * Starts and ends the product through the tables it exchanges with an engine, with a fake platform
 * in the engine's place. One test hands over what cannot be served and expects result 1, an
 * untouched callback table and no binding left behind. The other follows a run from its start
 * through a first frame to shutdown, with a tracked object in the state to show when that state is
 * released. A run must be stopped before the next can start.
 */
#include "app/product/app_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/core/app/bootstrap_fixture.h"
#include "tests/support/scoped_env.h"
#include "ui/core/binding.h"
#include "ui/core/engine_binding.h"

namespace app::product {
namespace {

using app::core::testing::FakePlatform;

// The library's entry as main.cpp defines it, with the overrides a test gives the product.
int startApp(const VelistoEngineServices* services, VelistoAppCallbacks* callbacks,
             std::vector<state::Override> overrides = {}) {
  // The lambda refers to the local overrides and moves them out, so it must run at most once and
  // before startApp returns.
  return ui::enterApp(services, callbacks, [&overrides] { main(std::move(overrides)); });
}

TEST(StartApp, RefusesWhatItCannotServeAndWritesNothing) {
  struct Case {
    const char* name;
    std::function<int(FakePlatform&, VelistoAppCallbacks&)> start;
  };
  const Case cases[] = {
      {"no services", [](FakePlatform&, VelistoAppCallbacks& t) { return startApp(nullptr, &t); }},
      {"no table",
       [](FakePlatform& p, VelistoAppCallbacks&) { return startApp(&p.services, nullptr); }},
      {"another boundary version",
       [](FakePlatform& p, VelistoAppCallbacks& t) {
         VelistoEngineServices older = p.services;
         older.abiVersion = VELISTO_APP_ABI_VERSION - 1;
         return startApp(&older, &t);
       }},
      {"a run under way",
       [](FakePlatform& p, VelistoAppCallbacks& t) {
         // This run gets the platform's own table, so t shows only what the refused start wrote.
         // Stopping it clears the binding before the caller checks for one.
         ui::Binding::start(p.services, p.callbacks);
         const int result = startApp(&p.services, &t);
         ui::Binding::stop();
         return result;
       }},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    VelistoAppCallbacks table{};
    EXPECT_EQ(c.start(platform, table), 1) << c.name;
    EXPECT_EQ(table.shutdown, nullptr) << c.name;
    EXPECT_EQ(table.app, nullptr) << c.name;
    EXPECT_EQ(ui::Binding::instance(), nullptr) << c.name;
  }
}

const state::Provider<std::shared_ptr<int>> heldProvider("held", [](state::Ref&) {
  return std::shared_ptr<int>();
});

// The product's whole run as the engine sees it: one table in, one shutdown call ending the tree,
// the state and the binding, in that order, each once; a later run starts afresh.
TEST(StartApp, OneShutdownCallEndsTheTreeTheStateAndTheBindingOnce) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "velisto-app-entry-test";
  std::filesystem::remove_all(folder);
  app::core::testing::ScopedEnv dataDir("MIRZOL_DATA_DIR", folder.string());
  FakePlatform platform;

  int stateHeld = 0;
  std::vector<std::string> released;
  std::vector<state::Override> overrides;
  // The deleter frees nothing, as stateHeld is a local. It runs when the last owner lets go and
  // records what is still alive at that moment.
  overrides.push_back(
      heldProvider.overrideWithValue(std::shared_ptr<int>(&stateHeld, [&released, &platform](int*) {
        released.push_back(
            std::string("state") +
            (platform.engine.liveParagraphs().empty() ? " after the tree" : " early") +
            (ui::Binding::instance() != nullptr ? ", bound" : ", unbound"));
      })));
  // Moving the overrides leaves no owner of the tracked pointer in this test, so shutdown can
  // release the last one.
  ASSERT_EQ(startApp(&platform.services, &platform.callbacks, std::move(overrides)), 0);
  VelistoAppCallbacks& table = platform.callbacks;
  table.metricsChanged(table.app, 800, 600, 1);
  platform.runUntilIdle();
  table.beginFrame(table.app, 1'000'000);
  // Without live paragraphs here, "after the tree" would hold from the start and prove nothing.
  ASSERT_FALSE(platform.engine.liveParagraphs().empty()) << "the home screen shows text";

  platform.runUntilIdle();
  table.shutdown(table.app);
  EXPECT_EQ(released, std::vector<std::string>{"state after the tree, bound"});
  EXPECT_EQ(ui::Binding::instance(), nullptr);
  EXPECT_EQ(platform.engine.badReleases, 0);

  // The platform's replies go through its own table, so the next run fills that one again.
  table = VelistoAppCallbacks{};
  // This run has no override, so the deleter cannot run again and released keeps its one entry.
  ASSERT_EQ(startApp(&platform.services, &table), 0);
  platform.runUntilIdle();
  table.shutdown(table.app);
  EXPECT_EQ(released.size(), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app::product
