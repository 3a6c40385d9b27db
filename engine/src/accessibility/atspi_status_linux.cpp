#include "engine/src/accessibility/atspi_status_linux.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr const char* kBusName = "org.a11y.Bus";
constexpr const char* kBusPath = "/org/a11y/bus";
constexpr const char* kStatusInterface = "org.a11y.Status";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// IsEnabled and ScreenReaderEnabled out of an a{sv}; false where one is absent.
std::pair<bool, bool> statusOf(GVariant* properties) {
  gboolean enabled = FALSE;
  gboolean reader = FALSE;
  g_variant_lookup(properties, "IsEnabled", "b", &enabled);
  g_variant_lookup(properties, "ScreenReaderEnabled", "b", &reader);
  return {enabled != FALSE, reader != FALSE};
}

void onPropertiesChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
                         GVariant* parameters, gpointer self) {
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)")))
    return;
  const char* interface = nullptr;
  GVariant* changed = nullptr;
  g_variant_get(parameters, "(&s@a{sv}@as)", &interface, &changed, nullptr);
  if (std::string_view(interface) == kStatusInterface) {
    const auto [enabled, reader] = statusOf(changed);
    static_cast<AccessibilityStatus*>(self)->read(enabled, reader);
  }
  g_variant_unref(changed);
}

void onGetAll(GObject* bus, GAsyncResult* result, gpointer self) {
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
  if (reply == nullptr)
    return;  // cancelled, or no bus launcher: its appearance reads again
  GVariant* properties = g_variant_get_child_value(reply, 0);
  const auto [enabled, reader] = statusOf(properties);
  g_variant_unref(properties);
  g_variant_unref(reply);
  static_cast<AccessibilityStatus*>(self)->read(enabled, reader);
}

struct Watch {
  AccessibilityStatus* status;
  GCancellable* cancel;
};

// The bus launcher owns its name while it runs; it may start after the window.
void onBusAppeared(GDBusConnection* bus, const char*, const char*, gpointer data) {
  const auto* watch = static_cast<const Watch*>(data);
  g_dbus_connection_call(bus, kBusName, kBusPath, kProperties, "GetAll",
                         g_variant_new("(s)", kStatusInterface), G_VARIANT_TYPE("(a{sv})"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, watch->cancel, onGetAll,
                         watch->status);
}

}  // namespace

AccessibilityStatus::AccessibilityStatus(std::string busAddress, std::function<void()> enabled)
    : cancel_(g_cancellable_new()),
      context_(g_main_context_new()),
      loop_(g_main_loop_new(context_, FALSE)),
      enabled_(std::move(enabled)) {
  if (busAddress.empty())
    return;
  thread_ = std::thread([this, address = std::move(busAddress)] { run(address); });
}

AccessibilityStatus::~AccessibilityStatus() {
  if (thread_.joinable()) {
    g_cancellable_cancel(cancel_);
    // Quits the loop once it runs, also when it has not started yet or has ended.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(
        quit,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_, nullptr);
    g_source_attach(quit, context_);
    g_source_unref(quit);
    thread_.join();
  }
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
  g_object_unref(cancel_);
}

bool AccessibilityStatus::refused() {
  const char* refuse = std::getenv("NO_AT_BRIDGE");
  return refuse != nullptr && std::string_view(refuse) == "1";
}

void AccessibilityStatus::read(bool isEnabled, bool screenReaderEnabled) {
  if (told_ || !(isEnabled || screenReaderEnabled))
    return;
  told_ = true;
  enabled_();
  g_main_loop_quit(loop_);
}

void AccessibilityStatus::run(std::string busAddress) {
  g_main_context_push_thread_default(context_);
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, cancel_, nullptr);
  guint subscription = 0;
  guint nameWatch = 0;
  Watch watch{this, cancel_};
  if (bus != nullptr) {
    // Subscribed before reading, so a change in between is not lost.
    subscription = g_dbus_connection_signal_subscribe(
        bus, kBusName, kProperties, "PropertiesChanged", kBusPath, kStatusInterface,
        G_DBUS_SIGNAL_FLAGS_NONE, onPropertiesChanged, this, nullptr);
    nameWatch = g_bus_watch_name_on_connection(bus, kBusName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                               onBusAppeared, nullptr, &watch, nullptr);
    g_main_loop_run(loop_);
    g_bus_unwatch_name(nameWatch);
    g_dbus_connection_signal_unsubscribe(bus, subscription);
    g_cancellable_cancel(cancel_);  // a GetAll still on its way
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
  }
  // Runs what the unsubscription and the cancelled calls left behind before the context goes.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  g_main_context_pop_thread_default(context_);
}

}  // namespace engine
