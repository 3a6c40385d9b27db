#include "engine/src/system/color_scheme_portal_linux.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/fake_portal_linux.h"

namespace engine {
namespace {

using test_support::FakePortal;
using test_support::haveDbusDaemon;
using test_support::PrivateBus;

using namespace std::chrono_literals;

// Generous: only a broken portal path ever waits this long.
constexpr auto kPatience = 10s;

// What the portal reader announces, in order.
class Announced {
 public:
  void add(uint32_t value) {
    {
      std::lock_guard lock(mutex_);
      values_.push_back(value);
    }
    arrived_.notify_all();
  }
  // The values once there are `count` of them (or whatever came within the patience).
  std::vector<uint32_t> waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, kPatience, [&] { return values_.size() >= count; });
    return values_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<uint32_t> values_;
};

std::optional<std::string> environment(const char* name) {
  const char* value = g_getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void setEnvironment(const char* name, const char* value) {
  if (value != nullptr)
    g_setenv(name, value, TRUE);
  else
    g_unsetenv(name);
}

TEST(ColorSchemePortal, ReadsThePreferenceThePortalPublishes) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  for (const uint32_t published : {0u, 1u, 2u}) {
    SCOPED_TRACE(published);
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty());
    FakePortal portal(bus.address(), published);
    ColorSchemePortal reader(bus.address());
    EXPECT_EQ(reader.initial(kPatience), published);
  }
}

TEST(ColorSchemePortal, AnnouncesChangesOfTheColorSchemeOnly) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  FakePortal portal(bus.address(), 2);
  ColorSchemePortal reader(bus.address());
  ASSERT_EQ(reader.initial(kPatience), 2u);
  Announced announced;
  reader.onChanged([&announced](uint32_t value) { announced.add(value); });

  portal.change("org.freedesktop.appearance", "accent-color", 7);   // another key
  portal.change("org.gnome.desktop.interface", "color-scheme", 8);  // another namespace
  portal.change("org.freedesktop.appearance", "color-scheme", 1);
  portal.change("org.freedesktop.appearance", "color-scheme", 0);
  EXPECT_EQ(announced.waitFor(2), (std::vector<uint32_t>{1, 0}));
}

TEST(ColorSchemePortal, NoPortalOnTheBusOrNoBusReadsNothing) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  EXPECT_EQ(ColorSchemePortal(bus.address()).initial(kPatience), std::nullopt);
  EXPECT_EQ(ColorSchemePortal("").initial(kPatience), std::nullopt);
  EXPECT_EQ(ColorSchemePortal("unix:path=/nonexistent/bus").initial(kPatience), std::nullopt);
}

TEST(ColorSchemePortal, SessionBusAddressNeverStartsABus) {
  struct Case {
    const char* address;
    const char* runtimeDir;
    std::string expected;
    const char* why;
  };
  const Case kCases[] = {
      {"unix:path=/run/user/1000/bus", nullptr, "unix:path=/run/user/1000/bus", "the variable"},
      {nullptr, "/nonexistent", "", "no socket in the runtime folder"},
      {nullptr, nullptr, "", "neither"},
  };
  const std::optional<std::string> keptAddress = environment("DBUS_SESSION_BUS_ADDRESS");
  const std::optional<std::string> keptRuntime = environment("XDG_RUNTIME_DIR");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    setEnvironment("DBUS_SESSION_BUS_ADDRESS", c.address);
    setEnvironment("XDG_RUNTIME_DIR", c.runtimeDir);
    EXPECT_EQ(ColorSchemePortal::sessionBusAddress(), c.expected);
  }
  setEnvironment("DBUS_SESSION_BUS_ADDRESS", keptAddress ? keptAddress->c_str() : nullptr);
  setEnvironment("XDG_RUNTIME_DIR", keptRuntime ? keptRuntime->c_str() : nullptr);
}

}  // namespace
}  // namespace engine
