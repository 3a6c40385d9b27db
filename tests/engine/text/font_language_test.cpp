/*
 * Runs fontLanguage over a table of language tags and compares the results exactly, letter case
 * included.
 */
#include "engine/src/text/font_language.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FontLanguage, ChineseGetsTheRegionFontconfigKnowsOthersPassUnchanged) {
  struct Case {
    const char* tag;
    const char* expected;
  };
  // The script decides, even over a region: zh-Hant-HK becomes zh-tw. The zhx row guards against
  // matching by prefix.
  const Case kCases[] = {
      {"zh", "zh-cn"},      {"zh-Hans", "zh-cn"}, {"zh-Hans-CN", "zh-cn"},
      {"zh_Hans", "zh-cn"}, {"zh-Hant", "zh-tw"}, {"zh-Hant-HK", "zh-tw"},
      {"zh-TW", "zh-TW"},   {"ja", "ja"},         {"ko", "ko"},
      {"en", "en"},         {"zhx", "zhx"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(fontLanguage(c.tag), c.expected) << c.tag;
}

}  // namespace
}  // namespace engine
