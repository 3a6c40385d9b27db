/*
 * Runs the RandR rate switcher against a fake X server that stands behind the library loader, so
 * mode changes are recorded and no real screen is touched. The fake has two outputs, and the
 * window's centre decides which one a switch is for. The first successful switch makes the
 * switcher hold a return to the old mode; restore() or destruction carries it out, and keep()
 * gives it up. Each test builds the loader and the fake before the switcher that uses them, and
 * then checks the results together with the mode changes the server received.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/product/logic/rate_switch.h"

// Last: Xlib's macros (Bool, None, Status) would reach the headers above.
#include "tests/app/product/logic/fake_x_server_linux.h"

namespace app::product {
namespace {

using testing::CrtcSet;
using testing::modeInfo;
namespace native = app::core::native;

// Mode lines as `cvt` gives them: 1920 × 1080 at 60, 59.94, 120 and 144 Hz, and 1280 × 720 at 50
// Hz.
const XRRModeInfo kModes[] = {
    modeInfo(0x81, 1920, 1080, 148500000, 2200, 1125),
    modeInfo(0x82, 1920, 1080, 148352000, 2200, 1125),
    modeInfo(0x83, 1920, 1080, 369500000, 2656, 1160),
    modeInfo(0x84, 1920, 1080, 452500000, 2672, 1177),
    modeInfo(0x85, 1280, 720, 74250000, 1980, 750),
};
// These are the server's mode ids, not rates; rateOf turns them into the exact rates that switchTo
// takes.
constexpr RRMode k60 = 0x81;
constexpr RRMode k120 = 0x83;
constexpr RRMode k144 = 0x84;

// Two lit outputs side by side, each offering every mode, the left (primary) at 144 Hz under
// the window, the right at 60 Hz turned by 90 degrees.
struct FakeX : testing::FakeXServer {
  static constexpr Window kWindow = 0x3e00004;

  explicit FakeX(native::testing::FakeLoader& loader, bool canSet = true)
      : FakeXServer(loader, canSet) {
    modes.assign(std::begin(kModes), std::end(kModes));
    // Output 0x41 is driven by CRTC 0x61 and output 0x42 by CRTC 0x62. The second starts at x =
    // 1920, where the first one's 1920 pixels end.
    outputs = {{0x41, 0x61, 0, 0, k144, {}, RR_Rotate_0},
               {0x42, 0x62, 1920, 0, k60, {}, RR_Rotate_90}};
    primary = 0x41;
    centreWindowAt(100);
  }

  // The window, 200 pixels square, centred at (x, 100): on the left output until it moves.
  void centreWindowAt(int x) { windows[kWindow] = {x - 100, 0, 200, 200}; }
};

// The rate is worked out from the same mode table the fake server offers, so it equals the offered
// rate to the last digit. A rounded figure would not be found.
RefreshRational rateOf(RRMode id) {
  for (const auto& mode : kModes) {
    if (mode.id == id)
      return *exactRefreshRate(mode.dotClock, std::uint64_t{mode.hTotal} * mode.vTotal);
  }
  // An id outside the table gives a default rate, so callers should pass only ids from kModes.
  return {};
}

// Must stay below kModes: initialisation at start-up follows the order of definition within a
// file, and rateOf reads that table.
const RefreshRational k120Rate = rateOf(k120);

TEST(RandrRateSwitcher, SetsTheModeOfTheSameSizeOnTheWindowsCrtcAndReturnsToTheOldOne) {
  native::testing::FakeLoader loader;
  FakeX x(loader);
  const auto switcher = makeRateSwitcher(loader);

  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, rateOf(k120)), RateSwitchResult::switched);
  EXPECT_EQ(x.modeOf(0x41), k120);
  // A second switch must not replace the remembered mode: the restore below goes back to 144 Hz,
  // not to the 120 Hz set in between.
  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, rateOf(k60)), RateSwitchResult::switched);
  EXPECT_TRUE(switcher->holdsReturn());
  EXPECT_TRUE(switcher->restore());
  EXPECT_FALSE(switcher->holdsReturn());
  // Place, rotation and outputs kept; only the mode changes; the other output never touched.
  EXPECT_EQ(x.sets, (std::vector<CrtcSet>{{0x61, 0, 0, k120, RR_Rotate_0, {0x41}},
                                          {0x61, 0, 0, k60, RR_Rotate_0, {0x41}},
                                          {0x61, 0, 0, k144, RR_Rotate_0, {0x41}}}));
  EXPECT_EQ(x.modeOf(0x42), k60);
  // Three changes were made, two switches and the return, with one sync for each.
  EXPECT_EQ(x.syncs, 3) << "each change reaches the server before the call returns";
}

TEST(RandrRateSwitcher, ReturnsWhenDestroyedUnlessKept) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept" : "no answer");
    native::testing::FakeLoader loader;
    FakeX x(loader);
    {
      // The inner block destroys the switcher before the mode is checked, while the fake server is
      // still there to receive the return.
      const auto switcher = makeRateSwitcher(loader);
      ASSERT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::switched);
      if (kept) {
        EXPECT_TRUE(switcher->keep());
      }
    }
    EXPECT_EQ(x.modeOf(0x41), kept ? k120 : k144);
  }
}

TEST(RandrRateSwitcher, ChangesNothingWhenTheRateIsNotOfferedRefusedOrAlreadySet) {
  struct Case {
    const char* name;
    RefreshRational rate;
    std::vector<Status> setResults;
    bool canSet;
    RateSwitchResult expected;
  };
  // Among these, 144/1 is not offered because the 144 Hz mode really runs at 452500000 / (2672 x
  // 1177), or 143.882 Hz. The mode 0x85 has an offered rate, 50 Hz, but at 1280 x 720.
  const Case cases[] = {
      {"already at the rate", rateOf(k144), {}, true, RateSwitchResult::unchanged},
      {"a rate of another size", rateOf(0x85), {}, true, RateSwitchResult::notOffered},
      {"whole hertz that is not exact", {144, 1}, {}, true, RateSwitchResult::notOffered},
      {"the server refuses", k120Rate, {RRSetConfigFailed}, true, RateSwitchResult::refused},
      {"no XRRSetCrtcConfig", k120Rate, {}, false, RateSwitchResult::refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    native::testing::FakeLoader loader;
    FakeX x(loader, c.canSet);
    x.setResults = c.setResults;
    const auto switcher = makeRateSwitcher(loader);
    EXPECT_EQ(switcher->switchTo(FakeX::kWindow, c.rate), c.expected);
    // A switch that changed nothing leaves nothing to undo, so no later restore or destruction may
    // set a mode.
    EXPECT_FALSE(switcher->holdsReturn());
    EXPECT_EQ(x.modeOf(0x41), k144);
  }
}

TEST(RandrRateSwitcher, NeverTouchesASecondMonitorWhileTheFirstIsHeld) {
  native::testing::FakeLoader loader;
  FakeX x(loader);
  const auto switcher = makeRateSwitcher(loader);
  ASSERT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::switched);
  x.centreWindowAt(2000);  // the window moved to the right output
  // The right output offers this rate and runs at 60 Hz, so the refusal comes only from the return
  // still held for the left one.
  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, rateOf(k144)), RateSwitchResult::refused);
  EXPECT_EQ(x.modeOf(0x42), k60);
  // The return goes to the output that was switched, although the window is no longer on it.
  EXPECT_TRUE(switcher->restore());
  EXPECT_EQ(x.modeOf(0x41), k144);
}

TEST(RandrRateSwitcher, AMonitorGoneBeforeTheReturnLeavesNothingToReturnTo) {
  native::testing::FakeLoader loader;
  FakeX x(loader);
  const auto switcher = makeRateSwitcher(loader);
  ASSERT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::switched);
  x.outputs[0].connected = false;
  // With the output disconnected, the return counts as done without a mode change: the one
  // recorded set is the switch above.
  EXPECT_TRUE(switcher->restore());
  EXPECT_FALSE(switcher->holdsReturn());
  EXPECT_EQ(x.sets.size(), 1u);
}

TEST(RandrRateSwitcher, WithoutXEverySwitchIsRefused) {
  native::testing::FakeLoader loader;
  // Without this library there is no way to reach RandR, so a switch is refused, while restore()
  // still succeeds because nothing was ever changed.
  loader.makeMissing("libXrandr.so.2");
  const auto switcher = makeRateSwitcher(loader);
  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::refused);
  EXPECT_TRUE(switcher->restore());
}

}  // namespace
}  // namespace app::product
