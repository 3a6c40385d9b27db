#include "engine/src/text/paragraph_key.h"

#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {
namespace {

template <typename T>
void appendValue(std::string& key, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

// Length first, so "ab"+"c" and "a"+"bc" differ; null differs from empty.
void appendText(std::string& key, const char* text, std::size_t length) {
  if (text == nullptr) {
    appendValue(key, ~std::size_t{0});
    return;
  }
  appendValue(key, length);
  key.append(text, length);
}

void appendText(std::string& key, const char* text) {
  appendText(key, text, text == nullptr ? 0 : std::strlen(text));
}

}  // namespace

void writeParagraphKey(const VlParagraphDesc& desc, std::string& key) {
  key.clear();
  appendValue(key, desc.runCount);
  for (std::size_t i = 0; i < desc.runCount; ++i) {
    const VlTextRun& run = desc.runs[i];
    appendText(key, run.text, run.text == nullptr ? 0 : run.textLength);
    appendText(key, run.families);
    appendValue(key, run.size);
    appendValue(key, run.weight);
    appendValue(key, run.letterSpacing);
    appendValue(key, run.height);
    appendValue(key, run.color);
    appendValue(key, run.italic);
    appendValue(key, run.underline);
    appendText(key, run.language);
  }
  appendValue(key, desc.maxWidth);
  appendValue(key, desc.maxLines);
  appendValue(key, desc.ellipsis);
  appendValue(key, desc.align);
  appendText(key, desc.language);
}

}  // namespace engine
