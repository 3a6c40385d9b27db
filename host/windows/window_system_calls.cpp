#include "host/windows/window_system_calls.h"

#include <dwmapi.h>

#include "engine/embedding.h"

namespace host {
namespace {

unsigned int EngineMonitorDpi(HMONITOR monitor) {
  return engine::monitorDpi(monitor);
}

HRESULT DwmAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  return DwmSetWindowAttribute(window, attribute, value, size);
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
