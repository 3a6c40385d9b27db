#pragma once

// Implements: the engine on Linux: SDL's window events, pointer, keys, cursor and clipboard; the
//   app's frames painted by Cairo and put on the window by a Presenter (GL, MIT-SHM or SDL's
//   surface); pacing by the GL swap or a timer at the display's rate, the display's own frame
//   times or vertical blanks where GL gives them; the monitor followed and XRandR mode changes
//   watched; the desktop's colour scheme from the portal.
// Lacks: an accessibility bridge, text input through an input method, and a change of scale
//   while running (the Xft.dpi read at start holds).

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/src/accessibility/atk_bridge_linux.h"
#include "engine/src/accessibility/atspi_status_linux.h"
#include "engine/src/core/engine_core.h"
#include "engine/src/pacing/present_pacing_signal.h"
#include "engine/src/pacing/refresh_rate.h"
#include "engine/src/pacing/timer_pacing_signal.h"
#include "engine/src/pacing/vblank_watch.h"
#include "engine/src/present/presenter_linux.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/color_scheme_portal_linux.h"
#include "engine/src/text/pango_text_system_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/window/display_change_watch_linux.h"
#include "engine/src/window/input_translation_linux.h"
#include "engine/src/window/monitor_follower.h"
#include "engine/src/window/sdl_dispatch_linux.h"
#include "engine/view_controller.h"

namespace engine {

class SdlWindow;

// The current rate in hertz of the display under the window's centre, as SDL has it; 0 when
// unknown.
int displayRefreshHz(SDL_Window* window);
// The rate the timer paces the window's frames at: the exact rate of the mode showing it.
RefreshRate displayPacingRate(SDL_Window* window);

struct SdlEngineOptions {
  float devicePixelRatio = 1.0f;
  std::string assetFolder;
  RefreshRate rate;        // the display's, for the timer
  bool realVsync = false;  // the presenter's swap waits for the display
};

// The engine on SDL: one window's events in, the app's frames out through a presenter, paced by
// the presenter's vsync or, where there is none, by a timer at the display's rate.
class SdlEngine final : public Engine, public EngineBackend, public SdlEventTarget {
 public:
  SdlEngine(SdlWindow& window, std::unique_ptr<Presenter> presenter,
            const SdlEngineOptions& options);
  // Stops pacing, then shuts the app down.
  ~SdlEngine() override;
  SdlEngine(const SdlEngine&) = delete;
  SdlEngine& operator=(const SdlEngine&) = delete;

  // Starts the app in a window of `width` x `height` device pixels, as the window measures
  // itself; false when the app can't start.
  bool start(VelistoAppEntry entry, int width, int height);
  // Schedules a frame; the last one is shown again if the app submits nothing new.
  void forceRedraw() { core_.forceRedraw(); }

  // Engine
  void setNextFrameCallback(std::function<void()> callback) override;
  PluginRegistrar& pluginRegistrar(std::string_view pluginName) override;
  void reloadSystemFonts() override { core_.reloadSystemFonts(); }
  bool vsyncSimulated() const override { return !realVsync_; }
  bool presentWaitsForDisplay() const override { return realVsync_; }
  bool setClipboardText(std::string_view text) override;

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
  uint64_t nativeWindow() const override { return nativeWindow_; }

  // SdlEventTarget
  void handleEvent(const SDL_Event& event) override;
  void handleWake() override { core_.handleWake(); }

 private:
  void handleWindowEvent(const SDL_WindowEvent& event);
  // After a move: a window now mostly on another display shows that display's figures.
  void followMonitor();
  // A new mode or display: the timer ticks at its rate from now on, then the app hears of it.
  void displayChanged();
  // Watches the vertical blanks of the window's output from now on, where the GL can.
  void watchVblanks();
  // The desktop wants its accessibility bus used: the semantics tree goes on it from now on.
  void startAccessibility();

  SdlWindow& window_;
  const float devicePixelRatio_;
  const bool realVsync_;
  std::unique_ptr<Presenter> presenter_;
  PangoTextSystem text_;
  ParagraphCache paragraphs_;
  CairoRasterizer rasterizer_;
  TimerPacingSignal timer_;
  PresentPacingSignal presentSignal_;
  // Before the core: their first readings are the brightness and contrast the app starts with.
  std::unique_ptr<ColorSchemePortal> portal_;
  std::unique_ptr<ColorSchemePortal> contrastPortal_;
  EngineCore core_;
  PointerState pointer_;
  uint64_t nativeWindow_ = 0;  // the X11 Window; 0 under another video driver
  MonitorFollower monitor_;
  DisplayChangeWatch displayWatch_;
  // Tells the core of each refresh; gone before the core.
  std::unique_ptr<VblankWatch> vblank_;
  // Until the bus is wanted; then the bridge, both gone before the core.
  std::unique_ptr<AccessibilityStatus> accessibilityStatus_;
  std::unique_ptr<AtkBridge> atk_;
};

}  // namespace engine
