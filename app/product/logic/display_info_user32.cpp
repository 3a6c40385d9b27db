/*
 * Finds the monitor that holds a window and adds its exact refresh rate to the mode read by
 * EnumDisplaySettingsW. queryMonitorDisplayInfo first gets the GDI device name, then uses that
 * name both for the mode query and to find the matching display configuration path. The name is
 * what links the two Windows interfaces. An empty name means that no monitor could be told: the
 * mode query then falls back to the current display device, and the exact rate stays empty.
 */
#include "app/product/logic/display_info_user32.h"

#include <algorithm>
#include <cstdint>

namespace app::product {
namespace {

namespace native = app::core::native;

using Layout = User32Layout;

using MonitorFromWindow = void*(void* window, std::uint32_t flags);
// POINT by value travels like a 64-bit integer: x in the low half, y in the high one.
using MonitorFromPoint = void*(std::uint64_t point, std::uint32_t flags);
using GetMonitorInfoW = std::int32_t(void* monitor, std::uint8_t* info);
using GetDisplayConfigBufferSizes = std::int32_t(std::uint32_t flags, std::uint32_t* paths,
                                                 std::uint32_t* modes);
using QueryDisplayConfig = std::int32_t(std::uint32_t flags, std::uint32_t* pathCount,
                                        std::uint8_t* paths, std::uint32_t* modeCount,
                                        std::uint8_t* modes, void* topology);
using DisplayConfigGetDeviceInfo = std::int32_t(std::uint8_t* packet);

// These two flags decide which monitor is returned when the point or window lies on none.
constexpr std::uint32_t kMonitorDefaultToPrimary = 1;
constexpr std::uint32_t kMonitorDefaultToNearest = 2;
constexpr std::uint32_t kOnlyActivePaths = 2;
constexpr std::uint32_t kPathActive = 1;
constexpr std::uint32_t kGetSourceName = 1;
constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kInsufficientBuffer = 122;
// The configuration may change between asking for the sizes and the query.
constexpr int kQueryAttempts = 3;

// Stops at the terminator or after kDeviceNameChars units, so a name that fills the whole field is
// read without running past it. Each UTF-16 unit takes 2 bytes: unit 3 is at offset + 6.
std::u16string readName(const native::NativeBuffer& buffer, std::size_t offset) {
  std::u16string name;
  for (std::size_t i = 0; i < Layout::kDeviceNameChars; ++i) {
    const char16_t c = static_cast<char16_t>(buffer.readU16(offset + 2 * i));
    if (c == u'\0')
      break;
    name.push_back(c);
  }
  return name;
}

void* monitorOf(const native::Library& user32, std::uint64_t window) {
  // Window 0 means that the caller has none, so the lookup goes straight to the primary monitor. A
  // null answer for a real window ends there too.
  if (window != 0) {
    auto* fromWindow = user32.function<MonitorFromWindow>("MonitorFromWindow");
    // The nearest monitor is the one with the largest share of the window.
    void* monitor = fromWindow(reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)),
                               kMonitorDefaultToNearest);
    if (monitor != nullptr)
      return monitor;
  }
  // The primary monitor is the one at the desktop's origin.
  auto* fromPoint = user32.function<MonitorFromPoint>("MonitorFromPoint");
  // The packed value 0 stands for x = 0 and y = 0.
  return fromPoint(0, kMonitorDefaultToPrimary);
}

// Returns an empty name when there is no monitor or its details can't be read; a missing export is
// left to the caller's catch.
std::u16string deviceNameOf(native::Loader& loader, std::uint64_t window) {
  const auto user32 = loader.load("user32.dll");
  void* monitor = monitorOf(*user32, window);
  if (monitor == nullptr)
    return {};
  auto* getMonitorInfo = user32->function<GetMonitorInfoW>("GetMonitorInfoW");
  native::NativeBuffer info(Layout::kMonitorInfoSize);
  // GetMonitorInfoW tells from this size that the larger structure with the device name was
  // passed, so it must be written before the call.
  info.writeU32(0, static_cast<std::uint32_t>(Layout::kMonitorInfoSize));
  if (getMonitorInfo(monitor, info.data()) == 0)
    return {};
  return readName(info, Layout::kMonitorInfoDevice);
}

