#include "app/core/analytics/feedback_url.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace app::core {
namespace {

AppSpec specWithWebsite(std::string website) {
  AppSpec spec;
  spec.id = "velisto";
  spec.version = "0.1.0";
  spec.website = std::move(website);
  return spec;
}

TEST(MirzolFeedbackUrl, EnglishHasNoLanguageSegmentOthersHaveTheirCode) {
  const AppSpec spec = specWithWebsite("https://mirzol.app");
  EXPECT_EQ(mirzolFeedbackUrl(MirzolLocale::en, spec), "https://mirzol.app/feedback/");
  EXPECT_EQ(mirzolFeedbackUrl(MirzolLocale::de, spec), "https://mirzol.app/de/feedback/");
  for (const MirzolLocale locale : kMirzolLocales) {
    if (locale == MirzolLocale::en)
      continue;
    EXPECT_EQ(mirzolFeedbackUrl(locale, spec),
              "https://mirzol.app/" + std::string(name(locale)) + "/feedback/");
  }
}

TEST(MirzolFeedbackUrl, TrailingSlashesOfTheWebsiteAreIgnored) {
  for (const std::string website : {"https://mirzol.app/", "https://mirzol.app///"}) {
    const AppSpec spec = specWithWebsite(website);
    EXPECT_EQ(mirzolFeedbackUrl(MirzolLocale::en, spec), "https://mirzol.app/feedback/") << website;
    EXPECT_EQ(mirzolFeedbackUrl(MirzolLocale::ko, spec), "https://mirzol.app/ko/feedback/")
        << website;
  }
}

}  // namespace
}  // namespace app::core
