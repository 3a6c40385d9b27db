/*
 * Checks the provider that holds the result of the display query: it has a value from the first
 * read, keeps it while nothing is reported, and queries again when a change is reported. The first
 * two tests use the real query of the machine, the last one a replaced query whose answer the test
 * controls.
 */
#include "app/product/di/display_info_provider.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace app::product
