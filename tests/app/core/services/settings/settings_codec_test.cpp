/*
 * Pins the settings format in both directions. Decoding yields the parsed values and, for each
 * top-level key, the text it was read from; encoding lays out values, or those kept texts, with
 * two spaces per level. The remaining test covers encodableText, which repairs invalid UTF-8. The
 * ordered JSON type makes key order part of what is compared.
 */
#include "app/core/services/settings/settings_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace app::core {
namespace {

using Json = nlohmann::ordered_json;

// Wraps inner in the given number of containers: two levels around "1" give [[1]] with square
// brackets and {"k":{"k":1}} with braces, since an object needs a key at each level.
std::string nested(int levels, char open, char close, const std::string& inner) {
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += open == '{' ? "{\"k\":" : std::string(1, open);
  text += inner;
  return text + std::string(static_cast<std::size_t>(levels), close);
}

// Inside the top-level object: `levels` more containers, so the file nests levels + 1 deep.
std::string withNesting(int levels, char open, char close) {
  return R"({"themeMode":"dark","deep":)" + nested(levels, open, close, "1") + "}";
}

TEST(SettingsCodec, EncodesNoEntriesAsEmptyBraces) {
  EXPECT_EQ(encodeSettings(Json::object()), "{}");
}

TEST(SettingsCodec, EncodesOneEntryPerLineWithoutFinalLineBreak) {
  struct Case {
    const char* name;
    Json values;
    std::string expected;
  };
  // A braced list made up of pairs that start with a text becomes a JSON object, so even the
  // single pair in the first case is an object and not a list.
  const Case cases[] = {
      {"one text", Json{{"locale", "de"}}, "{\n  \"locale\": \"de\"\n}"},
      {"map order", Json{{"locale", "de"}, {"themeMode", "dark"}},
       "{\n  \"locale\": \"de\",\n  \"themeMode\": \"dark\"\n}"},
      {"non-ASCII unescaped", Json{{"name", "Grüße 日本語 😀"}},
       "{\n  \"name\": \"Grüße 日本語 😀\"\n}"},
      {"standard escapes", Json{{"q", "a\"b\\c\td\ne\x01/"}},
       "{\n  \"q\": \"a\\\"b\\\\c\\td\\ne\\u0001/\"\n}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeSettings(c.values), c.expected) << c.name;
  }
}

TEST(SettingsCodec, DecodesAnObjectKeepingFileOrder) {
  // "b" stands before "a" so that a container sorting its keys would fail here.
  const auto decoded = decodeSettings(R"({"b": 1, "a": [true, null], "c": {"x": "y"}})");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->values.dump(), R"({"b":1,"a":[true,null],"c":{"x":"y"}})");
}

TEST(SettingsCodec, RejectsEverythingButAJsonObject) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The top-level object counts as a level, so withNesting(kMaxSettingsDepth, ...) is exactly one
  // too deep. The 200000 levels must be refused as well, where a decoder recursing once per level
  // could exhaust the stack.
  const Case cases[] = {
      {"list", R"(["themeMode", "dark"])"},
      {"text", R"("dark")"},
      {"number", "2"},
      {"true", "true"},
      {"false", "false"},
      {"null", "null"},
      {"empty", ""},
      {"blank", " \n"},
      {"truncated", R"({"themeMode": "dark")"},
      {"trailing comma", R"({"themeMode": "dark",})"},
      {"bare word", R"({"themeMode": dark})"},
      {"comment", "{\"themeMode\": \"dark\" // why\n}"},
      {"second value", R"({"themeMode": "dark"} {})"},
      {"invalid UTF-8 in a text", "{\"themeMode\": \"d\xff\"}"},
      {"invalid UTF-8 in a key", "{\"th\xc3\": \"dark\"}"},
      {"invalid UTF-8 outside texts", "{\"themeMode\": \"dark\"}\xff"},
      {"lists one level too deep", withNesting(kMaxSettingsDepth, '[', ']')},
      {"objects one level too deep", withNesting(kMaxSettingsDepth, '{', '}')},
      {"far too deep", withNesting(200000, '[', ']')},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(decodeSettings(c.text).has_value()) << c.name;
  }
}

