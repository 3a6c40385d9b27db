#include <gtest/gtest.h>

#include <cstdint>

#include "app/core/platform/native/native_library.h"

namespace app::core::native {
namespace {

TEST(SystemLoader, BindsAFunctionOfASystemLibrary) {
  auto kernel32 = systemLoader().load("kernel32.dll");
  auto getTickCount = kernel32->function<std::uint32_t()>("GetTickCount");
  const std::uint32_t first = getTickCount();
  EXPECT_GE(getTickCount() - first, 0u);
  EXPECT_NE(kernel32->find("GetTickCount"), nullptr);
}

TEST(SystemLoader, ReportsAMissingLibrary) {
  EXPECT_EQ(systemLoader().tryLoad("velisto-missing.dll"), nullptr);
  EXPECT_THROW(systemLoader().load("velisto-missing.dll"), NativeError);
}

TEST(SystemLoader, ReportsAMissingFunction) {
  auto kernel32 = systemLoader().load("kernel32.dll");
  EXPECT_EQ(kernel32->find("VelistoNoSuchFunction"), nullptr);
  EXPECT_THROW(kernel32->function<int()>("VelistoNoSuchFunction"), NativeError);
}

}  // namespace
}  // namespace app::core::native
