#include "engine/src/system/executable_folder.h"

namespace engine {

std::string resolveAgainst(const std::string& folder, const std::string& path) {
  if (!path.empty() && path.front() == '/')
    return path;
  return folder + "/" + path;
}

}  // namespace engine
