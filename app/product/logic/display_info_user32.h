#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/product/logic/display_info.h"

// The Windows display query of one monitor, through user32.dll bound by a Loader: the source on
// Windows, and platform-neutral code so it is tested everywhere with fakes.
//
//   device = monitorDeviceName(loader, hwnd);              // MonitorFromWindow, GetMonitorInfoW
//   info = queryEnumDisplaySettings(loader, device);       // the mode and the rates offered
//   info->exactRate = displayConfigRefreshRate(loader, device);  // QueryDisplayConfig
namespace app::product {

// The byte layouts of the structures these calls fill, 64-bit Windows; the Windows build
// checks them against the system headers.
struct User32Layout {
  // DEVMODEW, of which only these fields are touched
  static constexpr std::size_t kDevModeSize = 220;
  static constexpr std::size_t kDmSize = 68;
  static constexpr std::size_t kDmFields = 72;
  static constexpr std::size_t kDmPelsWidth = 172;
  static constexpr std::size_t kDmPelsHeight = 176;
  static constexpr std::size_t kDmDisplayFrequency = 184;
  // MONITORINFOEXW
  static constexpr std::size_t kMonitorInfoSize = 104;
  static constexpr std::size_t kMonitorInfoDevice = 40;
  static constexpr std::size_t kDeviceNameChars = 32;
  // DISPLAYCONFIG_PATH_INFO
  static constexpr std::size_t kPathSize = 72;
  static constexpr std::size_t kPathSourceAdapterLow = 0;
  static constexpr std::size_t kPathSourceAdapterHigh = 4;
  static constexpr std::size_t kPathSourceId = 8;
  static constexpr std::size_t kPathRefreshNumerator = 48;
  static constexpr std::size_t kPathRefreshDenominator = 52;
  static constexpr std::size_t kPathFlags = 68;
  // DISPLAYCONFIG_MODE_INFO
  static constexpr std::size_t kModeInfoSize = 64;
  // DISPLAYCONFIG_SOURCE_DEVICE_NAME, which opens with DISPLAYCONFIG_DEVICE_INFO_HEADER
  static constexpr std::size_t kSourceNameSize = 84;
  static constexpr std::size_t kHeaderType = 0;
  static constexpr std::size_t kHeaderSize = 4;
  static constexpr std::size_t kHeaderAdapterLow = 8;
  static constexpr std::size_t kHeaderAdapterHigh = 12;
  static constexpr std::size_t kHeaderId = 16;
  static constexpr std::size_t kSourceNameDevice = 20;
};

// The GDI device name (such as \\.\DISPLAY2) of the monitor that holds most of `window`, an
// HWND, or the nearest one; with window 0, or when the window has no monitor, the primary
// monitor's. Empty when user32 can't say. Never throws.
std::u16string monitorDeviceName(app::core::native::Loader& loader, std::uint64_t window);

// The refresh rate of the active display path whose source is the GDI device `device`, as
// QueryDisplayConfig gives it; nullopt when the call fails, no path matches or the rate is
// unknown (0). Never throws.
std::optional<RefreshRational> displayConfigRefreshRate(app::core::native::Loader& loader,
                                                        const std::u16string& device);

// The display info of the monitor that holds most of `window` (0: the primary monitor's), its
// exact rate included when the display configuration gives it. Never throws.
std::optional<DisplayInfo> queryMonitorDisplayInfo(app::core::native::Loader& loader,
                                                   std::uint64_t window);

}  // namespace app::product
