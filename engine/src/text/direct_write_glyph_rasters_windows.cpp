/*
 * Draws a paragraph from cached glyph bitmaps instead of rasterising its outlines each time.
 * prepare() accepts only a uniform scale with a shift, then has the DirectWrite layout draw into a
 * Collector, which finds or rasterises each glyph in the atlas pages and records where the glyphs
 * and the lines under or through them go. draw() copies those records to the target, so it belongs
 * after a prepare() that returned true. The cache is tied to one Direct2D device and starts over
 * when the device changes or the pages run out.
 */
#include "engine/src/text/direct_write_glyph_rasters_windows.h"

#include <algorithm>
#include <cmath>

#include "engine/src/text/direct_write_paragraph_windows.h"
#include "engine/src/text/stack_text_renderer_windows.h"

namespace engine {
namespace {

// An atlas page's side in pixels, and how many pages fill up before all start over.
constexpr UINT32 kPageSide = 512;
constexpr std::size_t kMaxPages = 8;
// Positions within a device pixel a glyph is rasterised at, per axis.
constexpr float kPhases = 4;

D2D1_COLOR_F colorOf(uint32_t argb) {
  return D2D1_COLOR_F{static_cast<float>((argb >> 16) & 0xFFu) / 255.0f,
                      static_cast<float>((argb >> 8) & 0xFFu) / 255.0f,
                      static_cast<float>(argb & 0xFFu) / 255.0f,
                      static_cast<float>((argb >> 24) & 0xFFu) / 255.0f};
}

// The inverse of colorOf(). Rounding to the nearest step restores each 8-bit channel exactly, so a
// colour that travelled through a brush still yields the same cache key.
uint32_t argbOf(const D2D1_COLOR_F& c) {
  const auto channel = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// A position in device pixels as a whole pixel and a quarter-pixel phase within it.
void split(float position, int& whole, uint8_t& phase) {
  // floor rather than truncation keeps the phase positive left of or above the origin: -0.25
  // becomes pixel -1, phase 3.
  float floor = std::floor(position);
  int quarters = static_cast<int>(std::lround((position - floor) * kPhases));
  // Rounding can reach a full pixel: 5.9 is 3.6 quarters past 5, which rounds to 4 and carries
  // over to pixel 6, phase 0.
  if (quarters == static_cast<int>(kPhases)) {
    floor += 1;
    quarters = 0;
  }
  whole = static_cast<int>(floor);
  phase = static_cast<uint8_t>(quarters);
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // never deleted through the interface

// Receives the layout's glyph runs as IDWriteTextLayout::Draw hands them out, as Direct2D's own
// renderer would (snapped to pixels under the same transform), and places their glyphs.
class GlyphRasters::Collector final : public StackTextRenderer {
 public:
  Collector(GlyphRasters& glyphs, const D2D1_MATRIX_3X2_F& transform, uint32_t argb)
      : glyphs_(glyphs), transform_(transform), argb_(argb) {}

  bool failed() const { return failed_; }

  // This answer, the transform and the pixels per DIP tell the layout how its coordinates map to
  // device pixels, which it needs to snap baselines.
  HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override {
    *disabled = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* m) override {
    *m = DWRITE_MATRIX{transform_._11, transform_._12, transform_._21,
                       transform_._22, transform_._31, transform_._32};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixels) override {
    *pixels = 1.0f;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE measuring,
                                         const DWRITE_GLYPH_RUN* run,
                                         const DWRITE_GLYPH_RUN_DESCRIPTION*,
                                         IUnknown* effect) override {
    // Runs that can't be placed from the cache are reported through failed(), not through the
    // result; prepare() then discards what was collected.
    if (run->isSideways || run->glyphAdvances == nullptr || run->fontFace == nullptr) {
      failed_ = true;
      return S_OK;
    }
    const bool rightToLeft = (run->bidiLevel & 1) != 0;
    Key key;
    // The key gathers what changes a glyph's pixels. These fields hold for the whole run; the
    // glyph index and the phases are filled in per glyph below.
    key.face = run->fontFace;
    key.emSize = run->fontEmSize;
    key.scale = transform_._11;
    key.simulations = run->fontFace->GetSimulations();
    key.measuring = static_cast<uint32_t>(measuring);
    key.argb = colorFrom(effect);
    // Sums the advances in reading order and grows in both directions of text. Right-to-left
    // advances of 10 and 8 put the glyph starts at -10 and -18 from the run's origin.
    float pen = 0;
    for (UINT32 i = 0; i < run->glyphCount; ++i) {
      const float advance = run->glyphAdvances[i];
      const DWRITE_GLYPH_OFFSET offset =
          run->glyphOffsets != nullptr ? run->glyphOffsets[i] : DWRITE_GLYPH_OFFSET{};
      // A right-to-left glyph ends at the pen and is drawn as a left-to-right one from its start.
      const float along =
          rightToLeft ? -pen - advance - offset.advanceOffset : pen + offset.advanceOffset;
      pen += advance;
      // Only the scale and the shift are applied, as prepare() has ruled out rotation and skew.
      // ascenderOffset points up while y grows down, hence the subtraction.
      const float deviceX = transform_._31 + (x + along) * transform_._11;
      const float deviceY = transform_._32 + (y - offset.ascenderOffset) * transform_._22;
      key.glyph = run->glyphIndices[i];
      int wholeX = 0;
      int wholeY = 0;
      split(deviceX, wholeX, key.phaseX);
      split(deviceY, wholeY, key.phaseY);
      // May rasterise the glyph now and grow glyphs_, so the reference to its cell is taken only
      // afterwards.
      const std::size_t index = glyphs_.index(key, run->fontFace);
      if (index == kNone) {
        failed_ = true;
        return S_OK;
      }
      const D2D1_RECT_U& cell = glyphs_.glyphs_[index].cell;
      // Blank glyphs such as spaces are cached too, but without a cell, and need no placement.
      if (cell.right > cell.left)
        glyphs_.placed_.push_back({index, wholeX, wholeY});
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT x, FLOAT y, const DWRITE_UNDERLINE* line,
                                          IUnknown* effect) override {
    rule(x, y + line->offset, line->width, line->thickness, line->readingDirection, effect);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT x, FLOAT y,
                                              const DWRITE_STRIKETHROUGH* line,
                                              IUnknown* effect) override {
    rule(x, y + line->offset, line->width, line->thickness, line->readingDirection, effect);
    return S_OK;
  }
  // The trimming sign's ellipsis comes back here as a glyph run of its own.
  HRESULT STDMETHODCALLTYPE DrawInlineObject(void* context, FLOAT x, FLOAT y,
                                             IDWriteInlineObject* object, BOOL sideways,
                                             BOOL rightToLeft, IUnknown* effect) override {
    return object->Draw(context, this, x, y, sideways, rightToLeft, effect);
  }

  // What GlyphRasters::index() returns when a glyph can't be made.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

 private:
  // Recovers a range's colour from the brush prepare() attached as its drawing effect; without a
  // solid colour brush, the default colour applies.
  uint32_t colorFrom(IUnknown* effect) const {
    ComPtr<ID2D1SolidColorBrush> brush;
    if (effect != nullptr && SUCCEEDED(effect->QueryInterface(IID_PPV_ARGS(&brush))))
      return argbOf(brush->GetColor());
    return argb_;
  }

  void rule(float x, float y, float width, float thickness, DWRITE_READING_DIRECTION direction,
            IUnknown* effect) {
    // As Direct2D's own renderer: never thinner than a logical pixel.
    thickness = std::max(thickness, 1.0f);
    // In right-to-left text x is the line's right end: x = 100 with width 30 covers 70 to 100.
    const float left = direction == DWRITE_READING_DIRECTION_RIGHT_TO_LEFT ? x - width : x;
    // Rules keep fractional device coordinates, unlike glyphs, which are placed on whole pixels
    // with a quarter-pixel phase baked into their bitmap.
    glyphs_.rules_.push_back(
        {D2D1_RECT_F{transform_._31 + left * transform_._11, transform_._32 + y * transform_._22,
                     transform_._31 + (left + width) * transform_._11,
                     transform_._32 + (y + thickness) * transform_._22},
         colorFrom(effect)});
  }

  GlyphRasters& glyphs_;
  D2D1_MATRIX_3X2_F transform_;
  // The colour for runs and rules that carry no brush of their own.
  uint32_t argb_;
  bool failed_ = false;
};

#pragma GCC diagnostic pop

// Searches the cached glyphs one by one and rasterises on a miss. Glyphs are only appended until
// prepare() clears the cache, so the indices stored in placed_ stay valid between clears. A glyph
// that fails isn't stored and is tried again next time.
std::size_t GlyphRasters::index(const Key& key, IDWriteFontFace* face) {
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    if (glyphs_[i].key == key)
      return i;
  }
  Glyph made{key, face};
  if (!rasterise(made))
    return Collector::kNone;
  glyphs_.push_back(std::move(made));
  return glyphs_.size() - 1;
}

// Packs cells into the last page in shelves: left to right, each shelf as tall as its tallest
// cell, the next one below it. Earlier pages are not revisited. With the cursor at 500, a
// 20-pixel-wide cell would end at 520, past 512, so a shelf at top 0 with height 30 is closed and
// the cell goes to (0, 30).
bool GlyphRasters::allocate(UINT32 width, UINT32 height, Glyph& glyph) {
  // A glyph larger than a page can't be cached, which makes prepare() refuse the whole paragraph.
  if (width > kPageSide || height > kPageSide)
    return false;
  if (!pages_.empty()) {
    Page& page = pages_.back();
    if (page.cursor + width > kPageSide) {
      page.shelfTop += page.shelfHeight;
      page.shelfHeight = 0;
      page.cursor = 0;
    }
  }
  // Tested after the wrap above, so the height is measured from the shelf the cell would really go
  // on.
  if (pages_.empty() || pages_.back().shelfTop + height > kPageSide) {
    Page page;
    const D2D1_BITMAP_PROPERTIES1 properties = D2D1::BitmapProperties1(
        D2D1_BITMAP_OPTIONS_TARGET,
        D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED));
    if (FAILED(context_->CreateBitmap(D2D1_SIZE_U{kPageSide, kPageSide}, nullptr, 0, &properties,
                                      &page.bitmap)))
      return false;
    pages_.push_back(std::move(page));
  }
  Page& page = pages_.back();
  glyph.page = pages_.size() - 1;
  glyph.cell = D2D1_RECT_U{page.cursor, page.shelfTop, page.cursor + width, page.shelfTop + height};
  page.cursor += width;
  page.shelfHeight = std::max(page.shelfHeight, height);
  return true;
}

// Works out the glyph's box from its design metrics, reserves a cell with a margin around it, and
// draws the glyph there at its quarter-pixel phase. A blank glyph succeeds without a cell.
bool GlyphRasters::rasterise(Glyph& glyph) {
  const Key& key = glyph.key;
  DWRITE_FONT_METRICS font{};
  DWRITE_GLYPH_METRICS metrics{};
  glyph.owner->GetMetrics(&font);
  if (font.designUnitsPerEm == 0 ||
      FAILED(glyph.owner->GetDesignGlyphMetrics(&key.glyph, 1, &metrics, FALSE)))
    return false;
  // The outline's box from the pen, y down, in device pixels.
  const float deviceEm = key.emSize * key.scale;
  // Converts design units to device pixels: size 16 at scale 1.5 is 24 pixels per em, so with 2048
  // units per em an advance of 1024 units is 12 pixels.
  const float k = deviceEm / static_cast<float>(font.designUnitsPerEm);
  float x0 = static_cast<float>(metrics.leftSideBearing) * k;
  float x1 =
      (static_cast<float>(metrics.advanceWidth) - static_cast<float>(metrics.rightSideBearing)) * k;
  // Vertical bearings count down from the vertical origin, which lies verticalOriginY above the
  // baseline; subtracting it makes the box relative to the baseline. A bearing of 400 with an
  // origin at 1800 gives -1400, a top edge 1400 units above it.
  const float y0 =
      (static_cast<float>(metrics.topSideBearing) - static_cast<float>(metrics.verticalOriginY)) *
      k;
  const float y1 =
      (static_cast<float>(metrics.advanceHeight) - static_cast<float>(metrics.bottomSideBearing) -
       static_cast<float>(metrics.verticalOriginY)) *
      k;
  ++rasterised_;
  if (x1 <= x0 || y1 <= y0)
    return true;  // a space: nothing to draw
  // The metrics describe the upright outline. A simulated slant shifts it sideways in proportion
  // to the distance from the baseline, so a box from -30 to 6 is widened by 10 pixels on both
  // sides.
  if ((key.simulations & DWRITE_FONT_SIMULATIONS_OBLIQUE) != 0) {
    const float slant = std::max(std::fabs(y0), std::fabs(y1)) / 3;
    x0 -= slant;
    x1 += slant;
  }
  // Hinting moves edges by up to a pixel, anti-aliasing and emboldening reach a little further.
  const int margin = 2 + static_cast<int>(std::ceil(deviceEm / 16));
  // left and top lead from the pen's whole pixel to the cell's corner, and draw() adds them back.
  // At 24 pixels per em the margin is 4, so an outline starting at 1.3 gives left = -3.
  glyph.left = static_cast<int>(std::floor(x0)) - margin;
  glyph.top = static_cast<int>(std::floor(y0)) - margin;
  // The extra pixel makes room for the phase, which moves the outline right and down by up to
  // three quarters of a pixel.
  const int right = static_cast<int>(std::ceil(x1)) + 1 + margin;
  const int bottom = static_cast<int>(std::ceil(y1)) + 1 + margin;

  ComPtr<ID2D1SolidColorBrush> brush;
  if (!allocate(static_cast<UINT32>(right - glyph.left), static_cast<UINT32>(bottom - glyph.top),
                glyph) ||
      FAILED(context_->CreateSolidColorBrush(colorOf(key.argb), &brush)))
    return false;
  const D2D1_RECT_U& cell = glyph.cell;
  // Drawn at the layout's size under the scale, as the paragraph's own glyph runs would be.
  const FLOAT advance = static_cast<float>(metrics.advanceWidth) * k / key.scale;
  const DWRITE_GLYPH_RUN run{glyph.owner.Get(), key.emSize, 1,     &key.glyph,
                             &advance,          nullptr,    FALSE, 0};
  context_->SetTarget(pages_[glyph.page].bitmap.Get());
  context_->BeginDraw();
  context_->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
  // Clear() fills the whole target unless clipped; the clip confines it, and the glyph, to this
  // cell and keeps its neighbours on the page intact.
  context_->PushAxisAlignedClip(
      D2D1_RECT_F{static_cast<float>(cell.left), static_cast<float>(cell.top),
                  static_cast<float>(cell.right), static_cast<float>(cell.bottom)},
      D2D1_ANTIALIAS_MODE_ALIASED);
  // The page's bitmap was created without initial data, so the cell has to be made transparent
  // before drawing.
  context_->Clear(D2D1_COLOR_F{0, 0, 0, 0});
  context_->SetTransform(D2D1_MATRIX_3X2_F{key.scale, 0, 0, key.scale, 0, 0});
  // Puts the pen where the box fits the cell: a cell starting at 100 with left = -3 and phase 2
  // gives 103.5.
  const float originX = static_cast<float>(cell.left) - static_cast<float>(glyph.left) +
                        static_cast<float>(key.phaseX) / kPhases;
  const float originY = static_cast<float>(cell.top) - static_cast<float>(glyph.top) +
                        static_cast<float>(key.phaseY) / kPhases;
  // The transform multiplies by the scale again, so the origin, already in device pixels, is
  // divided by it first.
  context_->DrawGlyphRun(D2D1_POINT_2F{originX / key.scale, originY / key.scale}, &run, brush.Get(),
                         static_cast<DWRITE_MEASURING_MODE>(key.measuring));
  context_->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
  context_->PopAxisAlignedClip();
  const HRESULT drawn = context_->EndDraw();
  // Detaches the page, which draw() later reads as a source bitmap.
  context_->SetTarget(nullptr);
  return SUCCEEDED(drawn);
}

// Fills placed_ and rules_ for this paragraph and returns true, or returns false with both empty.
bool GlyphRasters::prepare(ID2D1DeviceContext* context, const DirectWriteParagraph& paragraph,
                           const D2D1_MATRIX_3X2_F& transform) {
  placed_.clear();
  rules_.clear();
  // One bitmap per glyph and scale can't serve rotated, skewed, mirrored or unevenly scaled text.
  // The colour list must not be empty, since its first entry becomes the default below.
  if (transform._12 != 0 || transform._21 != 0 || transform._11 <= 0 ||
      transform._11 != transform._22 || paragraph.colors().empty())
    return false;
  ComPtr<ID2D1Device> device;
  context->GetDevice(&device);
  if (device == nullptr)
    return false;
  // Glyphs belong to their device; when the pages are full, they all start over.
  if (device_.Get() != device.Get() || pages_.size() > kMaxPages) {
    // Happens only here, before anything is collected, so no placement outlives its glyph. One
    // paragraph may push the count past the limit: the ninth page is still filled, and the next
    // prepare() starts over.
    glyphs_.clear();
    pages_.clear();
    // A context belongs to its device; when only the pages were full, it is kept.
    if (device_.Get() != device.Get())
      context_.Reset();
    device_ = device;
  }
  // A context separate from the caller's leaves the caller's target and drawing state alone while
  // glyphs are rasterised. Sharing the device lets the caller's context use the pages.
  if (context_ == nullptr) {
    if (FAILED(device_->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE, &context_)))
      return false;
    // At 96 DPI one unit is one pixel, so cell coordinates serve unchanged.
    context_->SetDpi(96, 96);
    // ClearType needs an opaque background, and the cells are transparent.
    context_->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  }

  // Colour ranges reach the glyph runs as drawing effects.
  const std::vector<ColorRange>& colors = paragraph.colors();
  std::vector<ComPtr<ID2D1SolidColorBrush>> runBrushes;
  // A single colour needs no effects, as the Collector gets it as its default. If a brush can't be
  // created, its range gets a null effect and so takes the first colour.
  if (colors.size() > 1) {
    for (const ColorRange& range : colors) {
      ComPtr<ID2D1SolidColorBrush> runBrush;
      context_->CreateSolidColorBrush(colorOf(range.argb), &runBrush);
      paragraph.layout()->SetDrawingEffect(runBrush.Get(),
                                           DWRITE_TEXT_RANGE{range.start, range.length});
      runBrushes.push_back(std::move(runBrush));
    }
  }
  Collector collector(*this, transform, colors.front().argb);
  // Drawn at (0, 0) because the Collector adds the transform's shift itself. A failure partway
  // leaves some glyphs collected, hence the clearing.
  if (FAILED(paragraph.layout()->Draw(nullptr, &collector, 0, 0)) || collector.failed()) {
    placed_.clear();
    rules_.clear();
    return false;
  }
  // A negative shown height means the paragraph isn't cut. Otherwise the clip runs from the top
  // edge down, practically unbounded sideways: shift 20, height 50 and scale 2 give 20 to 120.
  isCut_ = paragraph.shownHeight() >= 0;
  cut_ = D2D1_RECT_F{-1e7f, transform._32, 1e7f,
                     transform._32 + paragraph.shownHeight() * transform._22};
  return true;
}

// Placements, rules and the cut are already in device pixels, so the target is set to the identity
// transform, which stays set on return.
void GlyphRasters::draw(ID2D1DeviceContext* target) {
  target->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
  if (isCut_)
    target->PushAxisAlignedClip(cut_, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  for (const Placed& p : placed_) {
    const Glyph& glyph = glyphs_[p.glyph];
    const D2D1_RECT_U& cell = glyph.cell;
    const auto left = static_cast<float>(p.x + glyph.left);
    const auto top = static_cast<float>(p.y + glyph.top);
    const D2D1_RECT_F from{static_cast<float>(cell.left), static_cast<float>(cell.top),
                           static_cast<float>(cell.right), static_cast<float>(cell.bottom)};
    // Source and destination have the same size and lie on whole pixels, so nearest-neighbour
    // sampling copies the cell pixel for pixel without blur.
    target->DrawBitmap(
        pages_[glyph.page].bitmap.Get(),
        D2D1_RECT_F{left, top, left + from.right - from.left, top + from.bottom - from.top}, 1.0f,
        D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, &from);
  }
  if (!rules_.empty()) {
    ComPtr<ID2D1SolidColorBrush> brush;
    // The first rule's colour is only a starting value; the loop recolours this one brush for each
    // rule.
    if (SUCCEEDED(target->CreateSolidColorBrush(colorOf(rules_.front().argb), &brush))) {
      for (const Rule& r : rules_) {
        brush->SetColor(colorOf(r.argb));
        target->FillRectangle(r.rect, brush.Get());
      }
    }
  }
  if (isCut_)
    target->PopAxisAlignedClip();
}

}  // namespace engine
