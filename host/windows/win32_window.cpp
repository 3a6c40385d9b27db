#include "host/windows/win32_window.h"

#include <cstdint>

#include "host/windows/window_class_keeper.h"
#include "host/windows/window_system_calls.h"

namespace host {
namespace {

// Existing Win32Window objects; the class is unregistered when the last one is gone.
std::int32_t liveWindowCount = 0;

constexpr DWORD kUseImmersiveDarkMode = 20;  // DWMWA_USE_IMMERSIVE_DARK_MODE

using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);

// `length` cut to `room` when there is any room at all.
int FitInto(int length, int room) {
  return room > 0 && length > room ? room : length;
}

}  // namespace

Win32Window::Win32Window() {
  ++liveWindowCount;
}

Win32Window::~Win32Window() {
  --liveWindowCount;
  Teardown();
}

bool Win32Window::Open(const wchar_t* title, int x, int y, int width, int height) {
  Teardown();
  const wchar_t* className = WindowClassKeeper::Instance().ClassName();

  const POINT origin{x, y};
  const HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
  const double scale = CurrentWindowSystemCalls().monitorDpi(monitor) / 96.0;
  const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };

  const int left = scaled(x);
  const int top = scaled(y);
  int outerWidth = scaled(width);
  int outerHeight = scaled(height);
  // The window appears with the engine's first frame, maybe before the app sizes it: it must
  // not reach past the work area of its monitor.
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (CurrentWindowSystemCalls().monitorInfo(monitor, &info)) {
    outerWidth = FitInto(outerWidth, info.rcWork.right - left);
    outerHeight = FitInto(outerHeight, info.rcWork.bottom - top);
  }

  const HWND window =
      CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW, left, top, outerWidth, outerHeight,
                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr)
    return false;
  ApplyTitleBarTheme(window);
  return AfterOpen();
}

bool Win32Window::Reveal() {
  return ShowWindow(window_, SW_SHOWNORMAL) != 0;
}

void Win32Window::Teardown() {
  BeforeTeardown();
  if (window_ != nullptr) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
  if (liveWindowCount == 0)
    WindowClassKeeper::Instance().Unregister();
}

void Win32Window::EmbedContent(HWND content) {
  content_ = content;
  SetParent(content, window_);
  const RECT bounds = ClientBounds();
  MoveWindow(content, bounds.left, bounds.top, bounds.right - bounds.left,
             bounds.bottom - bounds.top, TRUE);
  SetFocus(content);
}

void Win32Window::SetExitOnClose(bool exitOnClose) {
  exitOnClose_ = exitOnClose;
}

RECT Win32Window::ClientBounds() const {
  RECT bounds{};
  GetClientRect(window_, &bounds);
  return bounds;
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      window_ = nullptr;
      Teardown();
      if (exitOnClose_)
        PostQuitMessage(0);
      return 0;
    case WM_SIZE: {
      const RECT bounds = ClientBounds();
      if (content_ != nullptr)
        MoveWindow(content_, bounds.left, bounds.top, bounds.right - bounds.left,
                   bounds.bottom - bounds.top, TRUE);
      return 0;
    }
    case WM_ACTIVATE:
      if (content_ != nullptr)
        SetFocus(content_);
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyTitleBarTheme(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::AfterOpen() {
  return true;
}

void Win32Window::BeforeTeardown() {}

LRESULT CALLBACK ClassWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* object = static_cast<Win32Window*>(creation->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    EnableNonClientScaling(window);
    object->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  auto* object = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (object != nullptr)
    return object->HandleMessage(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

void EnableNonClientScaling(HWND window) {
  const HMODULE user32 = LoadLibraryExW(L"user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (user32 == nullptr)
    return;
  const auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr)
    enable(window);
  FreeLibrary(user32);
}

void ApplyTitleBarTheme(HWND window) {
  DWORD lightTheme = 0;
  DWORD size = sizeof(lightTheme);
  const LSTATUS status = RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
  if (status != ERROR_SUCCESS)
    return;
  const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
  CurrentWindowSystemCalls().setWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

}  // namespace host
