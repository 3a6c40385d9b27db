/*
 * Runs localeNameFromEnvironment over a table of values passed as arguments, so the result doesn't
 * depend on the environment of the test process.
 */
#include "app/core/app/system_locale_linux.h"

#include <gtest/gtest.h>

namespace app::core {
namespace {

TEST(LocaleNameFromEnvironment, TakesFirstRealLocaleWithoutEncodingOrModifier) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::optional<std::string> expected;
  };
  // The first usable value wins, in argument order; null, empty, C and POSIX are passed over, with
  // or without an encoding. So C.UTF-8, null, ja_JP.eucJP gives ja_JP, cut at the dot.
  const Case kCases[] = {
      {"de_DE.UTF-8@euro", "fr_FR.UTF-8", "en_US.UTF-8", "de_DE"},
      {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "fr_FR"},
      {"", "", "pt_BR.UTF-8", "pt_BR"},
      {"C", "POSIX", "ru_RU", "ru_RU"},
      {"C.UTF-8", nullptr, "ja_JP.eucJP", "ja_JP"},
      {nullptr, nullptr, "sr_RS@latin", "sr_RS"},
      {nullptr, nullptr, "en", "en"},
      {"C", nullptr, "POSIX", std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt},
      {"", "", "", std::nullopt},
  };
  for (const auto& c : kCases) {
    // Null becomes a dash because streaming a null char pointer is undefined.
    EXPECT_EQ(localeNameFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " | " << (c.lcMessages ? c.lcMessages : "-") << " | "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace app::core
