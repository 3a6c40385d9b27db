#include "engine/src/raster/direct2d_rasterizer_windows.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/src/geometry/shape_geometry.h"
#include "engine/src/raster/display_list_walk.h"
#include "engine/src/text/direct_write_paragraph_windows.h"
#include "engine/src/text/paragraph_cache.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

D2D1_COLOR_F color(uint32_t argb) {
  const UnitColor c = unpackColor(argb);
  return D2D1_COLOR_F{static_cast<float>(c.red), static_cast<float>(c.green),
                      static_cast<float>(c.blue), static_cast<float>(c.alpha)};
}

D2D1_POINT_2F point(float x, float y) {
  return D2D1_POINT_2F{x, y};
}

D2D1_POINT_2F point(const Point<float>& p) {
  return D2D1_POINT_2F{p.x, p.y};
}

D2D1_RECT_F rectOf(const Box<float>& box) {
  return D2D1_RECT_F{box.left, box.top, box.right, box.bottom};
}

Affine<float> affineOf(const D2D1_MATRIX_3X2_F& m) {
  return {m._11, m._12, m._21, m._22, m._31, m._32};
}

// As the display list gave them, before fitting.
bool allZero(const VlRadii& r) {
  return r.tl == 0 && r.tr == 0 && r.br == 0 && r.bl == 0;
}

// Appends a circular arc from `start` sweeping `sweep` radians (clockwise when positive) as
// cubic Béziers of at most a quarter turn each: Direct2D's own arc segments are not drawn by
// every implementation (Wine leaves them out).
void addArc(ID2D1GeometrySink* sink, float cx, float cy, float radius, float start, float sweep) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-4f)));
  const float step = sweep / static_cast<float>(pieces);
  const float handle = 4.0f / 3.0f * std::tan(step / 4) * radius;
  float angle = start;
  for (int i = 0; i < pieces; ++i) {
    const float next = angle + step;
    const float c0 = std::cos(angle);
    const float s0 = std::sin(angle);
    const float c1 = std::cos(next);
    const float s1 = std::sin(next);
    sink->AddBezier(
        D2D1_BEZIER_SEGMENT{point(cx + radius * c0 - handle * s0, cy + radius * s0 + handle * c0),
                            point(cx + radius * c1 + handle * s1, cy + radius * s1 - handle * c1),
                            point(cx + radius * c1, cy + radius * s1)});
    angle = next;
  }
}

