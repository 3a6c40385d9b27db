#include "host/windows/project_from_base_folder.h"

#include <string>

#include "host/windows/utf8_arguments.h"

namespace host {

engine::EngineProject ProjectFromBaseFolder(std::wstring_view baseFolder) {
  const std::string base = Utf16ToUtf8(std::wstring(baseFolder).c_str());
  return engine::EngineProject::fromBaseFolder(base, '\\');
}

}  // namespace host
