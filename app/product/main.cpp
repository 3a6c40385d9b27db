#include <cstdio>

#include "app/product/product_spec.h"

// The entry the engine looks up in data/app.so. Until the engine boundary exists it only
// proves that the library loads and runs.
extern "C" __attribute__((visibility("default"))) int velisto_app_main() {
  const auto& spec = velisto::velistoAppSpec();
  std::printf("%s %s: the window arrives with the UI engine.\n", spec.name.c_str(),
              spec.version.c_str());
  return 0;
}
