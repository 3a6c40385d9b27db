// A stand-in for a system library planted beside velisto.exe: when anything loads it, DllMain
// leaves "<its own file name>.loaded" in the folder VELISTO_PLANTED_DLL_TRACE names. It exports
// failing stand-ins for the entry points the product may import from the libraries it poses as,
// so that an import bound to it resolves and the load itself is what the trace records.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#define PLANTED_FAILURE ((long)0x80004005L)  // E_FAIL

static void leaveTrace(HINSTANCE self) {
  wchar_t folder[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(L"VELISTO_PLANTED_DLL_TRACE", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return;
  wchar_t module[MAX_PATH];
  DWORD moduleLength = GetModuleFileNameW(self, module, MAX_PATH);
  if (moduleLength == 0 || moduleLength >= MAX_PATH)
    return;
  const wchar_t* name = module;
  for (const wchar_t* c = module; *c != 0; ++c) {
    if (*c == L'\\' || *c == L'/')
      name = c + 1;
  }
  wchar_t trace[2 * MAX_PATH + 16];
  if (lstrlenW(folder) + lstrlenW(name) + 9 >= (int)(sizeof(trace) / sizeof(trace[0])))
    return;
  lstrcpyW(trace, folder);
  lstrcatW(trace, L"\\");
  lstrcatW(trace, name);
  lstrcatW(trace, L".loaded");
  HANDLE file =
      CreateFileW(trace, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return;
  DWORD written = 0;
  WriteFile(file, module, (DWORD)(moduleLength * sizeof(wchar_t)), &written, NULL);
  CloseHandle(file);
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH)
    leaveTrace(self);
  return TRUE;
}

// d2d1, d3d11, dxgi, DWrite
__declspec(dllexport) long D2D1CreateFactory(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long D3D11CreateDevice(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long CreateDXGIFactory(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long CreateDXGIFactory1(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long CreateDXGIFactory2(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long DWriteCreateFactory(void) {
  return PLANTED_FAILURE;
}
// dwmapi
__declspec(dllexport) long DwmFlush(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long DwmSetWindowAttribute(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long DwmGetWindowAttribute(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long DwmIsCompositionEnabled(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long DwmExtendFrameIntoClientArea(void) {
  return PLANTED_FAILURE;
}
// shcore (the import library also offers shell32's command-line splitter from there)
__declspec(dllexport) void* CommandLineToArgvW(void) {
  return NULL;
}
__declspec(dllexport) long GetDpiForMonitor(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long SetProcessDpiAwareness(void) {
  return PLANTED_FAILURE;
}
__declspec(dllexport) long GetProcessDpiAwareness(void) {
  return PLANTED_FAILURE;
}
