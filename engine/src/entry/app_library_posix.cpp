#include <dlfcn.h>

#include "engine/src/entry/app_library.h"

namespace engine {

std::unique_ptr<AppLibrary> AppLibrary::open(const std::string& path,
                                             const std::string& entryName) {
  // A path with a slash is never searched for, so only this exact file can load.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    return nullptr;
  const std::string name = entryName.empty() ? VELISTO_APP_ENTRY_SYMBOL : entryName;
  auto entry = reinterpret_cast<VelistoAppEntry>(dlsym(handle, name.c_str()));
  if (entry == nullptr) {
    dlclose(handle);
    return nullptr;
  }
  return std::make_unique<AppLibrary>(Token{}, handle, entry);
}

AppLibrary::~AppLibrary() {
  dlclose(handle_);
}

}  // namespace engine
