#pragma once

#include <string>

namespace app::product::testing {

// Whether `text` holds `line` as a whole line between two others.
inline bool hasLine(const std::string& text, const std::string& line) {
  std::string needle(1, '\n');
  needle.append(line).push_back('\n');
  return text.find(needle) != std::string::npos;
}

}  // namespace app::product::testing
