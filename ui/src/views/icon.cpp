#include "ui/views/icon.h"

#include "ui/views/align.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {

std::string utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

AnyView Icon::build(BuildContext& context) const {
  const IconStyle* inherited = context.dependOn<IconStyle>();
  const float size = options_.size.value_or(inherited != nullptr ? inherited->size : 24.0f);
  std::optional<Color> color = options_.color;
  if (!color && inherited != nullptr)
    color = inherited->color;
  if (!color)
    color = DefaultTextStyle::of(context).color;
  // Every field is set so that nothing of the surrounding text style leaks into the glyph.
  TextStyle style{.family = std::string(kIconFontFamily),
                  .size = size,
                  .weight = 400,
                  .letterSpacing = 0.0f,
                  .height = 1.0f,
                  .color = color.value_or(0xFF000000u),
                  .italic = false,
                  .underline = false};
  return SizedBox::square(size, Center(Text(utf8(codepoint_), {.style = std::move(style)})));
}

}  // namespace ui
