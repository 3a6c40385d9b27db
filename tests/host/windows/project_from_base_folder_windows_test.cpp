#include "host/windows/project_from_base_folder.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(ProjectFromBaseFolder, NamesTheEnginesFilesInsideTheBaseFolderAndStaysRelative) {
  const engine::EngineProject project = ProjectFromBaseFolder(L"data");
  EXPECT_EQ(project.assetFolder, "data\\assets");
  EXPECT_EQ(project.icuDataPath, "data\\icudtl.dat");
  EXPECT_EQ(project.applicationLibrary, "data\\app.so");
  EXPECT_EQ(project.entryPointName, "");
  EXPECT_TRUE(project.entryPointArguments.empty());
}

}  // namespace
}  // namespace host
