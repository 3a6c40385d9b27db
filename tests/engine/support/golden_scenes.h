#pragma once

// Display lists whose pictures are kept as golden images, shared by every rasteriser's tests.

#include <numbers>
#include <utility>
#include <vector>

#include "engine/app_abi.h"
#include "tests/engine/support/display_list.h"

namespace engine::testing {

inline constexpr uint32_t kPaper = 0xFFFDFBFF;
inline constexpr float kPi = std::numbers::pi_v<float>;

// 320 x 160: fills with every radius shape, translucency, gradients and strokes.
inline std::vector<VlCommand> shapesScene() {
  return {
      shape(VL_FILL_RRECT, {0, 0, 320, 160}, kPaper),
      shape(VL_FILL_RRECT, {12, 12, 90, 60}, 0xFF6750A4, {12, 12, 12, 12}),
      shape(VL_FILL_RRECT, {114, 12, 90, 60}, 0xFF006A60, {0, 24, 4, 30}),
      shape(VL_FILL_RRECT, {216, 12, 90, 40}, 0xFFB3261E, {60, 60, 60, 60}),
      shape(VL_FILL_RRECT, {250, 30, 60, 40}, 0x803F51B5, {8, 8, 8, 8}),  // translucent overlap
      gradient({12, 84, 140, 60}, {16, 16, 16, 16}, 0xFF3F51B5, 0xFFE91E63, 12, 0, 152, 0),
      gradient({164, 84, 60, 60}, {30, 30, 30, 30}, 0xFFFFEB3B, 0x00FFEB3B, 164, 84, 224, 144),
      shape(VL_STROKE_RRECT, {236, 84, 72, 28}, 0xFF1A1B20, {14, 14, 14, 14}, 1),
      shape(VL_STROKE_RRECT, {236, 118, 72, 28}, 0xFF79747E, {4, 4, 4, 4}, 3),
  };
}

// 200 x 120: a round clip under a translation, both undone by the restore.
inline std::vector<VlCommand> clipScene() {
  return {
      shape(VL_FILL_RRECT, {0, 0, 200, 120}, kPaper),
      simple(VL_SAVE),
      translate(20, 10),
      shape(VL_CLIP_RRECT, {0, 0, 100, 100}, 0, {50, 50, 50, 50}),
      shape(VL_FILL_RRECT, {-20, -10, 200, 50}, 0xFF4A5C92),
      shape(VL_FILL_RRECT, {-20, 40, 200, 70}, 0xFFE91E63),
      simple(VL_RESTORE),
      // After the restore neither the clip nor the translation applies.
      shape(VL_FILL_RRECT, {140, 10, 40, 100}, 0xFF006A60, {6, 6, 6, 6}),
  };
}

// 120 x 80 at the scales of kLineScenes: hairlines off the pixel grid, a diagonal.
inline std::vector<VlCommand> linesScene() {
  std::vector<VlCommand> commands = {shape(VL_FILL_RRECT, {0, 0, 120, 80}, kPaper)};
  for (int i = 0; i < 5; ++i) {
    const float step = static_cast<float>(i);
    const float y = 8 + step * 8.3f;  // each line a little further off the pixel grid
    const float x = 10 + step * 6.3f;
    commands.push_back(line(8, y, 112, y, 1, 0xFF1A1B20));
    commands.push_back(line(x, 50, x, 74, 1, 0xFF6750A4));
  }
  commands.push_back(line(50, 50, 112, 74, 2, 0xFFB3261E));  // diagonal: anti-aliased
  commands.push_back(line(60, 48, 112, 48, 2, 0xFF006A60));
  return commands;
}

inline constexpr std::pair<double, const char*> kLineScenes[] = {
    {1.0, "lines_scale_1"}, {1.5, "lines_scale_1_5"}, {2.0, "lines_scale_2"}};

// 200 x 60: full, partial, backwards and half circles.
inline std::vector<VlCommand> arcsScene() {
  return {
      shape(VL_FILL_RRECT, {0, 0, 200, 60}, kPaper),
      arc({10, 10, 40, 40}, -kPi / 2, 2 * kPi, 4, 0xFF6750A4),
      arc({60, 10, 40, 40}, -kPi / 2, 1.5f, 4, 0xFF6750A4),
      arc({110, 10, 40, 40}, 0, -2.5f, 2, 0xFFB3261E),
      arc({160, 15, 30, 30}, kPi, kPi, 6, 0xFF006A60),
  };
}

// 200 x 100; the layer "screenshot-root" captured at scale 2 is 240 x 120.
inline std::vector<VlCommand> layerScene() {
  return {
      shape(VL_FILL_RRECT, {0, 0, 200, 100}, 0xFF1A1B20),
      translate(10, 10),
      layer("screenshot-root", {20, 10, 120, 60}),
      shape(VL_FILL_RRECT, {20, 10, 120, 60}, kPaper, {8, 8, 8, 8}),
      shape(VL_FILL_RRECT, {40, 30, 30, 20}, 0xFF6750A4, {4, 4, 4, 4}),
      simple(VL_END_LAYER),
      shape(VL_FILL_RRECT, {150, 10, 30, 30}, 0xFFB3261E),
  };
}

}  // namespace engine::testing
