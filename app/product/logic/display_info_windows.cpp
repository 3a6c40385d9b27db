// Only for checking the layouts the portable code writes by offset.
#include <windows.h>

#include <cstddef>

#include "app/product/logic/display_info.h"
#include "app/product/logic/display_info_user32.h"

namespace app::product {
namespace {

using Layout = User32Layout;

// A size or offset that differs from the system headers stops the build here, rather than letting
// the portable code read or write the wrong bytes at run time.
static_assert(sizeof(DEVMODEW) == Layout::kDevModeSize);
static_assert(offsetof(DEVMODEW, dmSize) == Layout::kDmSize);
static_assert(offsetof(DEVMODEW, dmFields) == Layout::kDmFields);
static_assert(offsetof(DEVMODEW, dmPelsWidth) == Layout::kDmPelsWidth);
static_assert(offsetof(DEVMODEW, dmPelsHeight) == Layout::kDmPelsHeight);
static_assert(offsetof(DEVMODEW, dmDisplayFrequency) == Layout::kDmDisplayFrequency);
static_assert(sizeof(MONITORINFOEXW) == Layout::kMonitorInfoSize);
// In C++ the structure derives from MONITORINFO, so offsetof is not for it: the name follows
// the base's fields.
static_assert(sizeof(MONITORINFO) == Layout::kMonitorInfoDevice);
// The array's 64 bytes are divided by the 2 of a WCHAR, giving 32 characters, the terminator
// included.
static_assert(sizeof(MONITORINFOEXW::szDevice) / sizeof(WCHAR) == Layout::kDeviceNameChars);
// Base and name fill the structure exactly, 40 + 64 = 104, which leaves no room for padding, so
// the name must start at byte 40.
static_assert(sizeof(MONITORINFOEXW) == sizeof(MONITORINFO) + sizeof(MONITORINFOEXW::szDevice));
static_assert(sizeof(DISPLAYCONFIG_PATH_INFO) == Layout::kPathSize);
// The adapter's LUID is checked as two 32-bit halves, at 0 and 4, since the layout addresses them
// separately.
static_assert(offsetof(DISPLAYCONFIG_PATH_INFO, sourceInfo.adapterId.LowPart) ==
              Layout::kPathSourceAdapterLow);
static_assert(offsetof(DISPLAYCONFIG_PATH_INFO, sourceInfo.adapterId.HighPart) ==
              Layout::kPathSourceAdapterHigh);
static_assert(offsetof(DISPLAYCONFIG_PATH_INFO, sourceInfo.id) == Layout::kPathSourceId);
static_assert(offsetof(DISPLAYCONFIG_PATH_INFO, targetInfo.refreshRate.Numerator) ==
              Layout::kPathRefreshNumerator);
static_assert(offsetof(DISPLAYCONFIG_PATH_INFO, targetInfo.refreshRate.Denominator) ==
              Layout::kPathRefreshDenominator);
static_assert(offsetof(DISPLAYCONFIG_PATH_INFO, flags) == Layout::kPathFlags);
// Size alone is checked: the layout names no field inside a mode, but QueryDisplayConfig fills an
// array of them.
static_assert(sizeof(DISPLAYCONFIG_MODE_INFO) == Layout::kModeInfoSize);
static_assert(sizeof(DISPLAYCONFIG_SOURCE_DEVICE_NAME) == Layout::kSourceNameSize);
// The header is the first member of the source name request, so its offsets hold from the start of
// that larger structure too.
static_assert(offsetof(DISPLAYCONFIG_DEVICE_INFO_HEADER, type) == Layout::kHeaderType);
static_assert(offsetof(DISPLAYCONFIG_DEVICE_INFO_HEADER, size) == Layout::kHeaderSize);
static_assert(offsetof(DISPLAYCONFIG_DEVICE_INFO_HEADER, adapterId.LowPart) ==
              Layout::kHeaderAdapterLow);
static_assert(offsetof(DISPLAYCONFIG_DEVICE_INFO_HEADER, adapterId.HighPart) ==
              Layout::kHeaderAdapterHigh);
static_assert(offsetof(DISPLAYCONFIG_DEVICE_INFO_HEADER, id) == Layout::kHeaderId);
static_assert(offsetof(DISPLAYCONFIG_SOURCE_DEVICE_NAME, viewGdiDeviceName) ==
              Layout::kSourceNameDevice);
// A POINT of 8 bytes with y at 4 means x is the low half of the integer and y the high half.
static_assert(sizeof(POINT) == sizeof(std::uint64_t) && offsetof(POINT, y) == 4,
              "MonitorFromPoint's POINT is passed as a 64-bit integer");

}  // namespace

// Takes the monitor's info from the portable query and adds its rates in millihertz, so 60 becomes
// 60000; without info there is no result.
std::optional<ExactDisplayInfo> queryExactDisplayInfo(std::uint64_t window,
                                                      app::core::native::Loader& loader) {
  auto info = queryMonitorDisplayInfo(loader, window);
  if (!info)
    return std::nullopt;
  // EnumDisplaySettingsW only knows whole hertz.
  std::vector<std::uint64_t> ratesMilliHz;
  // Widened before multiplying, so the product is computed in 64 bits.
  for (const auto rate : info->frequencies) {
    ratesMilliHz.push_back(static_cast<std::uint64_t>(rate) * 1000);
  }
  // The rates are built before this move, which may leave info's own list empty.
  return ExactDisplayInfo{std::move(*info), std::move(ratesMilliHz)};
}

}  // namespace app::product
