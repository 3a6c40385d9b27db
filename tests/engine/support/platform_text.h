#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/app_abi.h"

namespace engine::testing {

// Where a drawing left ink, in whole pixels (inclusive); left < 0 when nothing was drawn.
struct PixelBounds {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;
  bool any() const { return left >= 0; }
  // Takes in one inked pixel; rows are visited top to bottom.
  void add(int column, int row) {
    left = left < 0 ? column : std::min(left, column);
    right = std::max(right, column);
    top = top < 0 ? row : top;
    bottom = row;
  }
  // Pixel centres: a pixel column x covers x..x+1.
  double centreX() const { return (left + right + 1) / 2.0; }
  double centreY() const { return (top + bottom + 1) / 2.0; }
};

// The platform's text system and rasteriser (Pango and Cairo, or DirectWrite and Direct2D), so
// one test checks both platforms lay out and draw text alike.
class PlatformText {
 public:
  PlatformText();
  ~PlatformText();
  PlatformText(const PlatformText&) = delete;
  PlatformText& operator=(const PlatformText&) = delete;

  // 0 when the platform could not lay the paragraph out.
  uint64_t layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics);
  // Draws the paragraph in black with its top-left at (x, y) on a white target of the given
  // size at scale 1 and returns where pixels are no longer white.
  PixelBounds draw(uint64_t paragraph, float x, float y, int width, int height);

  // What each platform supplies (tests/engine/platform_text_impl.h).
  struct Impl;

 private:
  static std::unique_ptr<Impl> makeImpl();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
