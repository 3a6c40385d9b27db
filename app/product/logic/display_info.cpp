/*
 * Reads a display's current mode and the refresh rates offered at that resolution through
 * EnumDisplaySettingsW, and holds the helpers that the platform queries share.
 * queryEnumDisplaySettings wraps enumerate, which reads the current mode, collects the listed ones
 * and lets distinctFrequencies filter them. The queryDisplayInfo overloads take another path: they
 * call queryExactDisplayInfo and drop its millihertz rates. Failures come back as nullopt.
 */
#include "app/product/logic/display_info.h"

#include <numeric>
#include <set>

#include "app/product/logic/display_info_user32.h"

namespace app::product {
namespace {

namespace native = app::core::native;
using Layout = User32Layout;

using EnumDisplaySettingsW = std::int32_t(const char16_t* deviceName, std::uint32_t modeNumber,
                                          std::uint8_t* devMode);

// Passed in place of a mode index, this value asks for the mode in use now.
constexpr std::uint32_t kEnumCurrentSettings = 0xFFFFFFFF;
// Bounds the query even when a driver keeps reporting modes.
constexpr std::uint32_t kModeNumbers = 400;

// Windows reads the structure's size from this field, so it has to be set before the call; the
// field is 16 bits wide.
void _prepare(native::NativeBuffer& mode) {
  mode.writeU16(Layout::kDmSize, static_cast<std::uint16_t>(Layout::kDevModeSize));
}

ModeEntry readMode(const native::NativeBuffer& mode) {
  return ModeEntry{mode.readU32(Layout::kDmPelsWidth), mode.readU32(Layout::kDmPelsHeight),
                   mode.readU32(Layout::kDmDisplayFrequency)};
}

std::optional<DisplayInfo> enumerate(native::Loader& loader, const std::u16string& device) {
  const auto user32 = loader.load("user32.dll");
  auto* enumDisplaySettings = user32->function<EnumDisplaySettingsW>("EnumDisplaySettingsW");
  // A null device name selects the current display device.
  const char16_t* deviceName = device.empty() ? nullptr : device.c_str();

  native::NativeBuffer currentMode(Layout::kDevModeSize);
  _prepare(currentMode);
  if (enumDisplaySettings(deviceName, kEnumCurrentSettings, currentMode.data()) == 0) {
    return std::nullopt;
  }
  const ModeEntry current = readMode(currentMode);
  // DisplayInfo promises a width and height that are never 0, so such an answer counts as
  // undetected.
  if (current.width == 0 || current.height == 0)
    return std::nullopt;

  std::vector<ModeEntry> modes;
  {
    // Not cleared between calls: the function fills in every field it reports.
    native::NativeBuffer mode(Layout::kDevModeSize);
    // Indexes start at 0 and a zero return marks the end of the list. At most indexes 0 to 399 are
    // asked for.
    for (std::uint32_t number = 0; number < kModeNumbers; ++number) {
      _prepare(mode);
      if (enumDisplaySettings(deviceName, number, mode.data()) == 0)
        break;
      const ModeEntry entry = readMode(mode);
      if (entry.width > 0 && entry.height > 0)
        modes.push_back(entry);
    }
  }
  // The current frequency is passed on unfiltered, even 0 or 1, while the list leaves those out.
  // The exact rate fields keep their empty defaults.
  return DisplayInfo{current.width, current.height, current.frequency,
                     distinctFrequencies(modes, current.width, current.height)};
}

}  // namespace

std::optional<DisplayInfo> queryEnumDisplaySettings(native::Loader& loader,
                                                    const std::u16string& device) {
  try {
    return enumerate(loader, device);
  } catch (...) {
    // A missing library or export, or no native memory: the display stays undetected.
    return std::nullopt;
  }
}

std::optional<RefreshRational> exactRefreshRate(std::uint64_t numerator,
                                                std::uint64_t denominator) {
  // Checked before the division: the gcd of two zeros is 0.
  if (numerator == 0 || denominator == 0)
    return std::nullopt;
  // 60000/1000 has the divisor 1000 and becomes 60/1, while 60000/1001 is already in lowest terms.
  // Reduced this way, equal rates also compare equal member by member.
  const std::uint64_t divisor = std::gcd(numerator, denominator);
  return RefreshRational{numerator / divisor, denominator / divisor};
}

std::optional<DisplayInfo> queryDisplayInfo(std::uint64_t window, native::Loader& loader) {
  auto exact = queryExactDisplayInfo(window, loader);
  if (!exact)
    return std::nullopt;
  return std::move(exact->info);
}

std::optional<DisplayInfo> queryDisplayInfo(native::Loader& loader) {
  return queryDisplayInfo(0, loader);
}

std::optional<ExactDisplayInfo> queryExactDisplayInfo(native::Loader& loader) {
  return queryExactDisplayInfo(0, loader);
}

std::vector<std::int64_t> distinctFrequencies(const std::vector<ModeEntry>& modes,
                                              std::int64_t width, std::int64_t height) {
  // The set both sorts and removes duplicates. For 1920 x 1080, modes of that size at 144, 60, 60
  // and 1 Hz plus one of 1280 x 720 at 75 Hz give 60, 144.
  std::set<std::int64_t> rates;
  for (const auto& mode : modes) {
    if (mode.width == width && mode.height == height && mode.frequency > 1) {
      rates.insert(mode.frequency);
    }
  }
  return {rates.begin(), rates.end()};
}

}  // namespace app::product
