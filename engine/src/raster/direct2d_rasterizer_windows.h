#pragma once

// Implements: every drawing command (rounded fills, gradients, strokes, lines, arcs,
//   DirectWrite paragraphs from bitmaps of their own), axis-aligned clips pushed as such and
//   rounded ones as layers, retained layers and layer capture through the shared walk, damage
//   painted one aliased clip at a time, and runs of opaque square fills and lines of one colour
//   drawn as one geometry. Shapes are fitted by shape_geometry.h.
// Lacks: whole-pixel filling of square fills off the grid (they are drawn where they fall), line
//   snapping under a transform that turns, and Direct2D's arc segments (Béziers instead).

#include <d2d1_1.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/geometry/device_rect.h"
#include "engine/src/raster/display_list_walk.h"
#include "engine/src/system/com_ptr_windows.h"
#include "engine/src/text/direct_write_glyph_rasters_windows.h"

namespace engine {

class DirectWriteParagraph;
class ParagraphCache;
class ShapedParagraph;

// Paints display lists with Direct2D: logical pixels scaled to device pixels, anti-aliased
// shapes, axis-aligned lines snapped to whole device pixels, paragraphs laid out by DirectWrite.
//
// A paragraph is rasterised once per scale and sub-pixel position into a bitmap of its own,
// which every later draw copies onto the target pixel for pixel: drawing glyph runs costs far
// more than drawing a bitmap (Wine rasterises and uploads each run anew on every draw), and a
// paragraph drawn twice, whole or through a damage clip, leaves the very same pixels. That
// bitmap is made from glyph bitmaps of its own (GlyphRasters), so a changed figure rasterises
// no glyph it has shown before.
class Direct2DRasterizer {
 public:
  explicit Direct2DRasterizer(const ParagraphCache& paragraphs) : paragraphs_(paragraphs) {}

  // Paints on `context` between its BeginDraw and EndDraw; the target is in device pixels.
  // With a `layerKey`, only the commands inside the first layer of that key draw (the rest still
  // move, clip and nest), and the result is that layer's bounds on the target; nullopt when
  // there is no such layer.
  std::optional<DeviceRect> paint(ID2D1DeviceContext* context, std::span<const VlCommand> commands,
                                  float scale, std::string_view layerKey = {});
  // Paints a frame as `scope` says, from a target cleared to opaque black: the whole target, or
  // with damage only the pixels inside its rectangles, each cleared first, so they end exactly
  // as a paint of the whole target would leave them while every other pixel keeps its own.
  std::optional<DeviceRect> paint(ID2D1DeviceContext* context, std::span<const VlCommand> commands,
                                  float scale, const RasterScope& scope);

  // How many glyphs were ever rasterised for paragraphs' bitmaps.
  uint64_t glyphsRasterised() const { return glyphs_.rasterised(); }

 private:
  class Target;  // one paint's walk over the display list

  ID2D1SolidColorBrush* brush(ID2D1DeviceContext* context, uint32_t argb);
  // `clipped`: the device rectangle the context is already clipped to.
  std::optional<DeviceRect> walk(ID2D1DeviceContext* context, std::span<const VlCommand> commands,
                                 float scale, const WalkScope& scope,
                                 const D2D1_RECT_F& clipped = kEverywhere);

  static constexpr D2D1_RECT_F kEverywhere{-1e7f, -1e7f, 1e7f, 1e7f};

  // A paragraph's pixels at one scale and sub-pixel position, premultiplied.
  struct TextRaster {
    uint64_t paragraph = 0;
    const ShapedParagraph* shaped = nullptr;  // tells a handle's layout apart from a later one
    D2D1_MATRIX_3X2_F placement{};            // scale and sub-pixel offset it was drawn with
    ComPtr<ID2D1Bitmap1> bitmap;
    int left = 0;  // the bitmap's corner from the whole-pixel origin
    int top = 0;
    uint64_t lastPaint = 0;
  };
  // Draws `paragraph` with its top-left at `origin` under the axis-aligned `transform` from its
  // raster; false when it can't be rasterised, to be drawn directly instead.
  bool drawRaster(ID2D1DeviceContext* context, uint64_t handle,
                  const DirectWriteParagraph& paragraph, const D2D1_MATRIX_3X2_F& transform,
                  float x, float y);
  const TextRaster* raster(ID2D1DeviceContext* context, uint64_t handle,
                           const DirectWriteParagraph& paragraph,
                           const D2D1_MATRIX_3X2_F& placement);
  // Drops rasters of released paragraphs and those long unused; all of them on another device.
  void trimRasters(ID2D1DeviceContext* context);

  const ParagraphCache& paragraphs_;
  // Brushes belong to the device context that made them.
  ID2D1DeviceContext* brushContext_ = nullptr;
  ComPtr<ID2D1SolidColorBrush> brush_;
  // Rasters belong to the device of the context they were made for, kept alive meanwhile.
  ComPtr<ID2D1DeviceContext> rasterFor_;
  ComPtr<ID2D1DeviceContext> rasterContext_;  // draws the rasters, on the same device
  std::vector<TextRaster> rasters_;
  GlyphRasters glyphs_;
  uint64_t paintCount_ = 0;
};

}  // namespace engine
