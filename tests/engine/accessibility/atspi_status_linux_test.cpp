/*
 * Runs the accessibility status watch against a private D-Bus daemon and a fake bus launcher, to
 * check when it reports that the accessibility bus is wanted. The launcher serves two boolean
 * properties and signals their changes, the watch calls back from its own side, and a locked
 * counter lets the test thread wait for that call. The watch is created last in each scope, so it
 * ends before the counter its callback refers to. The last two tests need no daemon: one gives the
 * watch no usable bus, the other reads an environment variable.
 */
#include "engine/src/accessibility/atspi_status_linux.h"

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

#include "tests/engine/support/fake_portal_linux.h"
#include "tests/support/scoped_env.h"

namespace engine {
namespace {

using testing::haveDbusDaemon;
using testing::PrivateBus;

using namespace std::chrono_literals;

// An upper limit for calls that must come: the wait returns as soon as the count is reached, so a
// passing run seldom uses much of it. The quiet time below is spent in full whenever nothing
// arrives.
constexpr auto kPatience = 10s;
// How long a watch that must stay quiet is given to speak anyway.
constexpr auto kQuiet = 300ms;

constexpr const char* kStatusXml = R"(<node>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface>
</node>)";

// The bus launcher's status object on a private bus, on a thread of its own: org.a11y.Bus owns
// /org/a11y/bus with the two properties, and tells their changes as the launcher does.
class FakeBusLauncher {
 public:
  FakeBusLauncher(const std::string& address, bool enabled, bool reader)
      : enabled_(enabled),
        reader_(reader),
        service_(address, "org.a11y.Bus", "/org/a11y/bus", kStatusXml, &kVtable, this) {}

  // Changes one property and announces it (an unrelated interface's change when `other`).
  void set(const char* property, bool value, const char* interface = "org.a11y.Status") {
    (std::string(property) == "IsEnabled" ? enabled_ : reader_) = value;
    // The new value is stored before the signal goes out, so a client that reads the property on
    // hearing the signal gets the new one. The null at the end of the arguments is an empty list
    // of invalidated names, and g_variant_new consumes the builder.
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&changed, "{sv}", property, g_variant_new_boolean(value));
    g_dbus_connection_emit_signal(
        service_.bus(), nullptr, "/org/a11y/bus", "org.freedesktop.DBus.Properties",
        "PropertiesChanged", g_variant_new("(sa{sv}as)", interface, &changed, nullptr), nullptr);
    // Waits until the signal has been written to the bus, so successive calls to set leave in the
    // order the test makes them.
    g_dbus_connection_flush_sync(service_.bus(), nullptr, nullptr);
  }

 private:
  static GVariant* onGet(GDBusConnection*, const char*, const char*, const char*,
                         const char* property, GError**, gpointer data) {
    auto* self = static_cast<FakeBusLauncher*>(data);
    // Any name other than IsEnabled reads the screen reader value, which is enough for the two
    // properties in the XML. The atomics are needed because this runs on the service's thread
    // while set writes from the test's.
    const bool value =
        std::string(property) == "IsEnabled" ? self->enabled_.load() : self->reader_.load();
    return g_variant_new_boolean(value);
  }

  // Only reads have a handler. Being static, the table outlives each service that is given its
  // address.
  static constexpr GDBusInterfaceVTable kVtable{nullptr, &FakeBusLauncher::onGet, nullptr, {}};

  std::atomic<bool> enabled_;
  std::atomic<bool> reader_;
  // Last: ends first, before the values its calls read.
  testing::FakeService service_;
};

// How often the watch said the bus is wanted.
class Told {
 public:
  void add() {
    {
      std::lock_guard lock(mutex_);
      ++count_;
    }
    arrived_.notify_all();
  }
  // Returns the count when the wait ends, not whether it was reached. A test can thus expect 0
  // after a quiet time, or ask for 2 and expect 1 to show that no second call came.
  int waitFor(int count, std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, patience, [&] { return count_ >= count; });
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  int count_ = 0;
};

TEST(AccessibilityStatus, ToldOnceWhenEitherPropertyIsOnAtStart) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  struct Case {
    bool enabled;
    bool reader;
    int told;
  };
  // Both properties on must still give one call, not one for each.
  const Case kCases[] = {{true, false, 1}, {false, true, 1}, {true, true, 1}, {false, false, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.reader));
    PrivateBus bus;
    // An empty address is the watch's "no bus" case, in which the row expecting 0 would pass
    // without testing anything.
    ASSERT_FALSE(bus.address().empty());
    FakeBusLauncher launcher(bus.address(), c.enabled, c.reader);
    Told told;
    AccessibilityStatus status(bus.address(), [&] { told.add(); });
    EXPECT_EQ(told.waitFor(1, c.told == 0 ? kQuiet : kPatience), c.told);
  }
}

TEST(AccessibilityStatus, ToldWhenAClientTurnsTheBusOnLater) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  // Both values start off, and the pause below lets the first reading happen before they change.
  // Without it that reading could find IsEnabled already on. The foreign signal also stores true,
  // so the expected 0 shows that the watch does not take an unrelated signal as a reason to read
  // again.
  FakeBusLauncher launcher(bus.address(), false, false);
  Told told;
  AccessibilityStatus status(bus.address(), [&] { told.add(); });
  std::this_thread::sleep_for(kQuiet);  // the first reading said no
  launcher.set("IsEnabled", true, "org.example.Other");
  launcher.set("ScreenReaderEnabled", false);
  EXPECT_EQ(told.waitFor(1, kQuiet), 0) << "another interface, or a property turned off";
  launcher.set("ScreenReaderEnabled", true);
  EXPECT_EQ(told.waitFor(1, kPatience), 1);
  launcher.set("IsEnabled", true);
  EXPECT_EQ(told.waitFor(2, kQuiet), 1) << "once: the watch has ended";
}

TEST(AccessibilityStatus, ToldWhenTheBusLauncherStartsAfterTheWindow) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Told told;
  // The watch starts while nobody owns the launcher's name, so it has to notice the name appearing
  // later and read the properties then. The launcher sends no change signal here.
  AccessibilityStatus status(bus.address(), [&] { told.add(); });
  EXPECT_EQ(told.waitFor(1, kQuiet), 0) << "no launcher on the bus";
  FakeBusLauncher launcher(bus.address(), true, false);
  EXPECT_EQ(told.waitFor(1, kPatience), 1);
}

TEST(AccessibilityStatus, NoBusIsNeverToldAndEndsAtOnce) {
  Told told;
  {
    // The inner blocks destroy each watch before the count is checked, so a destructor that waited
    // for a connection would hold up the test here.
    AccessibilityStatus none("", [&] { told.add(); });
  }
  {
    AccessibilityStatus missing("unix:path=/nonexistent/bus", [&] { told.add(); });
  }
  EXPECT_EQ(told.waitFor(1, kQuiet), 0);
}

TEST(AccessibilityStatus, NoAtBridgeRefusesTheBus) {
  struct Case {
    std::optional<std::string> value;
    bool refused;
  };
  // Just "1" refuses. An empty value counts like an unset one, and "0" does not refuse although
  // the variable is set.
  const Case kCases[] = {{"1", true}, {"0", false}, {"", false}, {std::nullopt, false}};
  for (const Case& c : kCases) {
    const app::core::testing::ScopedEnv env("NO_AT_BRIDGE", c.value);
    EXPECT_EQ(AccessibilityStatus::refused(), c.refused) << c.value.value_or("(unset)");
  }
}

}  // namespace
}  // namespace engine
