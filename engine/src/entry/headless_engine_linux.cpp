/*
 * Runs the engine core without a window and, when asked, draws its frames on Cairo images in
 * memory. Impl acts as the core's platform backend: it receives frames and clipboard text and
 * keeps them, or counts about them, in fields that HeadlessEngine reads back. The caller drives
 * time and input itself, through beginFrame and the event methods. Apart from that path, render
 * draws a given command list on a fresh image, and renderPng saves such an image to a file.
 */
#include "engine/headless_engine.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/src/core/engine_core.h"
#include "engine/src/entry/app_library.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/geometry/shape_geometry.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/pango_text_system_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"

namespace engine {

// Member order is a dependency order: the text system is built before the paragraph cache whose
// callback uses it, and the core and rasterizer follow the cache they are given. Destruction runs
// the other way.
struct HeadlessEngine::Impl final : EngineBackend {
  Impl(const std::string& assetFolder, uint32_t brightness)
      : text(assetFolder + "/fonts"),
        paragraphs([this](const VlParagraphDesc& desc) { return text.shape(desc); }),
        core(*this, paragraphs, PlatformInfo{brightness, "", assetFolder}, [] {}),
        rasterizer(paragraphs) {}

  // Paints on an image of its own, kept from frame to frame as a window's target is; nothing
  // is shown, so no frame is ever timed.
  std::optional<PaintedArea> presentFrame(const FrameToPresent& frame,
                                          std::vector<VlFrameShown>& /*shown*/) override {
    // With rasterising off no image is made, and painted keeps the count of the last frame that
    // was drawn.
    if (!rasterising)
      return std::nullopt;
    // Rounded up so that a fractional edge still gets a pixel: 100.5 logical units at scale 1.5
    // make 150.75, so the image is 151 wide.
    const int width = static_cast<int>(std::ceil(logicalWidth * scale));
    const int height = static_cast<int>(std::ceil(logicalHeight * scale));
    if (target == nullptr || cairo_image_surface_get_width(target.get()) != width ||
        cairo_image_surface_get_height(target.get()) != height) {
      target.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
      targetCairo.reset(cairo_create(target.get()));
      // A new image has no earlier frame on it, so painting only the damage would leave the rest
      // blank.
      holdsFrame = false;
    }
    static const FrameDamage kFull;
    const FrameDamage& damage = frame.damage != nullptr && holdsFrame ? *frame.damage : kFull;
    // An empty rectangle list is also what render passes to draw a whole image, so a frame without
    // damage has to skip the call.
    if (damage.full || !damage.rects.empty())
      rasterizer.paint(targetCairo.get(), frame.commands, scale,
                       RasterScope{frame.layers, {}, damage.rects});
    cairo_surface_flush(target.get());
    holdsFrame = true;
    const PaintedArea area{damage.full, damage.rects, width, height};
    painted = pixelsPainted(area);
    return area;
  }
  void setCursor(uint32_t) override {}
  bool vsyncSimulated() const override { return false; }
  uint32_t timingSource() const override { return timing; }
  bool setClipboardText(std::string_view utf8) override {
    clipboard.assign(utf8);
    return true;
  }

  uint32_t timing = VL_TIMING_SWAPCHAIN;
  std::string clipboard;
  float logicalWidth = 0;
  float logicalHeight = 0;
  float scale = 1;
  bool rasterising = false;
  // True while target carries the previous frame at the current metrics, which is what makes
  // painting only the damage possible.
  bool holdsFrame = false;
  uint64_t painted = 0;
  CairoSurfacePtr target;
  CairoPtr targetCairo;

