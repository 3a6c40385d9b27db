#include <gtest/gtest.h>

#include <cstddef>

#include "app/core/platform/native/native_library.h"

namespace app::core::native {
namespace {

TEST(SystemLoader, BindsAFunctionOfARealLibrary) {
  auto libc = systemLoader().load("libc.so.6");
  auto strlen = libc->function<std::size_t(const char*)>("strlen");
  EXPECT_EQ(strlen("refresh"), 7u);
}

TEST(SystemLoader, ReportsAMissingLibrary) {
  EXPECT_EQ(systemLoader().tryLoad("libvelisto-missing.so.9"), nullptr);
  EXPECT_THROW(systemLoader().load("libvelisto-missing.so.9"), NativeError);
}

TEST(SystemLoader, ReportsAMissingFunction) {
  auto libc = systemLoader().load("libc.so.6");
  EXPECT_EQ(libc->find("velistoNoSuchFunction"), nullptr);
  EXPECT_THROW(libc->function<int()>("velistoNoSuchFunction"), NativeError);
}

}  // namespace
}  // namespace app::core::native
