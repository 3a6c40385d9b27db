/*
 * Connects the text widget to its render box: creation and update both derive a fresh spec from
 * the context, and the box itself decides whether anything changed.
 */
#include "ui/widgets/text.h"

#include "ui/core/locale.h"

namespace ui {

ParagraphSpec Text::spec(BuildContext& context) const {
  const Locale* locale = Locale::of(context);
  return ParagraphSpec{text_,
                       DefaultTextStyle::of(context).merge(options_.style).resolved(),
                       options_.maxLines,
                       options_.ellipsis,
                       options_.align,
                       locale != nullptr ? locale->tag() : std::string()};
}

std::unique_ptr<RenderBox> Text::createRenderBox(BuildContext& context) const {
  return std::make_unique<RenderParagraph>(spec(context));
}

void Text::updateRenderBox(BuildContext& context, RenderBox& box) const {
  // The unchecked cast relies on the box being a RenderParagraph, the type createRenderBox makes.
  static_cast<RenderParagraph&>(box).setSpec(spec(context));
}

}  // namespace ui
