#include "ui/core/locale.h"

#include "ui/core/element.h"
#include "ui/core/text_direction.h"

namespace ui {

const Locale* Locale::of(Element& context) {
  return context.dependOn<Locale>();
}

TextDirection textDirectionOf(Element& context) {
  const TextDirection* direction = context.dependOn<TextDirection>();
  return direction != nullptr ? *direction : TextDirection::ltr;
}

}  // namespace ui
