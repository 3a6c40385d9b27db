#include "app/product/di/display_info_provider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/ui/support/fake_engine.h"
#include "ui/core/binding.h"

namespace app::product {
namespace {

TEST(DisplayInfoProvider, HoldsTheQueryResultFromTheFirstRead) {
  state::Container container;
  // The query is synchronous, so there is no loading state to see.
  const auto& first = container.read(displayInfoProvider);
  EXPECT_FALSE(first.isLoading());
  EXPECT_FALSE(first.hasError());
  ASSERT_TRUE(first.hasValue());
  EXPECT_EQ(first.value(), queryDisplayInfo());
}

TEST(DisplayInfoProvider, KeepsItsValueForTheRun) {
  state::Container container;
  int changes = 0;
  const auto subscription = container.listen(displayInfoProvider, [&] { ++changes; });
  const auto* first = &container.read(displayInfoProvider);
  // Compares addresses, not contents: the second read must return the very same stored object.
  EXPECT_EQ(&container.read(displayInfoProvider), first);
  EXPECT_EQ(changes, 0);
}

TEST(DisplayInfoProvider, QueriesAgainAtEachReportedDisplayChange) {
  int queries = 0;
  DisplayInfo mode{2560, 1440, 144, {60, 120, 144}};
  // The lambda captures by reference, so later edits of mode show up in the next query.
  state::Container container({displayQueryProvider.overrideWithValue([&] {
    ++queries;
    return std::optional<DisplayInfo>(mode);
  })});
  int changes = 0;
  const auto subscription = container.listen(displayInfoProvider, [&] { ++changes; });
  // Listening alone has already run the query once, before any read.
  ASSERT_EQ(queries, 1);

  // Told again of the same mode: queried, but watchers are not bothered.
  container.notifier(displayChangesProvider).changed();
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(changes, 0);

  // Now the answer differs from the stored one, so this report reaches the watcher as well.
  mode.frequency = 60;
  container.notifier(displayChangesProvider).changed();
  EXPECT_EQ(queries, 3);
  EXPECT_EQ(changes, 1);
  const auto& now = container.read(displayInfoProvider);
  ASSERT_TRUE(now.hasValue());
  EXPECT_EQ(now.value(), std::optional<DisplayInfo>(DisplayInfo{2560, 1440, 60, {60, 120, 144}}));
}

TEST(DisplayInfoProvider, AsksForTheWindowAtEveryQuery) {
  // The monitor is the window's at the time of the query: after a move the change report
  // must find the new one, not the window's monitor at start.
  std::vector<std::uint64_t> handed;
  std::uint64_t window = 0x2a;
  state::Container container({nativeWindowProvider.overrideWithValue([&] {
    handed.push_back(window);
    return ui::NativeWindow{window};
  })});
  const auto subscription = container.listen(displayInfoProvider, [] {});
  window = 0x3b;
  container.notifier(displayChangesProvider).changed();
  EXPECT_EQ(handed, (std::vector<std::uint64_t>{0x2a, 0x3b}));
}

// The binding is the run's one; none may outlive a test, whatever it asserted.
class RunningBinding {
 public:
  explicit RunningBinding(const VelistoEngineServices& services) {
    ui::Binding::start(services, table_);
  }
  ~RunningBinding() { ui::Binding::stop(); }
  RunningBinding(const RunningBinding&) = delete;
  RunningBinding& operator=(const RunningBinding&) = delete;

 private:
  VelistoAppCallbacks table_{};
};

TEST(NativeWindowProvider, IsTheEnginesWindowAskedEachTimeAndNoneWithoutABinding) {
  state::Container container;
  const NativeWindowQuery& window = container.read(nativeWindowProvider);
  EXPECT_EQ(window().handle, 0u);
  {
    ui::testing::FakeEngine engine;
    const RunningBinding binding(engine.services());
    engine.nativeWindow = 0x5c00007;
    EXPECT_EQ(window().handle, 0x5c00007u);
    engine.nativeWindow = 0x5c00019;
    EXPECT_EQ(window().handle, 0x5c00019u);
  }
  EXPECT_EQ(window().handle, 0u);
}

TEST(NativeWindowProvider, IsNoneWhenTheEngineLeavesTheServiceOut) {
  ui::testing::FakeEngine engine;
  VelistoEngineServices services = engine.services();
  services.nativeWindow = nullptr;
  const RunningBinding binding(services);
  state::Container container;
  EXPECT_EQ(container.read(nativeWindowProvider)().handle, 0u);
}

}  // namespace
}  // namespace app::product
