#include "engine/src/text/app_fonts_linux.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace engine {

void addApplicationFonts(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> added;
  std::error_code error;
  std::filesystem::directory_iterator files(folder, error);
  if (error)
    return;
  std::lock_guard lock(mutex);
  for (const auto& file : files) {
    const std::string extension = file.path().extension().string();
    if (extension != ".ttf" && extension != ".otf")
      continue;
    const std::string path = file.path().string();
    if (added.contains(path))
      continue;
    const auto* name = reinterpret_cast<const FcChar8*>(path.c_str());
    if (FcConfigAppFontAddFile(FcConfigGetCurrent(), name) == FcTrue)
      added.insert(path);
  }
}

}  // namespace engine
