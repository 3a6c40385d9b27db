#include "app/product/logic/display_info.h"

namespace velisto {

std::optional<ExactDisplayInfo> queryExactDisplayInfo(mirzol::native::Loader& loader) {
  auto info = queryEnumDisplaySettings(loader);
  if (!info)
    return std::nullopt;
  // EnumDisplaySettingsW only knows whole hertz.
  std::vector<std::uint64_t> ratesMilliHz;
  for (const auto rate : info->frequencies) {
    ratesMilliHz.push_back(static_cast<std::uint64_t>(rate) * 1000);
  }
  return ExactDisplayInfo{std::move(*info), std::move(ratesMilliHz)};
}

}  // namespace velisto