// The active paths, `count` of them; nullopt when the query fails.
std::optional<native::NativeBuffer> activePaths(const native::Library& user32,
                                                std::uint32_t& count) {
  auto* bufferSizes = user32.function<GetDisplayConfigBufferSizes>("GetDisplayConfigBufferSizes");
  auto* query = user32.function<QueryDisplayConfig>("QueryDisplayConfig");
  for (int attempt = 0; attempt < kQueryAttempts; ++attempt) {
    std::uint32_t pathCount = 0;
    std::uint32_t modeCount = 0;
    // Both counts are asked for again on each attempt, since the buffers of the last one may have
    // become too small. No active path means there is no rate to find.
    if (bufferSizes(kOnlyActivePaths, &pathCount, &modeCount) != kSuccess || pathCount == 0)
      return std::nullopt;
    native::NativeBuffer paths(pathCount * Layout::kPathSize);
    // At least one entry is allocated, so the query gets a real buffer even when the mode count is
    // 0.
    native::NativeBuffer modes(std::max<std::uint32_t>(modeCount, 1) * Layout::kModeInfoSize);
    // The query overwrites pathCount, so the number of entries that the buffer can hold is saved
    // first.
    const std::uint32_t pathRoom = pathCount;
    const std::int32_t result =
        query(kOnlyActivePaths, &pathCount, paths.data(), &modeCount, modes.data(), nullptr);
    // Only this error is worth another attempt, because it means that the configuration grew after
    // the sizes were read. Other errors end the search at once.
    if (result == kInsufficientBuffer)
      continue;
    if (result != kSuccess)
      return std::nullopt;
    // Keeps the loop in rateOf inside the buffer: with room for 2 paths and a reported count of 3,
    // the result is 2.
    count = std::min(pathCount, pathRoom);
    return paths;
  }
  return std::nullopt;
}

// Goes through the active paths, asks Windows for the GDI name of each path's source and returns
// the rate of the first one that matches the device. No match, or a rate with a zero part, gives
// nullopt.
std::optional<RefreshRational> rateOf(native::Loader& loader, const std::u16string& device) {
  const auto user32 = loader.load("user32.dll");
  std::uint32_t count = 0;
  const auto paths = activePaths(*user32, count);
  if (!paths)
    return std::nullopt;
  auto* deviceInfo = user32->function<DisplayConfigGetDeviceInfo>("DisplayConfigGetDeviceInfo");
  native::NativeBuffer source(Layout::kSourceNameSize);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Paths lie one after another in a raw buffer, so this is a byte offset: path 2 starts at 2 *
    // kPathSize.
    const std::size_t path = i * Layout::kPathSize;
    if ((paths->readU32(path + Layout::kPathFlags) & kPathActive) == 0)
      continue;
    // The header says what is asked and about which source. The adapter's two halves and the
    // source id are taken together, as a source id is unique only within its adapter.
    source.writeU32(Layout::kHeaderType, kGetSourceName);
    source.writeU32(Layout::kHeaderSize, static_cast<std::uint32_t>(Layout::kSourceNameSize));
    source.writeU32(Layout::kHeaderAdapterLow,
                    paths->readU32(path + Layout::kPathSourceAdapterLow));
    source.writeU32(Layout::kHeaderAdapterHigh,
                    paths->readU32(path + Layout::kPathSourceAdapterHigh));
    source.writeU32(Layout::kHeaderId, paths->readU32(path + Layout::kPathSourceId));
    // The buffer is reused for all paths, so the name left by the previous one is cleared before
    // the call.
    for (std::size_t c = 0; c < Layout::kDeviceNameChars; ++c)
      source.writeU16(Layout::kSourceNameDevice + 2 * c, 0);
    // A source whose name can't be read is skipped, and the remaining paths still get their turn.
    if (deviceInfo(source.data()) != kSuccess)
      continue;
    if (readName(source, Layout::kSourceNameDevice) != device)
      continue;
    // The first path of a cloned source answers for all of them.
    return exactRefreshRate(paths->readU32(path + Layout::kPathRefreshNumerator),
                            paths->readU32(path + Layout::kPathRefreshDenominator));
  }
  return std::nullopt;
}

}  // namespace

std::u16string monitorDeviceName(native::Loader& loader, std::uint64_t window) {
  try {
    return deviceNameOf(loader, window);
  } catch (...) {
    // A missing export or no native memory: the current display device stands in.
    return {};
  }
}

std::optional<RefreshRational> displayConfigRefreshRate(native::Loader& loader,
                                                        const std::u16string& device) {
  // Without a name there is nothing to compare the sources with, so the libraries are not even
  // loaded.
  if (device.empty())
    return std::nullopt;
  try {
    return rateOf(loader, device);
  } catch (...) {
    // Before Windows 7, or no native memory: the exact rate stays unknown.
    return std::nullopt;
  }
}

std::optional<DisplayInfo> queryMonitorDisplayInfo(native::Loader& loader, std::uint64_t window) {
  // The name is looked up once and used for both queries, so the mode and the exact rate describe
  // the same monitor.
  const std::u16string device = monitorDeviceName(loader, window);
  auto info = queryEnumDisplaySettings(loader, device);
  if (!info)
    return std::nullopt;
  // A missing exact rate does not spoil the result: the mode and its whole-hertz rates are still
  // returned, with exactRate empty.
  info->exactRate = displayConfigRefreshRate(loader, device);
  return info;
}

}  // namespace app::product
