#include <windows.h>

#include <algorithm>
#include <string>

#include "plugins/screen_info/screens.h"
#include "plugins/window_manager/managed_window.h"
#include "plugins/window_manager/window_placement.h"

namespace plugins {
namespace {

constexpr const wchar_t* kProperty = L"VelistoManagedWindow";

std::wstring utf16(const std::string& text) {
  if (text.empty())
    return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

SIZE frameExtra(HWND window) {
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  return SIZE{(outer.right - outer.left) - (client.right - client.left),
              (outer.bottom - outer.top) - (client.bottom - client.top)};
}

// The minimum size lives in the window's own procedure chain: the window enforces it while the
// user drags its edges. Installed in front of the window's procedure and taken out again when
// this object goes (with the engine, while the window handles WM_DESTROY).
class WindowsManagedWindow final : public ManagedWindow {
 public:
  explicit WindowsManagedWindow(HWND window) : window_(window) {
    SetPropW(window_, kProperty, this);
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure)));
  }

  ~WindowsManagedWindow() override {
    if (!IsWindow(window_))
      return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window_, GWLP_WNDPROC)) == &procedure)
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropW(window_, kProperty);
  }
  WindowsManagedWindow(const WindowsManagedWindow&) = delete;
  WindowsManagedWindow& operator=(const WindowsManagedWindow&) = delete;

  void applyOptions(const ReadyOptions& options) override {
    if (options.title.has_value())
      SetWindowTextW(window_, utf16(*options.title).c_str());
    if (IsZoomed(window_) || IsIconic(window_))
      ShowWindow(window_, IsWindowVisible(window_) ? SW_RESTORE : SW_HIDE);
    applyTaskbarFlag(options.skipTaskbar);
    minimumWidth_ = options.minimumWidth;
    minimumHeight_ = options.minimumHeight;

    std::optional<Display> display =
        options.center ? displayUnderCursor() : displayOfWindow(window_);
    if (!display.has_value())
      return;
    // Move onto the display first: a change of DPI on the way rescales the window, and the
    // size below is meant for the display it ends on.
    if (options.center)
      SetWindowPos(window_, nullptr, display->workArea.x, display->workArea.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (std::optional<Display> landed = displayOfWindow(window_))
      display = landed;

    RECT client{};
    GetClientRect(window_, &client);
    const SIZE extra = frameExtra(window_);
    const WindowFit fit =
        fitWindow(display->workArea, display->scaleFactor, options.width, options.height,
                  minimumWidth_, minimumHeight_, client.right, client.bottom, extra.cx, extra.cy);
    const int outerWidth = fit.width + extra.cx;
    const int outerHeight = fit.height + extra.cy;
    if (options.center) {
      SetWindowPos(window_, nullptr, fit.origin.x, fit.origin.y, outerWidth, outerHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(window_, nullptr, 0, 0, outerWidth, outerHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  void show() override {
    if (IsIconic(window_))
      ShowWindow(window_, SW_RESTORE);
    ShowWindow(window_, SW_SHOW);
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
  }

  void focus() override {
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
  }

  void* platformWindow() const override { return window_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = static_cast<WindowsManagedWindow*>(GetPropW(window, kProperty));
    if (self == nullptr)
      return DefWindowProcW(window, message, wparam, lparam);
    // Read before passing the message on: handling it may end this object (WM_DESTROY).
    const WNDPROC previous = self->previous_;
    if (message != WM_GETMINMAXINFO)
      return CallWindowProcW(previous, window, message, wparam, lparam);
    const LRESULT result = CallWindowProcW(previous, window, message, wparam, lparam);
    self->limit(*reinterpret_cast<MINMAXINFO*>(lparam));
    return result;
  }

  void limit(MINMAXINFO& info) const {
    const std::optional<Display> display = displayOfWindow(window_);
    const double scale = display.has_value() ? display->scaleFactor : 1.0;
    const SIZE extra = frameExtra(window_);
    if (minimumWidth_ > 0)
      info.ptMinTrackSize.x =
          std::max<LONG>(info.ptMinTrackSize.x, physicalLength(minimumWidth_, scale) + extra.cx);
    if (minimumHeight_ > 0)
      info.ptMinTrackSize.y =
          std::max<LONG>(info.ptMinTrackSize.y, physicalLength(minimumHeight_, scale) + extra.cy);
  }

  void applyTaskbarFlag(bool skipTaskbar) {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    const LONG_PTR wanted =
        skipTaskbar ? (style | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW : style & ~WS_EX_TOOLWINDOW;
    if (wanted != style)
      SetWindowLongPtrW(window_, GWL_EXSTYLE, wanted);
  }

  HWND window_;
  WNDPROC previous_ = nullptr;
  double minimumWidth_ = 0;
  double minimumHeight_ = 0;
};

}  // namespace

std::unique_ptr<ManagedWindow> makeManagedWindow(void* platformWindow) {
  return std::make_unique<WindowsManagedWindow>(static_cast<HWND>(platformWindow));
}

}  // namespace plugins
