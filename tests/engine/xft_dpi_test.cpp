#include "engine/src/xft_dpi.h"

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
