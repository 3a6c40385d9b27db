/*
 * Builds the product's description on the first call and hands out a reference to that same
 * constant object afterwards.
 */
#include "app/product/product_identity.h"

namespace app::product {

const app::core::AppSpec& velistoAppSpec() {
  static const app::core::AppSpec spec{
      .id = "velisto",
      .name = "Velisto",
      .version = "0.1.0",
      .vendor = "Mirzol",
      .website = "https://mirzol.app",
      .windowSize = {1100, 760},
      .minimumWindowSize = {680, 480},
  };
  return spec;
}

}  // namespace app::product