TEST(SettingsCodec, AcceptsNestingUpToTheLimit) {
  for (const char* brackets : {"[]", "{}"}) {
    // One level less than in the rejected cases: kMaxSettingsDepth - 1 containers inside the
    // top-level object reach the limit exactly, so the two tests together fix it from both sides.
    const auto decoded =
        decodeSettings(withNesting(kMaxSettingsDepth - 1, brackets[0], brackets[1]));
    ASSERT_TRUE(decoded.has_value()) << brackets;
    EXPECT_EQ(decoded->values.at("themeMode"), "dark") << brackets;
  }
}

TEST(SettingsCodec, LaterDuplicateKeyWinsAtTheFirstPlace) {
  const auto decoded = decodeSettings(R"({"locale": "en", "themeMode": "dark", "locale": "de"})");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->values.dump(), R"({"locale":"de","themeMode":"dark"})");
}

TEST(SettingsCodec, KeepsEachTopLevelValueTextAsRead) {
  // The input starts with a byte order mark, which is skipped. Blanks around a value are dropped
  // but those inside it stay, as in "[ 1 ,". The second "n" replaces the text 1E2 with 12.50.
  const auto decoded = decodeSettings(
      "\xEF\xBB\xBF { \"n\" : 1E2 ,\"s\":\"\\u00e9\", \"l\":[ 1 ,{\"k\":-0}],\"n\":\r\n 12.50 }");
  ASSERT_TRUE(decoded.has_value());
  const SettingsTexts expected = {{"n", "12.50"}, {"s", "\"\\u00e9\""}, {"l", "[ 1 ,{\"k\":-0}]"}};
  EXPECT_EQ(decoded->texts, expected);
  // The parsed values lose the spelling that the texts keep: 12.50 becomes 12.5, -0 becomes 0 and
  // the escape becomes the letter itself.
  EXPECT_EQ(decoded->values.dump(), R"({"n":12.5,"s":"é","l":[1,{"k":0}]})");
}

TEST(SettingsCodec, LaysOutKeptTextsLikeEncodedValues) {
  const Json values = Json::parse(R"({"a": [1, {"b": [], "c": {}}], "d": {"e": "f"}, "g": "h"})");
  // Encoding without texts gives the reference layout that the three comparisons below must match.
  const std::string encoded = encodeSettings(values);
  const auto decoded = decodeSettings(encoded);
  ASSERT_TRUE(decoded.has_value());
  // Texts squeezed together or spread out give the same layout as the encoder's own.
  SettingsTexts squeezed;
  SettingsTexts spread;
  for (auto entry = values.begin(); entry != values.end(); ++entry) {
    // dump() writes no blanks at all, while dump(7) breaks lines and indents by seven, so neither
    // matches the encoder's two spaces unless the encoder lays the text out afresh.
    squeezed[entry.key()] = entry.value().dump();
    spread[entry.key()] = entry.value().dump(7);
  }
  EXPECT_EQ(encodeSettings(decoded->values, decoded->texts), encoded);
  EXPECT_EQ(encodeSettings(values, squeezed), encoded);
  EXPECT_EQ(encodeSettings(values, spread), encoded);
}

TEST(SettingsCodec, EncodableTextReplacesEachBadSequenceWithReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // A cut sequence that began validly counts as one, so E2 82 gives a single replacement. Where
  // the second byte is already impossible, each byte is replaced by itself: C0 AF gives two, ED A0
  // 80 three and F4 90 80 80 four. The NUL case passes a length of 3 because the text would
  // otherwise end after "a".
  const Case cases[] = {
      {"valid text unchanged", "Grüße 😀 \"\t", "Grüße 😀 \"\t"},
      {"stray continuation byte", "a\x80z", "a" + r + "z"},
      {"invalid byte", "a\xffz", "a" + r + "z"},
      {"cut two-byte sequence", "a\xc3z", "a" + r + "z"},
      {"cut three-byte sequence", "a\xe2\x82z", "a" + r + "z"},
      {"cut at the end", "a\xe2\x82", "a" + r},
      {"overlong slash", "a\xc0\xafz", "a" + r + r + "z"},
      {"encoded surrogate", "a\xed\xa0\x80z", "a" + r + r + r + "z"},
      {"above U+10FFFF", "a\xf4\x90\x80\x80z", "a" + r + r + r + r + "z"},
      {"NUL kept", std::string("a\0z", 3), std::string("a\0z", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodableText(c.text), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace app::core
