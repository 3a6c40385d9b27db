#pragma once

#include <windows.h>

namespace host {

// One top-level window: created scaled to its monitor's DPI with a title bar after the user's
// light or dark app theme, its messages dispatched to HandleMessage, one child window (the
// content) kept filling the client area. Main thread only.
class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden; origin and size are logical units. True when the window exists
  // and AfterOpen succeeded.
  bool Open(const wchar_t* title, int x, int y, int width, int height);
  // Shows the window in its normal state; the result says whether it was visible before.
  bool Reveal();
  // Ends the native window, if any; unregisters the class when no window object is left.
  void Teardown();
  void EmbedContent(HWND content);
  // When set, destroying the window ends the message loop.
  void SetExitOnClose(bool exitOnClose);
  RECT ClientBounds() const;

  HWND window() const { return window_; }
  HWND content() const { return content_; }

  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  virtual bool AfterOpen();
  virtual void BeforeTeardown();

 private:
  friend LRESULT CALLBACK ClassWindowProcedure(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam);

  bool exitOnClose_ = false;
  HWND window_ = nullptr;
  HWND content_ = nullptr;
};

// The window class's procedure: ties a native window to its object at WM_NCCREATE and hands
// every later message to the object's HandleMessage.
LRESULT CALLBACK ClassWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Lets the system scale the title bar and frame with the DPI where it can (Windows 10 1607+);
// a no-op elsewhere.
void EnableNonClientScaling(HWND window);

// A dark title bar when the user's app theme is dark, a light one when it is light; the
// system's default when the setting can't be read.
void ApplyTitleBarTheme(HWND window);

}  // namespace host
