#pragma once

#include <memory>

#include "app/core/app/app_spec.h"
#include "app/core/services/settings/settings_service.h"
#include "state/container.h"

namespace app::core {

// Filled by the bootstrap as overrides of the root scope; reading either without them fails.
extern const state::Provider<AppSpec> appSpecProvider;
extern const state::Provider<std::shared_ptr<SettingsService>> settingsServiceProvider;

}  // namespace app::core
