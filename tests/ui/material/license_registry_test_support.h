#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "ui/material/license_registry.h"

namespace ui::testing {

// A component the build must list, with a phrase of the licence its notice has to carry.
struct ExpectedNotice {
  const char* component;
  const char* package;
  const char* phrase;
};

// Every expected component is listed once, names its package and carries its licence text.
inline void expectNotices(std::span<const ExpectedNotice> expected) {
  const std::vector<LicenseNotice> notices = LicenseRegistry::notices();
  for (const ExpectedNotice& e : expected) {
    SCOPED_TRACE(e.component);
    const auto count = std::count_if(notices.begin(), notices.end(), [&](const LicenseNotice& n) {
      return n.component == e.component;
    });
    ASSERT_EQ(count, 1);
    const LicenseNotice& notice =
        *std::find_if(notices.begin(), notices.end(),
                      [&](const LicenseNotice& n) { return n.component == e.component; });
    EXPECT_NE(std::find(notice.packages.begin(), notice.packages.end(), e.package),
              notice.packages.end());
    EXPECT_NE(notice.text.find(e.phrase), std::string::npos) << e.phrase;
  }
  for (const LicenseNotice& notice : notices)
    EXPECT_GT(notice.text.size(), 200u) << notice.component << ": a real copyright file";
}

}  // namespace ui::testing
