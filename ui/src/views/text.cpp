/*
 * Builds a paragraph description from the widget's text and options, layering its own style over
 * the inherited default and falling back to an empty language tag when no locale is found.
 */
#include "ui/views/text.h"

#include "ui/core/locale.h"

namespace ui {

ParagraphDescription Text::properties(BuildContext& context) const {
  const Locale* locale = Locale::of(context);
  return ParagraphDescription{text_,
                              DefaultTextStyle::of(context).merge(options_.style).resolved(),
                              options_.maxLines,
                              options_.ellipsis,
                              options_.align,
                              locale != nullptr ? locale->tag() : std::string()};
}

}  // namespace ui
