#include "app/core/app/app_providers.h"

#include <gtest/gtest.h>

#include "app/product/product_identity.h"

namespace app::core {
namespace {

class NullSettings final : public SettingsService {
 public:
  std::optional<std::string> getString(const std::string&) const override { return std::nullopt; }
  state::Future<> setString(const std::string&, const std::string&) override {
    return state::Future<>::ready(runner_);
  }

 private:
  state::ManualTaskRunner runner_;
};

template <class P>
std::string errorOfRead(state::Container& container, const P& provider) {
  try {
    container.read(provider);
  } catch (const state::UnimplementedError& e) {
    return e.what();
  }
  return "no error";
}

TEST(AppProviders, FailWithTheirMessagesWithoutOverrides) {
  state::Container container;
  EXPECT_EQ(errorOfRead(container, appSpecProvider),
            "appSpecProvider must be overridden by MirzolBootstrap.run");
  EXPECT_EQ(errorOfRead(container, settingsServiceProvider),
            "settingsServiceProvider must be overridden by MirzolBootstrap.run");
  // The error is kept: a second read fails the same way.
  EXPECT_EQ(errorOfRead(container, appSpecProvider),
            "appSpecProvider must be overridden by MirzolBootstrap.run");
}

TEST(AppProviders, YieldTheOverriddenObjectsAtEveryRead) {
  auto settings = std::make_shared<NullSettings>();
  state::Container container({appSpecProvider.overrideWithValue(app::product::velistoAppSpec()),
                              settingsServiceProvider.overrideWithValue(settings)});
  EXPECT_EQ(container.read(appSpecProvider), app::product::velistoAppSpec());
  EXPECT_EQ(container.read(settingsServiceProvider).get(), settings.get());
  EXPECT_EQ(container.read(settingsServiceProvider).get(), settings.get());
}

TEST(VelistoAppSpec, DescribesTheProduct) {
  const auto& spec = app::product::velistoAppSpec();
  EXPECT_EQ(spec.id, "velisto");
  EXPECT_EQ(spec.name, "Velisto");
  EXPECT_EQ(spec.version, "0.1.0");
  EXPECT_EQ(spec.vendor, "Mirzol");
  EXPECT_EQ(spec.website, "https://mirzol.app");
  EXPECT_EQ(spec.windowSize, (Size{1100, 760}));
  EXPECT_EQ(spec.minimumWindowSize, (Size{680, 480}));
}

}  // namespace
}  // namespace app::core
