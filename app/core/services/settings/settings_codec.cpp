#include "app/core/services/settings/settings_codec.h"

#include <cstddef>

namespace app::core {
namespace {

using Json = nlohmann::ordered_json;

struct TooDeep {};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isStructural(char c) {
  return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}

// The tokens of JSON text that the parser has already accepted, so nothing here checks the
// grammar. A string token keeps its quotes and escapes; a number or literal is the run of
// characters up to the next blank or structural character.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}

  // Empty at the end of the text.
  std::string_view next() {
    while (at_ < text_.size() && isBlank(text_[at_]))
      ++at_;
    const std::size_t start = at_;
    if (at_ == text_.size())
      return {};
    if (isStructural(text_[at_])) {
      ++at_;
    } else if (text_[at_] == '"') {
      ++at_;
      while (text_[at_] != '"')
        at_ += text_[at_] == '\\' ? 2 : 1;
      ++at_;
    } else {
      while (at_ < text_.size() && !isBlank(text_[at_]) && !isStructural(text_[at_]))
        ++at_;
    }
    return text_.substr(start, at_ - start);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool opens(std::string_view token) {
  return token == "{" || token == "[";
}

bool closes(std::string_view token) {
  return token == "}" || token == "]";
}

// Each top-level value's text, from its first token to its last.
SettingsTexts textsOf(std::string_view text) {
  if (text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  SettingsTexts texts;
  Tokens tokens(text);
  tokens.next();  // The opening brace.
  for (std::string_view key = tokens.next(); !closes(key); key = tokens.next()) {
    if (key == ",")
      key = tokens.next();
    tokens.next();  // The colon.
    const std::string_view first = tokens.next();
    std::string_view last = first;
    for (int depth = opens(first) ? 1 : 0; depth > 0;) {
      last = tokens.next();
      depth += opens(last) ? 1 : closes(last) ? -1 : 0;
    }
    const auto begin = static_cast<std::size_t>(first.data() - text.data());
    const auto end = static_cast<std::size_t>(last.data() + last.size() - text.data());
    // A later duplicate wins, as it does for the parsed values.
    texts.insert_or_assign(Json::parse(key).get<std::string>(),
                           std::string(text.substr(begin, end - begin)));
  }
  return texts;
}

// `text` in the layout the encoder gives a value nested `level` deep: only the blanks between
// tokens change.
std::string laidOut(std::string_view text, int level) {
  std::string out;
  const auto breakLine = [&out, &level] {
    out += '\n';
    out.append(static_cast<std::size_t>(level) * 2, ' ');
  };
  Tokens tokens(text);
  for (std::string_view token = tokens.next(); !token.empty(); token = tokens.next()) {
    if (opens(token)) {
      Tokens ahead = tokens;
      const std::string_view following = ahead.next();
      out += token;
      if (closes(following)) {
        out += following;
        tokens = ahead;
        continue;
      }
      ++level;
      breakLine();
    } else if (closes(token)) {
      --level;
      breakLine();
      out += token;
    } else if (token == ",") {
      out += ',';
      breakLine();
    } else if (token == ":") {
      out += ": ";
    } else {
      out += token;
    }
  }
  return out;
}

// A value the encoder lays out at the top level, moved one level in.
std::string nestedOnce(const std::string& dumped) {
  std::string out;
  out.reserve(dumped.size());
  for (const char c : dumped) {
    out += c;
    if (c == '\n')
      out += "  ";
  }
  return out;
}

}  // namespace

std::optional<DecodedSettings> decodeSettings(std::string_view text) {
  // The depth is that of the enclosing containers, so the top-level object opens at 0.
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxSettingsDepth)
      throw TooDeep{};
    return true;
  };
  try {
    Json parsed = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
    if (!parsed.is_object())
      return std::nullopt;
    return DecodedSettings{std::move(parsed), textsOf(text)};
  } catch (const TooDeep&) {
    return std::nullopt;
  }
}

std::string encodeSettings(const Json& values, const SettingsTexts& texts) {
  if (values.empty())
    return "{}";
  std::string out = "{";
  for (auto entry = values.begin(); entry != values.end(); ++entry) {
    out += entry == values.begin() ? "\n  " : ",\n  ";
    out += Json(entry.key()).dump();
    out += ": ";
    const auto text = texts.find(entry.key());
    out += text != texts.end() ? laidOut(text->second, 1) : nestedOnce(entry.value().dump(2));
  }
  return out + "\n}";
}

std::string encodableText(std::string_view text) {
  // The encoder's own replacement, so what is kept is exactly what it would accept.
  const std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
  return Json::parse(quoted).get<std::string>();
}

}  // namespace app::core
