#include <linux/limits.h>
#include <unistd.h>

#include <array>

#include "engine/src/system/executable_folder.h"

namespace engine {

std::string executableFolder() {
  std::array<char, PATH_MAX> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0)
    return "/";
  const std::string full(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = full.find_last_of('/');
  return slash == 0 ? "/" : full.substr(0, slash);
}

}  // namespace engine
