#include "engine/src/raster/display_list_walk.h"

#include <cstring>

namespace engine {

std::optional<DeviceRect> walkDisplayList(std::span<const VlCommand> commands,
                                          std::string_view layerKey, DisplayListTarget& target) {
  int saves = 0;  // open saves and layers; a stray restore must not unwind the caller's state
  int layerDepth = 0;
  int capturedDepth = -1;  // depth of the layer being captured, -1 outside it
  bool captured = false;
  std::optional<DeviceRect> bounds;
  for (const VlCommand& command : commands) {
    switch (command.kind) {
      case VL_SAVE:
        target.save();
        ++saves;
        break;
      case VL_RESTORE:
        if (saves > 0) {
          target.restore();
          --saves;
        }
        break;
      case VL_TRANSLATE:
        target.translate(command.x0, command.y0);
        break;
      case VL_CLIP_RRECT:
        target.clip(command.rect, command.radii);
        break;
      case VL_FILL_RRECT:
      case VL_FILL_GRADIENT:
      case VL_STROKE_RRECT:
      case VL_LINE:
      case VL_ARC:
      case VL_PARAGRAPH:
        if (layerKey.empty() || capturedDepth >= 0)
          target.draw(command);
        break;
      case VL_BEGIN_LAYER:
        target.save();
        ++saves;
        ++layerDepth;
        if (!layerKey.empty() && !captured &&
            layerKey == std::string_view(command.key, strnlen(command.key, VL_LAYER_KEY_MAX))) {
          captured = true;
          capturedDepth = layerDepth;
          if (command.rect.width > 0 && command.rect.height > 0)
            bounds = target.deviceBounds(command.rect);
          else
            bounds = DeviceRect{};  // the whole target; the caller knows its size
        }
        break;
      case VL_END_LAYER:
        if (layerDepth == 0)
          break;
        if (layerDepth == capturedDepth)
          capturedDepth = -1;
        --layerDepth;
        if (saves > 0) {
          target.restore();
          --saves;
        }
        break;
      default:
        break;
    }
  }
  while (saves-- > 0)
    target.restore();
  return bounds;
}

}  // namespace engine
