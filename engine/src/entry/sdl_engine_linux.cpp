/*
 * Turns one SDL window's events into core calls and the core's frames into presented pixels.
 * Input, size, visibility and display changes enter through handleEvent, while the core calls back
 * into presentFrame to paint and show what the app submitted. The portal, accessibility and
 * display watches post their news to the core's main queue; the vertical blank watch calls the
 * core directly. The constructor reads the settings the core starts with, start then runs the app
 * and its pacing, and the destructor silences the callbacks it resets before it shuts the core
 * down.
 */
#include "engine/src/entry/sdl_engine_linux.h"

#include <SDL_syswm.h>

#include <chrono>
#include <cstdlib>

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/refresh_rate.h"
#include "engine/src/system/system_settings.h"
#include "engine/src/window/randr_rate_linux.h"
#include "engine/src/window/sdl_window_linux.h"

namespace engine {
namespace {

// How long the start waits for the desktop's colour scheme before taking the GTK theme's.
constexpr std::chrono::milliseconds kPortalWait{100};

uint64_t x11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout and refuses the query when it isn't filled
  // in.
  SDL_VERSION(&info.version);
  // The handle sits in a union, so the x11 member means something only after the subsystem check.
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return 0;
  return info.info.x11.window;
}

// SDL's display under the window's centre, counted from 1; 0 when SDL can't place it.
uint64_t displayUnder(SDL_Window* window) {
  const int index = SDL_GetWindowDisplayIndex(window);
  // SDL's first display, index 0, becomes 1, so a failed lookup (-1, returned as 0) can't pass for
  // it.
  return index >= 0 ? static_cast<uint64_t>(index) + 1 : 0;
}

}  // namespace

int displayRefreshHz(SDL_Window* window) {
  SDL_DisplayMode mode{};
  // A failed index lookup gives -1, which SDL rejects here as well, so both failures end in 0.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0)
    return 0;
  return mode.refresh_rate;
}

RefreshRate displayPacingRate(SDL_Window* window) {
  // SDL keeps the mode it saw at start when XRandR switches only the rate: the CRTC says what
  // the display runs now, and exactly.
  return pacingRate(windowRefreshRate(x11Window(window)), displayRefreshHz(window));
}

// Members are built in the header's order, not this list's. The core's initialiser calls both
// portals, so they must exist by then; each reading is given its own kPortalWait. The wake
// callback holds the window's id by value and needs neither the engine nor the window object.
SdlEngine::SdlEngine(SdlWindow& window, std::unique_ptr<Presenter> presenter,
                     const SdlEngineOptions& options)
    : window_(window),
      devicePixelRatio_(options.devicePixelRatio),
      realVsync_(options.realVsync),
      presenter_(std::move(presenter)),
      text_(options.assetFolder + "/fonts"),
      paragraphs_([this](const VlParagraphDesc& desc) { return text_.shape(desc); }),
      rasterizer_(paragraphs_),
      timer_(options.rate),
      presentSignal_(timer_),
      portal_(std::make_unique<ColorSchemePortal>(ColorSchemePortal::sessionBusAddress())),
      contrastPortal_(std::make_unique<ColorSchemePortal>(ColorSchemePortal::sessionBusAddress(),
                                                          ColorSchemePortal::kContrast)),
      core_(
          *this, paragraphs_,
          PlatformInfo{
              brightnessFromColorScheme(portal_->initial(kPortalWait), std::getenv("GTK_THEME")),
              systemLocale(), options.assetFolder,
              contrastFromPortal(contrastPortal_->initial(kPortalWait), std::getenv("GTK_THEME"))},
          [id = window.id()] { postWake(id); }),
      displayWatch_([this] { core_.mainQueue().post([this] { displayChanged(); }); }) {
  core_.channels().setPlatformWindow(window_.window());
  nativeWindow_ = x11Window(window_.window());
  // Notes the starting display; the result is dropped because nothing has changed yet.
  monitor_.moved(displayUnder(window_.window()));
  core_.keepFrameStats(frameStatsFile());
  // Multiplying before dividing keeps the precision: 60000/1001 Hz gives 1001 * 1,000,000 / 60000,
  // about 16,683 microseconds.
  core_.setRefreshPeriodUs(options.rate.denominator * 1'000'000 / options.rate.numerator);
  registerEventTarget(window_.id(), this);
  // The value is copied into the posted task, and GTK_THEME is read again when that task runs.
  portal_->onChanged([this](uint32_t colorScheme) {
    core_.mainQueue().post([this, colorScheme] {
      core_.brightnessChanged(brightnessFromColorScheme(colorScheme, std::getenv("GTK_THEME")));
    });
  });
  if (!AccessibilityStatus::refused())
    accessibilityStatus_ = std::make_unique<AccessibilityStatus>(
        ColorSchemePortal::sessionBusAddress(),
        [this] { core_.mainQueue().post([this] { startAccessibility(); }); });
  contrastPortal_->onChanged([this](uint32_t contrast) {
    core_.mainQueue().post([this, contrast] {
      core_.contrastChanged(contrastFromPortal(contrast, std::getenv("GTK_THEME")));
    });
  });
}

