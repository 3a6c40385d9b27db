#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app::core {

// Limits past which a settings file counts as unreadable: it holds a handful of entries, so
// anything larger is damage, and the nesting cap keeps every later walk over it shallow.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;
inline constexpr int kMaxSettingsDepth = 64;

// Per top-level key, its value's JSON text exactly as the file held it. Other programs may own
// entries of the file, so a value this program never set is written back token for token: its
// number text (123456789012345678901234567890, 1E2, -0) and string escapes stay as they were.
using SettingsTexts = std::map<std::string, std::string, std::less<>>;

struct DecodedSettings {
  // A JSON object, in file order; a later duplicate key wins at the first key's place.
  nlohmann::ordered_json values;
  SettingsTexts texts;
};

// The entries of a settings file; nothing when the text is not a JSON object (invalid JSON or
// UTF-8, another kind of value, or nested deeper than kMaxSettingsDepth).
std::optional<DecodedSettings> decodeSettings(std::string_view text);

// The file's layout: two-blank indentation, non-ASCII as UTF-8, "{}" when empty, no final
// line break. A key found in `texts` has its value written from that text, laid out the same
// way with every number and string token copied as it is; `texts` must come from
// decodeSettings.
std::string encodeSettings(const nlohmann::ordered_json& values, const SettingsTexts& texts = {});

// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD, so it can be encoded.
std::string encodableText(std::string_view text);

}  // namespace app::core
