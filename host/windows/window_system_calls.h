#pragma once

#include <windows.h>

namespace host {

// The system calls behind the window's DPI scaling, size and title-bar colour, in one place so
// tests can stand in for a monitor of any DPI and size and watch the title-bar attribute being
// set.
struct WindowSystemCalls {
  unsigned int (*monitorDpi)(HMONITOR monitor);
  HRESULT (*setWindowAttribute)(HWND window, DWORD attribute, LPCVOID value, DWORD size);
  BOOL (*monitorInfo)(HMONITOR monitor, MONITORINFO* info);
};

// The calls in use; the real ones unless a test replaced them.
WindowSystemCalls& CurrentWindowSystemCalls();

}  // namespace host