// The callbacks reach into the core, so their sources go first. Pacing stops before the shutdown,
// and the window stays registered for events until the core is down.
SdlEngine::~SdlEngine() {
  accessibilityStatus_.reset();  // nothing is posted from here on
  atk_.reset();
  vblank_.reset();
  portal_.reset();  // no change is posted from here on
  contrastPortal_.reset();
  core_.stopPacing();
  core_.shutdown();
  unregisterEventTarget(window_.id());
}

// The app gets its size before pacing begins, so the first paced frame has metrics to lay out
// with. A failed start returns before any pacing or blank watching.
bool SdlEngine::start(VelistoAppEntry entry, int width, int height) {
  if (!core_.start(entry))
    return false;
  core_.deviceMetricsChanged(width, height, devicePixelRatio_);
  // The two signals are different types; the cast gives the conditional their common base.
  core_.startPacing(realVsync_ ? static_cast<PacingSignal&>(presentSignal_) : timer_);
  watchVblanks();
  return true;
}

// Leaves vblank_ null when the presenter offers no output, which timingSource treats as untrusted.
void SdlEngine::watchVblanks() {
  vblank_.reset();
  std::unique_ptr<VblankOutput> output = presenter_->vblankOutput();
  if (output != nullptr)
    vblank_ = std::make_unique<VblankWatch>(
        std::move(output), [this](const VlRefresh& refresh) { core_.displayRefreshed(refresh); },
        &monotonicNowUs);
}

// Repeated requests are harmless once a bridge exists. A failed connect drops it, so a later
// request can try again.
void SdlEngine::startAccessibility() {
  if (atk_ != nullptr)
    return;
  const char* title = SDL_GetWindowTitle(window_.window());
  // The position is asked for at each call, since the window may have moved since.
  atk_ = std::make_unique<AtkBridge>(core_, title != nullptr ? title : "", [this] {
    ScreenPoint origin;
    SDL_GetWindowPosition(window_.window(), &origin.x, &origin.y);
    return origin;
  });
  if (!atk_->connect()) {
    atk_.reset();
    return;
  }
  serveGlibMainContext();
  // The window may have gained focus before the bridge existed, and that event won't come again.
  atk_->windowActivated((SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_INPUT_FOCUS) != 0);
}

void SdlEngine::setNextFrameCallback(std::function<void()> callback) {
  core_.setNextFrameCallback(std::move(callback));
}

PluginRegistrar& SdlEngine::pluginRegistrar(std::string_view pluginName) {
  return core_.channels().registrar(pluginName);
}

