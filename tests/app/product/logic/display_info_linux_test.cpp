/*
 * Exercises the Linux display query through its failure paths and once against a real X server. A
 * missing display is simulated by unsetting DISPLAY, missing libraries by a FakeLoader, and both
 * must give nullopt. The real-display test is skipped when DISPLAY is unset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/product/logic/display_info.h"
#include "tests/support/fake_native_library.h"
#include "tests/support/scoped_env.h"

namespace app::product {
namespace {

using app::core::testing::ScopedEnv;

TEST(QueryDisplayInfoLinux, IsNullWithoutAnXDisplay) {
  const ScopedEnv noDisplay("DISPLAY", std::nullopt);
  EXPECT_EQ(queryDisplayInfo(), std::nullopt);
}

TEST(QueryDisplayInfoLinux, IsNullWhenTheXLibrariesAreMissing) {
  app::core::native::testing::FakeLoader loader;
  loader.library("libX11.so.6");
  loader.makeMissing("libXrandr.so.2");
  EXPECT_EQ(queryDisplayInfo(loader), std::nullopt);
  // Covers the library that was present: if libX11 was opened before libXrandr failed, it must be
  // closed again.
  EXPECT_EQ(loader.openLibraries(), 0);

  app::core::native::testing::FakeLoader empty;
  EXPECT_EQ(queryDisplayInfo(empty), std::nullopt);
}

TEST(QueryDisplayInfoLinux, ReadsTheCurrentModeOfARealDisplay) {
  if (std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "no X display";
  const auto exact = queryExactDisplayInfo();
  ASSERT_TRUE(exact.has_value());
  EXPECT_GT(exact->info.width, 0);
  EXPECT_GT(exact->info.height, 0);
  // Exact rates that round alike share one whole-hertz entry.
  EXPECT_GE(exact->ratesMilliHz.size(), exact->info.frequencies.size());
  for (const auto milliHz : exact->ratesMilliHz) {
    // Rounds half up to whole hertz: 59940 becomes 60440 / 1000 = 60, which must then appear in
    // the whole-hertz list.
    const auto hz = static_cast<std::int64_t>((milliHz + 500) / 1000);
    EXPECT_NE(std::find(exact->info.frequencies.begin(), exact->info.frequencies.end(), hz),
              exact->info.frequencies.end())
        << milliHz;
  }
  EXPECT_EQ(queryDisplayInfo(), exact->info);
}

}  // namespace
}  // namespace app::product
