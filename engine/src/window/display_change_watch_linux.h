#pragma once

#include <functional>
#include <thread>

namespace engine {

// Hears of a new display mode on X: XRandR's screen and CRTC notifications on the root window,
// read on a connection of its own by a thread of its own, since SDL's connection does not hand
// them on. Off X, or without XRandR, it hears nothing.
class DisplayChangeWatch {
 public:
  // `onChange` runs on the watch's thread, once per notification.
  explicit DisplayChangeWatch(std::function<void()> onChange);
  // Stops the thread and closes the connection.
  ~DisplayChangeWatch();
  DisplayChangeWatch(const DisplayChangeWatch&) = delete;
  DisplayChangeWatch& operator=(const DisplayChangeWatch&) = delete;

  bool watching() const { return thread_.joinable(); }

 private:
  void run();

  std::function<void()> onChange_;
  void* display_ = nullptr;  // Display*, kept out of this header with Xlib's macros
  int randrEventBase_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
};

// Of an X event with this type (and, for XRandR's generic notify, sub-type): whether it tells
// of a new screen configuration or a CRTC with a new mode, given XRandR's event base.
bool isRandrDisplayChange(int eventType, int notifySubtype, int randrEventBase);

}  // namespace engine
