/*
 * Changes a monitor's refresh rate through user32 and remembers the mode to go back to. switchTo()
 * finds the window's monitor, checks the rate against its current mode and the offered list, then
 * tests and applies it; the first success fills held_. That record ties later switches to the same
 * monitor, and keep() or restore() clears it once the system accepts their change. Exceptions
 * become failure results, so callers only see return values.
 */
#include "app/product/logic/rate_switch_user32.h"

#include <algorithm>
#include <cmath>

#include "app/product/logic/display_info_user32.h"

namespace app::product {
namespace {

namespace native = app::core::native;
using Layout = User32Layout;

using EnumDisplaySettingsW = std::int32_t(const char16_t* device, std::uint32_t modeNumber,
                                          std::uint8_t* devMode);
using ChangeDisplaySettingsExW = std::int32_t(const char16_t* device, std::uint8_t* devMode,
                                              void* window, std::uint32_t flags, void* parameter);

// These two stand in for a mode number: EnumDisplaySettingsW then reads the mode now running, or
// the one stored in the registry, instead of a listed one.
constexpr std::uint32_t kCurrentSettings = 0xFFFFFFFF;
constexpr std::uint32_t kRegistrySettings = 0xFFFFFFFE;
constexpr std::int32_t kChangeSuccessful = 0;

struct Mode {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t frequency = 0;
  bool operator==(const Mode&) const = default;
};

// Gives nullopt when the call fails or reports a zero width or height, so a returned mode has a
// usable size.
std::optional<Mode> readMode(const native::Library& user32, const std::u16string& device,
                             std::uint32_t which) {
  auto* enumDisplaySettings = user32.function<EnumDisplaySettingsW>("EnumDisplaySettingsW");
  native::NativeBuffer mode(Layout::kDevModeSize);
  // The API reads the structure's size from this field, so it must be set before the call.
  mode.writeU16(Layout::kDmSize, static_cast<std::uint16_t>(Layout::kDevModeSize));
  if (enumDisplaySettings(device.c_str(), which, mode.data()) == 0)
    return std::nullopt;
  const Mode read{mode.readU32(Layout::kDmPelsWidth), mode.readU32(Layout::kDmPelsHeight),
                  mode.readU32(Layout::kDmDisplayFrequency)};
  if (read.width == 0 || read.height == 0)
    return std::nullopt;
  return read;
}

// A null `mode` asks for the mode the registry holds; otherwise the size and rate are sent
// together. Returns the system's result code unchanged.
std::int32_t change(const native::Library& user32, const std::u16string& device, const Mode* mode,
                    std::uint32_t flags) {
  auto* changeSettings = user32.function<ChangeDisplaySettingsExW>("ChangeDisplaySettingsExW");
  if (mode == nullptr)
    return changeSettings(device.c_str(), nullptr, nullptr, flags, nullptr);
  native::NativeBuffer devMode(Layout::kDevModeSize);
  devMode.writeU16(Layout::kDmSize, static_cast<std::uint16_t>(Layout::kDevModeSize));
  // The size stays as it is: only the rate changes, so nothing on the desktop has to move.
  devMode.writeU32(Layout::kDmFields, User32RateSwitcher::kFieldsWidthHeightFrequency);
  devMode.writeU32(Layout::kDmPelsWidth, mode->width);
  devMode.writeU32(Layout::kDmPelsHeight, mode->height);
  devMode.writeU32(Layout::kDmDisplayFrequency, mode->frequency);
  return changeSettings(device.c_str(), devMode.data(), nullptr, flags, nullptr);
}

}  // namespace

// restore() lets no exception out, so none can leave the destructor. It does nothing when no mode
// is held.
User32RateSwitcher::~User32RateSwitcher() {
  restore();
}

RateSwitchResult User32RateSwitcher::switchTo(std::uint64_t window, const RefreshRational& rate) {
  try {
    const std::u16string device = monitorDeviceName(loader_, window);
    if (device.empty())
      return RateSwitchResult::monitorGone;
    // One monitor at a time: another's mode is never changed while one is held to return.
    if (held_ && held_->device != device)
      return RateSwitchResult::refused;
    const auto user32 = loader_.load("user32.dll");
    const std::optional<Mode> current = readMode(*user32, device, kCurrentSettings);
    if (!current)
      return RateSwitchResult::monitorGone;
    const double hz = rate.hz();
    // Windows uses 0 and 1 for the hardware's default rate, so neither can be asked for. Written
    // as !(hz > 1), the test turns away NaN too, and the upper bound keeps the rounding below
    // within 32 bits.
    if (!(hz > 1) || hz > 100000)
      return RateSwitchResult::notOffered;
    // Windows lists and sets whole hertz.
    const auto frequency = static_cast<std::uint32_t>(std::lround(hz));
    // Compared after rounding: 59.94 asked for while 60 is reported counts as unchanged.
    if (frequency == current->frequency)
      return RateSwitchResult::unchanged;
    const std::optional<DisplayInfo> offered = queryEnumDisplaySettings(loader_, device);
    if (!offered || std::find(offered->frequencies.begin(), offered->frequencies.end(),
                              frequency) == offered->frequencies.end()) {
      return RateSwitchResult::notOffered;
    }
    const Mode wanted{current->width, current->height, frequency};
    // The test runs first and changes nothing; if it fails, the real change is not attempted.
    if (change(*user32, device, &wanted, kTest) != kChangeSuccessful ||
        change(*user32, device, &wanted, kFullscreen) != kChangeSuccessful) {
      return RateSwitchResult::refused;
    }
    // Only the first switch records the mode to return to: after 60 to 120 to 144, restore() still
    // goes back to 60, while switchedTo follows to 144.
    if (!held_) {
      // The temporary change above does not write to the registry, so this still reads the stored
      // mode. Width, height and rate must all match for restore() to go back by way of the
      // registry.
      const std::optional<Mode> registered = readMode(*user32, device, kRegistrySettings);
      held_ = Held{device,    current->width,       current->height, current->frequency,
                   frequency, registered == current};
    }
    held_->switchedTo = frequency;
    return RateSwitchResult::switched;
  } catch (...) {
    // A missing export or no native memory: nothing was changed.
    return RateSwitchResult::refused;
  }
}

// Stores the held size with the last rate switched to. On failure held_ stays, so restore() can
// still undo the switch.
bool User32RateSwitcher::keep() {
  if (!held_)
    return true;
  try {
    const auto user32 = loader_.load("user32.dll");
    const Mode kept{held_->width, held_->height, held_->switchedTo};
    if (change(*user32, held_->device, &kept, kUpdateRegistry) != kChangeSuccessful)
      return false;
    held_.reset();
    return true;
  } catch (...) {
    return false;
  }
}

// held_ is cleared only after success, so a failed return can be tried again, at the latest by the
// destructor.
bool User32RateSwitcher::restore() {
  if (!held_)
    return true;
  try {
    const auto user32 = loader_.load("user32.dll");
    const Mode original{held_->width, held_->height, held_->frequency};
    // Back to the registry's mode leaves no temporary change behind; a mode another program
    // had set only for a while is set again the same way.
    const std::int32_t result = held_->originalIsRegistered
                                    ? change(*user32, held_->device, nullptr, 0)
                                    : change(*user32, held_->device, &original, kFullscreen);
    if (result != kChangeSuccessful)
      return false;
    held_.reset();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace app::product
