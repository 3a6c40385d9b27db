#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mirzol {

// Limits past which a settings file counts as unreadable: it holds a handful of entries, so
// anything larger is damage, and the nesting cap keeps every later walk over it shallow.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;
inline constexpr int kMaxSettingsDepth = 64;

// The entries of a settings file, in file order; nothing when the text is not a JSON object
// (invalid JSON or UTF-8, another kind of value, or nested deeper than kMaxSettingsDepth).
std::optional<nlohmann::ordered_json> decodeSettings(std::string_view text);

// The file's layout: two-blank indentation, non-ASCII as UTF-8, "{}" when empty, no final
// line break.
std::string encodeSettings(const nlohmann::ordered_json& values);

// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD, so it can be encoded.
std::string encodableText(std::string_view text);

}  // namespace mirzol
