#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// The rest of the native-function interface, so one include gives callers all of it.
#include "app/core/platform/native/native_buffer.h"
#include "app/core/platform/native/utf16_text.h"

// Binds functions of system libraries at run time, by library name and function name.
namespace app::core::native {

// The address of a native function before it is given its real type. `void (*)()` is the
// type every function pointer may round-trip through.
using RawFunction = void (*)();

// A library can't be loaded, a function can't be found.
class NativeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A loaded library; destroying it releases the library.
class Library {
 public:
  virtual ~Library() = default;
  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The exported function's address, or nullptr when the library has no such export.
  virtual RawFunction find(const std::string& name) const = 0;

  // Like find, but throws NativeError when the export is missing.
  RawFunction lookup(const std::string& name) const;

  // The export as a function of type `Signature`, e.g.
  // `function<std::int32_t(const char16_t*, std::uint32_t,
  // std::uint8_t*)>("EnumDisplaySettingsW")`. The caller vouches for the signature; throws
  // NativeError when the export is missing.
  template <class Signature>
  Signature* function(const std::string& name) const {
    return reinterpret_cast<Signature*>(lookup(name));
  }
};

// Loads libraries by name. Code takes a `Loader&` so tests can hand it a fake.
class Loader {
 public:
  virtual ~Loader() = default;

  // The library, or nullptr when it can't be loaded.
  virtual std::unique_ptr<Library> tryLoad(const std::string& name) = 0;

  // Like tryLoad, but throws NativeError when the library can't be loaded.
  std::unique_ptr<Library> load(const std::string& name);
};

// The platform's loader. On Windows only System32 is searched, so a DLL planted beside the
// program or in the working folder is never picked up.
Loader& systemLoader();

}  // namespace app::core::native
