#include "engine/src/system/system_libraries_windows.h"

#include <type_traits>

namespace engine {
namespace {

// Stands in for an entry point that could not be bound.
template <typename Result, typename... Args>
Result WINAPI unbound(Args...) {
  SetLastError(ERROR_PROC_NOT_FOUND);
  if constexpr (std::is_same_v<Result, HRESULT>)
    return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  else if constexpr (!std::is_void_v<Result>)
    return Result{};
}

template <typename Function>
void bind(HMODULE library, const char* name, Function& entry) {
  const FARPROC address = library == nullptr ? nullptr : GetProcAddress(library, name);
  entry = address == nullptr ? static_cast<Function>(&unbound)
                             : reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

}  // namespace

HMODULE loadFromSystem32(const wchar_t* name) {
  return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

SystemLibraries bindSystemLibraries(SystemLibraryLoader load) {
  SystemLibraries libraries{};
  const HMODULE d2d1 = load(L"d2d1.dll");
  bind(d2d1, "D2D1CreateFactory", libraries.d2d1CreateFactory);
  const HMODULE d3d11 = load(L"d3d11.dll");
  bind(d3d11, "D3D11CreateDevice", libraries.d3d11CreateDevice);
  const HMODULE dwrite = load(L"DWrite.dll");
  bind(dwrite, "DWriteCreateFactory", libraries.dwriteCreateFactory);
  const HMODULE dxgi = load(L"dxgi.dll");
  bind(dxgi, "CreateDXGIFactory1", libraries.createDxgiFactory1);
  const HMODULE dwmapi = load(L"dwmapi.dll");
  bind(dwmapi, "DwmFlush", libraries.dwmFlush);
  bind(dwmapi, "DwmGetCompositionTimingInfo", libraries.dwmGetCompositionTimingInfo);
  bind(dwmapi, "DwmSetWindowAttribute", libraries.dwmSetWindowAttribute);
  const HMODULE shcore = load(L"shcore.dll");
  bind(shcore, "GetDpiForMonitor", libraries.getDpiForMonitor);
  const HMODULE shell32 = load(L"shell32.dll");
  bind(shell32, "CommandLineToArgvW", libraries.commandLineToArgvW);
  return libraries;
}

AutomationLibraries bindAutomationLibraries(SystemLibraryLoader load) {
  AutomationLibraries libraries{};
  const HMODULE core = load(L"uiautomationcore.dll");
  bind(core, "UiaHostProviderFromHwnd", libraries.uiaHostProviderFromHwnd);
  bind(core, "UiaReturnRawElementProvider", libraries.uiaReturnRawElementProvider);
  bind(core, "UiaRaiseAutomationEvent", libraries.uiaRaiseAutomationEvent);
  bind(core, "UiaRaiseAutomationPropertyChangedEvent",
       libraries.uiaRaiseAutomationPropertyChangedEvent);
  bind(core, "UiaRaiseStructureChangedEvent", libraries.uiaRaiseStructureChangedEvent);
  bind(core, "UiaDisconnectProvider", libraries.uiaDisconnectProvider);
  bind(core, "UiaClientsAreListening", libraries.uiaClientsAreListening);
  const HMODULE oleaut = load(L"oleaut32.dll");
  bind(oleaut, "SysAllocStringLen", libraries.sysAllocStringLen);
  bind(oleaut, "SysFreeString", libraries.sysFreeString);
  bind(oleaut, "SafeArrayCreateVector", libraries.safeArrayCreateVector);
  bind(oleaut, "SafeArrayPutElement", libraries.safeArrayPutElement);
  bind(oleaut, "SafeArrayDestroy", libraries.safeArrayDestroy);
  bind(oleaut, "VariantClear", libraries.variantClear);
  return libraries;
}

AutomationLibraries& automationLibraries() {
  static AutomationLibraries libraries = bindAutomationLibraries(&loadFromSystem32);
  return libraries;
}

SystemLibraries& systemLibraries() {
  static SystemLibraries libraries = bindSystemLibraries(&loadFromSystem32);
  return libraries;
}

}  // namespace engine
