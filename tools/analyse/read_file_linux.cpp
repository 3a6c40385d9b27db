/*
 * Reads a whole file in binary mode into a string, so line endings arrive unchanged; nullopt when
 * it does not open.
 */
#include <fstream>
#include <sstream>

#include "tools/analyse/analyse_command.h"

namespace tools::analyse {

std::optional<std::string> readWholeFile(const std::string& utf8Path) {
  std::ifstream in(utf8Path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    return std::nullopt;
  return std::move(text).str();
}

}  // namespace tools::analyse
