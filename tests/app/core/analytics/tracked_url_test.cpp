#include "app/core/analytics/tracked_url.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/analytics/feedback_url.h"

namespace app::core {
namespace {

AppSpec productSpec() {
  AppSpec spec;
  spec.id = "velisto";
  spec.name = "Velisto";
  spec.version = "0.1.0";
  spec.vendor = "Mirzol";
  spec.website = "https://mirzol.app";
  return spec;
}

TEST(EncodeQueryComponent, KeepsUnreservedAndEncodesEverythingElse) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case kCases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a+b"},
      {"  ", "++"},
      {"a+b", "a%2Bb"},
      {"&=?#/:%", "%26%3D%3F%23%2F%3A%25"},
      {"\"'<>;", "%22%27%3C%3E%3B"},
      {"\t\n", "%09%0A"},
      {"ü", "%C3%BC"},
      {"Привет", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},
      {std::string("a\0b", 3), "a%00b"},
      {"\x7F\xFF", "%7F%FF"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(encodeQueryComponent(c.input), c.expected) << c.input;
  }
}

TEST(MirzolTrackedUrl, EnglishFooterLinkCarriesTheProductsQuery) {
  const AppSpec spec = productSpec();
  EXPECT_EQ(
      mirzolTrackedUrl(mirzolFeedbackUrl(MirzolLocale::en, spec), "footer", spec),
      "https://mirzol.app/feedback/?utm_source=velisto&utm_medium=footer&utm_campaign=v0.1.0");
}

TEST(MirzolTrackedUrl, ChoosesSeparatorByAnyQuestionMark) {
  const AppSpec spec = productSpec();
  struct Case {
    std::string address;
    std::string expected;
  };
  const Case kCases[] = {
      {"https://mirzol.app",
       "https://mirzol.app?utm_source=velisto&utm_medium=about&utm_campaign=v0.1.0"},
      {"https://mirzol.app/page?x=1",
       "https://mirzol.app/page?x=1&utm_source=velisto&utm_medium=about&utm_campaign=v0.1.0"},
      {"https://mirzol.app/?",
       "https://mirzol.app/?&utm_source=velisto&utm_medium=about&utm_campaign=v0.1.0"},
      {"https://mirzol.app/#frag?",
       "https://mirzol.app/#frag?&utm_source=velisto&utm_medium=about&utm_campaign=v0.1.0"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(mirzolTrackedUrl(c.address, "about", spec), c.expected) << c.address;
  }
}

TEST(MirzolTrackedUrl, EncodesIdMediumAndCampaignButNotTheAddress) {
  AppSpec spec = productSpec();
  spec.id = "my app";
  spec.version = "1.0 beta+1";
  EXPECT_EQ(mirzolTrackedUrl("https://mirzol.app/a b", "foot&er=ü", spec),
            "https://mirzol.app/a b?utm_source=my+app&utm_medium=foot%26er%3D%C3%BC"
            "&utm_campaign=v1.0+beta%2B1");
}

}  // namespace
}  // namespace app::core
