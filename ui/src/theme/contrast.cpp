/*
 * Relates two tones by contrast ratio and finds the tone that reaches a wanted ratio on the
 * lighter or darker side. Tones become luminances, the ratio formula is solved for the missing
 * one, and the result is turned back into a tone. lighter and darker answer -1 when nothing in
 * 0..100 will do; the Unsafe pair turns that into 100 or 0, which may miss the ratio.
 */
#include "ui/theme/contrast.h"

#include <algorithm>
#include <cmath>

#include "ui/theme/color_utils.h"

namespace ui::contrast {
namespace {

// Luminances here are on 0..100, so the WCAG flare term 0.05 becomes 5.
double ratioOfYs(double y1, double y2) {
  const double lighterY = std::max(y1, y2);
  const double darkerY = std::min(y1, y2);
  return (lighterY + 5.0) / (darkerY + 5.0);
}

// How far past the exact tone to go so rounding to 8 bits cannot lose the ratio.
constexpr double kToneMargin = 0.4;

}  // namespace

double ratioOfTones(double toneA, double toneB) {
  toneA = std::clamp(toneA, 0.0, 100.0);
  toneB = std::clamp(toneB, 0.0, 100.0);
  return ratioOfYs(yFromLstar(toneA), yFromLstar(toneB));
}

double lighter(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) {
    return -1.0;
  }
  const double darkY = yFromLstar(tone);
  const double lightY = ratio * (darkY + 5.0) - 5.0;
  const double result = lstarFromY(lightY) + kToneMargin;
  if (result < 0.0 || result > 100.0) {
    return -1.0;
  }
  return result;
}

double darker(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) {
    return -1.0;
  }
  const double lightY = yFromLstar(tone);
  // From tone 100 at ratio 3: 105 / 3 - 5 gives Y 30, about tone 61.7, returned as 61.3.
  const double darkY = (lightY + 5.0) / ratio - 5.0;
  const double result = lstarFromY(darkY) - kToneMargin;
  if (result < 0.0 || result > 100.0) {
    return -1.0;
  }
  return result;
}

double lighterUnsafe(double tone, double ratio) {
  const double safe = lighter(tone, ratio);
  return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio) {
  const double safe = darker(tone, ratio);
  return safe < 0.0 ? 0.0 : safe;
}

}  // namespace ui::contrast
