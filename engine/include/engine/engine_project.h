#pragma once

#include <string>
#include <vector>

namespace engine {

// What the engine is started with. Relative paths are resolved against the folder of the
// running executable, never the working directory, so a library planted there is never loaded.
// Paths are UTF-8; either slash separates folders on Windows.
struct EngineProject {
  std::string assetFolder;
  std::string icuDataPath;  // accepted for the embedding's sake; the engine needs no ICU data
  std::string applicationLibrary;
  std::string entryPointName;  // empty: the app's default entry, VELISTO_APP_ENTRY_SYMBOL
  std::vector<std::string> entryPointArguments;

  // The layout a build produces: <base>/assets and <base>/app.so, joined with `separator`.
  static EngineProject fromBaseFolder(const std::string& base, char separator = '/');

  bool operator==(const EngineProject&) const = default;
};

}  // namespace engine
