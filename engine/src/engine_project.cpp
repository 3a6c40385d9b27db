#include "engine/engine_project.h"

namespace engine {

EngineProject EngineProject::fromBaseFolder(const std::string& base) {
  return EngineProject{base + "/assets", base + "/app.so", ""};
}

}  // namespace engine
