#pragma once

#include <functional>
#include <string>

#include "engine/src/system/bus_thread_linux.h"

namespace engine {

// Waits for the desktop to want its accessibility bus used: org.a11y.Bus on the session bus
// says so in org.a11y.Status (IsEnabled, or ScreenReaderEnabled), at start or later, when a
// screen reader or another assistive client turns it on. Followed on a D-Bus connection and a
// thread of its own, so the window never waits for the bus and costs nothing while nobody
// asks; once it is wanted the watch ends.
//
//   AccessibilityStatus status(ColorSchemePortal::sessionBusAddress(), [&] { post(bridgeUp); });
class AccessibilityStatus {
 public:
  // Connects to the bus at `busAddress` (empty: no bus, never enabled). `enabled` runs once, on
  // the watch's thread, when the bus is wanted.
  AccessibilityStatus(std::string busAddress, std::function<void()> enabled);
  // Stops watching; waits for the thread.
  ~AccessibilityStatus();
  AccessibilityStatus(const AccessibilityStatus&) = delete;
  AccessibilityStatus& operator=(const AccessibilityStatus&) = delete;

  // NO_AT_BRIDGE=1 (as GTK reads it): this process stays off the accessibility bus.
  static bool refused();

  // The properties' reading; `enabled` runs at the first that says yes. Called by the watch.
  void read(bool isEnabled, bool screenReaderEnabled);
  // Asks the bus launcher, which has just appeared, for the properties. Called by the watch.
  void askStatus(GDBusConnection* bus);

 private:
  std::function<void()> enabled_;
  bool told_ = false;  // the watch's thread only
  // Last: ends first, before what it calls into.
  BusThread thread_;
};

}  // namespace engine
