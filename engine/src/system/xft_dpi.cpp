#include "engine/src/system/xft_dpi.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Outside this range a value is a typo or an attack, not a screen: 1e308 or 100000 would ask for a
// window no system can create, 0.001 for a 1 x 1 one.
constexpr double kMinimumDpi = 48;
constexpr double kMaximumDpi = 480;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

double scaleFromXResources(std::string_view resources) {
  double scale = 1.0;
  while (!resources.empty()) {
    const auto end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi")
      continue;
    const std::string value(trimmed(line.substr(colon + 1)));
    char* parsedEnd = nullptr;
    const double dpi = std::strtod(value.c_str(), &parsedEnd);
    // Like the X resource manager, the last entry of a name wins.
    if (parsedEnd != value.c_str() && *parsedEnd == '\0' && std::isfinite(dpi) &&
        dpi >= kMinimumDpi && dpi <= kMaximumDpi)
      scale = dpi / 96.0;
    else
      scale = 1.0;
  }
  return scale;
}

}  // namespace engine
