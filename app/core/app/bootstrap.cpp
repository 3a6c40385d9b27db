#include "app/core/app/bootstrap.h"

#include <exception>
#include <memory>
#include <utility>

#include "app/core/app/app_providers.h"
#include "app/core/app/mirzol_app.h"
#include "app/core/platform/window_manager.h"
#include "app/core/services/settings/json_settings_service.h"
#include "app/core/services/settings/memory_settings_service.h"
#include "ui/core/binding.h"
#include "ui/core/state_scope.h"

namespace app::core {

namespace {

std::string join(const std::vector<std::string>& parts, char separator) {
  std::string path;
  for (const std::string& part : parts) {
    if (part.empty())
      continue;
    if (!path.empty())
      path += separator;
    path += part;
  }
  return path;
}

// "C:\Temp\" + "\Mirzol" must not give a doubled separator.
std::string withoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
         !(folder.size() == 3 && folder[1] == ':'))
    folder.pop_back();
  return folder;
}

// Any failure skips the rest of the window's preparation and fails the returned future; the
// window still appears with the host's size and title at the first frame.
state::Future<> prepareWindow(ui::Binding& binding, const AppSpec& spec) {
  auto windows = std::make_shared<WindowManager>(binding);
  WindowOptions options;
  options.width = spec.windowSize.width;
  options.height = spec.windowSize.height;
  options.center = true;
  options.minimumWidth = spec.minimumWindowSize.width;
  options.minimumHeight = spec.minimumWindowSize.height;
  options.backgroundColor = 0x00000000;
  options.skipTaskbar = false;
  options.title = spec.name;
  options.titleBarStyle = "normal";
  options.windowButtonVisibility = true;

  return windows->ensureInitialized().then([windows, options] {
    // Not waited for: showing may finish before or after the root is built.
    return windows->waitUntilReadyToShow(
        options, [windows] { windows->show().then([windows] { windows->focus(); }); });
  });
}

// A folder that cannot be made (a file in its place, no rights, a read-only disk) must not stop
// the start: the run then keeps its settings in memory, and the shell says so.
std::shared_ptr<SettingsService> openSettings(const std::string& folder, ui::Binding& binding) {
  try {
    return std::make_shared<JsonSettingsService>(folder, binding.mainRunner(), binding.ioRunner());
  } catch (const std::exception&) {
    return std::make_shared<MemorySettingsService>(binding.mainRunner());
  }
}

// What the running application holds on to until the engine shuts it down.
struct Session {
  std::unique_ptr<state::Container> container;
};

// Opens the settings, makes the state with them and shows the application root with `home`.
void showHome(ui::Binding& binding, const AppSpec& spec, HomeBuilder home,
              std::vector<state::Override> extra) {
  const std::string folder = MirzolBootstrap::settingsDirectory(spec);
  std::vector<state::Override> overrides;
  overrides.push_back(appSpecProvider.overrideWithValue(spec));
  overrides.push_back(settingsServiceProvider.overrideWithValue(openSettings(folder, binding)));
  for (state::Override& o : extra)
    overrides.push_back(std::move(o));

  auto session = std::make_shared<Session>();
  session->container = std::make_unique<state::Container>(std::move(overrides));
  binding.runner().setRoot(ui::StateScope(*session->container, MirzolApp(std::move(home))));
  binding.keepUntilShutdown(std::move(session));
}

}  // namespace

state::Future<> MirzolBootstrap::run(const AppSpec& spec, HomeBuilder home,
                                     std::vector<state::Override> extraOverrides) {
  ui::Binding& binding = ui::Binding::ensureInitialized();
  // The start goes on whether or not the window could be prepared.
  return prepareWindow(binding, spec)
      .then([&binding, spec, home = std::move(home),
             extra = std::move(extraOverrides)](const state::Outcome<void>&) mutable {
        showHome(binding, spec, std::move(home), std::move(extra));
      });
}

std::string MirzolBootstrap::settingsDirectory(const AppSpec& spec) {
  return settingsDirectory(spec, SettingsEnvironment::current());
}

std::string MirzolBootstrap::settingsDirectory(const AppSpec& spec,
                                               const SettingsEnvironment& environment) {
  const char separator = environment.windows ? '\\' : '/';
  if (std::optional<std::string> own = environment.variable("MIRZOL_DATA_DIR");
      own && !own->empty())
    return join({*own, spec.id}, separator);

  std::string userFolder;
  if (environment.windows) {
    // Present but empty is used as it is: the result is then relative.
    const std::optional<std::string> appData = environment.variable("APPDATA");
    userFolder = appData ? *appData : withoutTrailingSeparator(environment.temporaryFolder);
  } else {
    const std::optional<std::string> config = environment.variable("XDG_CONFIG_HOME");
    const std::optional<std::string> home = environment.variable("HOME");
    if (config && !config->empty())
      userFolder = *config;
    else if (home && !home->empty())
      userFolder = join({*home, ".config"}, separator);
    else
      userFolder = withoutTrailingSeparator(environment.temporaryFolder);
  }
  return join({userFolder, spec.vendor, spec.id}, separator);
}

}  // namespace app::core
