#include "ui/material/license_registry.h"

#include "tests/ui/material/license_registry_test_support.h"

namespace ui {
namespace {

// What the Windows build links statically and ships, each with a phrase of its Debian copyright
// file.
TEST(LicenseRegistry, ListsWhatTheWindowsBuildLinksAndShips) {
  const testing::ExpectedNotice kExpected[] = {
      {"mingw-w64 runtime and winpthreads", "mingw-w64-x86-64-dev", "winpthreads"},
      {"GCC runtime libraries (libstdc++, libgcc)", "g++-mingw-w64-x86-64-posix",
       "GCC RUNTIME LIBRARY EXCEPTION"},
      {"Material Icons (font)", "fonts-material-design-icons-iconfont", "Apache License"},
      {"JSON for Modern C++ (nlohmann/json)", "nlohmann-json3-dev", "Niels Lohmann"},
  };
  testing::expectNotices(kExpected);
  // Nothing of the Linux build's: those libraries are not in the Windows program.
  for (const LicenseNotice& notice : LicenseRegistry::notices())
    EXPECT_NE(notice.component, "SDL2");
}

}  // namespace
}  // namespace ui
