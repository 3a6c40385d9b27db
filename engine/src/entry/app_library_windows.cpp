#include <windows.h>

#include "engine/src/entry/app_library.h"
#include "engine/src/system/wide_text_windows.h"

namespace engine {

std::unique_ptr<AppLibrary> AppLibrary::open(const std::string& path,
                                             const std::string& entryName) {
  // A full path, loaded from there; its own dependencies are system libraries, looked for in
  // System32 only, never beside it, beside the program or in the working directory.
  HMODULE module = LoadLibraryExW(widen(path).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr)
    return nullptr;
  const std::string name = entryName.empty() ? VELISTO_APP_ENTRY_SYMBOL : entryName;
  const FARPROC symbol = GetProcAddress(module, name.c_str());
  if (symbol == nullptr) {
    FreeLibrary(module);
    return nullptr;
  }
  return std::make_unique<AppLibrary>(
      Token{}, module, reinterpret_cast<VelistoAppEntry>(reinterpret_cast<void*>(symbol)));
}

AppLibrary::~AppLibrary() {
  FreeLibrary(static_cast<HMODULE>(handle_));
}

}  // namespace engine
