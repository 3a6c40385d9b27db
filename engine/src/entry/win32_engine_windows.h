#pragma once

// Implements: the engine on Windows: the view's messages (pointer, keys, cursor, focus, paint)
//   and the top-level window's (size, DPI, display, theme and locale changes); the app's frames
//   painted by Direct2D on a flip-model swap chain; pacing by the frame-latency waitable,
//   DwmFlush or a timer, the display's own times from the frame statistics or the monitor's
//   vertical blanks; the monitor followed; UI Automation for assistive clients; the clipboard.
// Lacks: text input through an input method, and a watch of display changes of its own (it
//   waits for WM_DISPLAYCHANGE).

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/src/accessibility/uia_bridge_windows.h"
#include "engine/src/core/engine_core.h"
#include "engine/src/pacing/dwm_flush_pacing_signal_windows.h"
#include "engine/src/pacing/frame_latency_pacing_signal_windows.h"
#include "engine/src/pacing/refresh_rate.h"
#include "engine/src/pacing/timer_pacing_signal.h"
#include "engine/src/pacing/vblank_watch.h"
#include "engine/src/present/swap_chain_presenter_windows.h"
#include "engine/src/raster/direct2d_rasterizer_windows.h"
#include "engine/src/text/direct_write_text_system_windows.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/window/monitor_follower.h"
#include "engine/src/window/pointer_state.h"
#include "engine/src/window/view_window_windows.h"
#include "engine/view_controller.h"

namespace engine {

struct Win32EngineOptions {
  std::string assetFolder;
  RefreshRate rate;  // the display's, for the timer
};

// The current rate in hertz of the monitor that shows most of `window`; 0 when unknown (Windows
// reports 0 or 1 for "default").
int displayRefreshHz(HWND window);
// The rate the timer paces at: the exact rate of the monitor's mode from the display
// configuration, else its whole hertz.
RefreshRate displayPacingRate(HWND window);

// How frames are paced, best first.
enum class PacingSource { kFrameLatencyWaitable, kDwmFlush, kTimer };

// The engine on Win32: the view's messages in, the app's frames out through Direct2D on a
// swap chain, paced by the swap chain's latency waitable, by DwmFlush or, where neither waits
// for the display, by a timer at the display's rate.
class Win32Engine final : public Engine, public EngineBackend, public ViewWindow::Handler {
 public:
  Win32Engine(ViewWindow& window, std::unique_ptr<SwapChainPresenter> presenter,
              const Win32EngineOptions& options);
  // Stops pacing, then shuts the app down.
  ~Win32Engine() override;
  Win32Engine(const Win32Engine&) = delete;
  Win32Engine& operator=(const Win32Engine&) = delete;

  // Starts the app in a view of `width` x `height` device pixels, as the view measures itself;
  // false when the app can't start.
  bool start(VelistoAppEntry entry, int width, int height);
  // Schedules a frame; the last one is shown again if the app submits nothing new.
  void forceRedraw() { core_.forceRedraw(); }
  std::optional<LRESULT> topLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  PacingSource pacingSource() const { return source_; }

  // Engine
  void setNextFrameCallback(std::function<void()> callback) override;
  PluginRegistrar& pluginRegistrar(std::string_view pluginName) override;
  void reloadSystemFonts() override { core_.reloadSystemFonts(); }
  bool vsyncSimulated() const override { return source_ == PacingSource::kTimer; }

  // EngineBackend
  std::optional<PaintedArea> presentFrame(const FrameToPresent& frame,
                                          std::vector<VlFrameShown>& shown) override;
  void setCursor(uint32_t cursor) override;
  void reloadFonts() override { text_.reloadFonts(); }
  void warmLanguages(const std::vector<std::string>& languages) override {
    text_.warmLanguages(languages);
  }
  void warmUpText() override { text_.warmUp(); }
  uint32_t timingSource() const override;
  uint64_t nativeWindow() const override;
  bool setClipboardText(std::string_view text) override;

  // ViewWindow::Handler
  std::optional<LRESULT> viewMessage(HWND window, UINT message, WPARAM wparam,
                                     LPARAM lparam) override;

 private:
  void resized(HWND window);
  void applyCursor() const;
  // After a move or a new DPI: a window now mostly on another monitor shows that one's figures.
  void followMonitor(HWND topLevel, bool tell);
  // A new mode or monitor: the timer ticks at its rate from now on, then the app hears of it.
  void displayChanged(HWND topLevel);
  // Watches the vertical blanks of the monitor that shows `topLevel` from now on.
  void watchVblanks(HWND topLevel);

  ViewWindow& window_;
  float devicePixelRatio_ = 1.0f;
  int width_ = 0;  // device pixels
  int height_ = 0;
  std::unique_ptr<SwapChainPresenter> presenter_;
  DirectWriteTextSystem text_;
  ParagraphCache paragraphs_;
  Direct2DRasterizer rasterizer_;
  TimerPacingSignal timer_;
  std::unique_ptr<FrameLatencyPacingSignal> latencySignal_;
  std::unique_ptr<DwmFlushPacingSignal> dwmSignal_;
  PacingSource source_ = PacingSource::kTimer;
  EngineCore core_;
  PointerState pointer_;
  MonitorFollower monitor_;
  bool trackingLeave_ = false;
  uint32_t cursor_ = VL_CURSOR_ARROW;
  // Made when an assistive client first asks for the view; gone before the core.
  std::unique_ptr<UiaBridge> uia_;
  // Tells the core of each refresh; gone before the core.
  std::unique_ptr<VblankWatch> vblank_;
};

}  // namespace engine
