#pragma once

#include <cstdint>

#include "ui/theme/hct.h"

namespace ui {

// All tones of one hue at one chroma (as far as the gamut allows at each tone).
class TonalPalette {
 public:
  static TonalPalette fromHueAndChroma(double hue, double chroma);

  // The colour of this palette at `tone` (0 black .. 100 white).
  std::uint32_t tone(double tone) const;

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  // The palette's most representative colour: the requested chroma at the tone nearest 50 that
  // can carry it (or the most chroma any tone can carry).
  const Hct& keyColor() const { return keyColor_; }

 private:
  TonalPalette(double hue, double chroma, Hct keyColor)
      : hue_(hue), chroma_(chroma), keyColor_(keyColor) {}

  double hue_;
  double chroma_;
  Hct keyColor_;
};

}  // namespace ui
