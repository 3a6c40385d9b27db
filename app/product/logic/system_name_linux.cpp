/*
 * Names the system by its distribution, read from the os-release files, followed by the kernel's
 * name and release, using whichever of the two can be read.
 */
#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "app/product/logic/system_name.h"

namespace app::product {
namespace {

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" → Debian GNU/Linux 12 (bookworm).
std::string prettyName(const char* path) {
  std::ifstream file(path);
  std::string line;
  constexpr std::string_view kKey = "PRETTY_NAME=";
  while (std::getline(file, line)) {
    if (line.compare(0, kKey.size(), kKey) != 0)
      continue;
    std::string value = line.substr(kKey.size());
    // Strips one pair of matching quotes; the size is tested first because front and back need a
    // character, and a lone quote is no pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

std::string systemName() {
  std::string name = prettyName("/etc/os-release");
  // Also reached when the first file exists but names nothing.
  if (name.empty())
    name = prettyName("/usr/lib/os-release");
  utsname uts{};
  if (uname(&uts) != 0)
    return name;
  const std::string kernel = std::string(uts.sysname) + " " + uts.release;
  return name.empty() ? kernel : name + ", " + kernel;
}

}  // namespace app::product
