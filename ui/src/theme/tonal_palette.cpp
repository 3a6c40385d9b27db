#include "ui/theme/tonal_palette.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace ui {
namespace {

// Finds the key colour by a binary search over integer tones. The most chroma a hue can reach,
// as a function of tone, rises to one peak and falls again, so the search can tell from two
// neighbouring tones which side of the peak it is on.
class KeyColorSolver {
 public:
  KeyColorSolver(double hue, double requestedChroma)
      : hue_(hue), requestedChroma_(requestedChroma) {}

  Hct solve() {
    constexpr int kPivotTone = 50;
    constexpr int kToneStep = 1;
    // Lets a chroma the gamut reaches only up to rounding count as reached.
    constexpr double kEpsilon = 0.01;

    int lowerTone = 0;
    int upperTone = 100;
    while (lowerTone < upperTone) {
      const int midTone = (lowerTone + upperTone) / 2;
      const bool isAscending = maxChroma(midTone) < maxChroma(midTone + kToneStep);
      const bool sufficientChroma = maxChroma(midTone) >= requestedChroma_ - kEpsilon;
      if (sufficientChroma) {
        // Among the tones that carry the chroma, move towards the pivot.
        if (std::abs(lowerTone - kPivotTone) < std::abs(upperTone - kPivotTone)) {
          upperTone = midTone;
        } else {
          if (lowerTone == midTone) {
            return Hct::from(hue_, requestedChroma_, lowerTone);
          }
          lowerTone = midTone;
        }
      } else if (isAscending) {
        // Climb towards the peak.
        lowerTone = midTone + kToneStep;
      } else {
        upperTone = midTone;
      }
    }
    return Hct::from(hue_, requestedChroma_, lowerTone);
  }

 private:
  static constexpr double kMaxChroma = 200.0;

  double maxChroma(int tone) {
    std::optional<double>& cached = maxChromaByTone_[static_cast<std::size_t>(tone)];
    if (!cached) {
      cached = Hct::from(hue_, kMaxChroma, tone).chroma();
    }
    return *cached;
  }

  double hue_;
  double requestedChroma_;
  std::array<std::optional<double>, 101> maxChromaByTone_{};
};

}  // namespace

TonalPalette TonalPalette::fromHueAndChroma(double hue, double chroma) {
  return TonalPalette(hue, chroma, KeyColorSolver(hue, chroma).solve());
}

std::uint32_t TonalPalette::tone(double tone) const {
  return Hct::from(hue_, chroma_, tone).toArgb();
}

}  // namespace ui
