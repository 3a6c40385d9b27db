#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/product/product_spec.h"
#include "state/container.h"
#include "state/task_runner.h"

namespace mirzol::test_support {

// A root scope that starts in a chosen interface language and switches it the way the language
// menu does, with an in-memory store and no outside language sources.
class LocaleScope {
 public:
  explicit LocaleScope(MirzolLocale start)
      : settings_(std::make_shared<MemorySettings>(runner_)),
        container_(std::vector<state::Override>{
            appSpecProvider.overrideWithValue(velisto::velistoAppSpec()),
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
  class MemorySettings final : public SettingsService {
   public:
    explicit MemorySettings(state::TaskRunner& runner) : runner_(&runner) {}
    std::optional<std::string> getString(const std::string& key) const override {
      const auto it = values.find(key);
      if (it == values.end())
        return std::nullopt;
      return it->second;
    }
    state::Future<> setString(const std::string& key, const std::string& value) override {
      values[key] = value;
      return state::Future<>::ready(*runner_);
    }
    std::map<std::string, std::string> values;

   private:
    state::TaskRunner* runner_;
  };

  state::ManualTaskRunner runner_;
  std::shared_ptr<MemorySettings> settings_;
  state::Container container_;
};

}  // namespace mirzol::test_support
