#include "app/product/app_entry.h"

#include <memory>
#include <utility>

#include "app/core/app/bootstrap.h"
#include "app/product/product_spec.h"
#include "app/product/ui/home_view.h"
#include "ui/core/binding.h"

namespace velisto {

namespace {

std::unique_ptr<ui::Binding>& binding() {
  static std::unique_ptr<ui::Binding> instance;
  return instance;
}

}  // namespace

state::Future<> main(std::vector<state::Override> extraOverrides) {
  return mirzol::MirzolBootstrap::run(
      velistoAppSpec(), [](ui::BuildContext&) { return ui::AnyView(VelistoHome()); },
      std::move(extraOverrides));
}

int startApp(const VelistoEngineServices* services, VelistoAppCallbacks* callbacks,
             std::vector<state::Override> extraOverrides) {
  if (services == nullptr || callbacks == nullptr ||
      services->abiVersion != VELISTO_APP_ABI_VERSION || binding() != nullptr)
    return 1;
  try {
    binding() = std::make_unique<ui::Binding>(*services);
    binding()->bindCallbacks(*callbacks);
    // The engine's last call: the tree, the state and the binding go, in that order.
    callbacks->shutdown = [](void*) noexcept { binding().reset(); };
    main(std::move(extraOverrides));
    return 0;
  } catch (...) {
    binding().reset();
    return 1;
  }
}

}  // namespace velisto
