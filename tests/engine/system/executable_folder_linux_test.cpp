/*
 * Checks how paths are resolved against a folder, and that the executable's folder agrees with the
 * kernel's own record of the running binary.
 */
#include "engine/src/system/executable_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(ExecutableFolder, RelativePathsHangBelowTheFolderAndAbsoluteOnesStay) {
  EXPECT_EQ(resolveAgainst("/opt/velisto", "data/app.so"), "/opt/velisto/data/app.so");
  EXPECT_EQ(resolveAgainst("/opt/velisto", "/usr/lib/app.so"), "/usr/lib/app.so");
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningTestBinary) {
  // The link names the binary itself, whatever the working directory is.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(executableFolder(), self.parent_path().string());
}

}  // namespace
}  // namespace engine
