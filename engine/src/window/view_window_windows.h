#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "engine/embedding.h"

namespace engine {

// Posted to the view to run main-thread work; private to the view's window class.
inline constexpr UINT kWakeMessage = WM_APP + 0x31;

// The view's native window: a child window, parked in a hidden window of its own until the
// host makes it the content of its top-level window.
class ViewWindow final : public WindowsView {
 public:
  // Who handles the view's messages; nullopt leaves a message to the default handling.
  class Handler {
   public:
    virtual std::optional<LRESULT> viewMessage(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) = 0;

   protected:
    ~Handler() = default;
  };

  // Null when the windows can't be created.
  static std::unique_ptr<ViewWindow> create(int width, int height);
  ~ViewWindow() override;
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  NativeWindow nativeWindow() const override { return window_; }
  HWND window() const { return window_; }
  void setHandler(Handler* handler) { handler_ = handler; }
  // Safe from any thread.
  void postWake() const;

  struct Token {
   private:
    Token() = default;
    friend class ViewWindow;
  };
  explicit ViewWindow(Token) {}

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND parking_ = nullptr;
  HWND window_ = nullptr;
  Handler* handler_ = nullptr;
};

}  // namespace engine
