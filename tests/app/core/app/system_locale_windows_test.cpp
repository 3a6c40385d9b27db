/*
 * Asks the running system for its locale name and checks only the form, since the value differs
 * between machines.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/core/app/system_locale.h"

namespace app::core {
namespace {

TEST(SystemLocaleName, IsALanguageTagWithoutTerminator) {
  const auto tag = systemLocaleName();
  ASSERT_TRUE(tag.has_value());
  // A terminator counted into the length would show up here.
  EXPECT_EQ(tag->find('\0'), std::string::npos);
  EXPECT_TRUE(std::regex_match(*tag, std::regex("[a-z]{2,3}(-[A-Za-z0-9]+)*"))) << *tag;
}

}  // namespace
}  // namespace app::core
