#include "engine/engine_project.h"

namespace engine {

EngineProject EngineProject::fromBaseFolder(const std::string& base) {
  EngineProject project;
  project.assetFolder = base + "/assets";
  project.icuDataPath = base + "/icudtl.dat";
  project.applicationLibrary = base + "/app.so";
  return project;
}

}  // namespace engine
