#include "host/windows/project_from_base_folder.h"

#include <string>

#include "host/windows/utf8_arguments.h"

namespace host {
namespace {

// The name of the asset folder the engine's build lays out beside the app library.
constexpr std::wstring_view kAssetFolderName = L"assets";

std::string Joined(std::wstring_view base, std::wstring_view suffix) {
  std::wstring path(base);
  path += suffix;
  return Utf16ToUtf8(path.c_str());
}

}  // namespace

engine::EngineProject ProjectFromBaseFolder(std::wstring_view baseFolder) {
  engine::EngineProject project;
  project.assetFolder = Joined(baseFolder, std::wstring(L"\\") + std::wstring(kAssetFolderName));
  project.icuDataPath = Joined(baseFolder, L"\\icudtl.dat");
  project.applicationLibrary = Joined(baseFolder, L"\\app.so");
  return project;
}

}  // namespace host
