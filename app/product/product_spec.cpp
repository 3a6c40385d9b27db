/*
 * Keeps one constant description in a function-local static, so the returned reference stays valid
 * between calls without copying.
 */
#include "app/product/product_spec.h"

namespace velisto {

const mirzol::AppSpec& velistoAppSpec() {
  static const mirzol::AppSpec spec{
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

}  // namespace velisto