// A rounded rectangle as a geometry; D2D's own rounded rectangle has one radius for all corners.
ComPtr<ID2D1Geometry> roundedRectGeometry(ID2D1Factory* factory, const VlRect& rect,
                                          const Corners<float>& r) {
  const D2D1_RECT_F box{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
  if (r.uniform()) {
    ComPtr<ID2D1RoundedRectangleGeometry> rounded;
    factory->CreateRoundedRectangleGeometry(D2D1_ROUNDED_RECT{box, r.tl, r.tl}, &rounded);
    return rounded;
  }
  ComPtr<ID2D1PathGeometry> path;
  ComPtr<ID2D1GeometrySink> sink;
  if (FAILED(factory->CreatePathGeometry(&path)) || FAILED(path->Open(&sink)))
    return nullptr;
  // Each corner a quarter circle around its centre, clockwise from the angle given.
  const auto corner = [&](float cx, float cy, float radius, float startAngle) {
    if (radius > 0)
      addArc(sink.Get(), cx, cy, radius, startAngle, kPi / 2);
  };
  sink->BeginFigure(point(box.left + r.tl, box.top), D2D1_FIGURE_BEGIN_FILLED);
  sink->AddLine(point(box.right - r.tr, box.top));
  corner(box.right - r.tr, box.top + r.tr, r.tr, -kPi / 2);
  sink->AddLine(point(box.right, box.bottom - r.br));
  corner(box.right - r.br, box.bottom - r.br, r.br, 0);
  sink->AddLine(point(box.left + r.bl, box.bottom));
  corner(box.left + r.bl, box.bottom - r.bl, r.bl, kPi / 2);
  sink->AddLine(point(box.left, box.top + r.tl));
  corner(box.left + r.tl, box.top + r.tl, r.tl, kPi);
  sink->EndFigure(D2D1_FIGURE_END_CLOSED);
  sink->Close();
  return path;
}

bool isAxisAligned(const D2D1_MATRIX_3X2_F& m) {
  return m._12 == 0 && m._21 == 0;
}

D2D1_POINT_2F transformed(const D2D1_MATRIX_3X2_F& m, float x, float y) {
  return point(affineOf(m).apply(x, y));
}

// Draws a paragraph's text in its colours with its top-left at `origin`, cut below its shown
// lines, on `context` under its current transform.
void drawText(ID2D1DeviceContext* context, const DirectWriteParagraph& paragraph,
              D2D1_POINT_2F origin, ID2D1SolidColorBrush* first) {
  const std::vector<ColorRange>& colors = paragraph.colors();
  std::vector<ComPtr<ID2D1SolidColorBrush>> runBrushes;
  if (colors.size() > 1) {
    for (const ColorRange& range : colors) {
      ComPtr<ID2D1SolidColorBrush> runBrush;
      context->CreateSolidColorBrush(color(range.argb), &runBrush);
      paragraph.layout()->SetDrawingEffect(runBrush.Get(),
                                           DWRITE_TEXT_RANGE{range.start, range.length});
      runBrushes.push_back(std::move(runBrush));
    }
  }
  const bool cut = paragraph.shownHeight() >= 0;
  if (cut)
    context->PushAxisAlignedClip(
        D2D1_RECT_F{origin.x - 1e4f, origin.y, origin.x + 1e4f, origin.y + paragraph.shownHeight()},
        D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  context->DrawTextLayout(origin, paragraph.layout(), first, D2D1_DRAW_TEXT_OPTIONS_NONE);
  if (cut)
    context->PopAxisAlignedClip();
}

bool sameMatrix(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b) {
  return a._11 == b._11 && a._12 == b._12 && a._21 == b._21 && a._22 == b._22 && a._31 == b._31 &&
         a._32 == b._32;
}

// Rasters unused for this many paints go; a paragraph left alone that long is redrawn once.
constexpr uint64_t kRasterKeepPaints = 600;
// Beyond this a paragraph is drawn directly rather than held as a bitmap.
constexpr int kMaxRasterSide = 4096;
// Device pixels around the ink: anti-aliasing may reach a little past the measured outline.
constexpr int kRasterMargin = 2;

}  // namespace

ID2D1SolidColorBrush* Direct2DRasterizer::brush(ID2D1DeviceContext* context, uint32_t argb) {
  if (brushContext_ != context || brush_ == nullptr) {
    brush_.Reset();
    brushContext_ = context;
    context->CreateSolidColorBrush(color(argb), &brush_);
  } else {
    brush_->SetColor(color(argb));
  }
  return brush_.Get();
}

// Draws one paint's commands with Direct2D; the walk decides which ones. Direct2D has no saved
// state of its own, so saves keep the transform and how many clips were pushed before them.
class Direct2DRasterizer::Target final : public DisplayListTarget {
 public:
  Target(Direct2DRasterizer& rasterizer, ID2D1DeviceContext* context, float scale,
         const D2D1_MATRIX_3X2_F& transform, const D2D1_RECT_F& clipped)
      : rasterizer_(rasterizer),
        context_(context),
        scale_(scale),
        current_(transform),
        clipped_(clipped) {
    context_->GetFactory(&factory_);
  }

  void save() override {
    flushRun();
    saves_.push_back({current_, clips_.size()});
  }

  void restore() override {
    flushRun();
    popClipsTo(saves_.back().clipDepth);
    current_ = saves_.back().transform;
    context_->SetTransform(current_);
    saves_.pop_back();
  }

  void translate(float x, float y) override {
    flushRun();
    current_ = D2D1_MATRIX_3X2_F{current_._11,
                                 current_._12,
                                 current_._21,
                                 current_._22,
                                 current_._31 + x * current_._11 + y * current_._21,
                                 current_._32 + x * current_._12 + y * current_._22};
    context_->SetTransform(current_);
  }

  void clip(const VlRect& rect, const VlRadii& radii) override {
    flushRun();
    if (allZero(radii) && isAxisAligned(current_)) {
      pushAxisAlignedClip(rect);
    } else if (const ComPtr<ID2D1Geometry> geometry =
                   roundedRectGeometry(factory_.Get(), rect, fittedCorners<float>(rect, radii))) {
      const D2D1_LAYER_PARAMETERS1 parameters{D2D1_RECT_F{-1e7f, -1e7f, 1e7f, 1e7f},
                                              geometry.Get(),
                                              D2D1_ANTIALIAS_MODE_PER_PRIMITIVE,
                                              D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0},
                                              1.0f,
                                              nullptr,
                                              D2D1_LAYER_OPTIONS1_NONE};
      context_->PushLayer(parameters, nullptr);
      clips_.push_back({ClipKind::kLayer, clipped_});
    }
  }

  void draw(const VlCommand& command) override {
    if (command.kind == VL_PARAGRAPH) {
      flushRun();
      drawParagraph(command);
      return;
    }
    const ShapeGeometry<float> shape =
        shapeGeometry(command, affineOf(current_), scale_, clipArea());
    if (joinRun(command, shape))
      return;
    flushRun();
    switch (command.kind) {
      case VL_FILL_RRECT:
        // A clip in the flat part: a plain rectangle, which the software devices (Wine) draw
        // far more cheaply than the curved geometry.
        fill(command.rect, shape.flat ? Corners<float>{} : shape.corners, brush(command.color));
        break;
      case VL_FILL_GRADIENT:
        fillGradient(command, shape.corners);
        break;
      case VL_STROKE_RRECT:
        if (!shape.flat)
          strokeRect(command, shape.corners);
        break;
      case VL_LINE:
        drawLine(command, shape.line);
        break;
      case VL_ARC:
        drawArc(command);
        break;
      default:
        break;
    }
  }

  DeviceRect deviceBounds(const VlRect& rect) override {
    return devicePixels(affineOf(current_), rect);
  }

  // Clips pushed outside any save stay until the paint ends.
  void popAllClips() {
    flushRun();
    popClipsTo(0);
  }

 private:
  // What a restore undoes: the transform and the clips pushed since the save.
  struct SavedState {
    D2D1_MATRIX_3X2_F transform;
    std::size_t clipDepth;
  };

  enum class ClipKind { kAxisAligned, kLayer };

  std::vector<D2D1_RECT_F> run_;
  uint32_t runColor_ = 0;

  ID2D1SolidColorBrush* brush(uint32_t argb) { return rasterizer_.brush(context_, argb); }

  // Opaque square-cornered fills and axis-aligned lines of one colour in a row (a graph's marks,
  // a dashed line) are drawn as one geometry in device pixels: each Direct2D call has a cost of
  // its own, which software devices (virtual machines, Remote Desktop, Wine) pay many times
  // over. Opaque shapes of one colour look the same drawn together or one by one.
  bool joinRun(const VlCommand& command, const ShapeGeometry<float>& shape) {
    if ((command.color >> 24) != 0xFF || !isAxisAligned(current_))
      return false;
    D2D1_RECT_F box{};
    if (command.kind == VL_FILL_RRECT && shape.corners.square()) {
      box = rectOf(deviceBox(affineOf(current_), command.rect));
    } else if (command.kind == VL_LINE && shape.line) {
      box = rectOf(shape.line->box());
    } else {
      return false;
    }
    if (!run_.empty() && command.color != runColor_)
      flushRun();
    runColor_ = command.color;
    run_.push_back(box);
    return true;
  }

  void flushRun() {
    if (run_.empty())
      return;
    context_->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
    ID2D1SolidColorBrush* paint = brush(runColor_);
    ComPtr<ID2D1PathGeometry> path;
    ComPtr<ID2D1GeometrySink> sink;
    if (run_.size() > 1 && SUCCEEDED(factory_->CreatePathGeometry(&path)) &&
        SUCCEEDED(path->Open(&sink))) {
      sink->SetFillMode(D2D1_FILL_MODE_WINDING);
      for (const D2D1_RECT_F& r : run_) {
        sink->BeginFigure(D2D1_POINT_2F{r.left, r.top}, D2D1_FIGURE_BEGIN_FILLED);
        const D2D1_POINT_2F corners[3] = {
            {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        sink->AddLines(corners, 3);
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
      }
      if (SUCCEEDED(sink->Close())) {
        context_->FillGeometry(path.Get(), paint);
        path.Reset();
      }
    }
    // One shape, or a geometry that could not be made: one call each.
    if (run_.size() == 1 || path) {
      for (const D2D1_RECT_F& r : run_)
        context_->FillRectangle(r, paint);
    }
    context_->SetTransform(current_);
    run_.clear();
  }

  // A pushed clip, and the device rectangle clipped to before it.
  struct Clip {
    ClipKind kind;
    D2D1_RECT_F outer;
  };

  // A clip that misses the one around it hides everything drawn inside. Direct2D intersects the
  // two into an inverted rectangle, which Wine's scissor test ignores (drawing unclipped into a
  // damaged area what a full paint hides), so such a clip is pushed as an empty rectangle
  // inside the outer one.
  void pushAxisAlignedClip(const VlRect& rect) {
    const Box<float> box = deviceBox(affineOf(current_), rect);
    const D2D1_RECT_F inner{std::max(clipped_.left, box.left), std::max(clipped_.top, box.top),
                            std::min(clipped_.right, box.right),
                            std::min(clipped_.bottom, box.bottom)};
    clips_.push_back({ClipKind::kAxisAligned, clipped_});
    if (inner.left < inner.right && inner.top < inner.bottom) {
      context_->PushAxisAlignedClip(
          D2D1_RECT_F{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height},
          D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
      clipped_ = inner;
      return;
    }
    const D2D1_RECT_F none{clipped_.left, clipped_.top, clipped_.left, clipped_.top};
    context_->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
    context_->PushAxisAlignedClip(none, D2D1_ANTIALIAS_MODE_ALIASED);
    context_->SetTransform(current_);
    clipped_ = none;
  }

  // The whole device pixels the clip lets through, when this paint clips to part of the target;
  // a rounded clip's corners are not tracked, so this may be more.
  std::optional<Box<float>> clipArea() const {
    if (clipped_.left <= kEverywhere.left)
      return std::nullopt;
    return Box<float>{std::floor(clipped_.left), std::floor(clipped_.top),
                      std::ceil(clipped_.right), std::ceil(clipped_.bottom)};
  }

  void popClipsTo(std::size_t depth) {
    while (clips_.size() > depth) {
      if (clips_.back().kind == ClipKind::kAxisAligned)
        context_->PopAxisAlignedClip();
      else
        context_->PopLayer();
      clipped_ = clips_.back().outer;
      clips_.pop_back();
    }
  }

  // `r`: radii fitted to `rect`.
  void fill(const VlRect& rect, const Corners<float>& r, ID2D1Brush* paint) {
    const D2D1_RECT_F box{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    if (r.square()) {
      context_->FillRectangle(box, paint);
    } else if (r.uniform()) {
      context_->FillRoundedRectangle(D2D1_ROUNDED_RECT{box, r.tl, r.tl}, paint);
    } else if (const ComPtr<ID2D1Geometry> geometry =
                   roundedRectGeometry(factory_.Get(), rect, r)) {
      context_->FillGeometry(geometry.Get(), paint);
    }
  }

  void fillGradient(const VlCommand& command, const Corners<float>& corners) {
    const D2D1_GRADIENT_STOP stops[2] = {{0.0f, color(command.color)},
                                         {1.0f, color(command.color2)}};
    ComPtr<ID2D1GradientStopCollection> collection;
    ComPtr<ID2D1LinearGradientBrush> gradient;
    if (SUCCEEDED(context_->CreateGradientStopCollection(stops, 2, D2D1_GAMMA_2_2,
                                                         D2D1_EXTEND_MODE_CLAMP, &collection)) &&
        SUCCEEDED(context_->CreateLinearGradientBrush(
            D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES{point(command.x0, command.y0),
                                                  point(command.x1, command.y1)},
            collection.Get(), &gradient)))
      fill(command.rect, corners, gradient.Get());
  }

  void strokeRect(const VlCommand& command, const Corners<float>& r) {
    const VlRect& rect = command.rect;
    const D2D1_RECT_F box{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    ID2D1SolidColorBrush* paint = brush(command.color);
    if (r.square())
      context_->DrawRectangle(box, paint, command.width);
    else if (r.uniform())
      context_->DrawRoundedRectangle(D2D1_ROUNDED_RECT{box, r.tl, r.tl}, paint, command.width);
    else if (const ComPtr<ID2D1Geometry> geometry = roundedRectGeometry(factory_.Get(), rect, r))
      context_->DrawGeometry(geometry.Get(), paint, command.width);
  }

  void drawLine(const VlCommand& command, const std::optional<SnappedLine<float>>& line) {
    ID2D1SolidColorBrush* paint = brush(command.color);
    if (command.x0 == command.x1 && command.y0 == command.y1)
      return;
    if (!line || !isAxisAligned(current_)) {
      context_->DrawLine(point(command.x0, command.y0), point(command.x1, command.y1), paint,
                         command.width);
      return;
    }
    context_->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
    context_->DrawLine(point(line->from), point(line->to), paint, line->width);
    context_->SetTransform(current_);
  }

  void drawArc(const VlCommand& command) {
    const VlRect& rect = command.rect;
    const float radius = std::min(rect.width, rect.height) / 2.0f;
    const float cx = rect.x + rect.width / 2.0f;
    const float cy = rect.y + rect.height / 2.0f;
    ID2D1SolidColorBrush* paint = brush(command.color);
    const float sweep = command.sweepAngle;
    if (std::fabs(sweep) >= 2 * kPi) {
      context_->DrawEllipse(D2D1_ELLIPSE{point(cx, cy), radius, radius}, paint, command.width);
      return;
    }
    const float start = command.startAngle;
    ComPtr<ID2D1PathGeometry> path;
    ComPtr<ID2D1GeometrySink> sink;
    if (FAILED(factory_->CreatePathGeometry(&path)) || FAILED(path->Open(&sink)))
      return;
    sink->BeginFigure(point(cx + radius * std::cos(start), cy + radius * std::sin(start)),
                      D2D1_FIGURE_BEGIN_HOLLOW);
    addArc(sink.Get(), cx, cy, radius, start, sweep);
    sink->EndFigure(D2D1_FIGURE_END_OPEN);
    sink->Close();
    context_->DrawGeometry(path.Get(), paint, command.width);
  }

  void drawParagraph(const VlCommand& command) {
    // Only DirectWrite shapes paragraphs on this platform.
    const auto* paragraph =
        static_cast<const DirectWriteParagraph*>(rasterizer_.paragraphs_.find(command.paragraph));
    if (paragraph == nullptr || paragraph->colors().empty())
      return;
    if (!rasterizer_.drawRaster(context_, command.paragraph, *paragraph, current_, command.x0,
                                command.y0))
      drawText(context_, *paragraph, point(command.x0, command.y0),
               brush(paragraph->colors().front().argb));
  }

  Direct2DRasterizer& rasterizer_;
  ID2D1DeviceContext* context_;
  ComPtr<ID2D1Factory> factory_;
  float scale_;
  D2D1_MATRIX_3X2_F current_;
  std::vector<SavedState> saves_;
  std::vector<Clip> clips_;
  D2D1_RECT_F clipped_;  // in device pixels; a rounded clip's corners are not tracked
};

void Direct2DRasterizer::trimRasters(ID2D1DeviceContext* context) {
  ++paintCount_;
  if (rasterFor_.Get() != context) {
    rasters_.clear();
    rasterContext_.Reset();
    rasterFor_ = context;
  }
  std::erase_if(rasters_, [this](const TextRaster& r) {
    return r.lastPaint + kRasterKeepPaints < paintCount_ ||
           paragraphs_.find(r.paragraph) != r.shaped;
  });
}

const Direct2DRasterizer::TextRaster* Direct2DRasterizer::raster(
    ID2D1DeviceContext* context, uint64_t handle, const DirectWriteParagraph& paragraph,
    const D2D1_MATRIX_3X2_F& placement) {
  if (rasterFor_.Get() != context)
    trimRasters(context);
  for (TextRaster& r : rasters_) {
    if (r.paragraph == handle && r.shaped == &paragraph && sameMatrix(r.placement, placement)) {
      r.lastPaint = paintCount_;
      return &r;
    }
  }
  if (rasterContext_ == nullptr) {
    ComPtr<ID2D1Device> device;
    context->GetDevice(&device);
    if (device == nullptr ||
        FAILED(device->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE, &rasterContext_)))
      return nullptr;
    rasterContext_->SetDpi(96, 96);
    rasterContext_->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  }
  // The layout's box and the ink beyond it, in device pixels from the whole-pixel origin.
  const VlParagraphMetrics& metrics = paragraph.metrics();
  const float boxLeft = std::min(0.0f, metrics.ink.x);
  const float boxTop = std::min(0.0f, metrics.ink.y);
  const float boxRight = std::max(metrics.width, metrics.ink.x + metrics.ink.width);
  const float boxBottom = std::max(metrics.height, metrics.ink.y + metrics.ink.height);
  const int left =
      static_cast<int>(std::floor(placement._31 + boxLeft * placement._11)) - kRasterMargin;
  const int top =
      static_cast<int>(std::floor(placement._32 + boxTop * placement._22)) - kRasterMargin;
  const int right =
      static_cast<int>(std::ceil(placement._31 + boxRight * placement._11)) + kRasterMargin;
  const int bottom =
      static_cast<int>(std::ceil(placement._32 + boxBottom * placement._22)) + kRasterMargin;
  if (right - left > kMaxRasterSide || bottom - top > kMaxRasterSide)
    return nullptr;

  const D2D1_BITMAP_PROPERTIES1 properties = D2D1::BitmapProperties1(
      D2D1_BITMAP_OPTIONS_TARGET,
      D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED));
  TextRaster made{handle, &paragraph, placement, nullptr, left, top, paintCount_};
  ComPtr<ID2D1SolidColorBrush> first;
  if (FAILED(context->CreateBitmap(
          D2D1_SIZE_U{static_cast<UINT32>(right - left), static_cast<UINT32>(bottom - top)},
          nullptr, 0, &properties, &made.bitmap)) ||
      FAILED(rasterContext_->CreateSolidColorBrush(color(paragraph.colors().front().argb), &first)))
    return nullptr;
  const D2D1_MATRIX_3X2_F onBitmap{placement._11,
                                   0,
                                   0,
                                   placement._22,
                                   placement._31 - static_cast<float>(left),
                                   placement._32 - static_cast<float>(top)};
  const bool fromGlyphs = glyphs_.prepare(rasterContext_.Get(), paragraph, onBitmap);
  rasterContext_->SetTarget(made.bitmap.Get());
  rasterContext_->BeginDraw();
  rasterContext_->Clear(D2D1_COLOR_F{0, 0, 0, 0});
  if (fromGlyphs) {
    glyphs_.draw(rasterContext_.Get());
  } else {
    rasterContext_->SetTransform(onBitmap);
    drawText(rasterContext_.Get(), paragraph, point(0, 0), first.Get());
  }
  const HRESULT drawn = rasterContext_->EndDraw();
  rasterContext_->SetTarget(nullptr);
  if (FAILED(drawn))
    return nullptr;
  rasters_.push_back(std::move(made));
  return &rasters_.back();
}

bool Direct2DRasterizer::drawRaster(ID2D1DeviceContext* context, uint64_t handle,
                                    const DirectWriteParagraph& paragraph,
                                    const D2D1_MATRIX_3X2_F& transform, float x, float y) {
  if (!isAxisAligned(transform) || transform._11 <= 0 || transform._22 <= 0)
    return false;
  // The raster is made for the origin's position within its device pixel; whole pixels move it.
  const D2D1_POINT_2F origin = transformed(transform, x, y);
  const float wholeX = std::floor(origin.x);
  const float wholeY = std::floor(origin.y);
  const D2D1_MATRIX_3X2_F placement{transform._11,    0, 0, transform._22, origin.x - wholeX,
                                    origin.y - wholeY};
  const TextRaster* r = raster(context, handle, paragraph, placement);
  if (r == nullptr)
    return false;
  const D2D1_SIZE_U size = r->bitmap->GetPixelSize();
  const float left = wholeX + static_cast<float>(r->left);
  const float top = wholeY + static_cast<float>(r->top);
  context->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
  context->DrawBitmap(r->bitmap.Get(),
                      D2D1_RECT_F{left, top, left + static_cast<float>(size.width),
                                  top + static_cast<float>(size.height)},
                      1.0f, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr);
  context->SetTransform(transform);
  return true;
}

std::optional<DeviceRect> Direct2DRasterizer::paint(ID2D1DeviceContext* context,
                                                    std::span<const VlCommand> commands,
                                                    float scale, std::string_view layerKey) {
  trimRasters(context);
  WalkScope scope;
  scope.layerKey = layerKey;
  return walk(context, commands, scale, scope);
}

std::optional<DeviceRect> Direct2DRasterizer::paint(ID2D1DeviceContext* context,
                                                    std::span<const VlCommand> commands,
                                                    float scale, const RasterScope& scope) {
  constexpr D2D1_COLOR_F kCleared{0, 0, 0, 1};
  trimRasters(context);
  WalkScope walkScope;
  walkScope.layers = scope.layers;
  walkScope.layerKey = scope.layerKey;
  walkScope.paragraphs = &paragraphs_;
  walkScope.scale = scale;
  if (scope.damage.empty()) {
    context->Clear(kCleared);
    return walk(context, commands, scale, walkScope);
  }
  D2D1_MATRIX_3X2_F base{};
  context->GetTransform(&base);
  std::optional<DeviceRect> bounds;
  // One pass per rectangle: an aliased clip on whole device pixels is exact on every
  // implementation, where a clip to a geometry of several rectangles is not (Wine ignores it).
  // A pixel in two overlapping rectangles is cleared and painted again, ending the same.
  for (const DeviceRect& rect : scope.damage) {
    if (rect.width <= 0 || rect.height <= 0)
      continue;
    context->SetTransform(D2D1_MATRIX_3X2_F{1, 0, 0, 1, 0, 0});
    context->PushAxisAlignedClip(D2D1_RECT_F{static_cast<float>(rect.x), static_cast<float>(rect.y),
                                             static_cast<float>(rect.x + rect.width),
                                             static_cast<float>(rect.y + rect.height)},
                                 D2D1_ANTIALIAS_MODE_ALIASED);
    context->Clear(kCleared);
    context->SetTransform(base);
    walkScope.cull = std::span<const DeviceRect>(&rect, 1);
    bounds = walk(context, commands, scale, walkScope,
                  D2D1_RECT_F{static_cast<float>(rect.x), static_cast<float>(rect.y),
                              static_cast<float>(rect.x + rect.width),
                              static_cast<float>(rect.y + rect.height)});
    context->PopAxisAlignedClip();
  }
  return bounds;
}

std::optional<DeviceRect> Direct2DRasterizer::walk(ID2D1DeviceContext* context,
                                                   std::span<const VlCommand> commands, float scale,
                                                   const WalkScope& scope,
                                                   const D2D1_RECT_F& clipped) {
  D2D1_MATRIX_3X2_F base{};
  context->GetTransform(&base);
  const D2D1_MATRIX_3X2_F scaled{scale * base._11, scale * base._12, scale * base._21,
                                 scale * base._22, base._31,         base._32};
  context->SetTransform(scaled);
  context->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  context->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  Target target(*this, context, scale, scaled, clipped);
  const std::optional<DeviceRect> bounds = walkDisplayList(commands, scope, target);
  target.popAllClips();
  context->SetTransform(base);
  return bounds;
}

}  // namespace engine
