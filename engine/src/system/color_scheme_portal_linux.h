#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/src/system/bus_thread_linux.h"

namespace engine {

// One of the desktop's appearance preferences as the XDG desktop portal publishes it
// (org.freedesktop.appearance color-scheme: 0 no preference, 1 dark, 2 light; or contrast:
// 0 no preference, 1 high), followed on a D-Bus connection of its own, on a thread of its own,
// so a slow or missing portal never holds up the UI thread.
class ColorSchemePortal {
 public:
  static constexpr const char* kColorScheme = "color-scheme";
  static constexpr const char* kContrast = "contrast";

  // Connects to the bus at `busAddress` (a D-Bus address; empty: no bus, nothing is read) and
  // reads the preference `key`, then listens for its changes.
  explicit ColorSchemePortal(std::string busAddress, std::string key = kColorScheme);
  // Stops listening; waits for the thread.
  ~ColorSchemePortal();
  ColorSchemePortal(const ColorSchemePortal&) = delete;
  ColorSchemePortal& operator=(const ColorSchemePortal&) = delete;

  // The preference read at start; nullopt when no portal answered within `timeout` (or none
  // publishes one).
  std::optional<uint32_t> initial(std::chrono::milliseconds timeout);
  // From now on `changed` runs on the portal's thread with each value the portal announces.
  void onChanged(std::function<void(uint32_t value)> changed);

  // The session bus's address from DBUS_SESSION_BUS_ADDRESS, else the user's bus socket under
  // XDG_RUNTIME_DIR when it exists; empty when there is none (never starts a bus).
  static std::string sessionBusAddress();

  // Runs the change callback with `value`; the portal's signal handler calls it.
  void announce(uint32_t value);
  const std::string& key() const { return key_; }

 private:
  void publishInitial(std::optional<uint32_t> value);

  const std::string key_;
  std::mutex mutex_;
  std::condition_variable read_;
  bool initialRead_ = false;
  std::optional<uint32_t> initial_;
  std::function<void(uint32_t)> changed_;
  // Last: ends first, before what it calls into.
  BusThread thread_;
};

}  // namespace engine
