#pragma once

#include <string_view>

#include "engine/engine_project.h"

namespace host {

// The project the engine starts with: the asset folder, the ICU data file and the application
// library inside `baseFolder`, kept relative; no entry-point name (the app's default entry),
// no arguments.
engine::EngineProject ProjectFromBaseFolder(std::wstring_view baseFolder);

}  // namespace host
