#include "engine/src/pacing/gl_vsync_probe.h"

#include <array>

namespace engine {

bool isSoftwareRenderer(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                                "Software Rasterizer"};
  for (const std::string_view name : kSoftware) {
    if (glRenderer.find(name) != std::string_view::npos)
      return true;
  }
  return false;
}

}  // namespace engine
