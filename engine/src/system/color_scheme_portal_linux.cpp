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
    : key_(std::move(key)) {
  if (busAddress.empty()) {
    publishInitial(std::nullopt);
    return;
  }
  thread_.start(std::move(busAddress), [this](GDBusConnection* bus) -> std::function<void()> {
    if (bus == nullptr) {
      publishInitial(std::nullopt);
      return {};
    }
    // Subscribed before reading, so a change in between is not lost.
    const guint subscription = g_dbus_connection_signal_subscribe(
        bus, kPortalName, kSettingsInterface, "SettingChanged", kPortalPath, kNamespace,
        G_DBUS_SIGNAL_FLAGS_NONE, onSettingChanged, this, nullptr);
    publishInitial(readValue(bus, key_, thread_.cancellable()));
    return [bus, subscription] { g_dbus_connection_signal_unsubscribe(bus, subscription); };
  });
}

ColorSchemePortal::~ColorSchemePortal() = default;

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
