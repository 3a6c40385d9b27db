/*
 * Turns the nullptr results of find and tryLoad into a NativeError carrying the requested name, so
 * callers of lookup and load need no null test.
 */
#include "app/core/platform/native/native_library.h"

namespace app::core::native {

RawFunction Library::lookup(const std::string& name) const {
  RawFunction address = find(name);
  if (address == nullptr)
    throw NativeError("native function not found: " + name);
  return address;
}

std::unique_ptr<Library> Loader::load(const std::string& name) {
  auto library = tryLoad(name);
  if (!library)
    throw NativeError("native library can't be loaded: " + name);
  return library;
}

}  // namespace app::core::native
