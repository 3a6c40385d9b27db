#pragma once

#include <d2d1_1.h>
#include <dwrite_1.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/src/system/com_ptr_windows.h"

namespace engine {

class DirectWriteParagraph;

// Draws paragraphs from glyph bitmaps, each glyph rasterised once per face, device size, colour
// and quarter-pixel position into a few shared atlas pages, then copied wherever it recurs.
//
// A paragraph drawn as glyph runs has every glyph rasterised anew. On a software device that is
// the whole cost of new text, and under Wine it is far more: each glyph of a hinted TrueType
// face (the Latin and Cyrillic UI faces) loads a fresh size and runs the face's hinting programs
// again, so every changed figure cost milliseconds, where a CFF face (the CJK ones) costs little.
//
//   GlyphRasters glyphs;
//   if (glyphs.prepare(context, paragraph, transform)) {  // before the target's BeginDraw
//     target->BeginDraw(); ...; glyphs.draw(target); ...; target->EndDraw();
//   }
class GlyphRasters {
 public:
  // Places `paragraph`'s glyphs under the axis-aligned device `transform` (uniform scale, any
  // offset) and rasterises those not yet held, on a context of `context`'s device. False when
  // the paragraph can't be drawn this way; it is then drawn as glyph runs.
  bool prepare(ID2D1DeviceContext* context, const DirectWriteParagraph& paragraph,
               const D2D1_MATRIX_3X2_F& transform);
  // Draws what the last prepare() placed onto `target`, between its BeginDraw and EndDraw; the
  // paragraph's cut below its shown lines is applied. Leaves the target's transform at identity.
  void draw(ID2D1DeviceContext* target);

  // How many glyphs were ever rasterised.
  uint64_t rasterised() const { return rasterised_; }

 private:
  struct Key {
    IDWriteFontFace* face = nullptr;  // kept alive by `owner`
    float emSize = 0;                 // in logical pixels
    float scale = 0;                  // device pixels per logical pixel
    uint16_t glyph = 0;
    uint8_t phaseX = 0;  // quarter pixels right of the whole pixel
    uint8_t phaseY = 0;
    uint32_t simulations = 0;
    uint32_t measuring = 0;
    uint32_t argb = 0;
    bool operator==(const Key&) const = default;
  };
  struct Glyph {
    Key key;
    ComPtr<IDWriteFontFace> owner;
    std::size_t page = 0;
    D2D1_RECT_U cell{};  // on its page; empty: the glyph leaves no ink
    int left = 0;        // the cell's corner from the glyph's whole-pixel origin
    int top = 0;
  };
  // One atlas bitmap, filled shelf by shelf.
  struct Page {
    ComPtr<ID2D1Bitmap1> bitmap;
    UINT32 shelfTop = 0;
    UINT32 shelfHeight = 0;
    UINT32 cursor = 0;
  };
  // One glyph bitmap to copy, at a whole device pixel.
  struct Placed {
    std::size_t glyph;
    int x;
    int y;
  };
  // A line the paragraph draws (underline), in device pixels, and its colour.
  struct Rule {
    D2D1_RECT_F rect;
    uint32_t argb;
  };
  class Collector;

  // The held glyph of `key`, rasterised now when missing; Collector::kNone when it can't be.
  std::size_t index(const Key& key, IDWriteFontFace* face);
  bool rasterise(Glyph& glyph);
  // A free cell of `width` x `height` pixels; false when none can be had.
  bool allocate(UINT32 width, UINT32 height, Glyph& glyph);

  ComPtr<ID2D1Device> device_;
  ComPtr<ID2D1DeviceContext> context_;  // rasterises glyphs, on `device_`
  std::vector<Glyph> glyphs_;
  std::vector<Page> pages_;
  std::vector<Placed> placed_;
  std::vector<Rule> rules_;
  D2D1_RECT_F cut_{};
  bool isCut_ = false;
  uint64_t rasterised_ = 0;
};

}  // namespace engine
