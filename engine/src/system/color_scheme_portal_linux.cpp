#include "engine/src/system/color_scheme_portal_linux.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
// Off the UI thread, so a portal that is slow to start may take its time.
constexpr int kReadTimeoutMs = 2'000;

// The preference inside a reply or signal value; the portal's Read wraps it in one variant more
// than its newer ReadOne, so any depth of wrapping is taken.
std::optional<uint32_t> valueOf(GVariant* value) {
  GVariant* v = g_variant_ref(value);
  while (g_variant_is_of_type(v, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(v);
    g_variant_unref(v);
    v = inner;
  }
  std::optional<uint32_t> result;
  if (g_variant_is_of_type(v, G_VARIANT_TYPE_UINT32))
    result = g_variant_get_uint32(v);
  g_variant_unref(v);
  return result;
}

std::optional<uint32_t> readValue(GDBusConnection* bus, const std::string& key,
                                  GCancellable* cancel) {
  GVariant* reply = g_dbus_connection_call_sync(
      bus, kPortalName, kPortalPath, kSettingsInterface, "Read",
      g_variant_new("(ss)", kNamespace, key.c_str()), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
      kReadTimeoutMs, cancel, nullptr);
  if (reply == nullptr)
    return std::nullopt;
  GVariant* value = g_variant_get_child_value(reply, 0);
  std::optional<uint32_t> result = valueOf(value);
  g_variant_unref(value);
  g_variant_unref(reply);
  return result;
}

void onSettingChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
                      GVariant* parameters, gpointer self) {
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)")))
    return;
  const char* space = nullptr;
  const char* key = nullptr;
  GVariant* value = nullptr;
  g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
  auto* portal = static_cast<ColorSchemePortal*>(self);
  std::optional<uint32_t> announced;
  if (std::string_view(space) == kNamespace && std::string_view(key) == portal->key())
    announced = valueOf(value);
  g_variant_unref(value);
  if (announced)
    portal->announce(*announced);
}

}  // namespace

ColorSchemePortal::ColorSchemePortal(std::string busAddress, std::string key)
    : key_(std::move(key)),
      cancel_(g_cancellable_new()),
      context_(g_main_context_new()),
      loop_(g_main_loop_new(context_, FALSE)) {
  if (busAddress.empty()) {
    publishInitial(std::nullopt);
    return;
  }
  thread_ = std::thread([this, address = std::move(busAddress)] { run(address); });
}

ColorSchemePortal::~ColorSchemePortal() {
  if (thread_.joinable()) {
    g_cancellable_cancel(cancel_);
    // Quits the loop once it runs, also when it has not started yet.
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

std::optional<uint32_t> ColorSchemePortal::initial(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  read_.wait_for(lock, timeout, [this] { return initialRead_; });
  return initial_;
}

void ColorSchemePortal::onChanged(std::function<void(uint32_t)> changed) {
  std::lock_guard lock(mutex_);
  changed_ = std::move(changed);
}

std::string ColorSchemePortal::sessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0')
    return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
    return {};
  // The path goes into an address, where a few bytes need escaping.
  char* escaped = g_dbus_address_escape_value(socket.c_str());
  std::string address = std::string("unix:path=") + escaped;
  g_free(escaped);
  return address;
}

void ColorSchemePortal::run(std::string busAddress) {
  g_main_context_push_thread_default(context_);
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, cancel_, nullptr);
  guint subscription = 0;
  if (bus != nullptr) {
    // Subscribed before reading, so a change in between is not lost.
    subscription = g_dbus_connection_signal_subscribe(
        bus, kPortalName, kSettingsInterface, "SettingChanged", kPortalPath, kNamespace,
        G_DBUS_SIGNAL_FLAGS_NONE, onSettingChanged, this, nullptr);
    publishInitial(readValue(bus, key_, cancel_));
  } else {
    publishInitial(std::nullopt);
  }
  g_main_loop_run(loop_);
  if (bus != nullptr) {
    g_dbus_connection_signal_unsubscribe(bus, subscription);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
  }
  // Runs what the unsubscription left behind before the context goes.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  g_main_context_pop_thread_default(context_);
}

void ColorSchemePortal::publishInitial(std::optional<uint32_t> value) {
  std::function<void(uint32_t)> changed;
  {
    std::lock_guard lock(mutex_);
    initial_ = value;
    initialRead_ = true;
    changed = changed_;
  }
  read_.notify_all();
  // Whoever stopped waiting for the first reading hears of a late one as a change.
  if (changed && value)
    changed(*value);
}

void ColorSchemePortal::announce(uint32_t value) {
  std::function<void(uint32_t)> changed;
  {
    std::lock_guard lock(mutex_);
    changed = changed_;
  }
  if (changed)
    changed(value);
}

}  // namespace engine
