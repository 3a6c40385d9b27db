#include "app/core/services/settings/settings_codec.h"

namespace mirzol {
namespace {

using Json = nlohmann::ordered_json;

struct TooDeep {};

}  // namespace

std::optional<Json> decodeSettings(std::string_view text) {
  // The depth is that of the enclosing containers, so the top-level object opens at 0.
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxSettingsDepth)
      throw TooDeep{};
    return true;
  };
  try {
    Json parsed = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
    if (!parsed.is_object())
      return std::nullopt;
    return parsed;
  } catch (const TooDeep&) {
    return std::nullopt;
  }
}

std::string encodeSettings(const Json& values) {
  return values.dump(2);
}

std::string encodableText(std::string_view text) {
  // The encoder's own replacement, so what is kept is exactly what it would accept.
  const std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
  return Json::parse(quoted).get<std::string>();
}

}  // namespace mirzol
