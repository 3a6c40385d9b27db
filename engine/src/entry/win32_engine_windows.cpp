#include "engine/src/entry/win32_engine_windows.h"

#include <windowsx.h>

#include <cwchar>
#include <vector>

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/refresh_rate.h"
#include "engine/src/pacing/vblank_output_windows.h"
#include "engine/src/system/clipboard_windows.h"
#include "engine/src/system/system_settings.h"
#include "engine/src/window/input_translation_windows.h"

namespace engine {
namespace {

int64_t periodUs(const RefreshRate& rate) {
  return rate.denominator * 1'000'000 / rate.numerator;
}

float ratioForDpi(UINT dpi) {
  return dpi > 0 ? static_cast<float>(dpi) / 96.0f : 1.0f;
}

bool monitorDevice(HWND window, MONITORINFOEXW& monitor) {
  monitor = {};
  monitor.cbSize = sizeof(monitor);
  return GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor) != FALSE;
}

int refreshHzOf(const wchar_t* device) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  if (!EnumDisplaySettingsW(device, ENUM_CURRENT_SETTINGS, &mode))
    return 0;
  return mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 0;
}

// The vsync fraction of the active path whose source is `device`; nullopt where the system
// keeps none (older drivers, Wine's virtual desktop).
std::optional<RefreshRate> displayConfigRate(const wchar_t* device) {
  std::vector<DISPLAYCONFIG_PATH_INFO> paths;
  std::vector<DISPLAYCONFIG_MODE_INFO> modes;
  // The configuration may change between sizing the buffers and reading it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    UINT32 pathCount = 0;
    UINT32 modeCount = 0;
    if (GetDisplayConfigBufferSizes(QDC_ONLY_ACTIVE_PATHS, &pathCount, &modeCount) != ERROR_SUCCESS)
      return std::nullopt;
    paths.resize(pathCount);
    modes.resize(modeCount);
    const LONG result = QueryDisplayConfig(QDC_ONLY_ACTIVE_PATHS, &pathCount, paths.data(),
                                           &modeCount, modes.data(), nullptr);
    if (result == ERROR_INSUFFICIENT_BUFFER)
      continue;
    if (result != ERROR_SUCCESS)
      return std::nullopt;
    paths.resize(pathCount);
    for (const DISPLAYCONFIG_PATH_INFO& path : paths) {
      DISPLAYCONFIG_SOURCE_DEVICE_NAME source{};
      source.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_SOURCE_NAME;
      source.header.size = sizeof(source);
      source.header.adapterId = path.sourceInfo.adapterId;
      source.header.id = path.sourceInfo.id;
      if (DisplayConfigGetDeviceInfo(&source.header) != ERROR_SUCCESS ||
          std::wcscmp(source.viewGdiDeviceName, device) != 0)
        continue;
      // The first path of a cloned source answers for all of them.
      return refreshRate(path.targetInfo.refreshRate.Numerator,
                         path.targetInfo.refreshRate.Denominator);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

int displayRefreshHz(HWND window) {
  MONITORINFOEXW monitor;
  return monitorDevice(window, monitor) ? refreshHzOf(monitor.szDevice) : 0;
}

RefreshRate displayPacingRate(HWND window) {
  MONITORINFOEXW monitor;
  if (!monitorDevice(window, monitor))
    return pacingRate(std::nullopt, 0);
  return pacingRate(displayConfigRate(monitor.szDevice), refreshHzOf(monitor.szDevice));
}

Win32Engine::Win32Engine(ViewWindow& window, std::unique_ptr<SwapChainPresenter> presenter,
                         const Win32EngineOptions& options)
    : window_(window),
      devicePixelRatio_(ratioForDpi(GetDpiForWindow(window.window()))),
      presenter_(std::move(presenter)),
      text_(options.assetFolder + "\\fonts"),
      paragraphs_([this](const VlParagraphDesc& desc) { return text_.shape(desc); }),
      rasterizer_(paragraphs_),
      timer_(options.rate),
      core_(*this, paragraphs_,
            PlatformInfo{systemBrightness(), systemLocale(), options.assetFolder, systemContrast(),
                         systemTextScale()},
            [&window] { window.postWake(); }) {
  if (const HANDLE waitable = presenter_->frameLatencyWaitable()) {
    latencySignal_ = std::make_unique<FrameLatencyPacingSignal>(waitable, timer_);
    source_ = PacingSource::kFrameLatencyWaitable;
  } else if (dwmFlushWaits()) {
    dwmSignal_ = std::make_unique<DwmFlushPacingSignal>();
    source_ = PacingSource::kDwmFlush;
  }
  core_.channels().setPlatformWindow(GetAncestor(window_.window(), GA_ROOT));
  core_.keepFrameStats(frameStatsFile());
  core_.setRefreshPeriodUs(periodUs(options.rate));
  window_.setHandler(this);
}

Win32Engine::~Win32Engine() {
  vblank_.reset();
  uia_.reset();
  window_.setHandler(nullptr);
  core_.stopPacing();
  core_.shutdown();
}

bool Win32Engine::start(VelistoAppEntry entry, int width, int height) {
  if (!text_.valid() || !core_.start(entry))
    return false;
  width_ = width;
  height_ = height;
  core_.deviceMetricsChanged(width, height, devicePixelRatio_);
  PacingSignal* signal = &timer_;
  if (latencySignal_ != nullptr)
    signal = latencySignal_.get();
  else if (dwmSignal_ != nullptr)
    signal = dwmSignal_.get();
  core_.startPacing(*signal);
  watchVblanks(GetAncestor(window_.window(), GA_ROOT));
  return true;
}

void Win32Engine::watchVblanks(HWND topLevel) {
  // The old watch first: two threads must not tell of two monitors' refreshes at once.
  vblank_.reset();
  vblank_ = std::make_unique<VblankWatch>(
      monitorVblankOutput(MonitorFromWindow(topLevel, MONITOR_DEFAULTTONEAREST)),
      [this](const VlRefresh& refresh) { core_.displayRefreshed(refresh); }, &monotonicNowUs);
}

bool Win32Engine::setClipboardText(std::string_view text) {
  return putClipboardText(GetAncestor(window_.window(), GA_ROOT), text);
}

void Win32Engine::setNextFrameCallback(std::function<void()> callback) {
  core_.setNextFrameCallback(std::move(callback));
}

PluginRegistrar& Win32Engine::pluginRegistrar(std::string_view pluginName) {
  return core_.channels().registrar(pluginName);
}

std::optional<PaintedArea> Win32Engine::presentFrame(const FrameToPresent& frame,
                                                     std::vector<VlFrameShown>& shown) {
  ID2D1DeviceContext* context = presenter_->beginFrame();
  if (context == nullptr)
    return std::nullopt;
  // A target that lost the frame before, or never had one, is painted whole.
  const bool full = frame.damage == nullptr || frame.damage->full || !presenter_->holdsLastFrame();
  std::span<const DeviceRect> damage;
  if (!full)
    damage = frame.damage->rects;
  // Nothing changed: the retained pixels are the frame, and only the pacing needs a present.
  if (full || !damage.empty())
    rasterizer_.paint(context, frame.commands, devicePixelRatio_,
                      RasterScope{frame.layers, {}, damage});
  presenter_->present(full, damage);
  if (latencySignal_ != nullptr)
    latencySignal_->presented();
  presenter_->takeFramesShown(shown);
  return PaintedArea{full, damage, static_cast<int>(presenter_->width()),
                     static_cast<int>(presenter_->height())};
}

uint32_t Win32Engine::timingSource() const {
  return chooseTimingSource(vblank_ != nullptr && vblank_->trusted(), presenter_->displayTimed(),
                            vsyncSimulated());
}

uint64_t Win32Engine::nativeWindow() const {
  // The top-level window: the one MonitorFromWindow places, where the view is only a child.
  return reinterpret_cast<uintptr_t>(GetAncestor(window_.window(), GA_ROOT));
}

void Win32Engine::followMonitor(HWND topLevel, bool tell) {
  const HMONITOR monitor = MonitorFromWindow(topLevel, MONITOR_DEFAULTTONEAREST);
  if (monitor_.moved(reinterpret_cast<uintptr_t>(monitor)) && tell)
    displayChanged(topLevel);
}

void Win32Engine::displayChanged(HWND topLevel) {
  const RefreshRate rate = displayPacingRate(topLevel);
  timer_.setRate(rate);
  core_.setRefreshPeriodUs(periodUs(rate));
  // Another monitor or mode: its blanks are watched afresh and earn trust again.
  if (vblank_ != nullptr)
    watchVblanks(topLevel);
  core_.displayChanged();
}

void Win32Engine::setCursor(uint32_t cursor) {
  cursor_ = cursor;
  POINT where{};
  RECT client{};
  // Shown at once only while the pointer is over the view; else WM_SETCURSOR picks it up.
  if (GetCursorPos(&where) && ScreenToClient(window_.window(), &where) &&
      GetClientRect(window_.window(), &client) && PtInRect(&client, where))
    applyCursor();
}

void Win32Engine::applyCursor() const {
  SetCursor(LoadCursorW(nullptr, cursor_ == VL_CURSOR_HAND ? IDC_HAND : IDC_ARROW));
}

void Win32Engine::resized(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // Reparenting moves the view onto the host's monitor, whose DPI may differ.
  const float ratio = ratioForDpi(GetDpiForWindow(window));
  core_.channels().setPlatformWindow(GetAncestor(window, GA_ROOT));
  if (width == width_ && height == height_ && ratio == devicePixelRatio_)
    return;
  width_ = width;
  height_ = height;
  devicePixelRatio_ = ratio;
  if (width <= 0 || height <= 0)
    return;
  presenter_->resize(static_cast<UINT>(width), static_cast<UINT>(height));
  core_.deviceMetricsChanged(width, height, ratio);
  forceRedraw();
}

std::optional<LRESULT> Win32Engine::topLevelMessage(HWND window, UINT message, WPARAM wparam,
                                                    LPARAM lparam) {
  core_.channels().setPlatformWindow(window);
  switch (message) {
    case WM_SIZE:
      // A minimised window shows nothing: no frames and no waiting for the display.
      core_.setSuspended(wparam == SIZE_MINIMIZED);
      break;
    case WM_SHOWWINDOW:
      core_.setSuspended(wparam == FALSE);
      break;
    case WM_WINDOWPOSCHANGED:
      followMonitor(window, true);
      break;
    case WM_DPICHANGED:
      followMonitor(window, true);
      // The host resizes the window next; the view's WM_SIZE brings the new ratio in.
      devicePixelRatio_ = ratioForDpi(LOWORD(wparam));
      if (width_ > 0 && height_ > 0)
        core_.deviceMetricsChanged(width_, height_, devicePixelRatio_);
      forceRedraw();
      break;
    case WM_DISPLAYCHANGE:
      // Sent to every top-level window after a display's resolution or rate changed; a monitor
      // gone may have moved the window onto another, which this one call covers.
      followMonitor(window, false);
      displayChanged(window);
      break;
    case WM_SETTINGCHANGE: {
      const auto* area = reinterpret_cast<const wchar_t*>(lparam);
      if (area != nullptr && std::wcscmp(area, L"ImmersiveColorSet") == 0)
        core_.brightnessChanged(systemBrightness());
      else if (area != nullptr && std::wcscmp(area, L"intl") == 0)
        core_.localeChanged(systemLocale());
      // Neither a contrast theme nor the text size is announced under one name everywhere; the
      // readings are cheap and the core tells the app only of a change.
      core_.contrastChanged(systemContrast());
      core_.textScaleChanged(systemTextScale());
      break;
    }
    case WM_SYSCOLORCHANGE:
      core_.contrastChanged(systemContrast());
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::optional<LRESULT> Win32Engine::viewMessage(HWND window, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
  switch (message) {
    case kWakeMessage:
      core_.handleWake();
      return 0;
    case WM_GETOBJECT:
      if (static_cast<DWORD>(lparam) != static_cast<DWORD>(uia::kRootObjectId))
        return std::nullopt;
      if (uia_ == nullptr)
        uia_ = std::make_unique<UiaBridge>(window, core_);
      return uia_->getObject(wparam, lparam);
    case kAccessibilityCallMessage:
      return UiaBridge::runCall(lparam);
    case WM_DESTROY:
      // UI Automation lets go of the view while its window still exists.
      if (uia_ != nullptr)
        uia_->disconnect();
      return std::nullopt;
    case WM_SIZE:
    case WM_DPICHANGED_AFTERPARENT:
      resized(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      forceRedraw();
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETCURSOR:
      if (LOWORD(lparam) != HTCLIENT)
        return std::nullopt;
      applyCursor();
      return TRUE;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_MOUSEMOVE:
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      break;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SetFocus(window);
      SetCapture(window);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if ((pointer_.buttons & ~(message == WM_LBUTTONUP ? 1 : 2)) == 0)
        ReleaseCapture();
      break;
    default:
      break;
  }

  POINT where{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL)
    ScreenToClient(window, &where);
  if (const auto pointer = pointerEventFromMessage(message, wparam, where.x, where.y,
                                                   devicePixelRatio_, pointer_, monotonicNowUs())) {
    core_.pointerEvent(*pointer);
    return 0;
  }
  if (const auto key = keyEventFromMessage(message, wparam, lparam, heldModifiers())) {
    core_.keyEvent(*key);
    return 0;
  }
  return std::nullopt;
}

}  // namespace engine
