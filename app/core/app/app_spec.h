#pragma once

#include <string>

namespace app::core {

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// What a product built on the framework says about itself.
struct AppSpec {
  std::string id;
  std::string name;
  std::string version;
  std::string vendor;
  std::string website;  // scheme and host only, no trailing slash
  Size windowSize;
  Size minimumWindowSize;
  friend bool operator==(const AppSpec&, const AppSpec&) = default;
};

}  // namespace app::core
