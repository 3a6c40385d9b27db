#include <gtest/gtest.h>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// EnumDisplaySettingsW reports the modes here, and the texts say so.
TEST(ModeReporter, WindowsTextsNameWindows) {
  EXPECT_EQ(kModeReporter, ModeReporter::windows);
  EXPECT_EQ(appStringsFor(app::core::MirzolLocale::en).reportedNone(),
            "Windows reports no modes for this resolution");
  EXPECT_EQ(appStringsFor(app::core::MirzolLocale::de).reportedNone(),
            "Windows meldet für diese Auflösung keine Modi");
}

}  // namespace
}  // namespace app::product
