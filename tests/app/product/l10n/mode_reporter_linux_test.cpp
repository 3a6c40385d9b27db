#include <gtest/gtest.h>

#include <string_view>

#include "app/core/app/mirzol_locale.h"
#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// The modes come from XRandR here, so no language blames Windows for an empty list.
TEST(ModeReporter, LinuxTextsNameNoSystem) {
  EXPECT_EQ(kModeReporter, ModeReporter::unnamed);
  for (const auto locale : app::core::kMirzolLocales) {
    EXPECT_EQ(appStringsFor(locale).reportedNone().find("Windows"), std::string_view::npos)
        << app::core::name(locale);
  }
  EXPECT_EQ(appStringsFor(app::core::MirzolLocale::en).reportedNone(),
            "No modes reported for this resolution");
}

}  // namespace
}  // namespace app::product
