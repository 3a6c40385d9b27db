#include "ui/theme/hct.h"

#include "ui/theme/cam16.h"
#include "ui/theme/color_utils.h"
#include "ui/theme/hct_solver.h"

namespace ui {

Hct Hct::fromArgb(std::uint32_t argb) {
  const Cam16 cam = Cam16::fromArgb(argb);
  return Hct(argb, cam.hue, cam.chroma, lstarFromArgb(argb));
}

Hct Hct::from(double hue, double chroma, double tone) {
  // The values reported are those of the colour actually found, not the ones asked for.
  return fromArgb(solveHctToArgb(hue, chroma, tone));
}

}  // namespace ui
