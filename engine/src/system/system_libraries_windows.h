#pragma once

#include <windows.h>

#include <d2d1_1.h>
#include <d3d11.h>
#include <dwmapi.h>
#include <dwrite.h>
#include <dxgi.h>
#include <shellscalingapi.h>
#include <uiautomationcore.h>

namespace engine {

// The entry points the program takes from system libraries that are not on Windows' KnownDLLs
// list. A library named in the import table is looked for in the program's folder first, where a
// planted copy would be loaded; these are bound at run time from System32 instead, and the
// program imports none of them.
//
//   if (FAILED(systemLibraries().dwmFlush()))
//     return std::nullopt;
//
// An entry point that can't be bound is never null: it fails with
// HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND) (or returns null), so each caller's own failure path
// (no device, no text factory, 96 DPI, no arguments) handles a missing library.
struct SystemLibraries {
  // d2d1.dll
  HRESULT(WINAPI* d2d1CreateFactory)
  (D2D1_FACTORY_TYPE type, REFIID iid, const D2D1_FACTORY_OPTIONS* options, void** factory);
  // d3d11.dll
  HRESULT(WINAPI* d3d11CreateDevice)
  (IDXGIAdapter* adapter, D3D_DRIVER_TYPE type, HMODULE software, UINT flags,
   const D3D_FEATURE_LEVEL* levels, UINT levelCount, UINT sdkVersion, ID3D11Device** device,
   D3D_FEATURE_LEVEL* level, ID3D11DeviceContext** context);
  // DWrite.dll
  HRESULT(WINAPI* dwriteCreateFactory)(DWRITE_FACTORY_TYPE type, REFIID iid, IUnknown** factory);
  // dxgi.dll
  HRESULT(WINAPI* createDxgiFactory1)(REFIID iid, void** factory);
  // dwmapi.dll
  HRESULT(WINAPI* dwmFlush)();
  HRESULT(WINAPI* dwmGetCompositionTimingInfo)(HWND window, DWM_TIMING_INFO* info);
  HRESULT(WINAPI* dwmSetWindowAttribute)(HWND window, DWORD attribute, LPCVOID value, DWORD size);
  // shcore.dll
  HRESULT(WINAPI* getDpiForMonitor)
  (HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY);
  // shell32.dll is a KnownDLL, but the libraries it imports (shlwapi, shcore) are looked for
  // beside the program where the loader doesn't protect them (Wine): loaded only once the search
  // is restricted to System32.
  LPWSTR*(WINAPI* commandLineToArgvW)(LPCWSTR commandLine, int* count);
};

// Opens a system library by file name ("dwmapi.dll"); null when it can't.
using SystemLibraryLoader = HMODULE (*)(const wchar_t* name);

// Loads `name` from System32 and from nowhere else; its own dependencies too.
HMODULE loadFromSystem32(const wchar_t* name);

// Every entry point bound through `load`; the libraries stay loaded for the process's life.
SystemLibraries bindSystemLibraries(SystemLibraryLoader load);

// The entry points in use, bound from System32 on first use; tests may replace entries.
SystemLibraries& systemLibraries();

// What the UI Automation bridge takes from uiautomationcore.dll and oleaut32.dll, bound apart
// from the rest on first use: only a window an assistive client asked about loads them. Entry
// points that can't be bound fail as above; a null BSTR or SAFEARRAY is the allocation failing.
struct AutomationLibraries {
  // uiautomationcore.dll
  HRESULT(WINAPI* uiaHostProviderFromHwnd)(HWND window, IRawElementProviderSimple** provider);
  LRESULT(WINAPI* uiaReturnRawElementProvider)
  (HWND window, WPARAM wparam, LPARAM lparam, IRawElementProviderSimple* provider);
  HRESULT(WINAPI* uiaRaiseAutomationEvent)(IRawElementProviderSimple* provider, EVENTID event);
  HRESULT(WINAPI* uiaRaiseAutomationPropertyChangedEvent)
  (IRawElementProviderSimple* provider, PROPERTYID property, VARIANT before, VARIANT after);
  // The change is a StructureChangeType.
  HRESULT(WINAPI* uiaRaiseStructureChangedEvent)
  (IRawElementProviderSimple* provider, int change, int* runtimeId, int runtimeIdLength);
  HRESULT(WINAPI* uiaDisconnectProvider)(IRawElementProviderSimple* provider);
  BOOL(WINAPI* uiaClientsAreListening)();
  // oleaut32.dll
  BSTR(WINAPI* sysAllocStringLen)(const OLECHAR* text, UINT length);
  void(WINAPI* sysFreeString)(BSTR text);
  SAFEARRAY*(WINAPI* safeArrayCreateVector)(VARTYPE type, LONG lowerBound, ULONG count);
  HRESULT(WINAPI* safeArrayPutElement)(SAFEARRAY* array, LONG* index, void* element);
  HRESULT(WINAPI* safeArrayDestroy)(SAFEARRAY* array);
  HRESULT(WINAPI* variantClear)(VARIANT* value);
};

AutomationLibraries bindAutomationLibraries(SystemLibraryLoader load);

// Bound from System32 on first use.
AutomationLibraries& automationLibraries();

}  // namespace engine
