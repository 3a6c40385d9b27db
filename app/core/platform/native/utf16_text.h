#pragma once

#include <cstddef>
#include <string_view>

#include "app/core/platform/native/native_memory.h"

namespace app::core::native {

// A NUL-terminated UTF-16 text in native memory, made from UTF-8, for native functions that
// take a wide string. Freed on destruction.
class Utf16Text {
 public:
  // Malformed UTF-8 becomes U+FFFD. Throws std::bad_alloc when the memory can't be had.
  explicit Utf16Text(std::string_view utf8);

  // The text, NUL-terminated.
  const char16_t* data() const { return reinterpret_cast<const char16_t*>(memory_.get()); }
  // Code units before the terminating NUL.
  std::size_t length() const { return length_; }

 private:
  NativeMemory memory_;
  std::size_t length_;
};

}  // namespace app::core::native
