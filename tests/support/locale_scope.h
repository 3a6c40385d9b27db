#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/product/product_identity.h"
#include "state/container.h"
#include "state/task_runner.h"
#include "tests/support/fake_settings.h"

namespace app::core::testing {

// A root scope that starts in a chosen interface language and switches it the way the language
// menu does, with an in-memory store and no outside language sources.
class LocaleScope {
 public:
  explicit LocaleScope(MirzolLocale start)
      : settings_(std::make_shared<FakeSettings>(runner_)),
        container_(std::vector<state::Override>{
            appSpecProvider.overrideWithValue(app::product::velistoAppSpec()),
            settingsServiceProvider.overrideWithValue(settings_),
            localeSourcesProvider.overrideWithValue(LocaleSources{
                [] { return std::optional<std::string>(); },
                [] { return std::optional<std::string>(); },
                [](const std::string&) { return std::optional<std::string>(); },
            }),
        }) {
    settings_->values["locale"] = std::string(name(start));
  }

  state::Container& container() { return container_; }
  void select(MirzolLocale locale) {
    container_.notifier(mirzolLocaleProvider).set(locale);
    runner_.runUntilIdle();
  }

 private:
  state::ManualTaskRunner runner_;
  std::shared_ptr<FakeSettings> settings_;
  state::Container container_;
};

}  // namespace app::core::testing
