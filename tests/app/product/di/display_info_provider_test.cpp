#include "app/product/di/display_info_provider.h"

#include <gtest/gtest.h>

namespace velisto {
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
  EXPECT_EQ(&container.read(displayInfoProvider), first);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace velisto
