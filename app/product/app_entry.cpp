/*
 * Starts the product by passing the bootstrap its description, a builder that wraps the home
 * screen, and the caller's provider overrides.
 */
#include "app/product/app_entry.h"

#include <utility>

#include "app/core/app/bootstrap.h"
#include "app/product/product_identity.h"
#include "app/product/ui/home_view.h"

namespace app::product {

state::Future<> main(std::vector<state::Override> extraOverrides) {
  return app::core::MirzolBootstrap::run(
      velistoAppSpec(), [](ui::BuildContext&) { return ui::AnyView(VelistoHome()); },
      std::move(extraOverrides));
}

}  // namespace app::product