std::optional<PaintedArea> SdlEngine::presentFrame(const FrameToPresent& frame,
                                                   std::vector<VlFrameShown>& shown) {
  cairo_t* cairo = presenter_->beginFrame();
  if (cairo == nullptr)
    return std::nullopt;
  static const FrameDamage kFull;
  // The partial damage counts only on top of the retained last frame; without it the whole frame
  // is painted.
  const FrameDamage& damage =
      frame.damage != nullptr && presenter_->holdsLastFrame() ? *frame.damage : kFull;
  // Nothing changed: the retained pixels are the frame, and only the pacing needs a present.
  if (damage.full || !damage.rects.empty())
    rasterizer_.paint(cairo, frame.commands, devicePixelRatio_,
                      RasterScope{frame.layers, {}, damage.rects});
  presenter_->present(damage);
  cairo_surface_t* target = cairo_get_target(cairo);
  // Timed after present returns, as the swap's wait for the display is what paces the next frame.
  if (realVsync_)
    presentSignal_.presented(monotonicNowUs());
  presenter_->takeFramesShown(shown);
  return PaintedArea{damage.full, damage.rects, cairo_image_surface_get_width(target),
                     cairo_image_surface_get_height(target)};
}

uint32_t SdlEngine::timingSource() const {
  return chooseTimingSource(vblank_ != nullptr && vblank_->trusted(), presenter_->displayTimed(),
                            !realVsync_);
}

void SdlEngine::followMonitor() {
  if (monitor_.moved(displayUnder(window_.window())))
    displayChanged();
}

// Reached from window moves, SDL's display events and the XRandR watch. The timer and period are
// updated before the core is told, so it already has the new rate.
void SdlEngine::displayChanged() {
  const RefreshRate rate = displayPacingRate(window_.window());
  timer_.setRate(rate);
  core_.setRefreshPeriodUs(rate.denominator * 1'000'000 / rate.numerator);
  // Another display or mode: its blanks are watched afresh and earn trust again.
  if (vblank_ != nullptr)
    watchVblanks();
  core_.displayChanged();
}

bool SdlEngine::setClipboardText(std::string_view text) {
  // SDL takes a NUL-terminated text; one inside would cut it short.
  if (text.find('\0') != std::string_view::npos)
    return false;
  // A string_view needn't end in NUL; the copy supplies it.
  const std::string copy(text);
  return SDL_SetClipboardText(copy.c_str()) == 0;
}

void SdlEngine::setCursor(uint32_t cursor) {
  window_.setCursor(cursor);
}

void SdlEngine::handleEvent(const SDL_Event& event) {
  // A display added or removed; new modes come through the XRandR watch.
  if (event.type == SDL_DISPLAYEVENT) {
    displayChanged();
    return;
  }
  // No return here: window events also go through the translators below. pointer_ carries the
  // pointer's state from one event to the next.
  if (event.type == SDL_WINDOWEVENT)
    handleWindowEvent(event.window);
  if (const auto pointer =
          pointerEventFromSdl(event, devicePixelRatio_, pointer_, monotonicNowUs()))
    core_.pointerEvent(*pointer);
  else if (const auto key = keyEventFromSdl(event))
    core_.keyEvent(*key);
}

void SdlEngine::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      core_.deviceMetricsChanged(event.data1, event.data2, devicePixelRatio_);
      forceRedraw();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      core_.setSuspended(false);
      // Uncovered pixels are put back without asking the app for a new frame.
      presenter_->presentAgain();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      core_.setSuspended(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      core_.setSuspended(false);
      break;
    case SDL_WINDOWEVENT_MOVED:
    // One move can raise both events; followMonitor acts only when the display differs from the
    // last one noted.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      followMonitor();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Before the bridge exists focus changes are skipped; startAccessibility reads the current
      // focus itself.
      if (atk_ != nullptr)
        atk_->windowActivated(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      window_.closeRequested();
      break;
    default:
      break;
  }
}

}  // namespace engine
