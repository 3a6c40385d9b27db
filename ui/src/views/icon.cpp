#include "ui/views/icon.h"

#include "ui/views/render_paragraph.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

// Places its glyph so that the glyph's ink, not its line box, sits in the middle: fonts put an
// icon's line box differently around the baseline, the outline is the same everywhere.
class RenderInkCentre final : public RenderBox {
 protected:
  void performLayout() override {
    const BoxConstraints& c = constraints();
    RenderBox* glyph = child();
    setSize(c.biggest());
    if (glyph == nullptr)
      return;
    glyph->layout(c.loosen());
    const Size box = size();
    const Size line = glyph->size();
    Offset offset{(box.width - line.width) / 2, (box.height - line.height) / 2};
    if (const auto* paragraph = dynamic_cast<const RenderParagraph*>(glyph)) {
      const auto& ink = paragraph->metrics().ink;
      if (ink.width > 0 && ink.height > 0)
        offset = {box.width / 2 - (ink.x + ink.width / 2),
                  box.height / 2 - (ink.y + ink.height / 2)};
    }
    glyph->setOffset(offset);
  }
};

class InkCentre final : public PlainBoxView<RenderInkCentre> {
 public:
  explicit InkCentre(AnyView glyph) : PlainBoxView(std::move(glyph)) {}
};

}  // namespace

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
  return SizedBox::square(size, InkCentre(Text(utf8(codepoint_), {.style = std::move(style)})));
}

}  // namespace ui
