#include "engine/src/color_scheme_portal_linux.h"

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

namespace engine {
namespace {

using namespace std::chrono_literals;

// Generous: only a broken portal path ever waits this long.
constexpr auto kPatience = 10s;

// A private session bus (dbus-daemon) for one test.
class PrivateBus {
 public:
  PrivateBus() : bus_(g_test_dbus_new(G_TEST_DBUS_NONE)) {
    g_test_dbus_up(bus_);
    address_ = g_test_dbus_get_bus_address(bus_);
  }
  ~PrivateBus() {
    g_test_dbus_down(bus_);
    g_object_unref(bus_);
  }
  const std::string& address() const { return address_; }

 private:
  GTestDBus* bus_;
  std::string address_;
};

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
  </interface>
</node>)";

// The settings part of the desktop portal, serving one colour-scheme value the way the portal
// does (Read answers with the value wrapped in two variants), on a thread of its own.
class FakePortal {
 public:
  FakePortal(const std::string& address, uint32_t colorScheme) : colorScheme_(colorScheme) {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, address, &ready] {
      g_main_context_push_thread_default(context_);
      bus_ = g_dbus_connection_new_for_address_sync(
          address.c_str(),
          static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, nullptr);
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
      static const GDBusInterfaceVTable vtable{&FakePortal::onCall, nullptr, nullptr, {}};
      registration_ =
          g_dbus_connection_register_object(bus_, "/org/freedesktop/portal/desktop",
                                            node->interfaces[0], &vtable, this, nullptr, nullptr);
      g_dbus_node_info_unref(node);
      GVariant* owned = g_dbus_connection_call_sync(
          bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), nullptr,
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (owned != nullptr)
        g_variant_unref(owned);
      ready.set_value();
      g_main_loop_run(loop_);
      g_dbus_connection_unregister_object(bus_, registration_);
      g_dbus_connection_close_sync(bus_, nullptr, nullptr);
      g_object_unref(bus_);
      while (g_main_context_iteration(context_, FALSE)) {
      }
      g_main_context_pop_thread_default(context_);
    });
    started.wait();
  }

  ~FakePortal() {
    g_main_loop_quit(loop_);
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }

  // Announces a new value as the portal does when the user switches.
  void change(const char* space, const char* key, uint32_t colorScheme) {
    colorScheme_ = colorScheme;
    g_dbus_connection_emit_signal(
        bus_, nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
        "SettingChanged", g_variant_new("(ssv)", space, key, g_variant_new_uint32(colorScheme)),
        nullptr);
    g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
  }

 private:
  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    const char* space = nullptr;
    const char* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &space, &key);
    if (std::string(method) != "Read" || std::string(space) != "org.freedesktop.appearance" ||
        std::string(key) != "color-scheme") {
      g_dbus_method_invocation_return_dbus_error(
          invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
      return;
    }
    const uint32_t value = static_cast<FakePortal*>(self)->colorScheme_;
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(value))));
  }

  std::atomic<uint32_t> colorScheme_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  guint registration_ = 0;
  std::thread thread_;
};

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

bool haveDbusDaemon() {
  gchar* path = g_find_program_in_path("dbus-daemon");
  g_free(path);
  return path != nullptr;
}

TEST(ColorSchemePortal, ReadsThePreferenceThePortalPublishes) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  for (const uint32_t published : {0u, 1u, 2u}) {
    SCOPED_TRACE(published);
    PrivateBus bus;
    FakePortal portal(bus.address(), published);
    ColorSchemePortal reader(bus.address());
    EXPECT_EQ(reader.initial(kPatience), published);
  }
}

TEST(ColorSchemePortal, AnnouncesChangesOfTheColorSchemeOnly) {
  if (!haveDbusDaemon())
    GTEST_SKIP() << "needs dbus-daemon";
  PrivateBus bus;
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
