#pragma once

#include <cstdint>

namespace ui {

// A colour in HCT: CAM16 hue and chroma with CIE L* as tone. Tone alone decides contrast, so
// colours of equal tone differ only in hue and colourfulness. An Hct always holds an sRGB colour:
// `from` moves an unreachable request to the nearest reachable colour of the same hue and tone.
class Hct {
 public:
  static Hct fromArgb(std::uint32_t argb);
  // Chroma is reduced as far as the gamut requires; hue is taken modulo 360.
  static Hct from(double hue, double chroma, double tone);

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  double tone() const { return tone_; }
  std::uint32_t toArgb() const { return argb_; }

  bool operator==(const Hct&) const = default;

 private:
  Hct(std::uint32_t argb, double hue, double chroma, double tone)
      : argb_(argb), hue_(hue), chroma_(chroma), tone_(tone) {}

  std::uint32_t argb_;
  double hue_;
  double chroma_;
  double tone_;
};

}  // namespace ui
