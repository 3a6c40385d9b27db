/*
 * Turns the whole-hertz result of queryEnumDisplaySettings into an ExactDisplayInfo and passes
 * nullopt on when that query fails.
 */
#include "app/product/logic/display_info.h"

namespace app::product {

std::optional<ExactDisplayInfo> queryExactDisplayInfo(app::core::native::Loader& loader) {
  auto info = queryEnumDisplaySettings(loader);
  if (!info)
    return std::nullopt;
  // EnumDisplaySettingsW only knows whole hertz.
  std::vector<std::uint64_t> ratesMilliHz;
  // Rates of 60 and 144 become 60000 and 144000, in the same order.
  for (const auto rate : info->frequencies) {
    ratesMilliHz.push_back(static_cast<std::uint64_t>(rate) * 1000);
  }
  return ExactDisplayInfo{std::move(*info), std::move(ratesMilliHz)};
}

}  // namespace app::product
