#include "tests/ui/theme/material_scheme_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <stdexcept>

namespace ui::testing {

const nlohmann::json& materialSchemeOracle() {
  static const nlohmann::json kOracle = [] {
    const std::string path = std::string(VELISTO_THEME_FIXTURES) + "/material_scheme_oracle.json";
    std::ifstream in(path);
    if (!in) {
      throw std::runtime_error("cannot open " + path);
    }
    return nlohmann::json::parse(in);
  }();
  return kOracle;
}

std::uint32_t argbFromHex(const nlohmann::json& text) {
  return static_cast<std::uint32_t>(std::stoul(text.get<std::string>(), nullptr, 16));
}

std::string hexFromArgb(std::uint32_t argb) {
  char buffer[11];
  std::snprintf(buffer, sizeof buffer, "0x%08X", argb);
  return buffer;
}

::testing::AssertionResult closeTo(double expected, double actual) {
  const double tolerance = std::max(1e-9, std::abs(expected) * 1e-9);
  if (std::abs(actual - expected) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::setprecision(17) << "expected " << expected << ", got " << actual << " (off by "
         << actual - expected << ")";
}

}  // namespace ui::testing
