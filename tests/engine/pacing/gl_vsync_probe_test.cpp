/*
 * Checks that isSoftwareRenderer tells CPU rasterisers from hardware GL drivers by the renderer
 * string alone.
 */
#include "engine/src/pacing/gl_vsync_probe.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GlVsyncProbe, SoftwareRenderersAreRecognised) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The AMD hardware string names LLVM 15.0.6 just as llvmpipe's does, so "LLVM" alone must not
  // decide.
  const Case kCases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace engine
