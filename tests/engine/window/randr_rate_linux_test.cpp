/*
 * Checks which CRTC crtcShowing picks for a window centre: the one containing the point, else the
 * primary, else the first active one.
 */
#include "engine/src/window/randr_rate_linux.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandrRate, TheCrtcShowingTheWindowsCentreSetsTheRate) {
  // The two flags are primary, then active. This one covers x from 0 to 1919 and the next begins
  // at 1920, so a point on the border belongs to just one.
  const CrtcPlace left{0, 0, 1920, 1080, true, true};
  const CrtcPlace right{1920, 0, 2560, 1440, false, true};
  const CrtcPlace mirror{0, 0, 1920, 1080, false, true};
  const CrtcPlace off{};
  using Point = std::pair<int64_t, int64_t>;
  struct Case {
    std::vector<CrtcPlace> crtcs;
    std::optional<Point> centre;
    // An index into crtcs, empty when none is active. With {mirror, left} it is 1, so being
    // primary outweighs coming first.
    std::optional<std::size_t> chosen;
    const char* why;
  };
  const Case kCases[] = {
      {{left, right}, Point{2500, 700}, 1, "the window is on the second monitor"},
      {{left, right}, Point{1919, 0}, 0, "the last pixel of the first"},
      {{left, right}, Point{1920, 0}, 1, "the first pixel of the second"},
      {{mirror, left}, Point{10, 10}, 1, "mirrors share an area: the primary one answers"},
      {{left, right}, Point{9000, 0}, 0, "off every monitor: the primary one"},
      {{left, right}, std::nullopt, 0, "no window: the primary one"},
      {{off, right, mirror}, std::nullopt, 1, "no primary: the first active one"},
      {{off, off}, Point{0, 0}, std::nullopt, "nothing lit"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(crtcShowing(c.crtcs, c.centre), c.chosen) << c.why;
}

}  // namespace
}  // namespace engine
