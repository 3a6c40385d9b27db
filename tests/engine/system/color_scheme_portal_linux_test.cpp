/*
 * Runs the portal reader against a fake portal on a private D-Bus daemon, so the desktop's own
 * settings don't matter. A test starts the bus, then the portal with its values, then the reader,
 * and takes the first value with initial(). Later changes reach the onChanged callback, which
 * stores them in Announced, where waitFor() holds the test until enough have come. Tests that need
 * the daemon are skipped without it.
 */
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

#include "tests/engine/support/fake_portal_linux.h"
#include "tests/support/scoped_env.h"

namespace engine {
namespace {

using testing::FakePortal;
using testing::haveDbusDaemon;
using testing::PrivateBus;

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
    // Notifies after the lock is dropped, so a woken waiter can take the mutex at once.
    arrived_.notify_all();
  }
  // The values once there are `count` of them (or whatever came within the patience).
  std::vector<uint32_t> waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    // The predicate is also checked before waiting, so values that came earlier count. On a
    // timeout the shorter list is returned and the caller's comparison fails.
    arrived_.wait_for(lock, kPatience, [&] { return values_.size() >= count; });
    return values_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<uint32_t> values_;
};

TEST(ColorSchemePortal, ReadsThePreferenceThePortalPublishes) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  for (const uint32_t published : {0u, 1u, 2u}) {
    SCOPED_TRACE(published);
    // Each value gets a fresh bus and portal, so nothing carries over from the round before.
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

  // The unrelated changes go first: if one were let through, 7 or 8 would stand ahead of 1 and 0
  // in the list and the comparison would fail.
  portal.change("org.freedesktop.appearance", "accent-color", 7);   // another key
  portal.change("org.gnome.desktop.interface", "color-scheme", 8);  // another namespace
  portal.change("org.freedesktop.appearance", "color-scheme", 1);
  portal.change("org.freedesktop.appearance", "color-scheme", 0);
  EXPECT_EQ(announced.waitFor(2), (std::vector<uint32_t>{1, 0}));
}

TEST(ColorSchemePortal, FollowsTheContrastKeyApartFromTheColorScheme) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  // The scheme is 2 and the contrast 1, so a reader that took the wrong key would already fail at
  // initial().
  FakePortal portal(bus.address(), 2, 1);
  ColorSchemePortal reader(bus.address(), ColorSchemePortal::kContrast);
  ASSERT_EQ(reader.initial(kPatience), 1u);
  Announced announced;
  reader.onChanged([&announced](uint32_t value) { announced.add(value); });

  portal.change("org.freedesktop.appearance", "color-scheme", 1);  // the other key
  portal.change("org.freedesktop.appearance", "contrast", 0);
  portal.change("org.freedesktop.appearance", "contrast", 1);
  EXPECT_EQ(announced.waitFor(2), (std::vector<uint32_t>{0, 1}));
}

TEST(ColorSchemePortal, NoPortalOnTheBusOrNoBusReadsNothing) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  // A bus without a portal, an empty address and a socket that doesn't exist all have to end in
  // nullopt.
  EXPECT_EQ(ColorSchemePortal(bus.address()).initial(kPatience), std::nullopt);
  EXPECT_EQ(ColorSchemePortal("").initial(kPatience), std::nullopt);
  EXPECT_EQ(ColorSchemePortal("unix:path=/nonexistent/bus").initial(kPatience), std::nullopt);
}

TEST(ColorSchemePortal, SessionBusAddressNeverStartsABus) {
  struct Case {
    std::optional<std::string> address;
    std::optional<std::string> runtimeDir;
    std::string expected;
    const char* why;
  };
  // With the variable unset and no socket to be found, the expected address is empty, which the
  // test above shows a reader turns into no value.
  const Case kCases[] = {
      {"unix:path=/run/user/1000/bus", std::nullopt, "unix:path=/run/user/1000/bus",
       "the variable"},
      {std::nullopt, "/nonexistent", "", "no socket in the runtime folder"},
      {std::nullopt, std::nullopt, "", "neither"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    // Both variables are overridden in each case, so the session the tests run in can't decide the
    // result.
    const app::core::testing::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
    const app::core::testing::ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
    EXPECT_EQ(ColorSchemePortal::sessionBusAddress(), c.expected);
  }
}

}  // namespace
}  // namespace engine
