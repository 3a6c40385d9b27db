#include "engine/src/window/view_window_windows.h"

namespace engine {
namespace {

constexpr const wchar_t* kClassName = L"VelistoEngineView";

HINSTANCE moduleInstance() {
  return GetModuleHandleW(nullptr);
}

// Registered on first use for the life of the process; the class outlives every view.
bool registerClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = moduleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

std::unique_ptr<ViewWindow> ViewWindow::create(int width, int height) {
  if (!registerClass(&ViewWindow::procedure))
    return nullptr;
  auto view = std::make_unique<ViewWindow>(Token{});
  // A child window needs a parent from the start; this one is never shown.
  view->parking_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr,
                                   nullptr, moduleInstance(), nullptr);
  if (view->parking_ == nullptr)
    return nullptr;
  view->window_ =
      CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width,
                      height, view->parking_, nullptr, moduleInstance(), view.get());
  if (view->window_ == nullptr)
    return nullptr;
  return view;
}

ViewWindow::~ViewWindow() {
  handler_ = nullptr;
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (parking_ != nullptr)
    DestroyWindow(parking_);
}

void ViewWindow::postWake() const {
  PostMessageW(window_, kWakeMessage, 0, 0);
}

LRESULT CALLBACK ViewWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<ViewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view != nullptr && view->handler_ != nullptr) {
    if (const std::optional<LRESULT> result =
            view->handler_->viewMessage(window, message, wparam, lparam))
      return *result;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace engine
