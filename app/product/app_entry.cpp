#include "app/product/app_entry.h"

#include <utility>

#include "app/core/app/bootstrap.h"
#include "app/product/product_identity.h"
#include "app/product/ui/home_view.h"
#include "ui/core/binding.h"

namespace app::product {

state::Future<> main(std::vector<state::Override> extraOverrides) {
  return app::core::MirzolBootstrap::run(
      velistoAppSpec(), [](ui::BuildContext&) { return ui::AnyView(VelistoHome()); },
      std::move(extraOverrides));
}

int startApp(const VelistoEngineServices* services, VelistoAppCallbacks* callbacks,
             std::vector<state::Override> extraOverrides) {
  if (services == nullptr || callbacks == nullptr ||
      services->abiVersion != VELISTO_APP_ABI_VERSION || ui::Binding::instance() != nullptr)
    return 1;
  try {
    // From here on the binding answers the engine; its shutdown takes the tree, the state and
    // then the binding down.
    ui::Binding::start(*services, *callbacks);
    main(std::move(extraOverrides));
    return 0;
  } catch (...) {
    ui::Binding::stop();
    return 1;
  }
}

}  // namespace app::product
