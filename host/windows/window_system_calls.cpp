#include "host/windows/window_system_calls.h"

#include "engine/embedding.h"
#include "engine/src/system/system_libraries_windows.h"

namespace host {
namespace {

unsigned int EngineMonitorDpi(HMONITOR monitor) {
  return engine::monitorDpi(monitor);
}

HRESULT DwmAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  return engine::systemLibraries().dwmSetWindowAttribute(window, attribute, value, size);
}

BOOL MonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  return GetMonitorInfoW(monitor, info);
}

}  // namespace

WindowSystemCalls& CurrentWindowSystemCalls() {
  static WindowSystemCalls calls{&EngineMonitorDpi, &DwmAttribute, &MonitorInfo};
  return calls;
}

}  // namespace host
