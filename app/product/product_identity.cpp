/*
 * Builds the product's description on the first call and gives each caller a reference to that one
 * object, which lasts until the program exits.
 */
#include "app/product/product_identity.h"

#include "app/product/product_version.h"

namespace app::product {

const app::core::AppSpec& velistoAppSpec() {
  static const app::core::AppSpec spec{
      .id = "velisto",
      .name = "Velisto",
      .version = kProductVersion,
      .vendor = "Mirzol",
      .website = "https://mirzol.app",
      .windowSize = {1100, 760},
      .minimumWindowSize = {680, 480},
  };
  return spec;
}

}  // namespace app::product
