#include "host/windows/window_class_keeper.h"

#include <windows.h>

#include "host/windows/win32_window.h"

namespace host {
namespace {

constexpr const wchar_t* kWindowClassName = L"VELISTO_WINDOW";
// The application icon group in the executable's resources.
constexpr WORD kAppIconResource = 101;

}  // namespace

WindowClassKeeper& WindowClassKeeper::Instance() {
  // Trivially destructible, so it stays usable to the very end of the process.
  static WindowClassKeeper keeper;
  return keeper;
}

const wchar_t* WindowClassKeeper::ClassName() {
  if (!registered_) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kAppIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kWindowClassName;
    windowClass.lpfnWndProc = ClassWindowProcedure;
    RegisterClassW(&windowClass);
    registered_ = true;
  }
  return kWindowClassName;
}

void WindowClassKeeper::Unregister() {
  UnregisterClassW(kWindowClassName, nullptr);
  registered_ = false;
}

}  // namespace host
