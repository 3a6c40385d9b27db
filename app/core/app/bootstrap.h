#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/app_spec.h"
#include "state/container.h"
#include "state/future.h"
#include "ui/core/element.h"
#include "ui/core/view.h"

namespace app::core {

using HomeBuilder = std::function<ui::AnyView(ui::BuildContext& context)>;

// Where the settings folder comes from: the process's environment and the platform's rules.
struct SettingsEnvironment {
  std::function<std::optional<std::string>(const char* name)> variable;
  std::string temporaryFolder;
  // Windows: the user's application-data folder (APPDATA). Elsewhere the user's configuration
  // folder (XDG_CONFIG_HOME, else ~/.config), so settings survive a reboot.
  bool windows = false;

  // This process's environment on this platform.
  static SettingsEnvironment current();
};

// The start of every product of the framework.
class MirzolBootstrap {
 public:
  // Prepares the window, opens the settings store and runs the application root with `home`.
  static state::Future<> run(const AppSpec& spec, HomeBuilder home,
                             std::vector<state::Override> extraOverrides = {});

  static std::string settingsDirectory(const AppSpec& spec);
  static std::string settingsDirectory(const AppSpec& spec, const SettingsEnvironment& environment);
};

}  // namespace app::core