  // Declared first so it is unloaded last, after the core let the app go.
  std::unique_ptr<AppLibrary> library;
  PangoTextSystem text;
  ParagraphCache paragraphs;
  EngineCore core;
  CairoRasterizer rasterizer;
};

HeadlessEngine::HeadlessEngine(const std::string& assetFolder, uint32_t platformBrightness)
    : impl_(std::make_unique<Impl>(assetFolder, platformBrightness)) {}

HeadlessEngine::~HeadlessEngine() {
  // The core shuts down while the rest of Impl is still alive, so anything it calls on the backend
  // meanwhile finds its members intact.
  impl_->core.shutdown();
}

const VelistoEngineServices& HeadlessEngine::services() const {
  return impl_->core.services();
}

PluginRegistrar& HeadlessEngine::pluginRegistrar(std::string_view pluginName) {
  return impl_->core.channels().registrar(pluginName);
}

bool HeadlessEngine::startApp(const std::string& libraryPath) {
  // The library is stored before the core starts, because the app's code must stay loaded for as
  // long as the core may call it.
  impl_->library = AppLibrary::open(libraryPath, "");
  if (impl_->library == nullptr || !impl_->core.start(impl_->library->entry())) {
    std::fputs("Failed to create view controller.\n", stderr);
    return false;
  }
  return true;
}

// Starts an app whose entry is already in the process, so there is no library to hold.
bool HeadlessEngine::startApp(VelistoAppEntry entry) {
  if (entry == nullptr || !impl_->core.start(entry)) {
    std::fputs("Failed to create view controller.\n", stderr);
    return false;
  }
  return true;
}

// The backend's size and scale are set before the core is told, so a frame presented in response
// already uses them. The held frame is dropped even when the pixel size comes out the same.
void HeadlessEngine::setMetrics(float width, float height, float devicePixelRatio) {
  impl_->logicalWidth = width;
  impl_->logicalHeight = height;
  impl_->scale = devicePixelRatio;
  impl_->holdsFrame = false;
  impl_->core.metricsChanged(width, height, devicePixelRatio);
}

void HeadlessEngine::rasteriseFrames(bool on) {
  impl_->rasterising = on;
  // Frames that pass while rasterising is off never reach the image, so the next one drawn can't
  // build on what it holds.
  impl_->holdsFrame = false;
}

uint64_t HeadlessEngine::lastPaintedPixels() const {
  return impl_->painted;
}

void HeadlessEngine::beginFrame(int64_t frameTimeUs) {
  // Queued tasks run first, so what they change can already show in this frame.
  impl_->core.runPendingTasks();
  impl_->core.beginFrame(frameTimeUs);
}

void HeadlessEngine::pointerEvent(const VlPointerEvent& event) {
  impl_->core.pointerEvent(event);
}

void HeadlessEngine::keyEvent(const VlKeyEvent& event) {
  impl_->core.keyEvent(event);
}

void HeadlessEngine::runPendingTasks() {
  impl_->core.runPendingTasks();
}

void HeadlessEngine::setTimingSource(uint32_t source) {
  // Nothing is sent to the core here; it sees the new source when it next asks the backend.
  impl_->timing = source;
}

void HeadlessEngine::frameShown(const VlFrameShown& frame) {
  impl_->core.frameShown(frame);
}

void HeadlessEngine::displayRefreshed(const VlRefresh& refresh) {
  impl_->core.displayRefreshed(refresh);
}

void HeadlessEngine::markOwnFrame() {
  impl_->core.markOwnFrame();
}

void HeadlessEngine::setContrast(const VlContrast& contrast) {
  impl_->core.contrastChanged(contrast);
}

void HeadlessEngine::setTextScale(float factor) {
  impl_->core.textScaleChanged(factor);
}

const std::string& HeadlessEngine::clipboardText() const {
  return impl_->clipboard;
}

bool HeadlessEngine::frameRequested() const {
  return impl_->core.frameRequested();
}

const std::vector<VlCommand>& HeadlessEngine::lastFrame() const {
  return impl_->core.lastFrame();
}

int HeadlessEngine::shapeCount() const {
  return impl_->paragraphs.shapeCount();
}

// Draws on an image separate from the frame target, so neither the held frame nor
// lastPaintedPixels changes. With a layer key the result is cropped to that layer, and it is an
// empty image when the rasterizer reports no such layer.
RenderedImage HeadlessEngine::render(std::span<const VlCommand> commands,
                                     const RenderOptions& options) const {
  const int width = static_cast<int>(std::ceil(options.width * options.scale));
  const int height = static_cast<int>(std::ceil(options.height * options.scale));
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  CairoPtr cairo(cairo_create(surface.get()));
  // Retained layers resolve as in the running engine: those `commands` define, then those the
  // app's earlier frames defined.
  LayerStore layers = impl_->core.layers();
  // The commands go into a local copy of the store, so layers they define don't enter the core's
  // own.
  layers.accept(commands);
  const std::optional<DeviceRect> layer = impl_->rasterizer.paint(
      cairo.get(), layers.topLevel(), options.scale, RasterScope{&layers, options.layerKey, {}});
  // The background goes under what the frame painted.
  const UnitColor background = unpackColor(options.background);
  // With this operator an opaque pixel stays as painted, one with alpha 0.5 takes half of the
  // background, and an untouched one takes it whole.
  cairo_set_operator(cairo.get(), CAIRO_OPERATOR_DEST_OVER);
  cairo_set_source_rgba(cairo.get(), background.red, background.green, background.blue,
                        background.alpha);
  cairo_paint(cairo.get());
  // Cairo requires a flush before the pixels are read directly, as the copy below does.
  cairo_surface_flush(surface.get());

  DeviceRect crop{0, 0, width, height};
  if (!options.layerKey.empty()) {
    if (!layer)
      return RenderedImage{};
    // Clamping keeps the crop on the image and its size from going negative. On an image 200 wide,
    // a layer at x -10 with width 50 spans 0 to 40; one at x 250 gets width 0. A reported width of
    // 0 leaves the crop at the whole image.
    if (layer->width > 0) {
      const int left = std::clamp(layer->x, 0, width);
      const int top = std::clamp(layer->y, 0, height);
      crop = DeviceRect{left, top, std::clamp(layer->x + layer->width, left, width) - left,
                        std::clamp(layer->y + layer->height, top, height) - top};
    }
  }
  RenderedImage image;
  image.width = crop.width;
  image.height = crop.height;
  image.pixels.resize(static_cast<std::size_t>(crop.width) * static_cast<std::size_t>(crop.height));
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // Cairo's rows start stride bytes apart, which may exceed width * 4, so they are copied singly
  // into pixels, which has no gaps.
  for (int row = 0; row < crop.height; ++row) {
    std::memcpy(&image.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(crop.width)],
                data + static_cast<std::ptrdiff_t>(crop.y + row) * stride +
                    static_cast<std::ptrdiff_t>(crop.x) * 4,
                static_cast<std::size_t>(crop.width) * 4);
  }
  return image;
}

bool HeadlessEngine::renderPng(std::span<const VlCommand> commands, const RenderOptions& options,
                               const std::string& path) const {
  RenderedImage image = render(commands, options);
  if (image.width <= 0 || image.height <= 0)
    return false;
  // The surface borrows image.pixels without copying, so image must outlive it; declared earlier,
  // it is destroyed later. The stride of width * 4 matches the gapless rows from render.
  CairoSurfacePtr surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, image.width,
      image.height, image.width * 4));
  return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace engine
