#include "engine/src/system/xft_dpi.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(XftDpi, ScaleIsXftDpiOver96) {
  struct Case {
    const char* resources;
    double scale;
  };
  const Case kCases[] = {
      {"", 1.0},
      {"Xft.dpi:\t96\n", 1.0},
      {"Xft.dpi:\t144\n", 1.5},
      {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2.0},
      {"Xft.dpi: 120", 1.25},  // no final line end, blank instead of tab
      {"Xcursor.size:\t24\n", 1.0},
      {"Xft.dpi:\t0\n", 1.0},
      {"Xft.dpi:\t-96\n", 1.0},
      {"Xft.dpi:\t48\n", 0.5},    // the smallest taken
      {"Xft.dpi:\t480\n", 5.0},   // the largest taken
      {"Xft.dpi:\t47.9\n", 1.0},  // below the range: as if unset
      {"Xft.dpi:\t9600\n", 1.0},  // a window no system can create
      {"Xft.dpi:\t100000\n", 1.0},
      {"Xft.dpi:\t1e308\n", 1.0},
      {"Xft.dpi:\t0.001\n", 1.0},  // a 1 x 1 window
      {"Xft.dpi:\tlarge\n", 1.0},
      {"Xft.dpix:\t144\n", 1.0},                // another name
      {"Xft.dpi:\t144\nXft.dpi:\t192\n", 2.0},  // the last entry wins
      {"Xft.dpi:\t144\r\n", 1.5},
  };
  for (const Case& c : kCases)
    EXPECT_DOUBLE_EQ(scaleFromXResources(c.resources), c.scale) << c.resources;
}

}  // namespace
}  // namespace engine
