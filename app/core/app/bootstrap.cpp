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

namespace mirzol {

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

// Any failure skips the rest of the window's preparation; start-up goes on regardless, and the
// window still appears with the host's size and title at the first frame.
state::Future<> prepareWindow(ui::Binding& binding, const AppSpec& spec) {
  auto windows = std::make_shared<WindowManager>(binding);
  state::Promise<> done(binding.mainRunner());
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

  windows->ensureInitialized().onComplete(
      [windows, options, done](const state::Outcome<void>& initialised) mutable {
        if (!initialised.ok()) {
          done.resolve();
          return;
        }
        // Not waited for: showing may finish before or after the root is built.
        auto showAndFocus = [windows] {
          windows->show().onComplete([windows](const state::Outcome<void>& shown) {
            if (shown.ok())
              windows->focus();
          });
        };
        windows->waitUntilReadyToShow(options, showAndFocus)
            .onComplete([done](const state::Outcome<void>&) mutable { done.resolve(); });
      });
  return done.future();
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

}  // namespace

state::Future<> MirzolBootstrap::run(const AppSpec& spec, HomeBuilder home,
                                     std::vector<state::Override> extraOverrides) {
  ui::Binding& binding = ui::Binding::ensureInitialized();
  state::Promise<> started(binding.mainRunner());
  prepareWindow(binding, spec)
      .onComplete([&binding, spec, home = std::move(home), extra = std::move(extraOverrides),
                   started](const state::Outcome<void>&) mutable {
        try {
          const std::string folder = settingsDirectory(spec);
          std::vector<state::Override> overrides;
          overrides.push_back(appSpecProvider.overrideWithValue(spec));
          overrides.push_back(
              settingsServiceProvider.overrideWithValue(openSettings(folder, binding)));
          for (state::Override& o : extra)
            overrides.push_back(std::move(o));

          auto session = std::make_shared<Session>();
          session->container = std::make_unique<state::Container>(std::move(overrides));
          binding.runner().setRoot(ui::StateScope(*session->container, MirzolApp(std::move(home))));
          binding.keepUntilShutdown(std::move(session));
          started.resolve();
        } catch (...) {
          started.reject(std::current_exception());
        }
      });
  return started.future();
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

}  // namespace mirzol
