#pragma once

#include <string>

namespace engine {

// What the engine is started with. Relative paths are resolved against the folder of the
// running executable, never the working directory, so a library planted there is never loaded.
struct EngineProject {
  std::string assetFolder;
  std::string applicationLibrary;
  std::string entryPointName;  // empty: the app's default entry, VELISTO_APP_ENTRY_SYMBOL

  // The layout a build produces: <base>/assets and <base>/app.so.
  static EngineProject fromBaseFolder(const std::string& base);

  bool operator==(const EngineProject&) const = default;
};

}  // namespace engine
