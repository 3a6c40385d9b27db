// Properties of the settings codec on any text:
// - text that decodes has a kept text for exactly its keys, and encoding it gives a file that
//   decodes to equal values, whose encoding is the same file byte for byte;
// - every kept value goes back token for token: with the blanks between tokens taken out, the
//   text decoded from the file equals the text first read, so number text (1E2, -0, 1.50,
//   integers past 64 bits) and string escapes survive;
// - the product's own encoding (no kept texts) also decodes to equal values and is its own
//   fixed point;
// - after an owned key ("locale") is set to a text made from the input, the file decodes to
//   exactly that text under that key, and every other key keeps its place, value and text;
// - encodableText gives text the encoder accepts, unchanged when it was UTF-8 already.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/services/settings/settings_codec.h"

namespace {

using Json = nlohmann::ordered_json;
using app::core::DecodedSettings;
using app::core::decodeSettings;
using app::core::encodableText;
using app::core::encodeSettings;
using app::core::SettingsTexts;

void check(bool property) {
  if (!property)
    __builtin_trap();
}

// JSON text without the blanks between its tokens; what is inside strings stays.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size())
        out += text[++i];
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
      out += c;
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> keysOf(const Json& values) {
  std::vector<std::string> keys;
  for (auto entry = values.begin(); entry != values.end(); ++entry)
    keys.push_back(entry.key());
  return keys;
}

// The same values and, key by key, the same tokens.
void checkSameEntries(const DecodedSettings& a, const DecodedSettings& b) {
  check(a.values == b.values);
  check(keysOf(a.values) == keysOf(b.values));
  check(a.texts.size() == b.texts.size());
  for (const auto& [key, text] : a.texts) {
    const auto other = b.texts.find(key);
    check(other != b.texts.end());
    check(withoutBlanks(other->second) == withoutBlanks(text));
  }
}

void checkDecoded(const DecodedSettings& decoded) {
  check(decoded.values.is_object());
  check(decoded.texts.size() == decoded.values.size());
  for (const auto& [key, text] : decoded.texts) {
    check(decoded.values.contains(key));
    // A kept text is that value's JSON on its own.
    const Json alone = Json::parse(text, nullptr, false);
    check(!alone.is_discarded());
    check(alone == decoded.values.at(key));
  }
}

void checkSettingAnOwnedKey(const DecodedSettings& decoded, const std::string& file,
                            std::string_view input) {
  const std::string value = encodableText(input.substr(0, input.size() % 97));
  DecodedSettings changed = decoded;
  changed.values["locale"] = value;
  changed.texts.erase("locale");
  const std::optional<DecodedSettings> reread =
      decodeSettings(encodeSettings(changed.values, changed.texts));
  check(reread.has_value());
  check(reread->values.at("locale") == Json(value));
  check(keysOf(reread->values) == keysOf(changed.values));
  for (const auto& [key, text] : decoded.texts) {
    if (key == "locale")
      continue;
    check(reread->values.at(key) == decoded.values.at(key));
    check(withoutBlanks(reread->texts.at(key)) == withoutBlanks(text));
  }
  // Setting the key back to what the file held as text gives the same file again.
  if (decoded.values.contains("locale") && decoded.values.at("locale").is_string()) {
    changed.values["locale"] = decoded.values.at("locale");
    const std::string again = encodeSettings(changed.values, changed.texts);
    const std::optional<DecodedSettings> back = decodeSettings(again);
    check(back.has_value());
    check(back->values == decoded.values);
    if (withoutBlanks(decoded.texts.at("locale")) == Json(decoded.values.at("locale")).dump())
      check(again == file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string text = encodableText(input);
  check(Json::parse(Json(text).dump(), nullptr, false) == Json(text));
  check(encodableText(text) == text);
  bool utf8 = true;
  try {
    static_cast<void>(Json(input).dump());
  } catch (const Json::type_error&) {
    utf8 = false;
  }
  check(utf8 == (text == input));

  const std::optional<DecodedSettings> decoded = decodeSettings(input);
  if (!decoded)
    return 0;
  checkDecoded(*decoded);

  // Written back with the kept texts.
  const std::string file = encodeSettings(decoded->values, decoded->texts);
  const std::optional<DecodedSettings> reread = decodeSettings(file);
  check(reread.has_value());
  checkDecoded(*reread);
  checkSameEntries(*decoded, *reread);
  check(encodeSettings(reread->values, reread->texts) == file);

  // Written by the product alone.
  const std::string own = encodeSettings(decoded->values);
  const std::optional<DecodedSettings> ownReread = decodeSettings(own);
  check(ownReread.has_value());
  check(ownReread->values == decoded->values);
  check(encodeSettings(ownReread->values) == own);
  check(encodeSettings(ownReread->values, ownReread->texts) == own);

  checkSettingAnOwnedKey(*decoded, file, input);
  return 0;
}
