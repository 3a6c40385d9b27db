/*
 * Watches org.a11y.Status until the desktop wants accessibility, then reports it once. The
 * constructor's setup function, run with the bus connection, subscribes to property changes and
 * watches the bus launcher's name. A reading arrives either as a PropertiesChanged signal or as
 * the reply to the GetAll sent when that name appears. Both paths end in read(), which calls the
 * callback at the first yes and quits the thread.
 */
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
  // g_variant_lookup writes only where the key exists with type b, so these initial values are the
  // answer otherwise.
  gboolean enabled = FALSE;
  gboolean reader = FALSE;
  g_variant_lookup(properties, "IsEnabled", "b", &enabled);
  g_variant_lookup(properties, "ScreenReaderEnabled", "b", &reader);
  return {enabled != FALSE, reader != FALSE};
}

void onPropertiesChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
                         GVariant* parameters, gpointer self) {
  // Checked first because g_variant_get must be given a format that matches the value, and a
  // signal can carry any signature.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)")))
    return;
  const char* interface = nullptr;
  GVariant* changed = nullptr;
  // `&s` borrows from `parameters`; `@a{sv}` returns a reference, released below; the null skips
  // the invalidated names.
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
  // The reply is a tuple around the dictionary; the child is a reference of its own, so both are
  // released.
  GVariant* properties = g_variant_get_child_value(reply, 0);
  const auto [enabled, reader] = statusOf(properties);
  g_variant_unref(properties);
  g_variant_unref(reply);
  static_cast<AccessibilityStatus*>(self)->read(enabled, reader);
}

// The bus launcher owns its name while it runs; it may start after the window.
void onBusAppeared(GDBusConnection* bus, const char*, const char*, gpointer self) {
  static_cast<AccessibilityStatus*>(self)->askStatus(bus);
}

}  // namespace

AccessibilityStatus::AccessibilityStatus(std::string busAddress, std::function<void()> enabled)
    : enabled_(std::move(enabled)) {
  if (busAddress.empty())
    return;
  thread_.start(std::move(busAddress), [this](GDBusConnection* bus) -> std::function<void()> {
    if (bus == nullptr)
      return {};
    // Subscribed before reading, so a change in between is not lost.
    const guint subscription = g_dbus_connection_signal_subscribe(
        bus, kBusName, kProperties, "PropertiesChanged", kBusPath, kStatusInterface,
        G_DBUS_SIGNAL_FLAGS_NONE, onPropertiesChanged, this, nullptr);
    // The handler also runs if the name is already owned, so this makes the first reading too.
    const guint nameWatch = g_bus_watch_name_on_connection(
        bus, kBusName, G_BUS_NAME_WATCHER_FLAGS_NONE, onBusAppeared, nullptr, this, nullptr);
    return [bus, subscription, nameWatch] {
      g_bus_unwatch_name(nameWatch);
      g_dbus_connection_signal_unsubscribe(bus, subscription);
    };
  });
}

AccessibilityStatus::~AccessibilityStatus() = default;

bool AccessibilityStatus::refused() {
  const char* refuse = std::getenv("NO_AT_BRIDGE");
  // Exactly "1" refuses; "0", "true" or an empty value does not.
  return refuse != nullptr && std::string_view(refuse) == "1";
}

void AccessibilityStatus::read(bool isEnabled, bool screenReaderEnabled) {
  // A no leaves the watch running. told_ stops a second call from a reading that arrives after the
  // first yes.
  if (told_ || !(isEnabled || screenReaderEnabled))
    return;
  told_ = true;
  enabled_();
  thread_.quit();
}

void AccessibilityStatus::askStatus(GDBusConnection* bus) {
  // NO_AUTO_START keeps the question from launching the bus launcher. GLib fails a reply of
  // another type than the one given, so onGetAll can take child 0 unchecked.
  g_dbus_connection_call(bus, kBusName, kBusPath, kProperties, "GetAll",
                         g_variant_new("(s)", kStatusInterface), G_VARIANT_TYPE("(a{sv})"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, thread_.cancellable(), onGetAll,
                         this);
}

}  // namespace engine
