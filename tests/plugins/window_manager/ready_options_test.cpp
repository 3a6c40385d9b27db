#include "plugins/window_manager/ready_options.h"

#include <gtest/gtest.h>

namespace plugins {
namespace {

TEST(ReadyOptions, ReadsEveryOptionTheAppSends) {
  std::string error;
  const std::optional<ReadyOptions> options = parseReadyOptions(
      R"({"width":1100,"height":760,"center":true,"minimumWidth":680,"minimumHeight":480,)"
      R"("backgroundColor":4294967295,"skipTaskbar":false,"title":"Velisto",)"
      R"("titleBarStyle":"normal","windowButtonVisibility":true})",
      error);
  ASSERT_TRUE(options.has_value()) << error;
  ReadyOptions expected;
  expected.width = 1100;
  expected.height = 760;
  expected.center = true;
  expected.minimumWidth = 680;
  expected.minimumHeight = 480;
  expected.backgroundColor = 0xFFFFFFFF;
  expected.title = "Velisto";
  EXPECT_EQ(*options, expected);
}

TEST(ReadyOptions, LeftOutOrNullKeysKeepTheirDefaults) {
  for (const char* json : {"{}", R"({"width":null,"title":null,"center":null})"}) {
    std::string error;
    const std::optional<ReadyOptions> options = parseReadyOptions(json, error);
    ASSERT_TRUE(options.has_value()) << json;
    EXPECT_EQ(*options, ReadyOptions{}) << json;
    EXPECT_FALSE(options->title.has_value());
  }
}

TEST(ReadyOptions, RefusesArgumentsOutOfPlace) {
  struct Case {
    const char* json;
  };
  const Case cases[] = {
      {"null"},
      {"[1100, 760]"},
      {"not json"},
      {R"({"width":"1100"})"},
      {R"({"width":-1})"},
      {R"({"height":1e9})"},
      {R"({"minimumWidth":true})"},
      {R"({"center":1})"},
      {R"({"title":42})"},
      {R"({"titleBarStyle":false})"},
      {R"({"backgroundColor":-1})"},
      {R"({"backgroundColor":4294967296})"},
      {R"({"backgroundColor":1.5})"},
      {R"({"windowButtonVisibility":"yes"})"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseReadyOptions(c.json, error).has_value()) << c.json;
    EXPECT_FALSE(error.empty()) << c.json;
  }
}

}  // namespace
}  // namespace plugins
