#pragma once

#include <gio/gio.h>

#include <sys/types.h>
#include <atomic>
#include <cstdint>
#include <future>
#include <string>
#include <thread>

namespace engine::testing {

// A private session bus for one test: a dbus-daemon of its own on a socket in a temporary
// folder. The process environment is left alone.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  // Empty when the daemon did not start.
  const std::string& address() const { return address_; }

 private:
  std::string folder_;
  GPid pid_ = 0;
  std::string address_;
};

// One object of a D-Bus service on a private bus, served on a thread of its own: the interface
// described in `xml`, at `path`, under the well-known `name`, its calls going to `vtable` with
// `self`. Ready to be called once constructed.
class FakeService {
 public:
  FakeService(const std::string& address, const char* name, const char* path, const char* xml,
              const GDBusInterfaceVTable* vtable, gpointer self) {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([=, this, &ready] {
      g_main_context_push_thread_default(context_);
      bus_ = g_dbus_connection_new_for_address_sync(
          address.c_str(),
          static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, nullptr);
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, nullptr);
      const guint registration = g_dbus_connection_register_object(bus_, path, node->interfaces[0],
                                                                   vtable, self, nullptr, nullptr);
      g_dbus_node_info_unref(node);
      GVariant* owned = g_dbus_connection_call_sync(
          bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", name, 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
          nullptr, nullptr);
      if (owned != nullptr)
        g_variant_unref(owned);
      ready.set_value();
      g_main_loop_run(loop_);
      g_dbus_connection_unregister_object(bus_, registration);
      g_dbus_connection_close_sync(bus_, nullptr, nullptr);
      g_object_unref(bus_);
      while (g_main_context_iteration(context_, FALSE)) {
      }
      g_main_context_pop_thread_default(context_);
    });
    started.wait();
  }

  ~FakeService() {
    g_main_loop_quit(loop_);
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // The service's own connection, for the signals it sends.
  GDBusConnection* bus() const { return bus_; }

 private:
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  std::thread thread_;
};

inline constexpr const char* kIntrospection = R"(<node>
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

// The settings part of the desktop portal, serving a colour-scheme value and a contrast value
// the way the portal does (Read answers with the value wrapped in two variants), on a thread of
// its own.
class FakePortal {
 public:
  FakePortal(const std::string& address, uint32_t colorScheme, uint32_t contrast = 0)
      : colorScheme_(colorScheme),
        contrast_(contrast),
        service_(address, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                 kIntrospection, &kVtable, this) {}

  // Announces a new value as the portal does when the user switches.
  void change(const char* space, const char* key, uint32_t value) {
    if (std::string(key) == "contrast")
      contrast_ = value;
    else
      colorScheme_ = value;
    g_dbus_connection_emit_signal(service_.bus(), nullptr, "/org/freedesktop/portal/desktop",
                                  "org.freedesktop.portal.Settings", "SettingChanged",
                                  g_variant_new("(ssv)", space, key, g_variant_new_uint32(value)),
                                  nullptr);
    g_dbus_connection_flush_sync(service_.bus(), nullptr, nullptr);
  }

 private:
  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    const char* space = nullptr;
    const char* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &space, &key);
    const std::string name(key);
    if (std::string(method) != "Read" || std::string(space) != "org.freedesktop.appearance" ||
        (name != "color-scheme" && name != "contrast")) {
      g_dbus_method_invocation_return_dbus_error(
          invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
      return;
    }
    const auto& portal = *static_cast<FakePortal*>(self);
    const uint32_t value = name == "contrast" ? portal.contrast_ : portal.colorScheme_;
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(value))));
  }

  static constexpr GDBusInterfaceVTable kVtable{&FakePortal::onCall, nullptr, nullptr, {}};

  std::atomic<uint32_t> colorScheme_;
  std::atomic<uint32_t> contrast_;
  // Last: ends first, before the values its calls read.
  FakeService service_;
};

// Whether dbus-daemon, which PrivateBus starts, is installed.
bool haveDbusDaemon();

}  // namespace engine::testing
