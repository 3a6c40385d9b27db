#include <windows.h>

#include <objbase.h>

#include <memory>

#include "host/windows/debug_console.h"
#include "host/windows/engine_window.h"
#include "host/windows/project_from_base_folder.h"
#include "host/windows/utf8_arguments.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*showCommand*/) {
  // Every library loaded from here on, by us or by a system library, comes from System32 and
  // never from the program's folder or the working directory; data\app.so is loaded by its path.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
    host::AttachDebugConsole();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  engine::EngineProject project = host::ProjectFromBaseFolder(L"data");
  project.entryPointArguments = host::Utf8Arguments();

  auto window = std::make_unique<host::EngineWindow>(project);
  // The window shows itself at the engine's first frame, so the show command is not used.
  if (!window->Open(L"velisto", 10, 10, 1280, 720)) {
    window.reset();
    return 1;
  }
  window->SetExitOnClose(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  CoUninitialize();
  window.reset();
  return 0;
}
