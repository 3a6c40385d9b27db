/*
 * Converts the UTF-8 once and takes both the native copy and the length from that result. The
 * length counts UTF-16 code units, so a character beyond U+FFFF adds two.
 */
#include "app/core/platform/native/utf16_text.h"

#include <cstring>
#include <string>

#include "app/core/platform/native/utf16_conversion.h"

namespace app::core::native {
namespace {

NativeMemory copyTerminated(const std::u16string& text) {
  // The zero fill supplies the terminating NUL.
  auto memory = allocateZeroed((text.size() + 1) * sizeof(char16_t));
  std::memcpy(memory.get(), text.data(), text.size() * sizeof(char16_t));
  return memory;
}

}  // namespace

Utf16Text::Utf16Text(std::string_view utf8) : memory_(nullptr), length_(0) {
  const std::u16string text = toUtf16(utf8);
  memory_ = copyTerminated(text);
  length_ = text.size();
}

}  // namespace app::core::native
