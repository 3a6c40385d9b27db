#include "engine/src/text/font_language.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string fontLanguage(std::string_view bcp47) {
  std::string tag(bcp47);
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) {
    return c == '_' ? '-' : static_cast<char>(std::tolower(c));
  });
  if (tag == "zh" || tag == "zh-hans" || tag.starts_with("zh-hans-"))
    return "zh-cn";
  if (tag == "zh-hant" || tag.starts_with("zh-hant-"))
    return "zh-tw";
  return std::string(bcp47);
}

}  // namespace engine
