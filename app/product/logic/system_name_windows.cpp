#include <windows.h>

#include <string>

#include "app/product/logic/system_name.h"

namespace app::product {

// RtlGetVersion tells the true version whatever the manifest says; ntdll is in every process,
// so it is only looked up, never loaded.
std::string systemName() {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr)
    return "Windows";
  const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (rtlGetVersion == nullptr || rtlGetVersion(&info) != 0)
    return "Windows";
  const std::string version = std::to_string(info.dwMajorVersion) + "." +
                              std::to_string(info.dwMinorVersion) + "." +
                              std::to_string(info.dwBuildNumber);
  // Windows 11 still reports 10.0; its builds start at 22000.
  const char* name = info.dwMajorVersion == 10 && info.dwBuildNumber >= 22000 ? "Windows 11"
                     : info.dwMajorVersion == 10                              ? "Windows 10"
                                                                              : "Windows";
  return std::string(name) + " (" + version + ")";
}

}  // namespace app::product
