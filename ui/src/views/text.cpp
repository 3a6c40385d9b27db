#include "ui/views/text.h"

#include "ui/core/locale.h"

namespace ui {

ParagraphDescription Text::describe(BuildContext& context) const {
  const Locale* locale = Locale::of(context);
  return ParagraphDescription{text_,
                              DefaultTextStyle::of(context).merge(options_.style).resolved(),
                              options_.maxLines,
                              options_.ellipsis,
                              options_.align,
                              locale != nullptr ? locale->tag() : std::string()};
}

std::unique_ptr<RenderBox> Text::createRenderBox(BuildContext& context) const {
  return std::make_unique<RenderParagraph>(describe(context));
}

void Text::updateRenderBox(BuildContext& context, RenderBox& box) const {
  static_cast<RenderParagraph&>(box).setDescription(describe(context));
}

}  // namespace ui
