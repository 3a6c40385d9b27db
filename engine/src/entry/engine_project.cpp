/*
 * Builds the asset, ICU data and app library paths under a base folder, joined with the caller's
 * separator.
 */
#include "engine/engine_project.h"

namespace engine {

EngineProject EngineProject::fromBaseFolder(const std::string& base, char separator) {
  const std::string folder = base + separator;
  EngineProject project;
  project.assetFolder = folder + "assets";
  project.icuDataPath = folder + "icudtl.dat";
  project.applicationLibrary = folder + "app.so";
  return project;
}

}  // namespace engine
