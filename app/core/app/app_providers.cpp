/*
 * Defines both root providers with factories that only throw, so a container built without the
 * overrides fails with the provider's name instead of running on made-up defaults.
 */
#include "app/core/app/app_providers.h"

namespace app::core {

const state::Provider<AppSpec> appSpecProvider("appSpecProvider", [](state::Ref&) -> AppSpec {
  throw state::UnimplementedError("appSpecProvider must be overridden by MirzolBootstrap.run");
});

const state::Provider<std::shared_ptr<SettingsService>> settingsServiceProvider(
    "settingsServiceProvider", [](state::Ref&) -> std::shared_ptr<SettingsService> {
      throw state::UnimplementedError(
          "settingsServiceProvider must be overridden by MirzolBootstrap.run");
    });

}  // namespace app::core
