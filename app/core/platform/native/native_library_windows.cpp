/*
 * Implements the loader over the Win32 module functions. Each successful tryLoad gives a
 * WindowsLibrary that owns one module reference and releases it on destruction, so addresses from
 * find are good only while that object lives.
 */
#include <windows.h>

#include "app/core/platform/native/native_library.h"
#include "app/core/platform/native/utf16_conversion.h"

namespace app::core::native {
namespace {

class WindowsLibrary final : public Library {
 public:
  explicit WindowsLibrary(HMODULE module) : module_(module) {}
  ~WindowsLibrary() override { FreeLibrary(module_); }

  RawFunction find(const std::string& name) const override {
    return reinterpret_cast<RawFunction>(GetProcAddress(module_, name.c_str()));
  }

 private:
  HMODULE module_;
};

class WindowsLoader final : public Loader {
 public:
  std::unique_ptr<Library> tryLoad(const std::string& name) override {
    const std::u16string wide = toUtf16(name);
    // The cast works because wchar_t is 16 bits wide on Windows, the same as char16_t.
    HMODULE module = LoadLibraryExW(reinterpret_cast<const wchar_t*>(wide.c_str()), nullptr,
                                    LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr)
      return nullptr;
    return std::make_unique<WindowsLibrary>(module);
  }
};

}  // namespace

Loader& systemLoader() {
  // Built on the first call and shared by all later ones.
  static WindowsLoader loader;
  return loader;
}

}  // namespace app::core::native
