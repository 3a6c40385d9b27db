#include <windows.h>

#include <algorithm>

#include "engine/src/system/system_libraries_windows.h"
#include "plugins/screen_info/screens.h"

namespace plugins {
namespace {

ScreenRect toScreenRect(const RECT& rect) {
  return ScreenRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1)
    return {};
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  result.resize(static_cast<std::size_t>(size - 1));
  return result;
}

std::optional<Display> describe(HMONITOR monitor, bool* primary = nullptr) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info))
    return std::nullopt;
  UINT dpiX = 96;
  UINT dpiY = 96;
  if (engine::systemLibraries().getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY) !=
          S_OK ||
      dpiX == 0)
    dpiX = 96;
  if (primary != nullptr)
    *primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  return Display{utf8(info.szDevice), toScreenRect(info.rcMonitor), toScreenRect(info.rcWork),
                 dpiX / 96.0};
}

BOOL CALLBACK collect(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* displays = reinterpret_cast<std::vector<std::pair<bool, Display>>*>(data);
  bool primary = false;
  if (std::optional<Display> display = describe(monitor, &primary))
    displays->emplace_back(primary, std::move(*display));
  return TRUE;
}

}  // namespace

std::optional<ScreenPoint> cursorScreenPoint() {
  POINT point{};
  if (!GetCursorPos(&point))
    return std::nullopt;
  return ScreenPoint{point.x, point.y};
}

std::optional<Display> primaryDisplay() {
  return describe(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

std::vector<Display> allDisplays() {
  std::vector<std::pair<bool, Display>> found;
  EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&found));
  // The primary display first, the others in the system's order.
  std::stable_partition(found.begin(), found.end(), [](const auto& entry) { return entry.first; });
  std::vector<Display> displays;
  for (auto& entry : found)
    displays.push_back(std::move(entry.second));
  return displays;
}

std::optional<Display> displayOfWindow(void* platformWindow) {
  return describe(MonitorFromWindow(static_cast<HWND>(platformWindow), MONITOR_DEFAULTTONEAREST));
}

}  // namespace plugins
