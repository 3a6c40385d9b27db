#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_abi.h"

namespace engine {

class PluginRegistrar;

struct RenderOptions {
  int width = 0;  // logical pixels
  int height = 0;
  double scale = 1.0;       // device pixels per logical pixel
  std::string layerKey;     // non-empty: only that layer, cropped to its bounds
  uint32_t background = 0;  // ARGB32, painted first
};

// Premultiplied ARGB32 pixels, row after row.
struct RenderedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t pixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The engine without a window: the app's services, text layout and the Cairo rasteriser, for
// tests and the snapshot tool. Everything runs on the calling thread; frames come only when
// beginFrame is called.
class HeadlessEngine {
 public:
  // Fonts in <assetFolder>/fonts are registered as application fonts.
  explicit HeadlessEngine(const std::string& assetFolder,
                          uint32_t platformBrightness = VL_BRIGHTNESS_LIGHT);
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  const VelistoEngineServices& services() const;
  PluginRegistrar& pluginRegistrar(std::string_view pluginName);

  // Loads an app library and calls its entry; false, with the error text on standard error,
  // when that fails.
  bool startApp(const std::string& libraryPath);
  // The same with an entry linked into the caller.
  bool startApp(VelistoAppEntry entry);
  void setMetrics(float width, float height, float devicePixelRatio);
  // Lets the app build a frame at `frameTimeUs`, after running the tasks posted to main.
  void beginFrame(int64_t frameTimeUs);
  void pointerEvent(const VlPointerEvent& event);
  void keyEvent(const VlKeyEvent& event);
  void runPendingTasks();
  // What timingSource answers from now on (VlTimingSource); a swap chain's until set.
  void setTimingSource(uint32_t source);
  // As if the display had timed `frame` onto the screen: the app hears of it from the tasks
  // run next.
  void frameShown(const VlFrameShown& frame);
  // As if the output had begun a refresh: the app hears of it from the tasks run next.
  void displayRefreshed(const VlRefresh& refresh);
  // The next frame begun carries VL_FRAME_ENGINES_OWN, as after a resize or a late wake-up.
  void markOwnFrame();
  // The user's contrast setting and text size from now on; set before the app starts, they are
  // what it starts with, afterwards the app hears of a change.
  void setContrast(const VlContrast& contrast);
  void setTextScale(float factor);
  // What the app last put on the clipboard through setClipboardText.
  const std::string& clipboardText() const;

  // Whether the app asked for a frame since the last beginFrame.
  bool frameRequested() const;
  const std::vector<VlCommand>& lastFrame() const;
  // From now on each frame is rasterised as a window does it: only what changed, on a target of
  // the metrics' device size that keeps the last frame's pixels. Off by default.
  void rasteriseFrames(bool on);
  // The device pixels the last rasterised frame painted.
  uint64_t lastPaintedPixels() const;
  // Paragraphs shaped so far; a layout served from the cache does not count.
  int shapeCount() const;

  RenderedImage render(std::span<const VlCommand> commands, const RenderOptions& options) const;
  bool renderPng(std::span<const VlCommand> commands, const RenderOptions& options,
                 const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
