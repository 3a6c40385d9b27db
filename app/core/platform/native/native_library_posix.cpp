/*
 * Implements the loader over dlopen. Each successful tryLoad gives a PosixLibrary that owns one
 * handle and closes it on destruction, so an address from find must not outlive its library.
 */
#include <dlfcn.h>

#include "app/core/platform/native/native_library.h"

namespace app::core::native {
namespace {

class PosixLibrary final : public Library {
 public:
  explicit PosixLibrary(void* handle) : handle_(handle) {}
  ~PosixLibrary() override { dlclose(handle_); }

  RawFunction find(const std::string& name) const override {
    return reinterpret_cast<RawFunction>(dlsym(handle_, name.c_str()));
  }

 private:
  void* handle_;
};

class PosixLoader final : public Loader {
 public:
  std::unique_ptr<Library> tryLoad(const std::string& name) override {
    // RTLD_NOW resolves undefined symbols here, so an unresolvable one fails the load instead of a
    // later call.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      return nullptr;
    return std::make_unique<PosixLibrary>(handle);
  }
};

}  // namespace

Loader& systemLoader() {
  static PosixLoader loader;
  return loader;
}

}  // namespace app::core::native
